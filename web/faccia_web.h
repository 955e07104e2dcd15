#pragma once

#include "finestra/faccia.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TCanvasPixel;
class TOrologioWeb;

// The window's face in a web page. The page (pagina.js) builds the controls from the design
// table and carries the user's events to the module; this face reaches the page through
// `Module.faccia`: captions, the client area, the browser's timers, the report dialog and the
// scene's pixels. It holds what the page sets before the window is created (the captions'
// size, the screen's ratio) and the clocks it makes.
class TFacciaWeb final : public TFaccia {
public:
    explicit TFacciaWeb(std::string separatore);
    ~TFacciaWeb() override;

    TFacciaWeb(const TFacciaWeb &) = delete;
    TFacciaWeb &operator=(const TFacciaWeb &) = delete;

    std::string GetTestoCampo(std::string_view campo) const override;
    void SetDidascalia(std::string_view controllo, const std::string &testo) override;
    double LarghezzaFigura(std::string_view etichetta, std::string_view testo) const override;
    void SetFigura(std::string_view etichetta, const std::string &mostrato,
                   const std::string &intera, bool tagliato) override;
    // What a screen reader is given: a panel label's words, the scene's, the window's events.
    void SetNomeAccessibile(std::string_view controllo, const std::string &nome) override;
    void SetDescrizioneScena(const std::string &descrizione) override;
    void Annuncia(const std::string &testo) override;
    int GetAltezzaClient() const override;
    void SetClient(int larghezza, int altezza) override;
    void SetColoreSfondo(TColor colore) override;
    std::string GetSeparatoreDecimale() const override { return m_separatore; }
    std::unique_ptr<TOrologio> CreaOrologio(int millisecondi, const char *nome) override;
    // The page's dialog does not block: the page says when the user has dismissed it.
    bool GetRapportoAsincrono() const override { return true; }
    void MostraRapporto(const std::string &testo) override;
    void Dopo(std::function<void()> chiamata) override;
    std::chrono::milliseconds Adesso() const override;
    TCanvas &IniziaScena() override;
    void MostraScena(bool completa) override;

    // The screen's device-pixel ratio: the next frame is drawn at it.
    void SetDensita(double densita) { m_densita = densita; }
    // The captions' size by the design's rule, the page measuring the text; a button's frame
    // takes `cornicePulsante` px of its width. The panel's figures are cut in it from then on.
    int DimensioneCarattere(double cornicePulsante);
    // Runs the calls that waited for the end of their event.
    void EseguiDopo();
    // The clock numbered `numero` fired; a clock that has gone since is ignored.
    void Scatta(int numero);
    // Each clock's number and the period its timer runs at (0 while it is stopped), in pairs
    // after the number of clocks: what the page's measuring hooks read.
    const std::vector<int> &PeriodiOrologi();

private:
    friend class TOrologioWeb;
    // A clock made by this face gives its number to the page's timer.
    int RegistraOrologio(TOrologioWeb &orologio);
    void CancellaOrologio(int numero) { m_orologi.erase(numero); }

    std::string m_separatore;
    double m_densita = 1.0;
    int m_carattere; // the captions' size the page shows
    std::map<int, TOrologioWeb *> m_orologi;
    int m_ultimoOrologio = 0;
    std::vector<int> m_periodi;
    TColor m_sfondo;
    std::unique_ptr<TCanvasPixel> m_canvas;
    std::vector<unsigned char> m_rgba; // the frame as the page's ImageData wants it
    std::deque<std::function<void()>> m_dopo;
};
