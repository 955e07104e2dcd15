#pragma once

#include "simulation/orologio.h"

#include <QTimer>

// A clock on a precise QTimer, which begins and stops its periods; the rules are the base's. Its
// handler must let no fault leave it, as Qt's event delivery may not be crossed: the window
// guards its clocks' handlers (TOrologioSorvegliato).
class TOrologioQt final : public TOrologioPeriodico {
public:
    // The name tells the clocks apart in diagnostics.
    explicit TOrologioQt(int millisecondi, const char *nome = "orologio");

    // Whether the underlying timer is counting.
    bool GetAttivo() const { return m_timer.isActive(); }
    // The underlying timer, named after the clock, for a parent to hold and tools to find.
    QTimer &GetTimer() { return m_timer; }
    const QTimer &GetTimer() const { return m_timer; }

private:
    void AvviaPeriodo(int millisecondi) override { m_timer.start(millisecondi); }
    void Ferma() override { m_timer.stop(); }

    QTimer m_timer;
};
