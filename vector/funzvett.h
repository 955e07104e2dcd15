#pragma once

#include "canvas/canvas.h"
#include "vector/vettore.h"

// Vector arithmetic, with intermediates in the extended format. No state: any instance will do.
// The operations never change their operands, nor the tips held in their Vertice points.
class TFunctionVett {
public:
    // A + B; the result has a non-negative magnitude and an angle in [0, 360].
    TVettore Somma(const TVettore &a, const TVettore &b) const;
    // A - B: the vector from B's tip to A's tip.
    TVettore Differenza(const TVettore &a, const TVettore &b) const;
    // |A| |B| cos(angle between them): magnitudes enter by their absolute values.
    double ProdottoScalare(const TVettore &a, const TVettore &b) const;
    // A's magnitude times k, A's angle kept as stored even for a negative k.
    TVettore PerScalare(const TVettore &a, double k) const;

    // Draws v as an arrow from the centre of the scene to its tip.
    void DisegnaVettore(TVettore &v, TCanvas &canvas, TColor colore) const;
    // Draws b as an arrow that starts at a's tip.
    void DisegnaApplicato(TVettore &a, TVettore &b, TCanvas &canvas, TColor colore) const;
};
