/*
 * Moves the ball by testing the walls first, so that the displacement added is the reflected one.
 */
#include "simulation/palla.h"

#include <utility>

TPalla::TPalla(double raggio, double massa)
    : TPalla(raggio, massa, std::make_unique<TOrologioManuale>())
{
}

TPalla::TPalla(double raggio, double massa, std::unique_ptr<TOrologio> orologio)
    : TCorpo(raggio, massa, std::move(orologio))
{
}

void TPalla::Muovi(TVettore &d)
{
    RiflettiSullePareti(d);
    Sposta(d);
}
