#pragma once

// Arithmetic in the extended format (x87 long double, 64-bit significand) and the single
// place where an extended value becomes a stored 64-bit one.

namespace numerica {

// The extended values nearest to pi and to 180/pi.
inline constexpr long double PiGreco = 3.14159265358979323851L;
inline constexpr long double RadiantiInGradi = 57.295779513082320877L;

// Where the hardware gives up on argument reduction, and where a value stops fitting a 64-bit
// integer.
inline constexpr long double DueAlla63 = 9223372036854775808.0L;

// (gradi * pi) / 180, the multiplication first.
long double Radianti(long double gradi);

// Cosine and sine of an angle in radians; both are 0 once |r| reaches 2^63, where the
// hardware gives up on argument reduction.
long double Coseno(long double radianti);

struct SenoCoseno {
    long double seno;
    long double coseno;
};
// Sine and cosine at once, with one argument reduction (glibc's sincosl gives the same bits
// as sinl and cosl).
SenoCoseno SenoECoseno(long double radianti);

// Rounds to the nearest double; a finite value beyond the double range raises EOverflow.
double ADouble(long double valore);

} // namespace numerica
