#pragma once

#include <string>
#include <string_view>

// Numbers written for an Italian voice. A screen reader's Italian voice reads a full stop between
// digits as a thousands separator ("2500.206": two million five hundred thousand two hundred and
// six) and drops a leading minus; written with the decimal comma and the sign as a word it reads
// them right. Digits stay digits: the voice says them in words itself.
namespace lettura {

// A number as the panel writes it (an optional '-', digits, an optional '.' and decimals, blanks
// around; "inf", "nan"), written to be read aloud: "meno 830,797", "300" for "300.000" (the
// decimals' trailing zeros said by no one), "0" for any zero, and beyond a thousand billion a
// mantissa of three figures and a power of ten ("1,23 per 10 elevato alla 23"). A text that is
// no number comes back as it is.
std::string Numero(std::string_view scritto);

// x rounded to `decimali` decimals, as the panel would write it, then read as above.
std::string Numero(double x, int decimali);

} // namespace lettura
