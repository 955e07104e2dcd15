#pragma once

#include "finestra/faccia.h"
#include "finestra/rapporti.h"
#include "simulation/muro.h"
#include "simulation/palla.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The main window's behaviour, whatever toolkit shows it: start-up, the reading of the fields,
// the four buttons, the redraw clock and its periods, the collision data panel's texts and the
// fault reports. The face shows it and delivers the events; this tells the face what changes.
class TFinestra {
public:
    explicit TFinestra(TFaccia &faccia);
    // As the window goes: FormDestroy.
    ~TFinestra();

    TFinestra(const TFinestra &) = delete;
    TFinestra &operator=(const TFinestra &) = delete;

    // The last step of creating the window: FormCreate, its fault reported before the window
    // opens; the window opens all the same.
    void Crea();
    // A click on Button1 … Button4 as the user makes it: a fault is reported at once.
    void Clic(int pulsante);
    // The open report was dismissed, on a face whose reports do not block.
    void RapportoChiuso() { Rapporto.RapportoChiuso(); }
    // A collision figure for a panel label, cut to the label's room as the face measures it.
    void MostraFigura(std::string_view etichetta, const std::string &testo);
    // The face's font changed: every figure shown is measured and cut again.
    void RiscriviFigure();

    // Event handlers. Each lets its faults leave it; Crea, Clic and the clocks report them.
    void FormCreate();
    void FormDestroy();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void TimerFormTimer();
    void TimerEvolution();

    // The bodies exist from FormCreate to FormDestroy.
    TPalla &GetPalla() { return *Palla; }
    TMuro &GetMuro() { return *Muro; }
    TOrologioSorvegliato &GetTimerForm() { return TimerForm; }
    bool GetSistemaInMoto() const { return SistemaInMoto; }
    bool GetMostraPosizioni() const { return MostraPosizioni; }
    bool GetMostraCM() const { return MostraCM; }

private:
    void LeggiCampi();
    // Tells the face the scene in words if they changed: at once, or once a second has passed
    // since it was last told.
    void AggiornaDescrizione(bool subito);
    // Tells the face an impact's new speeds, once all its figures are shown.
    void AnnunciaUrto();
    std::unique_ptr<TOrologio> Orologio(int millisecondi, const char *nome);

    TFaccia &Faccia;
    TRapportoErrori Rapporto;
    TOrologioSorvegliato TimerForm;
    std::optional<TPalla> Palla;
    std::optional<TMuro> Muro;
    bool SistemaInMoto = false;
    bool MostraPosizioni = false;
    bool MostraCM = false;
    // The whole figure each panel label shows.
    std::map<std::string, std::string, std::less<>> Figure;
    // The scene's words as the face was last told them, and when.
    std::string Descrizione;
    std::chrono::milliseconds Descritta{};
};
