#pragma once

// The closed square box the discs move in, centred on the scene's origin.
namespace scatola {
// px: the box's side.
inline constexpr int Lato = 500;
// px: the walls lie at x = ±MezzoLato and y = ±MezzoLato.
inline constexpr int MezzoLato = Lato / 2;
} // namespace scatola
