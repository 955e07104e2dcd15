#include "vector/vettore.h"

#include "vector/numerica.h"

void TVettore::SetAngolo(double valore)
{
    // Negative zero counts as zero and is kept as it is.
    Angolo = valore >= 0.0 ? valore : numerica::ADouble(static_cast<long double>(valore) + 360.0L);
}

TRealPoint &TVettore::GetVertice()
{
    const numerica::SenoCoseno sc = numerica::SenoECoseno(numerica::Radianti(Angolo));
    Vertice.SetX(numerica::ADouble(sc.coseno * Intensita));
    Vertice.SetY(numerica::ADouble(sc.seno * Intensita));
    return Vertice;
}
