#pragma once

#include "simulation/corpo.h"
#include "vector/vettore.h"

#include <functional>
#include <memory>
#include <string>

// The ball. Built without a clock, it gets a manual one that never fires on its own: the
// caller then drives ticks through Evolvi().
class TPalla : public TCorpo {
public:
    TPalla(double raggio, double massa);
    TPalla(double raggio, double massa, std::unique_ptr<TOrologio> orologio);

    void Avvia(bool inMoto);
    // One tick of the clock.
    void Evolvi();
    // One move by d with wall reflection. d may be re-aimed, never lengthened.
    void Muovi(TVettore &d);
};

// The second disc: it moves like the ball and, on its own ticks, detects and resolves the
// impact with the ball.
class TMuro : public TCorpo {
public:
    // Receives the label number (6 to 16) and its new text, UTF-8.
    using Pannello = std::function<void(int etichetta, const std::string &testo)>;

    TMuro(TPalla &palla, double raggio, double massa);
    TMuro(TPalla &palla, double raggio, double massa, std::unique_ptr<TOrologio> orologio);

    void Avvia(bool inMoto);
    void Evolvi();
    // Wall tests, then the impact check against the ball, then the move by d.
    void Muovi(TVettore &d);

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
