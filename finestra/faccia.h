#pragma once

#include "canvas/canvas.h"
#include "simulation/orologio.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// What the window's behaviour (TFinestra) needs of the toolkit that shows it: the widgets, the
// platform's clocks and dialogs, the scene's bitmap. Controls are named as designed ("Edit1",
// "Button4", "Label6"); texts are UTF-8; sizes are pixels at 96 dpi. Every call comes on the one
// thread of the face's event loop, and none may raise a fault of the face's own.
class TFaccia {
public:
    virtual ~TFaccia() = default;

    // The text now typed in a field, "Edit1" … "Edit9".
    virtual std::string GetTestoCampo(std::string_view campo) const = 0;
    // A new caption for a button ("Button1" …) or a label ("Label6" …).
    virtual void SetDidascalia(std::string_view controllo, const std::string &testo) = 0;
    // The width a panel label ("Label6" …) takes to show a text in the face's font, its margins
    // included, in the pixels of the label's room in the design (progetto::Stanza).
    virtual double LarghezzaFigura(std::string_view etichetta, std::string_view testo) const = 0;
    // Shows a collision figure in its panel label: `mostrato` is the whole figure, or its head
    // cut with "…" (`tagliato`) to the label's room, which the label then fills, the whole figure
    // in its tooltip. A face that names its labels for screen readers takes their names from
    // SetNomeAccessibile; one that does not names each by the whole figure.
    virtual void SetFigura(std::string_view etichetta, const std::string &mostrato,
                           const std::string &intera, bool tagliato) = 0;

    // What a screen reader says for a control in place of its caption: a panel label's figure
    // in words ("Label6" …). A face with no assistive technology ignores it.
    virtual void SetNomeAccessibile(std::string_view, const std::string &) {}
    // The scene in words, for a screen reader (finestra/descrizione_scena.h); told only when it
    // changes, at most once a second but at once after a click.
    virtual void SetDescrizioneScena(const std::string &) {}
    // An event a screen reader says when it has a moment: the system started or stopped, the
    // panel shown or hidden, an impact's new speeds (UTF-8, one short sentence). Told as it
    // happens, at every impact too: the face joins or drops them so that none waits behind a
    // flood of others.
    virtual void Annuncia(const std::string &) {}

    // The client area's height as it is now, also after a resize by hand.
    virtual int GetAltezzaClient() const = 0;
    // Sets the client height, then the client width, then repaints the window at once.
    virtual void SetClient(int larghezza, int altezza) = 0;
    // The window's background, and the brush the scene is filled with.
    virtual void SetColoreSfondo(TColor colore) = 0;
    // The decimal separator of the user's locale, whatever character it is; empty: a full stop.
    virtual std::string GetSeparatoreDecimale() const = 0;

    // A platform clock, not yet firing: it has no handler. Its handler's faults are caught by the
    // window (TOrologioSorvegliato) before they reach the face's event loop.
    virtual std::unique_ptr<TOrologio> CreaOrologio(int millisecondi, const char *nome) = 0;
    // Shows a fault report modally; returns once the user has dismissed it. A face whose
    // dialogs cannot block (a browser) says so here: its MostraRapporto returns at once, and it
    // calls TFinestra::RapportoChiuso() once the user has dismissed the report.
    virtual void MostraRapporto(const std::string &testo) = 0;
    virtual bool GetRapportoAsincrono() const { return false; }
    // Runs `chiamata` once the current event is over, from the event loop.
    virtual void Dopo(std::function<void()> chiamata) = 0;
    // A monotonic time, for the quiet interval of recurring faults.
    virtual std::chrono::milliseconds Adesso() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }

    // The canvas the next frame is drawn on, 500 x 500 scene pixels; the face may first adapt it
    // (another screen, another scale).
    virtual TCanvas &IniziaScena() = 0;
    // The frame is over: shown at once when `completa`; after a fault, the strokes drawn so far
    // are shown at the next paint.
    virtual void MostraScena(bool completa) = 0;
};
