/*
 * Keeps a window whole on its screen's available area. ApriIntera places it, shows it and queues a
 * second placing, and both go through MostraIntera, which takes the position from
 * PosizioneVisibile.
 */
#include "ui/posizione.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

QPoint PosizioneVisibile(QPoint progettata, QSize esterna, QRect disponibile)
{
    const auto asse = [](int voluto, int estensione, int inizio, int disponibili) {
        // Wanted 900, extent 300, on 1024 from 0: the far edge allows 724. With extent 1200 that
        // limit is -176, and the outer max brings it back to 0.
        return std::max(inizio, std::min(voluto, inizio + disponibili - estensione));
    };
    return {asse(progettata.x(), esterna.width(), disponibile.left(), disponibile.width()),
            asse(progettata.y(), esterna.height(), disponibile.top(), disponibile.height())};
}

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
    // The wanted point may lie on no screen at all.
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

void ApriIntera(QWidget &finestra, QPoint progettata)
{
    // The second placing aims at the designed position again, not at where this one put the
    // window.
    MostraIntera(finestra, progettata);
    finestra.show();
    // Once shown, the frame's real size is known.
    QTimer::singleShot(0, &finestra,
                       [&finestra, progettata] { MostraIntera(finestra, progettata); });
}
