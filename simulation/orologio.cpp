/*
 * Keeps the state of a clock apart from the timer that drives it: changes go through Riavvia,
 * which begins a period or stops the timer.
 */
#include "simulation/orologio.h"

#include <utility>

void TOrologioPeriodico::SetIntervallo(int millisecondi)
{
    if (millisecondi == m_intervallo) {
        return;
    }
    m_intervallo = millisecondi;
    Riavvia();
}

void TOrologioPeriodico::SetAbilitato(bool abilitato)
{
    if (abilitato == m_abilitato) {
        return;
    }
    m_abilitato = abilitato;
    Riavvia();
}

void TOrologioPeriodico::SetGestore(Gestore gestore)
{
    // Handlers cannot be compared for equality, so assigning one restarts the period even if it is
    // the same.
    m_gestore = std::move(gestore);
    Riavvia();
}

void TOrologioPeriodico::Riavvia()
{
    if (PuoScattare()) {
        AvviaPeriodo(m_intervallo);
        ++m_riavvii;
    } else {
        Ferma();
    }
}

bool TOrologioPeriodico::Scatta()
{
    if (!PuoScattare()) {
        return false;
    }
    // A copy, so that a handler that replaces itself finishes running.
    const Gestore gestore = m_gestore;
    gestore();
    return true;
}
