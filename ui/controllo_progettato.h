#pragma once

#include "ui/progetto_form1.h"

class QWidget;

// A label, field or button as the design gives it: kind, object name, text, place, size and
// whether it takes the focus.
QWidget *CreaControllo(const progetto::Controllo &controllo, QWidget *genitore);
