#pragma once

#include "numerica/bit.h"
#include "numerica/esteso_parti.h"

#include <bit>
#include <cstdint>

namespace numerica {

// The extended format computed in integers: 64-bit significand, 15-bit exponent, rounding to
// nearest even, subnormals, signed zeros, infinities and NaNs as the x87 produces them. Every
// operation gives the bits the x87 gives, so a processor without that format computes the same
// motion.
class EstesoEmulato {
public:
    constexpr EstesoEmulato() = default;
    // Exact: every double, int and long long has an extended value.
    constexpr EstesoEmulato(double valore)
        : EstesoEmulato(DaDouble(valore))
    {
    }
    constexpr EstesoEmulato(int valore)
        : EstesoEmulato(static_cast<long long>(valore))
    {
    }
    constexpr EstesoEmulato(long long valore)
        : EstesoEmulato(DaIntero(valore))
    {
    }

    static constexpr EstesoEmulato DaBit(std::uint16_t segnoEsponente, std::uint64_t significando)
    {
        EstesoEmulato e;
        e.SE = segnoEsponente;
        e.M = significando;
        return e;
    }
    // (-1)^negativo × significando × 2^esponente, rounded to nearest.
    static EstesoEmulato DaParti(bool negativo, std::uint64_t significando, int esponente);

    constexpr PartiEstese Bit() const { return {SE, M}; }
    // Rounded to the nearest double; beyond the double range it becomes an infinity.
    double InDouble() const;

    friend EstesoEmulato operator+(EstesoEmulato a, EstesoEmulato b);
    friend EstesoEmulato operator-(EstesoEmulato a, EstesoEmulato b);
    friend EstesoEmulato operator*(EstesoEmulato a, EstesoEmulato b);
    friend EstesoEmulato operator/(EstesoEmulato a, EstesoEmulato b);
    friend constexpr EstesoEmulato operator-(EstesoEmulato a)
    {
        return DaBit(static_cast<std::uint16_t>(a.SE ^ 0x8000u), a.M);
    }
    EstesoEmulato &operator+=(EstesoEmulato b) { return *this = *this + b; }
    EstesoEmulato &operator-=(EstesoEmulato b) { return *this = *this - b; }
    EstesoEmulato &operator*=(EstesoEmulato b) { return *this = *this * b; }
    EstesoEmulato &operator/=(EstesoEmulato b) { return *this = *this / b; }

    // IEEE comparisons: a NaN is unordered, -0 equals +0.
    friend bool operator==(EstesoEmulato a, EstesoEmulato b);
    friend bool operator<(EstesoEmulato a, EstesoEmulato b);
    friend bool operator!=(EstesoEmulato a, EstesoEmulato b) { return !(a == b); }
    friend bool operator>(EstesoEmulato a, EstesoEmulato b) { return b < a; }
    friend bool operator<=(EstesoEmulato a, EstesoEmulato b) { return a < b || a == b; }
    friend bool operator>=(EstesoEmulato a, EstesoEmulato b) { return b < a || a == b; }

    friend EstesoEmulato RadiceQuadrata(EstesoEmulato a);
    // Toward zero, to an integral value.
    friend EstesoEmulato Troncato(EstesoEmulato a);
    friend constexpr EstesoEmulato Assoluto(EstesoEmulato a)
    {
        return DaBit(static_cast<std::uint16_t>(a.SE & MascheraEsponente), a.M);
    }
    friend constexpr bool Negativo(EstesoEmulato a) { return (a.SE & 0x8000u) != 0; }
    friend constexpr bool NonNumero(EstesoEmulato a)
    {
        return (a.SE & MascheraEsponente) == EsponenteSpeciale && (a.M << 1) != 0;
    }
    friend constexpr bool Infinito(EstesoEmulato a)
    {
        return (a.SE & MascheraEsponente) == EsponenteSpeciale && (a.M << 1) == 0;
    }
    // An integral value in [-2^63, 2^63) as a long long.
    friend long long ALongLong(EstesoEmulato a);

private:
    static constexpr EstesoEmulato DaDouble(double valore)
    {
        const auto bit = BitCast<std::uint64_t>(valore);
        const auto segno = static_cast<std::uint16_t>((bit >> 48) & 0x8000u);
        const auto esponente = static_cast<int>((bit >> 52) & 0x7FFu);
        const std::uint64_t frazione = bit & ((std::uint64_t{1} << 52) - 1);
        if (esponente == 0x7FF) {
            // A NaN loaded from a double comes out quiet, as the x87 loads it.
            const std::uint64_t m = frazione == 0 ? std::uint64_t{1} << 63
                                                  : (std::uint64_t{3} << 62) | (frazione << 11);
            return DaBit(static_cast<std::uint16_t>(segno | EsponenteSpeciale), m);
        }
        if (esponente == 0) {
            if (frazione == 0) {
                return DaBit(segno, 0);
            }
            // A subnormal double is a normal extended value.
            const int zeri = std::countl_zero(frazione);
            return DaBit(static_cast<std::uint16_t>(segno | (BiasEsteso - 1011 - zeri)),
                         frazione << zeri);
        }
        return DaBit(static_cast<std::uint16_t>(segno | (esponente - 1023 + BiasEsteso)),
                     (std::uint64_t{1} << 63) | (frazione << 11));
    }

    static constexpr EstesoEmulato DaIntero(long long valore)
    {
        if (valore == 0) {
            return {};
        }
        const std::uint16_t segno = valore < 0 ? 0x8000u : 0u;
        const std::uint64_t modulo = valore < 0
                                         ? std::uint64_t{0} - static_cast<std::uint64_t>(valore)
                                         : static_cast<std::uint64_t>(valore);
        const int zeri = std::countl_zero(modulo);
        return DaBit(static_cast<std::uint16_t>(segno | (BiasEsteso + 63 - zeri)), modulo << zeri);
    }

    std::uint64_t M = 0;
    std::uint16_t SE = 0;
};

} // namespace numerica
