#pragma once

#include "simulation/orologio.h"

// A TOrologio on the browser's setInterval. The page keeps one interval per clock number and
// calls Scatta() from it; this side adds the rules setInterval lacks: setting a value the clock
// already has does nothing, and it never fires without a handler or with a zero interval.
class TOrologioWeb final : public TOrologio {
public:
    explicit TOrologioWeb(int millisecondi);
    ~TOrologioWeb() override;

    TOrologioWeb(const TOrologioWeb &) = delete;
    TOrologioWeb &operator=(const TOrologioWeb &) = delete;

    int GetIntervallo() const override { return m_intervallo; }
    void SetIntervallo(int millisecondi) override;
    bool GetAbilitato() const override { return m_abilitato; }
    void SetAbilitato(bool abilitato) override;
    void SetGestore(Gestore gestore) override;

    // The clock numbered `numero` fired; a clock that has gone since is ignored.
    static void Scatta(int numero);

private:
    bool PuoScattare() const;
    // Starts the period again if the clock can fire, stops the browser's interval otherwise.
    void Riavvia();

    int m_numero;
    int m_intervallo;
    bool m_abilitato = true;
    Gestore m_gestore;
};
