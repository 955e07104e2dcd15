/*
 * Builds two discs from table rows, then sets each one's position and velocity from a length and
 * an angle in degrees.
 */
#include "prove_comuni/corpi_in_scena.h"

#include "vector/vettore.h"

namespace {

void Prepara(TCorpo &corpo, const CorpoInScena &c)
{
    corpo.GetPosizione() = TVettore(c.distanza, c.direzione);
    corpo.SetVelocita(TVettore(c.velocita, c.angolo));
}

} // namespace

// The muro is constructed from palla, so palla must stay declared first.
TCorpiInScena::TCorpiInScena(const CorpoInScena &p, const CorpoInScena &m)
    : palla(p.raggio, p.massa)
    , muro(palla, m.raggio, m.massa)
{
    Prepara(palla, p);
    Prepara(muro, m);
}
