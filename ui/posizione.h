#pragma once

#include <QPoint>

class QWidget;

// Moves a shown top-level window the least that shows it whole, frame included, on the
// available area of its screen; where the screen is smaller, its top-left part shows. The
// wanted position is where it stands now, or the one given. Nothing on Wayland, where the
// compositor alone places windows.
void MostraIntera(QWidget &finestra);
void MostraIntera(QWidget &finestra, QPoint voluta);
