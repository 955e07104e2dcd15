#include "raster/ritaglio.h"

#include "numerica/numerica.h"

#include <cstdint>
#include <utility>

using numerica::Esteso;

namespace {

__extension__ typedef __int128 Intero128;
__extension__ typedef unsigned __int128 Naturale128;

// A point on the segment, at the parameter num / den in [0, 1].
struct Parametro {
    Naturale128 num;
    Naturale128 den;
};

// num ≤ den < 2^64, so the cross products fit in 128 bits.
bool Minore(const Parametro &a, const Parametro &b)
{
    return a.num * b.den < b.num * a.den;
}

// c0 + t (c1 − c0), exact to the last bit of the extended format: the integer part in 128 bits,
// the remainder as a fraction. Floating point alone would cancel catastrophically between two
// far ends. The point lies between c0 and c1, so its integer part fits 64 bits, and t's terms
// are below 2^64.
double Interpola(long long c0, long long c1, const Parametro &t)
{
    const Intero128 delta = static_cast<Intero128>(c1) - c0;
    const Naturale128 modulo = static_cast<Naturale128>(delta < 0 ? -delta : delta);
    const Naturale128 prodotto = t.num * modulo;
    const auto quoziente = static_cast<Intero128>(prodotto / t.den);
    const Esteso frazione = Esteso::DaParti(false, static_cast<std::uint64_t>(prodotto % t.den), 0)
                            / Esteso::DaParti(false, static_cast<std::uint64_t>(t.den), 0);
    const auto intero = static_cast<long long>(delta < 0 ? c0 - quoziente : c0 + quoziente);
    return (Esteso(intero) + (delta < 0 ? -frazione : frazione)).InDouble();
}

} // namespace

// Liang–Barsky in exact integer arithmetic.
std::optional<TSegmento> Ritaglia(long long x0, long long y0, long long x1, long long y1,
                                  long long xmin, long long ymin, long long xmax, long long ymax)
{
    const Intero128 dx = static_cast<Intero128>(x1) - x0;
    const Intero128 dy = static_cast<Intero128>(y1) - y0;
    // The segment satisfies p t ≤ q for each side.
    const std::pair<Intero128, Intero128> lati[] = {
        {-dx, static_cast<Intero128>(x0) - xmin},
        {dx, static_cast<Intero128>(xmax) - x0},
        {-dy, static_cast<Intero128>(y0) - ymin},
        {dy, static_cast<Intero128>(ymax) - y0},
    };
    Parametro entrata{0, 1};
    Parametro uscita{1, 1};
    for (const auto &[p, q] : lati) {
        if (p == 0) {
            if (q < 0) {
                return std::nullopt;
            }
        } else if (p < 0) { // entering: t ≥ q / p
            if (q >= 0) {
                continue;
            }
            const Parametro t{static_cast<Naturale128>(-q), static_cast<Naturale128>(-p)};
            if (t.num > t.den) {
                return std::nullopt;
            }
            if (Minore(entrata, t)) {
                entrata = t;
            }
        } else { // leaving: t ≤ q / p
            if (q < 0) {
                return std::nullopt;
            }
            const Parametro t{static_cast<Naturale128>(q), static_cast<Naturale128>(p)};
            if (t.num >= t.den) {
                continue;
            }
            if (Minore(t, uscita)) {
                uscita = t;
            }
        }
    }
    if (Minore(uscita, entrata)) {
        return std::nullopt;
    }
    return TSegmento{Interpola(x0, x1, entrata), Interpola(y0, y1, entrata),
                     Interpola(x0, x1, uscita), Interpola(y0, y1, uscita)};
}
