#pragma once

#include <functional>
#include <string_view>

// The captions' size in a scalable font, one rule for every face: the largest whole pixel size,
// from the designed one down, at which every caption fits on one line in the box the design
// gives it, every caption a button ever shows included. The title has a font of its own and the
// fields hold numbers: neither takes part. Each face measures text as it draws it.
namespace progetto {

// The width in px of a text in the captions' font at a pixel size, as the face draws it.
using LarghezzaTesto = std::function<double(std::string_view testo, int pixel)>;

// The smallest size tried: below it no caption can be read anyway.
inline constexpr int DimensioneMinima = 6;

// `cornicePulsante`: the px of a button's width that its frame and margins take, both sides.
int DimensioneCheEntra(const LarghezzaTesto &larghezza, double cornicePulsante);

} // namespace progetto
