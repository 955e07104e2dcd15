#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The designed screen position if the whole window fits there on the available area, otherwise
// the nearest position that shows it whole (the top-left corner wins if it cannot fit at all).
QPoint PosizioneVisibile(QPoint progettata, QSize esterna, QRect disponibile);

// Moves a shown top-level window the least that shows it whole, frame included, on the
// available area of its screen; where the screen is smaller, its top-left part shows. The
// wanted position is where it stands now, or the one given. Nothing on Wayland, where the
// compositor alone places windows.
void MostraIntera(QWidget &finestra);
void MostraIntera(QWidget &finestra, QPoint voluta);

// Shows the window for the first time, whole, at the designed position or the nearest that
// shows it whole: placed before it is first mapped, so it never appears elsewhere first, and
// placed again once the window system has given it its frame.
void ApriIntera(QWidget &finestra, QPoint progettata);
