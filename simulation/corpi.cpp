/*
 * Both discs move along one path: a clock tick calls Evolvi, which hands the displacement, when
 * there is one, to Muovi. The second disc adds the impact check between the wall tests and the
 * shift, and keeps only a reference to the ball, which must therefore outlive it.
 */
#include "simulation/corpi.h"

#include <utility>

TPalla::TPalla(double raggio, double massa)
    : TPalla(raggio, massa, std::make_unique<TOrologioManuale>())
{
}

TPalla::TPalla(double raggio, double massa, std::unique_ptr<TOrologio> orologio)
    : TCorpo(raggio, massa, std::move(orologio))
{
}

void TPalla::Avvia(bool inMoto)
{
    AvviaCon(inMoto, [this] { Evolvi(); });
}

void TPalla::Evolvi()
{
    if (auto d = Spostamento()) {
        Muovi(*d);
    }
}

void TPalla::Muovi(TVettore &d)
{
    // Reflection comes first because it may re-aim d, and Sposta adds d as it then stands.
    RiflettiSullePareti(d);
    Sposta(d);
}

TMuro::TMuro(TPalla &palla, double raggio, double massa)
    : TMuro(palla, raggio, massa, std::make_unique<TOrologioManuale>())
{
}

TMuro::TMuro(TPalla &palla, double raggio, double massa, std::unique_ptr<TOrologio> orologio)
    : TCorpo(raggio, massa, std::move(orologio))
    , Palla(palla)
{
}

void TMuro::Avvia(bool inMoto)
{
    AvviaCon(inMoto, [this] { Evolvi(); });
}

void TMuro::Evolvi()
{
    if (auto d = Spostamento()) {
        Muovi(*d);
    }
}

void TMuro::Muovi(TVettore &d)
{
    RiflettiSullePareti(d);
    // The impact changes both velocities but not this tick's displacement: the new velocity
    // first shows in the next tick.
    ControllaUrto();
    Sposta(d);
}

void TMuro::SetPannello(Pannello pannello)
{
    Figure = std::move(pannello);
}
