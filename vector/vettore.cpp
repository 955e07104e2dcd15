#include "vector/vettore.h"

#include "numerica/numerica.h"

using numerica::Esteso;

void TVettore::SetAngolo(double valore)
{
    // Negative zero counts as zero and is kept as it is.
    Angolo = valore >= 0.0 ? valore : numerica::ADouble(Esteso(valore) + 360);
}

TRealPoint &TVettore::GetVertice()
{
    const numerica::SenoCoseno sc = numerica::SenoECoseno(numerica::Radianti(Angolo));
    Vertice.SetX(numerica::ADouble(sc.coseno * Intensita));
    Vertice.SetY(numerica::ADouble(sc.seno * Intensita));
    return Vertice;
}
