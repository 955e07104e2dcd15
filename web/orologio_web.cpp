#include "web/orologio_web.h"

#include "web/faccia_web.h"

#include <emscripten.h>

namespace {

// clang-format off
// The page runs the browser's timers: a clock started names its number and period, and the
// page calls the face with that number at each period until it is stopped.
EM_JS(void, AvviaIntervallo, (int numero, int millisecondi), {
    Module.faccia.avviaOrologio(numero, millisecondi);
});
EM_JS(void, FermaIntervallo, (int numero), {
    Module.faccia.fermaOrologio(numero);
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
    AvviaIntervallo(m_numero, millisecondi);
    m_periodo = millisecondi;
}

void TOrologioWeb::Ferma()
{
    if (m_periodo != 0) {
        FermaIntervallo(m_numero);
    }
    m_periodo = 0;
}
