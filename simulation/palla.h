#pragma once

#include "simulation/corpo.h"
#include "vector/vettore.h"

#include <memory>

// The ball. Built without a clock, it gets a manual one that never fires on its own: the
// caller then drives ticks through Evolvi().
class TPalla final : public TCorpo {
public:
    TPalla(double raggio, double massa);
    TPalla(double raggio, double massa, std::unique_ptr<TOrologio> orologio);

    // One move by d with wall reflection.
    void Muovi(TVettore &d) override;
};
