#include "vector/vettore.h"

#include "vector/numerica.h"

void TVettore::SetAngolo(double valore)
{
    // Negative zero counts as zero and is kept as it is.
    Angolo = valore >= 0.0 ? valore : numerica::ADouble(static_cast<long double>(valore) + 360.0L);
}

TRealPoint &TVettore::GetVertice()
{
    const long double r = numerica::Radianti(Angolo);
    Vertice.SetX(numerica::ADouble(numerica::Coseno(r) * Intensita));
    Vertice.SetY(numerica::ADouble(numerica::Seno(r) * Intensita));
    return Vertice;
}
