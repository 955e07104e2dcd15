/*
 * Spans the strip below the scene and reports which of its labels are shown, in the reading order
 * handed to it.
 */
#include "ui/dati_collisioni.h"

#include "finestra/progetto.h"

TDatiCollisioni::TDatiCollisioni(QWidget &finestra)
    : QWidget(&finestra)
{
    setObjectName(QStringLiteral("DatiCollisioni"));
    // Below the scene: the labels keep their places in the window.
    setGeometry(0, progetto::AltezzaClient, progetto::LarghezzaClient,
                progetto::AltezzaConPannello - progetto::AltezzaClient);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QString::fromUtf8(progetto::NomeDatiCollisioni));
}

QWidgetList TDatiCollisioni::GetMostrate() const
{
    QWidgetList mostrate;
    for (QWidget *etichetta : m_ordine) {
        // Tests the label's own hidden flag: a label not hidden itself still counts while its
        // parent is hidden.
        if (!etichetta->isHidden()) {
            mostrate.append(etichetta);
        }
    }
    return mostrate;
}
