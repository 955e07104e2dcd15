#include "disegno/scena.h"

#include "disegno/pixel.h"
#include "simulation/costanti.h"
#include "vector/funzvett.h"
#include "vector/numerica.h"

using numerica::ADouble;

namespace {

// The disc inscribed in the box of its radius around its centre. The ellipse is filled with
// the background brush, so it hides what was drawn inside it earlier.
void DisegnaDisco(TCanvas &canvas, TCorpo &corpo, TColor colore)
{
    const TRealPoint &centro = corpo.GetPosizione().GetVertice();
    const long double x = centro.GetX() + Centro;
    const long double y = centro.GetY() + Centro;
    const long double r = corpo.GetRaggio();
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
    TVettore scalata = funzVett.PerScalare(
        corpo.GetVelocita(), ADouble(static_cast<long double>(corpo.GetRaggio()) / 300.0L));
    funzVett.DisegnaApplicato(corpo.GetPosizione(), scalata, canvas, colore);
}

// The line from the second disc's centre to the ball's.
void DisegnaCongiungente(const TFunctionVett &funzVett, TCanvas &canvas, TPalla &palla, TMuro &muro)
{
    canvas.SetPenColor(clYellow);
    const TRealPoint &centro = muro.GetPosizione().GetVertice();
    const long double mx = centro.GetX() + Centro;
    const long double my = centro.GetY() + Centro;
    const long long sx = Tronca(mx);
    const long long sy = Tronca(my);
    canvas.MoveTo(sx, sy);
    TVettore distanza = funzVett.Differenza(palla.GetPosizione(), muro.GetPosizione());
    const TRealPoint &d = distanza.GetVertice();
    const long long ex = Tronca(mx + d.GetX());
    const long long ey = Tronca(my + d.GetY());
    canvas.LineTo(ex, ey);
}

// massa / totale, faulting as the hardware would on a zero total: 0/0 is invalid, not a
// division by zero.
double Quota(double massa, double totale)
{
    if (totale == 0.0) {
        if (massa == 0.0) {
            throw EInvalidOp();
        }
        throw EZeroDivide();
    }
    return ADouble(static_cast<long double>(massa) / totale);
}

// The centre of mass as a small marker, with its velocity at full length.
void DisegnaCentroDiMassa(const TFunctionVett &funzVett, TCanvas &canvas, TPalla &palla,
                          TMuro &muro)
{
    const double m = ADouble(static_cast<long double>(muro.GetMassa()) + palla.GetMassa());

    const TVettore vPalla = funzVett.PerScalare(palla.GetVelocita(), Quota(palla.GetMassa(), m));
    const TVettore vMuro = funzVett.PerScalare(muro.GetVelocita(), Quota(muro.GetMassa(), m));
    TVettore vcm = funzVett.Somma(vPalla, vMuro);

    const TVettore pPalla = funzVett.PerScalare(palla.GetPosizione(), Quota(palla.GetMassa(), m));
    const TVettore pMuro = funzVett.PerScalare(muro.GetPosizione(), Quota(muro.GetMassa(), m));
    TVettore pcm = funzVett.Somma(pPalla, pMuro);

    canvas.SetPenColor(clRed);
    const TRealPoint &centro = pcm.GetVertice();
    const long double cx = centro.GetX() + Centro;
    const long double cy = centro.GetY() + Centro;
    // Not centred: the box runs from 2 before to 4 after the centre of mass.
    const long long left = Tronca(cx - 2.0L);
    const long long top = Tronca(cy - 2.0L);
    const long long right = Tronca(cx + 4.0L);
    const long long bottom = Tronca(cy + 4.0L);
    canvas.Ellipse(left, top, right, bottom);

    funzVett.DisegnaApplicato(pcm, vcm, canvas, clRed);
}

} // namespace

void DisegnaScena(TCanvas &canvas, TPalla &palla, TMuro &muro, bool mostraPosizioni, bool mostraCM)
{
    const TFunctionVett funzVett;

    canvas.FillRect(0, 0, scena::Lato, scena::Lato);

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
