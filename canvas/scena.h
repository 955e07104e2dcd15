#pragma once

// The square image the scene is drawn in, which is also the box the discs move in: named once
// for the bodies, the arrows, the frame and the window.

namespace scena {
// px: the side of the square box, and of the image that shows it.
inline constexpr int Lato = 500;
// px: the walls lie at ±MezzoLato, and the scene's origin is drawn at image pixel MezzoLato.
inline constexpr int MezzoLato = Lato / 2;
} // namespace scena
