#pragma once

#include "finestra/faccia.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TCanvasPixel;

// The window's face in a web page. The page (pagina.js) builds the controls from the design
// table and carries the user's events to the module; this face reaches the page through
// `Module.faccia`: captions, the client area, the browser's timers, the report dialog and the
// scene's pixels.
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
    // takes `cornicePulsante` px of its width.
    static int DimensioneCarattere(double cornicePulsante);
    // Runs the calls that waited for the end of their event.
    void EseguiDopo();

private:
    std::string m_separatore;
    double m_densita = 1.0;
    TColor m_sfondo;
    std::unique_ptr<TCanvasPixel> m_canvas;
    std::vector<unsigned char> m_rgba; // the frame as the page's ImageData wants it
    std::deque<std::function<void()>> m_dopo;
};
