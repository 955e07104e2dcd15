// What the page calls in the module: the design table, the face and then the window's
// creation, the user's clicks, the browser's timers and dialogs, the screen's pixel ratio.

#include "finestra/finestra.h"
#include "web/faccia_web.h"
#include "web/progetto_json.h"

#include <emscripten.h>
#include <memory>
#include <string>

namespace {

// The page holds one face and its window, from bilurna_crea to the page's end; the window is
// created (bilurna_avvia) once the page has given the face the captions' size and the ratio.
struct TPagina {
    explicit TPagina(const char *separatore)
        : faccia(separatore)
        , finestra(faccia)
    {
    }
    TFacciaWeb faccia;
    TFinestra finestra;
};
std::unique_ptr<TPagina> pagina;

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char *bilurna_progetto()
{
    static const std::string progetto = ProgettoJson();
    return progetto.c_str();
}

// The face, with the browser's decimal separator, UTF-8.
EMSCRIPTEN_KEEPALIVE void bilurna_crea(const char *separatore)
{
    pagina = std::make_unique<TPagina>(separatore);
}

// The captions' size, by the rule the desktop follows too; the page measures the texts.
EMSCRIPTEN_KEEPALIVE int bilurna_carattere(double cornicePulsante)
{
    return pagina->faccia.DimensioneCarattere(cornicePulsante);
}

// Creates the window.
EMSCRIPTEN_KEEPALIVE void bilurna_avvia()
{
    pagina->finestra.Crea();
}

EMSCRIPTEN_KEEPALIVE void bilurna_clic(int pulsante)
{
    pagina->finestra.Clic(pulsante);
}

EMSCRIPTEN_KEEPALIVE void bilurna_scatta(int orologio)
{
    pagina->faccia.Scatta(orologio);
}

// The clocks' periods, for the page's measuring hooks: how many clocks, then each one's number
// and period.
EMSCRIPTEN_KEEPALIVE const int *bilurna_orologi()
{
    return pagina->faccia.PeriodiOrologi().data();
}

EMSCRIPTEN_KEEPALIVE void bilurna_densita(double densita)
{
    pagina->faccia.SetDensita(densita);
}

// The user dismissed the report: the next one that waits opens.
EMSCRIPTEN_KEEPALIVE void bilurna_rapporto_chiuso()
{
    pagina->finestra.RapportoChiuso();
}

} // extern "C"
