#include "canvas/quadro.h"
#include "numerica/numerica.h"
#include "vector/funzvett.h"
#include "vector/pixel.h"

using namespace numerica;

namespace {

constexpr Esteso Tratto = 10; // length of each stroke of the head

// The shaft from the current position to the real tip (px, py), then the two strokes of the
// head, oriented by the vector's stored angle rather than by the drawn shaft. The strokes start
// at the pixel tip but end where the real tip puts them: every coordinate is truncated last.
void Freccia(TCanvas &canvas, Esteso px, Esteso py, Esteso angolo)
{
    const long long tx = Tronca(px);
    const long long ty = Tronca(py);
    canvas.LineTo(tx, ty);

    canvas.MoveTo(tx, ty);
    const SenoCoseno a1 = SenoECoseno(Radianti(angolo + 30));
    const long long x1 = Tronca(px - Tratto * a1.coseno);
    const long long y1 = Tronca(py - Tratto * a1.seno);
    canvas.LineTo(x1, y1);

    canvas.MoveTo(tx, ty);
    const SenoCoseno a2 = SenoECoseno(Radianti((angolo + 180) - 30));
    const long long x2 = Tronca(px + Tratto * a2.coseno);
    const long long y2 = Tronca(py + Tratto * a2.seno);
    canvas.LineTo(x2, y2);
}

} // namespace

void TFunctionVett::DisegnaVettore(TVettore &v, TCanvas &canvas, TColor colore) const
{
    canvas.SetPenColor(colore);
    canvas.MoveTo(quadro::Centro, quadro::Centro);
    const TRealPoint &punta = v.GetVertice();
    Freccia(canvas, punta.GetX() + Centro, punta.GetY() + Centro, v.GetAngolo());
}

void TFunctionVett::DisegnaApplicato(TVettore &a, TVettore &b, TCanvas &canvas, TColor colore) const
{
    canvas.SetPenColor(colore);
    // Read a's tip before asking for b's: a and b may be the same vector, sharing one point.
    const TRealPoint &origine = a.GetVertice();
    const Esteso ax = origine.GetX() + Centro;
    const Esteso ay = origine.GetY() + Centro;
    const long long sx = Tronca(ax);
    const long long sy = Tronca(ay);
    canvas.MoveTo(sx, sy);
    const TRealPoint &punta = b.GetVertice();
    Freccia(canvas, ax + punta.GetX(), ay + punta.GetY(), b.GetAngolo());
}
