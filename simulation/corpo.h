#pragma once

#include "simulation/orologio.h"
#include "vector/vettore.h"

#include <memory>
#include <optional>

// What the ball and the second disc share: velocity, position, clock, running flag, mass and
// radius, and the motion step with its four wall tests. Not used on its own.
class TCorpo {
public:
    TCorpo(const TCorpo &) = delete;
    TCorpo &operator=(const TCorpo &) = delete;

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

    // Sets the running flag and hands the clock its handler, which restarts the period.
    void AvviaCon(bool inMoto, TOrologio::Gestore evolvi);
    // This tick's displacement, or nothing when the body is not running (the clock is then
    // disabled).
    std::optional<TVettore> Spostamento();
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
