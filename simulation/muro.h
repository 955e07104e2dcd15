#pragma once

#include "simulation/corpo.h"
#include "simulation/palla.h"
#include "vector/vettore.h"

#include <functional>
#include <memory>
#include <string>

// The second disc: it moves like the ball and, on its own ticks, detects and resolves the
// impact with the ball.
class TMuro final : public TCorpo {
public:
    // Receives the label number (6 to 16) and its new text, UTF-8.
    using Pannello = std::function<void(int etichetta, const std::string &testo)>;

    TMuro(TPalla &palla, double raggio, double massa);
    TMuro(TPalla &palla, double raggio, double massa, std::unique_ptr<TOrologio> orologio);

    // Wall tests, then the impact check against the ball, then the move by d.
    void Muovi(TVettore &d) override;

    // Coefficient of restitution of the impact.
    void SetElasticita(double elasticita) { Elasticita = elasticita; }
    // Where the collision figures go; without one they go nowhere.
    void SetPannello(Pannello pannello);

    // Resolves an impact: v1 and v2 are the bodies' own velocity vectors, m1 and m2 their
    // masses. Replaces both velocities, pushes the ball out of the overlap and writes the
    // figures, which are written even when the resolution faults.
    void Urto(TVettore &v1, TVettore &v2, double m1, double m2);

private:
    void ControllaUrto();
    void ScriviFigure();
    void Scrivi(int etichetta, const std::string &testo) const;

    TPalla &Palla;
    double Elasticita = 0.0;
    Pannello Figure;
};
