#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <string>

class QWidget;

// Shows faults to the user, one dialog at a time: a fault that arrives while a report is open
// (or about to open) is not shown.
class TRapportoErrori {
public:
    // Shows the text modally and returns once the user has dismissed it.
    using Presentatore = std::function<void(const QString &testo)>;

    // Without a presenter, a critical message box titled "Bilurna" shows the text, centred on
    // `finestra` when there is one.
    explicit TRapportoErrori(Presentatore presentatore = {}, QWidget *finestra = nullptr);

    // Reports at once: for handlers the user started (start-up, clicks).
    void Segnala(const std::exception &errore);
    // Reports once the current event is over: for clock ticks, so that a tick always ends
    // before its report opens a nested event loop.
    void SegnalaDopo(const std::exception &errore);

    // The text shown for a fault: its message with the closing full stop.
    static QString Testo(const std::exception &errore);

private:
    void Mostra(const QString &testo);

    Presentatore m_presentatore;
    bool m_aperto = false;
    QObject m_contesto; // a report still queued when this object goes is dropped with it
};

// Runs the handler of a periodic source and reports its faults through a TRapportoErrori.
// A fault that recurs at every tick is reported once while it persists: the same message from
// the same source is shown again only after a run of fault-free ticks.
class TSorgenteRicorrente {
public:
    static constexpr int TickPuliti = 33; // about one second at 30 ms

    explicit TSorgenteRicorrente(TRapportoErrori &rapporto)
        : m_rapporto(rapporto)
    {
    }

    void Esegui(const std::function<void()> &gestore);

private:
    TRapportoErrori &m_rapporto;
    std::string m_ultimoGuasto;
    int m_tickPuliti = 0;
};
