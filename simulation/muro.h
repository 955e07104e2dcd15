#pragma once

#include "simulation/corpo.h"
#include "simulation/figure.h"
#include "simulation/palla.h"
#include "vector/vettore.h"

#include <memory>

// The second disc: it moves like the ball and, on its own ticks, detects and resolves the
// impact with the ball.
class TMuro final : public TCorpo {
public:
    TMuro(TPalla &palla, double raggio, double massa);
    TMuro(TPalla &palla, double raggio, double massa, std::unique_ptr<TOrologio> orologio);

    // Wall tests, then the impact check against the ball, then the move by d.
    void Muovi(TVettore &d) override;

    // Coefficient of restitution of the impact.
    void SetElasticita(double elasticita) { Elasticita = elasticita; }
    // Where the collision figures go; without a receiver they go nowhere.
    void SetFigure(TRicevitoreFigure ricevitore);

    // Resolves an impact: v1 and v2 are the bodies' own velocity vectors, m1 and m2 their
    // masses. Replaces both velocities, pushes the ball out of the overlap and writes the
    // figures, which are written even when the resolution faults.
    void Urto(TVettore &v1, TVettore &v2, double m1, double m2);

private:
    void ControllaUrto();
    void ScriviFigure();
    void Scrivi(TFigura figura, double valore) const;

    TPalla &Palla;
    double Elasticita = 0.0;
    TRicevitoreFigure Figure;
};
