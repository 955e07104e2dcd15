#include "web/orologio_web.h"

#include <emscripten.h>
#include <map>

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
    : TOrologioPeriodico(millisecondi)
    , m_numero(ProssimoNumero())
{
    Orologi()[m_numero] = this;
}

TOrologioWeb::~TOrologioWeb()
{
    Orologi().erase(m_numero);
    Ferma();
}

void TOrologioWeb::AvviaPeriodo(int millisecondi)
{
    ImpostaIntervallo(m_numero, millisecondi, true);
}

void TOrologioWeb::Ferma()
{
    ImpostaIntervallo(m_numero, GetIntervallo(), false);
}

void TOrologioWeb::Scatta(int numero)
{
    const auto trovato = Orologi().find(numero);
    if (trovato != Orologi().end()) {
        trovato->second->Scatta();
    }
}
