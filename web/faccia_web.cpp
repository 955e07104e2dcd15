#include "web/faccia_web.h"

#include "canvas/quadro.h"
#include "finestra/dimensione_carattere.h"
#include "finestra/progetto.h"
#include "raster/canvas_pixel.h"
#include "web/orologio_web.h"
#include "web/progetto_json.h"

#include <algorithm>
#include <cstdlib>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <memory>
#include <utility>

namespace {

// clang-format off
// The text crosses with its length, so that every character typed or pasted, NUL included,
// reaches the parser.
EM_JS(char *, LeggiCampo, (const char *campo, int *lunghezza), {
    const byte = new TextEncoder().encode(Module.faccia.leggi(UTF8ToString(campo)));
    const indirizzo = _malloc(Math.max(byte.length, 1));
    HEAPU8.set(byte, indirizzo);
    HEAP32[lunghezza >> 2] = byte.length;
    return indirizzo;
});
// `intero`: the whole figure when `testo` is a panel figure cut to its room, else null.
EM_JS(void, ScriviDidascalia, (const char *controllo, const char *testo, const char *intero), {
    Module.faccia.testo(UTF8ToString(controllo), UTF8ToString(testo),
                        intero ? UTF8ToString(intero) : null);
});
EM_JS(void, ScriviNome, (const char *controllo, const char *nome), {
    Module.faccia.nome(UTF8ToString(controllo), UTF8ToString(nome));
});
EM_JS(void, ScriviDescrizioneScena, (const char *descrizione), {
    Module.faccia.descrizione(UTF8ToString(descrizione));
});
EM_JS(void, ScriviAnnuncio, (const char *testo), {
    Module.faccia.annuncia(UTF8ToString(testo));
});
EM_JS(int, AltezzaClient, (), {
    return Module.faccia.altezzaClient();
});
EM_JS(void, ImpostaClient, (int larghezza, int altezza), {
    Module.faccia.client(larghezza, altezza);
});
EM_JS(void, ImpostaSfondo, (const char *colore), {
    Module.faccia.sfondo(UTF8ToString(colore));
});
EM_JS(void, MostraControllo, (const char *controllo, bool mostrato), {
    Module.faccia.mostrato(UTF8ToString(controllo), mostrato);
});
// A text's width in the controls' font at a pixel size, in the window's designed pixels.
EM_JS(double, LarghezzaTesto, (const char *testo, int lunghezza, int pixel), {
    return Module.faccia.larghezzaTesto(UTF8ToString(testo, lunghezza), pixel);
});
EM_JS(void, ApriRapporto, (const char *testo), {
    Module.faccia.rapporto(UTF8ToString(testo));
});
EM_JS(void, MostraPixel, (const unsigned char *pixel, int larghezza, int altezza), {
    Module.faccia.scena(pixel, larghezza, altezza);
});
// clang-format on

// The largest ratio the scene is drawn at: a frame at 2 is a million pixels (its time is in
// docs/performance.md); at a larger screen ratio, zoom or scale the browser enlarges the bitmap, so
// that a frame's time and the module's memory stay bounded.
constexpr int DensitaMassimaScena = 2;

// The calls that wait for the end of the current event, run from the browser's queue.
TFacciaWeb *facciaInAttesa = nullptr;

void EseguiInAttesa(void *)
{
    if (facciaInAttesa != nullptr) {
        facciaInAttesa->EseguiDopo();
    }
}

} // namespace

TFacciaWeb::TFacciaWeb(std::string separatore)
    : m_separatore(std::move(separatore))
    , m_carattere(progetto::DimensioneCarattere)
    , m_sfondo(0xFFFFFF)
{
    facciaInAttesa = this;
}

TFacciaWeb::~TFacciaWeb()
{
    facciaInAttesa = nullptr;
}

std::string TFacciaWeb::GetTestoCampo(std::string_view campo) const
{
    int lunghezza = 0;
    const std::unique_ptr<char, decltype(&std::free)> testo(
        LeggiCampo(std::string(campo).c_str(), &lunghezza), &std::free);
    return std::string(testo.get(), static_cast<std::size_t>(lunghezza));
}

void TFacciaWeb::SetDidascalia(std::string_view controllo, const std::string &testo)
{
    ScriviDidascalia(std::string(controllo).c_str(), testo.c_str(), nullptr);
}

// A panel figure is measured in the captions' font by the page, in the window's designed pixels.
double TFacciaWeb::LarghezzaFigura(std::string_view, std::string_view testo) const
{
    return LarghezzaTesto(testo.data(), static_cast<int>(testo.size()), m_carattere);
}

void TFacciaWeb::SetFigura(std::string_view etichetta, const std::string &mostrato,
                           const std::string &intera, bool tagliato)
{
    ScriviDidascalia(std::string(etichetta).c_str(), mostrato.c_str(),
                     tagliato ? intera.c_str() : nullptr);
}

