#pragma once

#include "simulation/muro.h"
#include "simulation/palla.h"

// One disc of a frame a test draws: where it stands, how it moves, how large and heavy it is.
struct CorpoInScena {
    double distanza, direzione; // position from the scene's centre: px, degrees
    double velocita, angolo;    // px/s, degrees
    double raggio, massa;
};

// The two discs of such a frame, set as their rows say, their clocks manual and never started.
struct TCorpiInScena {
    TPalla palla;
    TMuro muro;

    TCorpiInScena(const CorpoInScena &p, const CorpoInScena &m);
};
