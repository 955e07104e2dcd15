/*
 * Binds the templated trigonometry to Esteso and turns zero divisors and overflowing conversions
 * to double into exceptions.
 */
#include "numerica/numerica.h"

#include "numerica/errori.h"
#include "numerica/trigonometria.h"

#include <cmath>

namespace numerica {

Esteso Radianti(Esteso gradi)
{
    // Both steps round, so folding them into one factor pi/180 could change the last bit.
    return (gradi * PiGreco) / 180;
}

Esteso Coseno(Esteso radianti)
{
    return trigonometria::Coseno(radianti);
}

SenoCoseno SenoECoseno(Esteso radianti)
{
    const trigonometria::SenoCosenoDi<Esteso> sc = trigonometria::SenoECoseno(radianti);
    return {sc.seno, sc.coseno};
}

Esteso Arcotangente2(Esteso y, Esteso x)
{
    return trigonometria::Arcotangente2(y, x);
}

Esteso Quoziente(Esteso dividendo, Esteso divisore)
{
    if (divisore == 0) {
        // A NaN dividend compares unequal to zero, so NaN over zero throws EZeroDivide.
        if (dividendo == 0) {
            throw EInvalidOp();
        }
        throw EZeroDivide();
    }
    return dividendo / divisore;
}

double ADouble(Esteso valore)
{
    const double arrotondato = valore.InDouble();
    // Infinities already in valore pass through; 1e400 is finite there but rounds to infinity, so
    // it throws.
    if (std::isinf(arrotondato) && !Infinito(valore) && !NonNumero(valore)) {
        throw EOverflow();
    }
    return arrotondato;
}

} // namespace numerica
