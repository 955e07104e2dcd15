#pragma once

#include "simulation/orologio.h"

class TFacciaWeb;

// A clock on the browser's timers, made by the web face and known to it by a number: while the
// clock can fire, the page calls the face with that number at each period (web/pagina/
// orologi.js, where clocks started together share one timer). The rules are the base's.
class TOrologioWeb final : public TOrologioPeriodico {
public:
    TOrologioWeb(TFacciaWeb &faccia, int millisecondi);
    ~TOrologioWeb() override;

    TOrologioWeb(const TOrologioWeb &) = delete;
    TOrologioWeb &operator=(const TOrologioWeb &) = delete;

    using TOrologioPeriodico::Scatta;
    // The period its timer runs at, 0 while it is stopped.
    int Periodo() const { return m_periodo; }

private:
    void AvviaPeriodo(int millisecondi) override;
    void Ferma() override;

    TFacciaWeb &m_faccia;
    int m_numero;
    int m_periodo = 0;
};
