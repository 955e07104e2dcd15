#pragma once

// The box the discs move in and the periods of the clocks, named once for the bodies, the
// frame and the window.

#include "canvas/scena.h"

namespace periodi {
// ms: the bodies' ticks, and the frames while the system runs.
inline constexpr int Tick = 30;
// ms: the frames while the system is stopped.
inline constexpr int Fermo = 500;
} // namespace periodi
