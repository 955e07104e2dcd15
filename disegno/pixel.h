#pragma once

// From scene coordinates to image pixels.

#include "simulation/costanti.h"
#include "vector/errori.h"
#include "vector/numerica.h"

#include <cmath>

// The image pixel of the scene's origin, extended so that every sum with it is.
inline constexpr long double Centro = scena::MezzoLato;

// Cuts a real pixel coordinate toward zero. The conversion alone would turn a value that is not
// finite or beyond the 64-bit range into INT64_MIN without a word, so the range is checked first.
inline long long Tronca(long double valore)
{
    using numerica::DueAlla63;
    const long double intero = std::trunc(valore);
    if (!(intero >= -DueAlla63 && intero < DueAlla63)) {
        throw EInvalidOp();
    }
    return static_cast<long long>(intero);
}
