#pragma once

// The square image the scene is drawn in: named once for the arrows, the frame, the faces'
// bitmaps and the window's design. It shows the whole box the discs move in, one image pixel
// per scene pixel.
namespace quadro {
// px: the image's side.
inline constexpr int Lato = 500;
// px: the image pixel, in x and in y, at which the scene's origin is drawn.
inline constexpr int Centro = Lato / 2;
} // namespace quadro
