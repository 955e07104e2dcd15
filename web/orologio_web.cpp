#include "web/orologio_web.h"

#include "web/faccia_web.h"

#include <emscripten.h>

namespace {

// clang-format off
// The browser's interval ids are positive.
EM_JS(int, AvviaIntervallo, (int numero, int millisecondi), {
    return setInterval(() => Module.faccia.scatta(numero), millisecondi);
});
EM_JS(void, FermaIntervallo, (int intervallo), {
    clearInterval(intervallo);
});
// clang-format on

} // namespace

TOrologioWeb::TOrologioWeb(TFacciaWeb &faccia, int millisecondi)
    : TOrologioPeriodico(millisecondi)
    , m_faccia(faccia)
    , m_numero(faccia.RegistraOrologio(*this))
{
}

TOrologioWeb::~TOrologioWeb()
{
    Ferma();
    m_faccia.CancellaOrologio(m_numero);
}

void TOrologioWeb::AvviaPeriodo(int millisecondi)
{
    Ferma();
    m_intervallo = AvviaIntervallo(m_numero, millisecondi);
    m_periodo = millisecondi;
}

void TOrologioWeb::Ferma()
{
    if (m_intervallo != 0) {
        FermaIntervallo(m_intervallo);
    }
    m_intervallo = 0;
    m_periodo = 0;
}
