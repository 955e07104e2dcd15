#include "ui/etichetta_pannello.h"

#include "finestra/progetto.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVariant>

#include <limits>

namespace pannello {

namespace {

// The whole text, kept with the label for laying it out again.
constexpr const char *TestoIntero = "bilurnaTestoIntero";

const progetto::Controllo &Progetto(int numero)
{
    for (const progetto::Controllo &c : progetto::Controlli) {
        if (!c.nelGruppo && c.tipo == progetto::Tipo::Etichetta && c.numero == numero) {
            return c;
        }
    }
    // Only the panel's labels are ever written here.
    return progetto::Controlli.front();
}

} // namespace

int MargineDestro(int numero)
{
    const progetto::Controllo &questa = Progetto(numero);
    int margine = std::numeric_limits<int>::max();
    for (const progetto::Controllo &c : progetto::Controlli) {
        if (!c.nelGruppo && c.tipo == progetto::Tipo::Etichetta && c.top == questa.top
            && c.left > questa.left && c.left < margine) {
            margine = c.left;
        }
    }
    return margine == std::numeric_limits<int>::max() ? progetto::LarghezzaClient : margine;
}

void Scrivi(QLabel &etichetta, int numero, const QString &testo)
{
    etichetta.setProperty(TestoIntero, testo);
    etichetta.setAccessibleName(testo);
    etichetta.setText(testo);
    etichetta.adjustSize();
    const int spazio = MargineDestro(numero) - etichetta.x();
    if (etichetta.width() <= spazio) {
        etichetta.setToolTip(QString());
        return;
    }
    const QFontMetrics metriche = etichetta.fontMetrics();
    etichetta.setText(metriche.elidedText(testo, Qt::ElideRight, spazio));
    etichetta.resize(spazio, etichetta.height());
    etichetta.setToolTip(testo);
}

void Riscrivi(QLabel &etichetta, int numero)
{
    const QVariant testo = etichetta.property(TestoIntero);
    if (testo.isValid()) {
        Scrivi(etichetta, numero, testo.toString());
    }
}

} // namespace pannello
