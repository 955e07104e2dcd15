#include "simulation/orologio.h"

#include <utility>

void TOrologioManuale::SetIntervallo(int millisecondi)
{
    if (millisecondi == Intervallo) {
        return;
    }
    Intervallo = millisecondi;
    ++Riavvii;
}

void TOrologioManuale::SetAbilitato(bool abilitato)
{
    if (abilitato == Abilitato) {
        return;
    }
    Abilitato = abilitato;
    if (Abilitato) {
        ++Riavvii;
    }
}

void TOrologioManuale::SetGestore(Gestore gestore)
{
    Handler = std::move(gestore);
    ++Riavvii;
}

bool TOrologioManuale::Scatta()
{
    if (!Abilitato || !Handler || Intervallo <= 0) {
        return false;
    }
    // A copy, so that a handler that replaces itself finishes running.
    const Gestore gestore = Handler;
    gestore();
    return true;
}
