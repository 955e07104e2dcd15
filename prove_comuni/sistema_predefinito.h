#pragma once

#include "finestra/campi.h"
#include "finestra/progetto.h"
#include "simulation/muro.h"
#include "simulation/palla.h"

// The nine values as the window's designed field texts give them, in the order it reads them.
campi::Valori ValoriProgettati();

// The two bodies as the window's designed field texts leave them, running: the discs collide,
// bounce off the walls and collide again. The measuring programs start from here.
struct TSistemaPredefinito {
    // Made as the window makes them, before the fields are read into them.
    TPalla palla{progetto::RaggioCreazione, progetto::MassaCreazione};
    TMuro muro{palla, progetto::RaggioCreazione, progetto::MassaCreazione};

    TSistemaPredefinito();

    // One tick of each body, the ball first, as the window's clocks fire.
    void Tick()
    {
        palla.Evolvi();
        muro.Evolvi();
    }
};
