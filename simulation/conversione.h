#pragma once

#include <stdexcept>
#include <string>

// A text that is not a number by the grammar of the numeric fields.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a decimal number: blanks around it, an optional sign, digits with at most one
// `separatore`, and an optional exponent (E or e, an optional sign, digits), with no thousands
// separator. Raises EConvertError for anything else, EOverflow for a number beyond the double
// range; a number too small becomes the nearest double, possibly zero.
double StrToFloat(const std::string &testo, char separatore);
