#pragma once

#include "canvas/canvas.h"

#include <string>

// A colour as the page's style sheet takes it, "#rrggbb": the one form colours cross in.
std::string ColoreCss(TColor colore);

// The designed window as JSON, for the page to build its controls from: client sizes, fonts,
// colours, the scene and the group box, and every control with its place, text, tab order,
// the field a label names, the field's accessible name and a panel label's room. Nothing of the
// design is written twice: it all comes from the shared design table.
std::string ProgettoJson();
