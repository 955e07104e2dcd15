#include "vector/numerica.h"

#include "vector/errori.h"

#include <cmath>

namespace numerica {

long double Radianti(long double gradi)
{
    return (gradi * PiGreco) / 180.0L;
}

long double Coseno(long double radianti)
{
    return std::fabs(radianti) >= DueAlla63 ? 0.0L : std::cos(radianti);
}

SenoCoseno SenoECoseno(long double radianti)
{
    if (std::fabs(radianti) >= DueAlla63) {
        return {0.0L, 0.0L};
    }
    SenoCoseno risultato{};
    ::sincosl(radianti, &risultato.seno, &risultato.coseno);
    return risultato;
}

double ADouble(long double valore)
{
    const auto arrotondato = static_cast<double>(valore);
    if (std::isinf(arrotondato) && std::isfinite(valore)) {
        throw EOverflow();
    }
    return arrotondato;
}

} // namespace numerica
