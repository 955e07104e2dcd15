#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <string>

class QWidget;
class TSorgenteRicorrente;

// Shows faults to the user, one dialog at a time. A fault that arrives while a report is open,
// or while one is waiting to open, waits in a queue and is shown after it: none is lost, and
// the same message from the same source waits only once.
class TRapportoErrori {
public:
    // Shows the text modally and returns once the user has dismissed it.
    using Presentatore = std::function<void(const QString &testo)>;
    // A monotonic time; tests pass one they move by hand.
    using Tempo = std::function<std::chrono::milliseconds()>;

    // Without a presenter, a critical message box titled "Bilurna" shows the text, centred on
    // `finestra` when there is one. Without a time, the steady clock.
    explicit TRapportoErrori(Presentatore presentatore = {}, QWidget *finestra = nullptr,
                             Tempo tempo = {});

    TRapportoErrori(const TRapportoErrori &) = delete;
    TRapportoErrori &operator=(const TRapportoErrori &) = delete;

    // For handlers the user started (start-up, clicks): shown at once when nothing is open or
    // waiting, otherwise after what is already waiting.
    void Segnala(const std::exception &errore);
    // For clock ticks: shown once the current event is over, so that a tick always ends before
    // its report opens a nested event loop. A waiting report is never dropped: the fault did
    // abandon a tick, even if it has stopped since.
    void SegnalaDopo(const std::exception &errore, const TSorgenteRicorrente *sorgente);
    // A source that goes: its waiting reports stay, no longer tied to it.
    void Ritira(const TSorgenteRicorrente *sorgente);

    std::chrono::milliseconds Adesso() const { return m_tempo(); }
    bool GetAperto() const { return m_aperto; }
    std::size_t GetInAttesa() const { return m_attesa.size(); }

    // The text shown for a fault: its message with the closing full stop. A text that failed to
    // convert is quoted made safe, cut short if long, and isolated if right-to-left.
    static QString Testo(const std::exception &errore);

private:
    struct Voce {
        const TSorgenteRicorrente *sorgente; // null for a click or a source that has gone
        std::string messaggio;
        QString testo;
    };

    void Accoda(const std::exception &errore, const TSorgenteRicorrente *sorgente);
    // Shows what waits, one report after the other, unless one is open already.
    void Svuota();

    Presentatore m_presentatore;
    Tempo m_tempo;
    std::deque<Voce> m_attesa;
    bool m_aperto = false;
    bool m_programmato = false;
    QObject m_contesto; // a drain still scheduled when this object goes is dropped with it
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
        : m_rapporto(rapporto)
    {
    }
    ~TSorgenteRicorrente();

    TSorgenteRicorrente(const TSorgenteRicorrente &) = delete;
    TSorgenteRicorrente &operator=(const TSorgenteRicorrente &) = delete;

    void Esegui(const std::function<void()> &gestore);

private:
    TRapportoErrori &m_rapporto;
    // Each fault seen within the quiet interval, with the last time it was raised.
    std::map<std::string, std::chrono::milliseconds> m_guasti;
};
