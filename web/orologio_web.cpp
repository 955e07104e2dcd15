#include "web/orologio_web.h"

#include <emscripten.h>
#include <map>
#include <utility>

namespace {

// The clocks alive, by the number the page knows them by.
std::map<int, TOrologioWeb *> &Orologi()
{
    static std::map<int, TOrologioWeb *> orologi;
    return orologi;
}

int ProssimoNumero()
{
    static int numero = 0;
    return ++numero;
}

// clang-format off
EM_JS(void, ImpostaIntervallo, (int numero, int millisecondi, bool attivo), {
    Module.faccia.orologio(numero, millisecondi, attivo);
});
// clang-format on

} // namespace

TOrologioWeb::TOrologioWeb(int millisecondi)
    : m_numero(ProssimoNumero())
    , m_intervallo(millisecondi)
{
    Orologi()[m_numero] = this;
}

TOrologioWeb::~TOrologioWeb()
{
    Orologi().erase(m_numero);
    ImpostaIntervallo(m_numero, 0, false);
}

void TOrologioWeb::SetIntervallo(int millisecondi)
{
    if (millisecondi == m_intervallo) {
        return;
    }
    m_intervallo = millisecondi;
    Riavvia();
}

void TOrologioWeb::SetAbilitato(bool abilitato)
{
    if (abilitato == m_abilitato) {
        return;
    }
    m_abilitato = abilitato;
    Riavvia();
}

void TOrologioWeb::SetGestore(Gestore gestore)
{
    m_gestore = std::move(gestore);
    Riavvia();
}

bool TOrologioWeb::PuoScattare() const
{
    return m_abilitato && m_gestore && m_intervallo > 0;
}

void TOrologioWeb::Riavvia()
{
    ImpostaIntervallo(m_numero, m_intervallo, PuoScattare());
}

void TOrologioWeb::Scatta(int numero)
{
    const auto trovato = Orologi().find(numero);
    if (trovato == Orologi().end() || !trovato->second->PuoScattare()) {
        return;
    }
    // A copy, so that a handler that replaces itself finishes running.
    const Gestore gestore = trovato->second->m_gestore;
    gestore();
}
