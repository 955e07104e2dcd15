#pragma once

#include <QKeySequence>

class QWidget;

// The platform's Quit sequence, or Ctrl+Q where the platform has none (X11's generic theme).
QKeySequence SequenzaEsci();

// The Quit sequence closes the window as its frame's close button does.
void ChiudiConTastiera(QWidget &finestra);
