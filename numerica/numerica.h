#pragma once

// Arithmetic in the extended format (Esteso, 64-bit significand) and the single place where an
// extended value becomes a stored 64-bit one.

#include "numerica/esteso.h"

namespace numerica {

// The extended values nearest to pi (3.14159265358979323851) and to 180/pi
// (57.295779513082320877).
inline constexpr Esteso PiGreco = Esteso::DaBit(0x4000, 0xC90FDAA22168C235);
inline constexpr Esteso RadiantiInGradi = Esteso::DaBit(0x4004, 0xE52EE0D31E0FBDC3);

// Where the hardware gives up on argument reduction, and where a value stops fitting a 64-bit
// integer.
inline constexpr Esteso DueAlla63 = Esteso::DaBit(0x403E, 0x8000000000000000);

// (gradi * pi) / 180, the multiplication first.
Esteso Radianti(Esteso gradi);

// Cosine and sine of an angle in radians; both are 0 once |r| reaches 2^63, where the x87
// gives up on argument reduction.
Esteso Coseno(Esteso radianti);

struct SenoCoseno {
    Esteso seno;
    Esteso coseno;
};
// Sine and cosine at once, with one argument reduction; the same bits as apart.
SenoCoseno SenoECoseno(Esteso radianti);

// The angle of (x, y) in radians, in [-pi, pi]; atan2(+-0, -0) is +-pi.
Esteso Arcotangente2(Esteso y, Esteso x);

// dividendo / divisore, faulting as the hardware does on a zero divisor: 0/0 is an invalid
// operation (EInvalidOp), any other number over zero a division by zero (EZeroDivide).
Esteso Quoziente(Esteso dividendo, Esteso divisore);

// Rounds to the nearest double; a finite value beyond the double range raises EOverflow.
double ADouble(Esteso valore);

} // namespace numerica
