#include "ui/etichetta_pannello.h"

#include "finestra/taglio.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVariant>

#include <string_view>

namespace pannello {

namespace {

// The whole text, kept with the label for laying it out again.
constexpr const char *TestoIntero = "bilurnaTestoIntero";

} // namespace

void Scrivi(QLabel &etichetta, const QString &testo)
{
    const int stanza = Stanza(etichetta.objectName().toStdString());
    const QFontMetrics metriche = etichetta.fontMetrics();
    // What the label adds around its text: it sizes itself to the text plus these.
    const int bordi = etichetta.width() - etichetta.contentsRect().width();
    const TTaglio taglio = Taglia(testo.toStdString(), stanza - bordi, [&](std::string_view parte) {
        return metriche.horizontalAdvance(
            QString::fromUtf8(parte.data(), static_cast<qsizetype>(parte.size())));
    });
    etichetta.setProperty(TestoIntero, testo);
    etichetta.setAccessibleName(testo);
    etichetta.setText(QString::fromStdString(taglio.mostrato));
    etichetta.adjustSize();
    if (taglio.tagliato) {
        etichetta.resize(stanza, etichetta.height());
        etichetta.setToolTip(testo);
    } else {
        etichetta.setToolTip(QString());
    }
}

void Riscrivi(QLabel &etichetta)
{
    const QVariant testo = etichetta.property(TestoIntero);
    if (testo.isValid()) {
        Scrivi(etichetta, testo.toString());
    }
}

} // namespace pannello
