#pragma once

#include "canvas/canvas.h"

#include <QColor>

// A drawing colour as Qt takes it: opaque.
inline QColor Colore(TColor colore)
{
    return QColor::fromRgb(Opaco(colore));
}
