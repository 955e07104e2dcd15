#pragma once

#include <string>

// x with `decimali` decimals and a '.' separator whatever the locale, right-aligned in a field
// of `larghezza` characters: padded on the left with blanks, never cut.
std::string Fmt(double x, int larghezza, int decimali);
