#include "vector/funzvett.h"

#include "vector/numerica.h"

#include <cmath>

using namespace numerica;

namespace {

struct Cartesiano {
    long double x;
    long double y;
};

Cartesiano Componenti(const TVettore &v)
{
    const SenoCoseno sc = SenoECoseno(Radianti(v.GetAngolo()));
    return {sc.coseno * v.GetIntensita(), sc.seno * v.GetIntensita()};
}

TVettore DaComponenti(long double x, long double y)
{
    TVettore risultato;
    risultato.SetIntensita(ADouble(std::sqrt(x * x + y * y)));
    risultato.SetAngolo(ADouble(std::atan2(y, x) * RadiantiInGradi));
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
    const long double p = std::fabs(static_cast<long double>(a.GetIntensita()))
                          * std::fabs(static_cast<long double>(b.GetIntensita()));
    const long double d = std::fabs(static_cast<long double>(a.GetAngolo()) - b.GetAngolo());
    return ADouble(Coseno(Radianti(d)) * p);
}

TVettore TFunctionVett::PerScalare(const TVettore &a, double k) const
{
    return TVettore(ADouble(static_cast<long double>(a.GetIntensita()) * k), a.GetAngolo());
}
