/*
 * Sums and differences go through Cartesian components and back to magnitude and angle, while the
 * two products use the stored polar values directly. Results stay in Esteso until ADouble narrows
 * them at the end.
 */
#include "vector/funzvett.h"

#include "numerica/numerica.h"

using namespace numerica;

namespace {

struct Cartesiano {
    Esteso x;
    Esteso y;
};

Cartesiano Componenti(const TVettore &v)
{
    const SenoCoseno sc = SenoECoseno(Radianti(v.GetAngolo()));
    return {sc.coseno * v.GetIntensita(), sc.seno * v.GetIntensita()};
}

TVettore DaComponenti(Esteso x, Esteso y)
{
    TVettore risultato;
    risultato.SetIntensita(ADouble(RadiceQuadrata(x * x + y * y)));
    // Separate y and x keep the quadrant: (-1, 1) gives 135 degrees, where y / x alone would give
    // -45.
    risultato.SetAngolo(ADouble(Arcotangente2(y, x) * RadiantiInGradi));
    return risultato;
}

} // namespace

TVettore TFunctionVett::Somma(const TVettore &a, const TVettore &b) const
{
    const Cartesiano ca = Componenti(a);
    const Cartesiano cb = Componenti(b);
    return DaComponenti(ca.x + cb.x, ca.y + cb.y);
}

TVettore TFunctionVett::Differenza(const TVettore &a, const TVettore &b) const
{
    const Cartesiano ca = Componenti(a);
    const Cartesiano cb = Componenti(b);
    return DaComponenti(ca.x - cb.x, ca.y - cb.y);
}

double TFunctionVett::ProdottoScalare(const TVettore &a, const TVettore &b) const
{
    const Esteso p = Assoluto(Esteso(a.GetIntensita())) * Assoluto(Esteso(b.GetIntensita()));
    // Cosine is even and periodic, so no reduction is needed: 350 and 10 differ by 340, whose
    // cosine is that of 20.
    const Esteso d = Assoluto(Esteso(a.GetAngolo()) - b.GetAngolo());
    return ADouble(Coseno(Radianti(d)) * p);
}

TVettore TFunctionVett::PerScalare(const TVettore &a, double k) const
{
    return TVettore(ADouble(Esteso(a.GetIntensita()) * k), a.GetAngolo());
}
