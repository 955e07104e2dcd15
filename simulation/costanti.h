#pragma once

// The box the discs move in and the periods of the clocks, named once for the bodies, the
// frame and the window.

namespace scena {
// px: the side of the square box, and of the image that shows it.
inline constexpr int Lato = 500;
// px: the walls lie at ±MezzoLato, and the scene's origin is drawn at image pixel MezzoLato.
inline constexpr int MezzoLato = Lato / 2;
} // namespace scena

namespace periodi {
// ms: the bodies' ticks, and the frames while the system runs.
inline constexpr int Tick = 30;
// ms: the frames while the system is stopped.
inline constexpr int Fermo = 500;
} // namespace periodi
