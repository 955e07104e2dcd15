#pragma once

// From scene coordinates to image pixels.

#include "canvas/quadro.h"
#include "numerica/errori.h"
#include "numerica/numerica.h"

// The image pixel of the scene's origin, extended so that every sum with it is.
inline constexpr numerica::Esteso Centro = quadro::Centro;

// Cuts a real pixel coordinate toward zero. The conversion alone would turn a value that is not
// finite or beyond the 64-bit range into INT64_MIN without a word, so the range is checked first.
inline long long Tronca(numerica::Esteso valore)
{
    using numerica::DueAlla63;
    const numerica::Esteso intero = Troncato(valore);
    if (!(intero >= -DueAlla63 && intero < DueAlla63)) {
        throw EInvalidOp();
    }
    return ALongLong(intero);
}
