#pragma once

#include <cstdint>

namespace numerica {

// The extended format as stored: sign and 15-bit biased exponent, then the 64-bit significand
// with its integer bit explicit (zero only for zeros and subnormals).
struct PartiEstese {
    std::uint16_t segnoEsponente;
    std::uint64_t significando;

    friend constexpr bool operator==(PartiEstese, PartiEstese) = default;
};

inline constexpr int BiasEsteso = 16383;
// The biased exponent in segnoEsponente; the bit above it is the sign.
inline constexpr std::uint16_t MascheraEsponente = 0x7FFF;
inline constexpr std::uint16_t EsponenteSpeciale = 0x7FFF; // infinities and NaNs

} // namespace numerica
