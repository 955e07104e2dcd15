#pragma once

#include "simulation/corpo.h"
#include "vector/vettore.h"

#include <chrono>
#include <string>

// The scene in words, for a student who cannot see it: where each disc stands in the box, how fast
// and which way it moves, and what the overlays show while they are shown. The figures are
// written for an Italian voice (finestra/lettura.h). No toolkit: every face shows the same text.

// One disc as the scene draws it.
struct TDisco {
    TVettore posizione; // from the centre of the box, px
    TVettore velocita;  // px/s
    double raggio;      // px
    double massa;

    // The disc's state as it is now.
    static TDisco Di(TCorpo &corpo);
};

struct TStatoScena {
    TDisco palla;
    TDisco muro;
    bool inMoto;
    bool mostraPosizioni; // the position vectors and the line of centres
    bool mostraCM;        // the centre of mass and its velocity
};

// A description changes at most this often: a voice that read every frame would never finish.
inline constexpr std::chrono::milliseconds IntervalloDescrizione{1000};

// The whole scene in Italian words, one sentence per part.
std::string DescriviScena(const TStatoScena &stato);
