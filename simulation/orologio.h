#pragma once

#include "simulation/costanti.h"

#include <functional>

// A periodic clock as the bodies need it. It fires only while enabled, with a handler and a
// positive interval. Assigning the handler, enabling a disabled clock or changing the interval
// restarts the period; setting a value the clock already has does nothing.
class TOrologio {
public:
    using Gestore = std::function<void()>;

    virtual ~TOrologio() = default;

    virtual int GetIntervallo() const = 0; // milliseconds
    virtual void SetIntervallo(int millisecondi) = 0;
    virtual bool GetAbilitato() const = 0;
    virtual void SetAbilitato(bool abilitato) = 0;
    virtual void SetGestore(Gestore gestore) = 0;
};

// The rules of a clock, kept here for every platform's: each adds only how its timer begins a
// period and how it stops. A platform's timer knows none of these rules (a browser's interval
// or a QTimer fires with no handler and restarts on any new value).
class TOrologioPeriodico : public TOrologio {
public:
    int GetIntervallo() const override { return m_intervallo; }
    void SetIntervallo(int millisecondi) override;
    bool GetAbilitato() const override { return m_abilitato; }
    void SetAbilitato(bool abilitato) override;
    void SetGestore(Gestore gestore) override;

    bool HaGestore() const { return static_cast<bool>(m_gestore); }
    // Whether a tick would run the handler now: enabled, with a handler and a positive interval.
    bool PuoScattare() const { return m_abilitato && m_gestore && m_intervallo > 0; }
    // One tick as the platform delivers it: runs the handler if the clock can fire; whether it
    // did. A fault in the handler leaves through here.
    bool Scatta();
    // How many times a period has begun (enable, handler, interval), the first included.
    int GetRiavvii() const { return m_riavvii; }

protected:
    explicit TOrologioPeriodico(int millisecondi)
        : m_intervallo(millisecondi)
    {
    }

private:
    // The platform's timer: a period of that many milliseconds begins now, replacing any other.
    virtual void AvviaPeriodo(int millisecondi) = 0;
    // The platform's timer stops: no tick comes.
    virtual void Ferma() = 0;
    // After a change: a new period if the clock can fire, the timer stopped otherwise.
    void Riavvia();

    int m_intervallo;
    bool m_abilitato = true;
    Gestore m_gestore;
    int m_riavvii = 0;
};

// A clock that never fires on its own: whoever holds it decides when a tick happens, by calling
// Scatta(). Bodies built without a platform clock use it, and so do the tests.
class TOrologioManuale : public TOrologioPeriodico {
public:
    explicit TOrologioManuale(int millisecondi = periodi::Tick)
        : TOrologioPeriodico(millisecondi)
    {
    }

private:
    void AvviaPeriodo(int) override {}
    void Ferma() override {}
};
