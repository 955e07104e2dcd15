#pragma once

#include "finestra/faccia.h"

#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>

class TSorgenteRicorrente;

// Shows faults to the user through the face, one report at a time. A fault that arrives while
// a report is open, or while one is waiting to open, waits in a queue and is shown after it:
// none is lost, and the same message from the same source waits only once.
class TRapportoErrori {
public:
    explicit TRapportoErrori(TFaccia &faccia);

    TRapportoErrori(const TRapportoErrori &) = delete;
    TRapportoErrori &operator=(const TRapportoErrori &) = delete;

    // For handlers the user started (start-up, clicks): shown at once when nothing is open or
    // waiting, otherwise after what is already waiting.
    void Segnala(const std::exception &errore);
    // For clock ticks: shown once the current event is over, so that a tick always ends before
    // its report opens a nested event loop. A waiting report is never dropped: the fault did
    // abandon a tick, even if it has stopped since.
    void SegnalaDopo(const std::exception &errore, const TSorgenteRicorrente *sorgente);
    // The open report was dismissed, on a face whose reports do not block: the next one opens.
    void RapportoChiuso();
    // A source that goes: its waiting reports stay, no longer tied to it.
    void Ritira(const TSorgenteRicorrente *sorgente);

    std::chrono::milliseconds Adesso() const { return Faccia.Adesso(); }
    bool GetAperto() const { return Aperto; }
    std::size_t GetInAttesa() const { return Attesa.size(); }

    // The text shown for a fault, UTF-8: its message with the closing full stop. A text that
    // failed to convert is quoted made safe, cut short if long, and isolated if right-to-left.
    static std::string Testo(const std::exception &errore);

private:
    struct Voce {
        const TSorgenteRicorrente *sorgente; // null for a click or a source that has gone
        std::string messaggio;
        std::string testo;
    };

    void Accoda(const std::exception &errore, const TSorgenteRicorrente *sorgente);
    // Shows what waits, one report after the other, unless one is open already.
    void Svuota();

    TFaccia &Faccia;
    std::deque<Voce> Attesa;
    bool Aperto = false;
    bool Programmato = false;
    // A drain still scheduled when this object goes finds it gone.
    std::shared_ptr<TRapportoErrori *> Vivo = std::make_shared<TRapportoErrori *>(this);
};

// Runs the handler of a periodic source and reports its faults through a TRapportoErrori.
// A fault that recurs at every tick is reported once while it persists: the same message from
// the same source is reported again only after a quiet interval without it. Its first report
// waits in the reporter's queue until it can be shown, so a fault that starts while another
// report is open is shown after that one.
class TSorgenteRicorrente {
public:
    // About a second, whatever the period of the source.
    static constexpr std::chrono::milliseconds Quiete{1000};

    explicit TSorgenteRicorrente(TRapportoErrori &rapporto)
        : Rapporto(rapporto)
    {
    }
    ~TSorgenteRicorrente();

    TSorgenteRicorrente(const TSorgenteRicorrente &) = delete;
    TSorgenteRicorrente &operator=(const TSorgenteRicorrente &) = delete;

    void Esegui(const std::function<void()> &gestore);

private:
    TRapportoErrori &Rapporto;
    // Each fault seen within the quiet interval, with the last time it was raised.
    std::map<std::string, std::chrono::milliseconds> Guasti;
};

// A face's clock whose handler's faults end that tick only: each is reported, once while it
// persists. What the clock is asked is asked of the face's clock.
class TOrologioSorvegliato final : public TOrologio {
public:
    TOrologioSorvegliato(std::unique_ptr<TOrologio> interno, TRapportoErrori &rapporto);

    int GetIntervallo() const override { return Interno->GetIntervallo(); }
    void SetIntervallo(int millisecondi) override { Interno->SetIntervallo(millisecondi); }
    bool GetAbilitato() const override { return Interno->GetAbilitato(); }
    void SetAbilitato(bool abilitato) override { Interno->SetAbilitato(abilitato); }
    void SetGestore(Gestore gestore) override;

    // The face's own clock.
    TOrologio &GetInterno() { return *Interno; }

private:
    // Declared first, so it goes last: the face's clock holds a handler that refers to it.
    TSorgenteRicorrente Sorgente;
    std::unique_ptr<TOrologio> Interno;
};
