#include "simulation/muro.h"

#include "numerica/numerica.h"
#include "vector/funzvett.h"

#include <utility>

using numerica::ADouble;
using numerica::Esteso;
using numerica::Quoziente;

namespace {

// (dot * m * (e + 1)) / (m1 + m2).
double FattoreImpulso(double dot, double m, double e, double m1, double m2)
{
    const Esteso numeratore = (Esteso(dot) * m) * (Esteso(e) + 1);
    return ADouble(Quoziente(numeratore, Esteso(m1) + m2));
}

} // namespace

TMuro::TMuro(TPalla &palla, double raggio, double massa)
    : TMuro(palla, raggio, massa, std::make_unique<TOrologioManuale>())
{
}

TMuro::TMuro(TPalla &palla, double raggio, double massa, std::unique_ptr<TOrologio> orologio)
    : TCorpo(raggio, massa, std::move(orologio))
    , Palla(palla)
{
}

void TMuro::Muovi(TVettore &d)
{
    RiflettiSullePareti(d);
    // The impact changes both velocities but not this tick's displacement: the new velocity
    // first shows in the next tick.
    ControllaUrto();
    Sposta(d);
}

void TMuro::SetFigure(TRicevitoreFigure ricevitore)
{
    Figure = std::move(ricevitore);
}

void TMuro::ControllaUrto()
{
    const double dist =
        TFunctionVett().Differenza(Palla.GetPosizione(), GetPosizione()).GetIntensita();
    if (Esteso(Palla.GetRaggio()) + GetRaggio() >= dist) {
        Urto(Palla.GetVelocita(), GetVelocita(), Palla.GetMassa(), GetMassa());
    }
}

void TMuro::Urto(TVettore &v1, TVettore &v2, double m1, double m2)
{
    const TFunctionVett f;
    try {
        // From the second disc's centre (before its move on this tick) to the ball's.
        const TVettore c = f.Differenza(Palla.GetPosizione(), GetPosizione());
        TVettore n;
        n.SetAngolo(c.GetAngolo());
        n.SetIntensita(1.0);

        const TVettore w = f.Differenza(v1, v2);
        const double dot = f.ProdottoScalare(n, w);

        const double a1 = FattoreImpulso(dot, m2, Elasticita, m1, m2);
        Scrivi(TFigura::OpMassa1, a1);
        const double a2 = FattoreImpulso(dot, m1, Elasticita, m1, m2);
        Scrivi(TFigura::OpMassa2, a2);

        Palla.SetVelocita(f.Differenza(v1, f.PerScalare(n, a1)));
        SetVelocita(f.Somma(v2, f.PerScalare(n, a2)));

        // Only the ball is pushed out, to the sum of the radii along the line of centres.
        TVettore s;
        s.SetIntensita(ADouble((Esteso(Palla.GetRaggio()) + GetRaggio()) - c.GetIntensita()));
        s.SetAngolo(c.GetAngolo());
        Palla.Muovi(s);
    } catch (...) {
        ScriviFigure();
        throw;
    }
    ScriviFigure();
}

// The figures read from the bodies as they are now: after a fault, the velocities from
// before it.
void TMuro::ScriviFigure()
{
    const TFunctionVett f;
    TVettore &v1 = Palla.GetVelocita();
    TVettore &v2 = GetVelocita();
    const Esteso m1 = Palla.GetMassa();
    const Esteso m2 = GetMassa();
    const Esteso i1 = v1.GetIntensita();
    const Esteso i2 = v2.GetIntensita();

    const double ek = ADouble(m1 * (i1 * i1) / 2 + (i2 * i2) * m2 / 2);
    Scrivi(TFigura::Ek, ek);

    const TVettore q = f.Somma(f.PerScalare(v2, GetMassa()), f.PerScalare(v1, Palla.GetMassa()));
    Scrivi(TFigura::IntQtot, q.GetIntensita());
    Scrivi(TFigura::AngQtot, q.GetAngolo());

    Scrivi(TFigura::AngN, v2.GetAngolo());
    Scrivi(TFigura::IntN, v2.GetIntensita());
    Scrivi(TFigura::IntPalla, v1.GetIntensita());
    Scrivi(TFigura::AngPalla, v1.GetAngolo());
    Scrivi(TFigura::IntMuro, v2.GetIntensita());
    Scrivi(TFigura::AngMuro, v2.GetAngolo());
}

void TMuro::Scrivi(TFigura figura, double valore) const
{
    if (Figure) {
        Figure(figura, valore);
    }
}
