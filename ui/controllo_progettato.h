#pragma once

#include "finestra/progetto.h"

class QWidget;

// A label, field or button as the design gives it: kind, object name, text, place, size and
// whether it takes the focus.
QWidget *CreaControllo(const progetto::Controllo &controllo, QWidget *genitore);
