#include "ui/posizione.h"

#include "ui/avvio.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void MostraIntera(QWidget &finestra)
{
    MostraIntera(finestra, finestra.frameGeometry().topLeft());
}

void MostraIntera(QWidget &finestra, QPoint voluta)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    // The screen the window stands on once shown; before, the one at the wanted place.
    const QScreen *schermo =
        finestra.isVisible() ? finestra.screen() : QGuiApplication::screenAt(voluta);
    if (schermo == nullptr) {
        schermo = QGuiApplication::primaryScreen();
    }
    if (schermo == nullptr) {
        return;
    }
    const QPoint posizione =
        PosizioneVisibile(voluta, finestra.frameGeometry().size(), schermo->availableGeometry());
    if (posizione != finestra.frameGeometry().topLeft()) {
        finestra.move(posizione);
    }
}
