// What the page calls in the module: the design table, the window's creation, the user's
// clicks, the browser's timers and dialogs, the screen's pixel ratio.

#include "finestra/finestra.h"
#include "web/faccia_web.h"
#include "web/orologio_web.h"
#include "web/progetto_json.h"

#include <emscripten.h>
#include <memory>
#include <string>

namespace {

// The page holds one window, from bilurna_avvia to the page's end.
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
// The screen's pixel ratio, as the page last gave it.
double densitaSchermo = 1.0;

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char *bilurna_progetto()
{
    static const std::string progetto = ProgettoJson();
    return progetto.c_str();
}

// The captions' size, by the rule the desktop follows too; the page measures the texts.
EMSCRIPTEN_KEEPALIVE int bilurna_carattere(double cornicePulsante)
{
    return TFacciaWeb::DimensioneCarattere(cornicePulsante);
}

// Creates the window with the browser's decimal separator, UTF-8.
EMSCRIPTEN_KEEPALIVE void bilurna_avvia(const char *separatore)
{
    pagina = std::make_unique<TPagina>(separatore);
    pagina->faccia.SetDensita(densitaSchermo);
    pagina->finestra.Crea();
}

EMSCRIPTEN_KEEPALIVE void bilurna_clic(int pulsante)
{
    pagina->finestra.Clic(pulsante);
}

EMSCRIPTEN_KEEPALIVE void bilurna_scatta(int orologio)
{
    TOrologioWeb::Scatta(orologio);
}

EMSCRIPTEN_KEEPALIVE void bilurna_densita(double densita)
{
    densitaSchermo = densita;
    if (pagina) {
        pagina->faccia.SetDensita(densita);
    }
}

// The user dismissed the report: the next one that waits opens.
EMSCRIPTEN_KEEPALIVE void bilurna_rapporto_chiuso()
{
    pagina->finestra.RapportoChiuso();
}

} // extern "C"
