#include "disegno/scena.h"

#include "canvas/quadro.h"
#include "numerica/numerica.h"
#include "simulation/scatola.h"
#include "vector/funzvett.h"
#include "vector/pixel.h"

// The image shows the whole box, one image pixel per scene pixel.
static_assert(quadro::Lato == scatola::Lato);

using numerica::ADouble;
using numerica::Esteso;
using numerica::Quoziente;

namespace {

// The disc inscribed in the box of its radius around its centre. The ellipse is filled with
// the background brush, so it hides what was drawn inside it earlier.
void DisegnaDisco(TCanvas &canvas, TCorpo &corpo, TColor colore)
{
    const TRealPoint &centro = corpo.GetPosizione().GetVertice();
    const Esteso x = centro.GetX() + Centro;
    const Esteso y = centro.GetY() + Centro;
    const Esteso r = corpo.GetRaggio();
    const long long left = Tronca(x - r);
    const long long top = Tronca(y - r);
    const long long right = Tronca(x + r);
    const long long bottom = Tronca(y + r);
    canvas.SetPenColor(colore);
    canvas.Ellipse(left, top, right, bottom);
}

// The velocity scaled by radius / 300, from the disc's centre: bigger discs, longer arrows.
void DisegnaVelocita(const TFunctionVett &funzVett, TCanvas &canvas, TCorpo &corpo, TColor colore)
{
    TVettore scalata =
        funzVett.PerScalare(corpo.GetVelocita(), ADouble(Esteso(corpo.GetRaggio()) / 300));
    funzVett.DisegnaApplicato(corpo.GetPosizione(), scalata, canvas, colore);
}

// The line from the second disc's centre to the ball's.
void DisegnaCongiungente(const TFunctionVett &funzVett, TCanvas &canvas, TPalla &palla, TMuro &muro)
{
    canvas.SetPenColor(clYellow);
    const TRealPoint &centro = muro.GetPosizione().GetVertice();
    const Esteso mx = centro.GetX() + Centro;
    const Esteso my = centro.GetY() + Centro;
    const long long sx = Tronca(mx);
    const long long sy = Tronca(my);
    canvas.MoveTo(sx, sy);
    TVettore distanza = funzVett.Differenza(palla.GetPosizione(), muro.GetPosizione());
    const TRealPoint &d = distanza.GetVertice();
    const long long ex = Tronca(mx + d.GetX());
    const long long ey = Tronca(my + d.GetY());
    canvas.LineTo(ex, ey);
}

double Quota(double massa, double totale)
{
    return ADouble(Quoziente(massa, totale));
}

// The centre of mass as a small marker, with its velocity at full length.
void DisegnaCentroDiMassa(const TFunctionVett &funzVett, TCanvas &canvas, TPalla &palla,
                          TMuro &muro)
{
    const double m = ADouble(Esteso(muro.GetMassa()) + palla.GetMassa());

    const double quotaPalla = Quota(palla.GetMassa(), m);
    const TVettore vPalla = funzVett.PerScalare(palla.GetVelocita(), quotaPalla);
    const double quotaMuro = Quota(muro.GetMassa(), m);
    const TVettore vMuro = funzVett.PerScalare(muro.GetVelocita(), quotaMuro);
    TVettore vcm = funzVett.Somma(vPalla, vMuro);

    const TVettore pPalla = funzVett.PerScalare(palla.GetPosizione(), quotaPalla);
    const TVettore pMuro = funzVett.PerScalare(muro.GetPosizione(), quotaMuro);
    TVettore pcm = funzVett.Somma(pPalla, pMuro);

    canvas.SetPenColor(clRed);
    const TRealPoint &centro = pcm.GetVertice();
    const Esteso cx = centro.GetX() + Centro;
    const Esteso cy = centro.GetY() + Centro;
    // Not centred: the box runs from 2 before to 4 after the centre of mass.
    const long long left = Tronca(cx - 2);
    const long long top = Tronca(cy - 2);
    const long long right = Tronca(cx + 4);
    const long long bottom = Tronca(cy + 4);
    canvas.Ellipse(left, top, right, bottom);

    funzVett.DisegnaApplicato(pcm, vcm, canvas, clRed);
}

} // namespace

void DisegnaScena(TCanvas &canvas, TPalla &palla, TMuro &muro, bool mostraPosizioni, bool mostraCM)
{
    const TFunctionVett funzVett;

    canvas.FillRect(0, 0, quadro::Lato, quadro::Lato);

    DisegnaDisco(canvas, palla, clGreen);
    DisegnaVelocita(funzVett, canvas, palla, clGreen);
    DisegnaDisco(canvas, muro, clBlue);
    DisegnaVelocita(funzVett, canvas, muro, clBlue);

    if (mostraPosizioni) {
        funzVett.DisegnaVettore(palla.GetPosizione(), canvas, clGreen);
        funzVett.DisegnaVettore(muro.GetPosizione(), canvas, clBlue);
        DisegnaCongiungente(funzVett, canvas, palla, muro);
    }
    if (mostraCM) {
        DisegnaCentroDiMassa(funzVett, canvas, palla, muro);
    }
}
