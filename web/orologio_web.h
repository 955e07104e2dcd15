#pragma once

#include "simulation/orologio.h"

// A clock on the browser's setInterval: the page keeps one interval per clock number and calls
// Scatta(numero) from it. The rules are the base's.
class TOrologioWeb final : public TOrologioPeriodico {
public:
    explicit TOrologioWeb(int millisecondi);
    ~TOrologioWeb() override;

    TOrologioWeb(const TOrologioWeb &) = delete;
    TOrologioWeb &operator=(const TOrologioWeb &) = delete;

    using TOrologioPeriodico::Scatta;
    // The clock numbered `numero` fired; a clock that has gone since is ignored.
    static void Scatta(int numero);

private:
    void AvviaPeriodo(int millisecondi) override;
    void Ferma() override;

    int m_numero;
};
