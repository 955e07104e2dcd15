#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// "'%s' is not a valid floating point value" with `citazione` in place of %s, as given.
std::string MessaggioNonValido(const std::string &citazione);

// A text that is not a number by the grammar of the numeric fields. The message quotes the
// text made safe to show (Citabile), so that no character of it can cut the message short or
// turn it around; the text itself, as typed, stays available whole.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(std::string testo);

    const std::string &GetTesto() const { return Testo; }

private:
    std::string Testo;
};

// Reads a decimal number: blanks around it, an optional sign, digits with at most one
// `separatore`, and an optional exponent (E or e, an optional sign, digits), with no thousands
// separator. The separator is the locale's, in UTF-8, whatever character it is (U+066B under
// Arabic locales); an empty one means the full stop. Raises EConvertError for anything else,
// EOverflow for a number beyond the double range; a number too small becomes the nearest
// double, possibly zero.
double StrToFloat(const std::string &testo, std::string_view separatore);
