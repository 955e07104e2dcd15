#pragma once

#include "simulation/orologio.h"
#include "vector/vettore.h"

#include <memory>

// What the ball and the second disc share: velocity, position, clock, running flag, mass and
// radius, the start and stop, the tick and the motion step with its four wall tests. Not used
// on its own: each body says what one move is.
class TCorpo {
public:
    TCorpo(const TCorpo &) = delete;
    TCorpo &operator=(const TCorpo &) = delete;

    // Sets the running flag and hands the clock its handler, which restarts the period. A
    // stopped body's clock is enabled again, for one tick that moves nothing and disables it.
    void Avvia(bool inMoto);
    // One tick of the clock: this tick's displacement, then one move by it.
    void Evolvi();
    // One move by d. d may be re-aimed, never lengthened.
    virtual void Muovi(TVettore &d) = 0;

    // The vectors are lent: read them at once, a tick may replace them.
    TVettore &GetPosizione() { return Posizione; }
    TVettore &GetVelocita() { return Velocita; }
    void SetVelocita(TVettore v) { Velocita = v; }
    double GetMassa() const { return Massa; }
    void SetMassa(double massa) { Massa = massa; }
    double GetRaggio() const { return Raggio; } // px
    void SetRaggio(double raggio) { Raggio = raggio; }

    bool GetInMoto() const { return InMoto; }
    TOrologio &GetOrologio() { return *Orologio; }

protected:
    TCorpo(double raggio, double massa, std::unique_ptr<TOrologio> orologio);
    // Stops the clock before anything else is released, so no tick reaches a dying body.
    ~TCorpo();

    // The four wall tests on the tentative position Posizione + d. A test that fires reflects
    // the velocity and re-aims d along it; d keeps its magnitude.
    void RiflettiSullePareti(TVettore &d);
    // Posizione := Posizione + d.
    void Sposta(const TVettore &d);

private:
    TVettore Velocita;
    TVettore Posizione;
    std::unique_ptr<TOrologio> Orologio;
    bool InMoto = false;
    double Massa;
    double Raggio;
};
