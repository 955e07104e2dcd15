#pragma once

#include "numerica/esteso_parti.h"

#include <cfloat>

// The compiler's long double is the extended format itself (x87 with GCC, Clang or MinGW).
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381
#define BILURNA_ESTESO_NATIVO_DISPONIBILE 1

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace numerica {

// A thin wrapper over the compiler's long double: each operation is one x87 instruction.
class EstesoNativo {
public:
    constexpr EstesoNativo() = default;
    constexpr EstesoNativo(double valore)
        : V(valore)
    {
    }
    constexpr EstesoNativo(int valore)
        : V(valore)
    {
    }
    constexpr EstesoNativo(long long valore)
        : V(static_cast<long double>(valore))
    {
    }
    static constexpr EstesoNativo DaLongDouble(long double valore)
    {
        EstesoNativo e;
        e.V = valore;
        return e;
    }

    static constexpr EstesoNativo DaBit(std::uint16_t segnoEsponente, std::uint64_t significando)
    {
        if (std::is_constant_evaluated()) {
            // Constants are normal numbers: the significand scaled by whole powers of two.
            const int esponente = segnoEsponente & MascheraEsponente;
            long double valore = static_cast<long double>(significando);
            for (int k = esponente - BiasEsteso - 63; k < 0; ++k) {
                valore /= 2;
            }
            for (int k = esponente - BiasEsteso - 63; k > 0; --k) {
                valore *= 2;
            }
            return DaLongDouble((segnoEsponente & 0x8000) != 0 ? -valore : valore);
        }
        unsigned char byte[sizeof(long double)] = {};
        std::memcpy(byte, &significando, sizeof significando);
        std::memcpy(byte + sizeof significando, &segnoEsponente, sizeof segnoEsponente);
        long double valore = 0;
        std::memcpy(&valore, byte, sizeof valore);
        return DaLongDouble(valore);
    }
    // (-1)^negativo × significando × 2^esponente, rounded to nearest.
    static EstesoNativo DaParti(bool negativo, std::uint64_t significando, int esponente)
    {
        // A normal result is the significand shifted up to its leading one with the exponent
        // moved to match: exact, as the library's scaling gives it, without the call.
        if (significando != 0) {
            const int zeri = std::countl_zero(significando);
            const int distorto = esponente + 63 - zeri + BiasEsteso;
            if (distorto >= 1 && distorto < MascheraEsponente) {
                const auto segno = static_cast<std::uint16_t>(negativo ? 0x8000 : 0);
                return DaBit(static_cast<std::uint16_t>(segno | distorto), significando << zeri);
            }
        }
        const long double valore = std::ldexp(static_cast<long double>(significando), esponente);
        return DaLongDouble(negativo ? -valore : valore);
    }

    PartiEstese Bit() const
    {
        PartiEstese p{};
        std::memcpy(&p.significando, &V, sizeof p.significando);
        std::memcpy(&p.segnoEsponente, reinterpret_cast<const unsigned char *>(&V) + 8,
                    sizeof p.segnoEsponente);
        return p;
    }
    constexpr long double Valore() const { return V; }
    // Rounded to the nearest double; beyond the double range it becomes an infinity.
    constexpr double InDouble() const { return static_cast<double>(V); }

    friend constexpr EstesoNativo operator+(EstesoNativo a, EstesoNativo b)
    {
        return DaLongDouble(a.V + b.V);
    }
    friend constexpr EstesoNativo operator-(EstesoNativo a, EstesoNativo b)
    {
        return DaLongDouble(a.V - b.V);
    }
    friend constexpr EstesoNativo operator*(EstesoNativo a, EstesoNativo b)
    {
        return DaLongDouble(a.V * b.V);
    }
    friend constexpr EstesoNativo operator/(EstesoNativo a, EstesoNativo b)
    {
        return DaLongDouble(a.V / b.V);
    }
    friend constexpr EstesoNativo operator-(EstesoNativo a) { return DaLongDouble(-a.V); }
    constexpr EstesoNativo &operator+=(EstesoNativo b) { return *this = *this + b; }
    constexpr EstesoNativo &operator-=(EstesoNativo b) { return *this = *this - b; }
    constexpr EstesoNativo &operator*=(EstesoNativo b) { return *this = *this * b; }
    constexpr EstesoNativo &operator/=(EstesoNativo b) { return *this = *this / b; }

    friend constexpr bool operator==(EstesoNativo a, EstesoNativo b) { return a.V == b.V; }
    friend constexpr bool operator!=(EstesoNativo a, EstesoNativo b) { return a.V != b.V; }
    friend constexpr bool operator<(EstesoNativo a, EstesoNativo b) { return a.V < b.V; }
    friend constexpr bool operator>(EstesoNativo a, EstesoNativo b) { return a.V > b.V; }
    friend constexpr bool operator<=(EstesoNativo a, EstesoNativo b) { return a.V <= b.V; }
    friend constexpr bool operator>=(EstesoNativo a, EstesoNativo b) { return a.V >= b.V; }

    friend EstesoNativo RadiceQuadrata(EstesoNativo a) { return DaLongDouble(std::sqrt(a.V)); }
    // Toward zero, to an integral value, without switching the x87's rounding mode, which stalls
    // the processor: to the nearest whole value, one step back where that went past the value,
    // and the value's sign, which a zero from a negative value keeps.
    friend EstesoNativo Troncato(EstesoNativo a)
    {
        long double intero = __builtin_rintl(a.V);
        if (__builtin_fabsl(intero) > __builtin_fabsl(a.V)) {
            intero -= __builtin_copysignl(1.0L, a.V);
        }
        return DaLongDouble(__builtin_copysignl(intero, a.V));
    }
    friend constexpr EstesoNativo Assoluto(EstesoNativo a)
    {
        return DaLongDouble(__builtin_fabsl(a.V));
    }
    // Not constexpr: Clang 14 cannot evaluate the sign bit of a long double at compile time.
    friend bool Negativo(EstesoNativo a) { return __builtin_signbit(a.V); }
    friend constexpr bool NonNumero(EstesoNativo a) { return __builtin_isnan(a.V); }
    friend constexpr bool Infinito(EstesoNativo a) { return __builtin_isinf(a.V); }
    // An integral value in [-2^63, 2^63) as a long long. Already whole, it converts alike in
    // every rounding mode: stored as it stands, without the switch to truncation a cast makes.
    friend long long ALongLong(EstesoNativo a)
    {
        long long intero;
        asm("fistpll %0" : "=m"(intero) : "t"(a.V) : "st");
        return intero;
    }

private:
    long double V = 0;
};

// Bit() and DaBit() read and write the x87 layout: the significand, then sign and exponent.
static_assert(sizeof(long double) >= 10);
static_assert(EstesoNativo::DaBit(0x4000, 0xC90FDAA22168C235).Valore() == 3.14159265358979323851L);
static_assert(EstesoNativo::DaBit(0x4004, 0xE52EE0D31E0FBDC3).Valore() == 57.295779513082320877L);

} // namespace numerica

#endif
