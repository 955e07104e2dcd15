#pragma once

#include "simulation/muro.h"
#include "simulation/palla.h"
#include "vector/vettore.h"

// The two bodies as the window's designed field texts leave them, running: the discs collide,
// bounce off the walls and collide again. The measuring programs start from here.
struct TSistemaPredefinito {
    TPalla palla{30, 30};
    TMuro muro{palla, 30, 30};

    TSistemaPredefinito()
    {
        palla.SetVelocita(TVettore(300, 30));
        palla.SetRaggio(30);
        palla.SetMassa(3);
        muro.SetVelocita(TVettore(300, 210));
        muro.SetRaggio(60);
        muro.SetMassa(10);
        muro.SetElasticita(1);
        palla.Avvia(true);
        muro.Avvia(true);
    }

    // One tick of each body, the ball first, as the window's clocks fire.
    void Tick()
    {
        palla.Evolvi();
        muro.Evolvi();
    }
};
