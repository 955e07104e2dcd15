#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The designed screen position if the whole window fits there on the available area, otherwise
// the nearest position that shows it whole (the top-left corner wins if it cannot fit at all).
QPoint PosizioneVisibile(QPoint progettata, QSize esterna, QRect disponibile);
