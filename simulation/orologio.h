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

// A clock that never fires on its own: whoever holds it decides when a tick happens, by calling
// Scatta(). Bodies built without a platform clock use it, and so do the tests.
class TOrologioManuale : public TOrologio {
public:
    explicit TOrologioManuale(int millisecondi = periodi::Tick)
        : Intervallo(millisecondi)
    {
    }

    int GetIntervallo() const override { return Intervallo; }
    void SetIntervallo(int millisecondi) override;
    bool GetAbilitato() const override { return Abilitato; }
    void SetAbilitato(bool abilitato) override;
    void SetGestore(Gestore gestore) override;

    // Runs the handler if the clock would fire now; returns whether it did. A fault in the
    // handler leaves through here.
    bool Scatta();

    bool HaGestore() const { return static_cast<bool>(Handler); }
    // How many times the period has started again (enable, handler, interval).
    int GetRiavvii() const { return Riavvii; }

private:
    int Intervallo;
    bool Abilitato = true;
    Gestore Handler;
    int Riavvii = 0;
};
