#pragma once

#include "simulation/orologio.h"

#include <QTimer>

// A TOrologio on a precise QTimer. It adds the rules QTimer lacks: setting a value the clock
// already has does nothing, and it never fires without a handler or with a zero interval. Its
// handler must let no fault leave it, as Qt's event delivery may not be crossed: the window
// guards its clocks' handlers (TOrologioSorvegliato).
class TOrologioQt final : public TOrologio {
public:
    // The name tells the clocks apart in diagnostics.
    explicit TOrologioQt(int millisecondi, const char *nome = "orologio");

    int GetIntervallo() const override { return m_timer.interval(); }
    void SetIntervallo(int millisecondi) override;
    bool GetAbilitato() const override { return m_abilitato; }
    void SetAbilitato(bool abilitato) override;
    void SetGestore(Gestore gestore) override;

    // Whether the underlying timer is counting: enabled, with a handler and an interval.
    bool GetAttivo() const { return m_timer.isActive(); }
    // The underlying timer, named after the clock, for a parent to hold and tools to find.
    QTimer &GetTimer() { return m_timer; }
    // One tick as the timer would deliver it.
    void Scatta();
    // How many times the period has started again.
    int GetRiavvii() const { return m_riavvii; }

private:
    bool PuoScattare() const;
    // Starts the period again if the clock can fire, stops the timer otherwise.
    void Riavvia();

    QTimer m_timer;
    const char *m_nome;
    bool m_abilitato = true;
    Gestore m_gestore;
    int m_riavvii = 0;
};
