/*
 * Converts degrees to radians, passes trigonometry on to trigonometria and narrows extended
 * results to double.
 */
#include "vector/numerica.h"

#include "vector/errori.h"
#include "vector/trigonometria.h"

#include <cmath>

namespace numerica {

Esteso Radianti(Esteso gradi)
{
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

double ADouble(Esteso valore)
{
    const double arrotondato = valore.InDouble();
    // Infinity counts as overflow only when the input was finite; an infinite or NaN input is
    // returned as InDouble gives it.
    if (std::isinf(arrotondato) && !Infinito(valore) && !NonNumero(valore)) {
        throw EOverflow();
    }
    return arrotondato;
}

} // namespace numerica
