#pragma once

#include <charconv>
#include <string_view>

// A decimal digit, in ASCII whatever the locale.
constexpr bool Cifra(char c)
{
    return c >= '0' && c <= '9';
}

// The two conversions between double and decimal text that the program makes, exact and with
// '.' whatever the locale. They are <charconv>'s where the standard library converts floating
// point, and the C library's elsewhere (libc++ 13, in the web build): printf and strtod convert
// exactly too, in glibc as in musl, and the locale's separator is swapped for '.' around them.

// x with `decimali` decimals written from `inizio`, as std::to_chars in chars_format::fixed
// (printf's "%.*f" in the "C" locale): the end of the text, or nullptr where it does not fit
// before `fine`.
char *ScriviDecimale(char *inizio, char *fine, double x, int decimali);

// The decimal number at the start of [inizio, fine) (an optional '-', digits with at most one
// '.', an optional exponent), as std::from_chars reads it in chars_format::general: the nearest
// double, or result_out_of_range where that is an infinity, or zero from a digit that is not.
std::from_chars_result LeggiDecimale(const char *inizio, const char *fine, double &valore);

// The C library's conversions, built everywhere so that the tests hold them to <charconv>'s.
char *ScriviDecimaleLibreriaC(char *inizio, char *fine, double x, int decimali);
std::from_chars_result LeggiDecimaleLibreriaC(const char *inizio, const char *fine, double &valore);
