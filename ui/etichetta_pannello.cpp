#include "ui/etichetta_pannello.h"

#include "finestra/taglio.h"

#include <QFontMetrics>
#include <QLabel>

namespace pannello {

double Larghezza(const QLabel &etichetta, std::string_view testo)
{
    // What the label adds around its text: it sizes itself to the text plus these.
    const int bordi = etichetta.width() - etichetta.contentsRect().width();
    return etichetta.fontMetrics().horizontalAdvance(
               QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size())))
           + bordi;
}

void Mostra(QLabel &etichetta, const QString &mostrato, const QString &intera, bool tagliato)
{
    etichetta.setText(mostrato);
    etichetta.adjustSize();
    if (tagliato) {
        etichetta.resize(Stanza(etichetta.objectName().toStdString()), etichetta.height());
        etichetta.setToolTip(intera);
    } else {
        etichetta.setToolTip(QString());
    }
}

} // namespace pannello
