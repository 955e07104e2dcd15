#pragma once

#include "canvas/canvas.h"
#include "simulation/muro.h"

// One frame of the scene: background, both discs with their velocity arrows and, on request,
// the position vectors with the line of centres and the centre of mass with its velocity.
// Reads the bodies and changes none of them. A fault ends the frame where it occurs, leaving
// the strokes drawn so far on the canvas.
void DisegnaScena(TCanvas &canvas, TPalla &palla, TMuro &muro, bool mostraPosizioni, bool mostraCM);