void TFacciaWeb::SetNomeAccessibile(std::string_view controllo, const std::string &nome)
{
    ScriviNome(std::string(controllo).c_str(), nome.c_str());
}

void TFacciaWeb::SetDescrizioneScena(const std::string &descrizione)
{
    ScriviDescrizioneScena(descrizione.c_str());
}

// The page joins and paces them (lettore.js).
void TFacciaWeb::Annuncia(const std::string &testo)
{
    ScriviAnnuncio(testo.c_str());
}

int TFacciaWeb::GetAltezzaClient() const
{
    return AltezzaClient();
}

void TFacciaWeb::SetClient(int larghezza, int altezza)
{
    // The page lays out the new client area before the browser paints again.
    for (const progetto::Controllo &c : progetto::Controlli) {
        if (!c.nelGruppo) {
            MostraControllo(c.nome, progetto::NelClient(c, larghezza, altezza));
        }
    }
    ImpostaClient(larghezza, altezza);
}

int TFacciaWeb::DimensioneCarattere(double cornicePulsante)
{
    m_carattere = progetto::DimensioneCheEntra(
        [](std::string_view testo, int pixel) {
            return LarghezzaTesto(testo.data(), static_cast<int>(testo.size()), pixel);
        },
        cornicePulsante);
    return m_carattere;
}

void TFacciaWeb::SetColoreSfondo(TColor colore)
{
    m_sfondo = colore;
    ImpostaSfondo(ColoreCss(colore).c_str());
    if (m_canvas) {
        m_canvas->SetBrushColor(colore);
    }
}

std::unique_ptr<TOrologio> TFacciaWeb::CreaOrologio(int millisecondi, const char *)
{
    return std::make_unique<TOrologioWeb>(*this, millisecondi);
}

int TFacciaWeb::RegistraOrologio(TOrologioWeb &orologio)
{
    m_orologi[++m_ultimoOrologio] = &orologio;
    return m_ultimoOrologio;
}

void TFacciaWeb::Scatta(int numero)
{
    const auto trovato = m_orologi.find(numero);
    if (trovato != m_orologi.end()) {
        trovato->second->Scatta();
    }
}

const std::vector<int> &TFacciaWeb::PeriodiOrologi()
{
    m_periodi.resize(1 + 2 * m_orologi.size());
    m_periodi[0] = static_cast<int>(m_orologi.size());
    std::size_t i = 1;
    for (const auto &[numero, orologio] : m_orologi) {
        m_periodi[i++] = numero;
        m_periodi[i++] = orologio->Periodo();
    }
    return m_periodi;
}

void TFacciaWeb::MostraRapporto(const std::string &testo)
{
    ApriRapporto(testo.c_str());
}

void TFacciaWeb::Dopo(std::function<void()> chiamata)
{
    m_dopo.push_back(std::move(chiamata));
    if (m_dopo.size() == 1) {
        // A plain timeout: emscripten_async_call would bring its browser library along.
        emscripten_set_timeout(EseguiInAttesa, 0, nullptr);
    }
}

void TFacciaWeb::EseguiDopo()
{
    // Calls queued while these run wait for the next turn of the browser's loop.
    std::deque<std::function<void()>> ora;
    ora.swap(m_dopo);
    for (const std::function<void()> &chiamata : ora) {
        chiamata();
    }
}

std::chrono::milliseconds TFacciaWeb::Adesso() const
{
    return std::chrono::milliseconds(static_cast<long long>(emscripten_get_now()));
}

TCanvas &TFacciaWeb::IniziaScena()
{
    // Whole device pixels per scene pixel, up to the page's cap; the browser shrinks the bitmap
    // to a fractional ratio and enlarges it beyond the cap.
    const int densita = std::min(TCanvasPixel::DensitaPerSchermo(m_densita), DensitaMassimaScena);
    if (!m_canvas || m_canvas->Densita() != densita) {
        m_canvas =
            std::make_unique<TCanvasPixel>(quadro::Lato * densita, quadro::Lato * densita, densita);
        m_canvas->SetBrushColor(m_sfondo);
    }
    return *m_canvas;
}

void TFacciaWeb::MostraScena(bool)
{
    // After a fault the strokes drawn so far are shown too: the page has no later paint of
    // its own to wait for.
    const std::vector<std::uint32_t> &pixel = m_canvas->Pixel();
    m_rgba.resize(pixel.size() * 4);
    unsigned char *rgba = m_rgba.data();
    for (const std::uint32_t p : pixel) {
        *rgba++ = static_cast<unsigned char>(p >> 16);
        *rgba++ = static_cast<unsigned char>(p >> 8);
        *rgba++ = static_cast<unsigned char>(p);
        *rgba++ = 0xFF;
    }
    MostraPixel(m_rgba.data(), m_canvas->Larghezza(), m_canvas->Altezza());
}
