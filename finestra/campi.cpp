/*
 * Carries the numeric field values into the two bodies and starts them. The callback form of Leggi
 * walks the design table and stores each value through Assegna before asking for the next; the
 * array form runs the same walk over ready values.
 */
#include "finestra/campi.h"

namespace campi {

void Assegna(Bersaglio bersaglio, double valore, TPalla &palla, TMuro &muro)
{
    switch (bersaglio) {
    case Bersaglio::IntensitaPalla:
        palla.GetVelocita().SetIntensita(valore);
        break;
    case Bersaglio::AngoloPalla:
        palla.GetVelocita().SetAngolo(valore);
        break;
    case Bersaglio::RaggioPalla:
        palla.SetRaggio(valore);
        break;
    case Bersaglio::MassaPalla:
        palla.SetMassa(valore);
        break;
    case Bersaglio::IntensitaMuro:
        muro.GetVelocita().SetIntensita(valore);
        break;
    case Bersaglio::AngoloMuro:
        muro.GetVelocita().SetAngolo(valore);
        break;
    case Bersaglio::RaggioMuro:
        muro.SetRaggio(valore);
        break;
    case Bersaglio::MassaMuro:
        muro.SetMassa(valore);
        break;
    case Bersaglio::Elasticita:
        muro.SetElasticita(valore);
        break;
    }
}

void Leggi(TPalla &palla, TMuro &muro, const std::function<double(const Campo &)> &valore)
{
    for (const Campo &campo : progetto::Campi) {
        Assegna(campo.bersaglio, valore(campo), palla, muro);
        // The start hangs on this one target, so the table must keep the ball's mass after its
        // other three fields.
        if (campo.bersaglio == Bersaglio::MassaPalla) {
            palla.Avvia(true);
        }
    }
    muro.Avvia(true);
}

void Leggi(TPalla &palla, TMuro &muro, const Valori &valori)
{
    std::size_t i = 0;
    // The walk calls this once per field, so the counter pairs valori[k] with Campi[k].
    Leggi(palla, muro, [&](const Campo &) { return valori.at(i++); });
}

} // namespace campi
