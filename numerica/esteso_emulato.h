#pragma once

#include "numerica/bit.h"
#include "numerica/esteso_parti.h"
#include "numerica/parole64.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace numerica {

// The extended format computed in integers: 64-bit significand, 15-bit exponent, rounding to
// nearest even, subnormals, signed zeros, infinities and NaNs as the x87 produces them. Every
// operation gives the bits the x87 gives, so a processor without that format computes the same
// motion.
//
// Each operation has two paths with the same bits. The fast one, inline below, takes normal
// operands (biased exponent 1 to 0x7FFE, integer bit set) whose result is normal too: one
// 64 × 64 → 128-bit product, one 128/64-bit division or a handful of shifts, then one rounding
// to nearest even. Anything else (zeros, subnormals, infinities, NaNs, non-canonical encodings,
// results that underflow or overflow) goes to the general path in esteso_emulato.cpp, which
// handles every encoding.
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
    friend constexpr bool operator==(EstesoEmulato a, EstesoEmulato b);
    friend constexpr bool operator<(EstesoEmulato a, EstesoEmulato b);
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
    // The general paths, for every encoding.
    static EstesoEmulato SommaGenerale(EstesoEmulato a, EstesoEmulato b);
    static EstesoEmulato DifferenzaGenerale(EstesoEmulato a, EstesoEmulato b);
    static EstesoEmulato ProdottoGenerale(EstesoEmulato a, EstesoEmulato b);
    static EstesoEmulato QuozienteGenerale(EstesoEmulato a, EstesoEmulato b);
    static EstesoEmulato RadiceGenerale(EstesoEmulato a);
    double InDoubleGenerale() const;

    // The fast paths: false, with nothing written, where the general path must answer.
    static bool SommaNormali(std::uint16_t sa, std::uint64_t ma, std::uint16_t sb, std::uint64_t mb,
                             EstesoEmulato &risultato);
    static bool ProdottoNormali(EstesoEmulato a, EstesoEmulato b, EstesoEmulato &risultato);
    static bool QuozienteNormali(EstesoEmulato a, EstesoEmulato b, EstesoEmulato &risultato);
    static bool RadiceNormale(EstesoEmulato a, EstesoEmulato &risultato);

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

namespace dettaglio_emulato {

inline constexpr std::uint64_t BitIntero = std::uint64_t{1} << 63;

// A biased exponent of a normal number, 1 to 0x7FFE.
constexpr bool EsponenteNormale(int esponente)
{
    return static_cast<unsigned>(esponente - 1) < 0x7FFEu;
}

// Both operands normal numbers, from their biased exponents and significands: the fast paths'
// one test of what they take.
constexpr bool DueNormali(int ea, std::uint64_t ma, int eb, std::uint64_t mb)
{
    return EsponenteNormale(ea) && EsponenteNormale(eb) && ((ma & mb) >> 63) != 0;
}

// |a| < |b| for normal numbers, from their biased exponents and significands.
constexpr bool ModuloMinore(int ea, std::uint64_t ma, int eb, std::uint64_t mb)
{
    return ea < eb || (ea == eb && ma < mb);
}

// hi, with its top bit set, is rounded up by the bits below it (lo, the first of them the half):
// above half, or exactly half and hi odd.
constexpr bool PerEccesso(std::uint64_t hi, std::uint64_t lo)
{
    return lo > (BitIntero - (hi & 1));
}

// A significand that rounding up carried out of its 64 bits (so 0): 2^63, one exponent higher.
constexpr void RiportoNelBit63(std::uint64_t &significando, int &esponente)
{
    if (significando == 0) {
        significando = BitIntero;
        ++esponente;
    }
}

// hi, with its top bit set, rounded to nearest even by the bits below it (lo, the first of them
// the half): a carry out of hi makes it 2^63 and raises the exponent.
constexpr void Arrotonda(std::uint64_t &hi, std::uint64_t lo, int &esponente)
{
    hi += PerEccesso(hi, lo) ? 1 : 0;
    RiportoNelBit63(hi, esponente);
}

// The product of two significands with their integer bits set lies in [2^126, 2^128): where its
// top bit is clear, one bit up and the exponent one lower.
inline void NormalizzaProdotto(parole::Parola128 &p, int &esponente)
{
    if ((p.hi >> 63) == 0) {
        p.hi = (p.hi << 1) | (p.lo >> 63);
        p.lo <<= 1;
        --esponente;
    }
}

// A difference, not zero, whose leading bits cancelled: shifted up until its top bit is set.
// Returns the shift.
constexpr int NormalizzaCancellazione(std::uint64_t &hi, std::uint64_t &lo)
{
    if (hi != 0) {
        const int zeri = std::countl_zero(hi);
        hi = (hi << zeri) | ((lo >> 1) >> (63 - zeri));
        lo <<= zeri;
        return zeri;
    }
    const int zeri = std::countl_zero(lo);
    hi = lo << zeri;
    lo = 0;
    return 64 + zeri;
}

// a + b or a - b of two normal numbers, |a| >= |b|, exactly in a window of 128 bits whose top
// bit weighs 2^(esponente - bias): a's significand the upper word, b's aligned under it; beyond
// the window what falls off b sets the last bit, far below any rounding. A sum may carry out of
// the window (riporto); a difference whose leading bits cancelled is shifted back up, and an
// exact zero is left as hi = lo = 0 with the exponent 0.
struct Finestra {
    std::uint64_t hi;
    std::uint64_t lo;
    int esponente;
    bool riporto;
};

constexpr Finestra SommaInFinestra(std::uint64_t ma, int ea, std::uint64_t mb, int eb, bool opposti)
{
    const auto distanza = static_cast<unsigned>(ea - eb);
    std::uint64_t bhi = 0;
    std::uint64_t blo = 1;
    if (distanza < 64) {
        bhi = mb >> distanza;
        blo = (mb << 1) << (63 - distanza);
    } else if (distanza < 128) {
        blo = (mb >> (distanza - 64)) | (((mb << 1) << (127 - distanza)) != 0 ? 1u : 0u);
    }
    Finestra f{0, 0, ea, false};
    if (!opposti) {
        f.hi = ma + bhi;
        f.lo = blo;
        f.riporto = f.hi < ma;
        return f;
    }
    f.lo = 0 - blo;
    f.hi = ma - bhi - (blo != 0 ? 1 : 0);
    if ((f.hi >> 63) == 0) {
        f.esponente = (f.hi | f.lo) == 0 ? 0 : f.esponente - NormalizzaCancellazione(f.hi, f.lo);
    }
    return f;
}

// The finished result of a fast path: false where its exponent has overflowed, so that the
// general path makes the infinity and raises the overflow.
constexpr bool Consegna(unsigned segno, std::uint64_t significando, int esponente,
                        EstesoEmulato &risultato)
{
    if (esponente >= EsponenteSpeciale) {
        return false;
    }
    risultato = EstesoEmulato::DaBit(static_cast<std::uint16_t>((segno & 0x8000) | esponente),
                                     significando);
    return true;
}

// The remainder of an exact product or sum as an extended value: x, with the sign given,
// normalised, where a 1 in x's bit 63 would have the biased exponent esponenteBit63; +0 for 0.
constexpr EstesoEmulato Resto(unsigned segno, std::uint64_t x, int esponenteBit63)
{
    if (x == 0) {
        return EstesoEmulato::DaBit(0, 0);
    }
    const int zeri = std::countl_zero(x);
    return EstesoEmulato::DaBit(
        static_cast<std::uint16_t>((segno & 0x8000) | (esponenteBit63 - zeri)), x << zeri);
}

constexpr bool ValeZero(EstesoEmulato a)
{
    return (a.Bit().segnoEsponente & MascheraEsponente) == 0 && a.Bit().significando == 0;
}

constexpr bool Normale(EstesoEmulato a)
{
    return EsponenteNormale(a.Bit().segnoEsponente & MascheraEsponente)
           && (a.Bit().significando >> 63) != 0;
}

} // namespace dettaglio_emulato

inline bool EstesoEmulato::SommaNormali(std::uint16_t sa, std::uint64_t ma, std::uint16_t sb,
                                        std::uint64_t mb, EstesoEmulato &risultato)
{
    using namespace dettaglio_emulato;
    int ea = sa & MascheraEsponente;
    int eb = sb & MascheraEsponente;
    if (!DueNormali(ea, ma, eb, mb)) {
        return false;
    }
    if (ModuloMinore(ea, ma, eb, mb)) { // a takes the larger magnitude
        std::swap(sa, sb);
        std::swap(ma, mb);
        std::swap(ea, eb);
    }
    Finestra f = SommaInFinestra(ma, ea, mb, eb, ((sa ^ sb) & 0x8000) != 0);
    if (f.riporto) { // one bit more: the one that falls off joins the last
        f.lo = (f.lo >> 1) | (f.lo & 1) | (f.hi << 63);
        f.hi = (f.hi >> 1) | BitIntero;
        ++f.esponente;
    } else if (f.esponente <= 0) {
        if (f.hi != 0) {
            return false;
        }
        risultato = DaBit(0, 0); // x - x is +0 when rounding to nearest
        return true;
    }
    Arrotonda(f.hi, f.lo, f.esponente);
    return Consegna(sa, f.hi, f.esponente, risultato);
}

inline bool EstesoEmulato::ProdottoNormali(EstesoEmulato a, EstesoEmulato b,
                                           EstesoEmulato &risultato)
{
    using namespace dettaglio_emulato;
    const int ea = a.SE & MascheraEsponente;
    const int eb = b.SE & MascheraEsponente;
    if (!DueNormali(ea, a.M, eb, b.M)) {
        return false;
    }
    parole::Parola128 p = parole::Prodotto(a.M, b.M);
    int esponente = ea + eb - BiasEsteso + 1;
    NormalizzaProdotto(p, esponente);
    if (esponente <= 0) {
        return false;
    }
    Arrotonda(p.hi, p.lo, esponente);
    return Consegna(a.SE ^ b.SE, p.hi, esponente, risultato);
}

inline bool EstesoEmulato::QuozienteNormali(EstesoEmulato a, EstesoEmulato b,
                                            EstesoEmulato &risultato)
{
    using namespace dettaglio_emulato;
    const int ea = a.SE & MascheraEsponente;
    const int eb = b.SE & MascheraEsponente;
    if (!DueNormali(ea, a.M, eb, b.M)) {
        return false;
    }
    // 64 quotient bits: 2^64 ma / mb when ma < mb, else 2^63 ma / mb, both in [2^63, 2^64).
    int esponente = ea - eb + BiasEsteso;
    std::uint64_t hi = a.M >> 1;
    std::uint64_t lo = a.M << 63;
    if (a.M < b.M) {
        hi = a.M;
        lo = 0;
        --esponente;
    }
    if (esponente <= 0) {
        return false;
    }
    parole::QuozienteResto q = parole::Dividi(hi, lo, b.M);
    // Above half when the remainder exceeds what it lacks to the divisor; a tie when equal.
    const std::uint64_t mancante = b.M - q.resto;
    q.quoziente += (q.resto > mancante || (q.resto == mancante && (q.quoziente & 1) != 0)) ? 1 : 0;
    RiportoNelBit63(q.quoziente, esponente);
    return Consegna(a.SE ^ b.SE, q.quoziente, esponente, risultato);
}

inline bool EstesoEmulato::RadiceNormale(EstesoEmulato a, EstesoEmulato &risultato)
{
    using namespace dettaglio_emulato;
    const int ea = a.SE; // the sign bit too: a negative operand is not for this path
    if (!EsponenteNormale(ea) || (a.M >> 63) == 0) {
        return false;
    }
    // N = M 2^63 (odd exponent) or M 2^64 (even), so that the exponent left over is even: N in
    // [2^126, 2^128), its root R in [2^63, 2^64). Masks, not branches: the parity is random.
    const std::uint64_t dispari = static_cast<std::uint64_t>(ea & 1);
    const std::uint64_t nhi = a.M >> dispari;
    const std::uint64_t nlo = (a.M << 63) & (0 - dispari);
    const int esponente = (ea + static_cast<int>(dispari) + BiasEsteso - 1) >> 1;
    // A double estimate in [2^63, 2^64], within 2^12.6 of R: 54 bits of N, correctly rounded
    // twice. r = stima - 2^12 fits 64 bits even when stima is 2^64; the subtraction is exact
    // (stima is a multiple of 2^11) and the conversions signed, one instruction each.
    const double stima =
        std::sqrt(static_cast<double>(static_cast<std::int64_t>(nhi >> 10))) * 0x1p37;
    const std::uint64_t r =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(stima - 0x1.0000000000002p63))
        + BitIntero;
    // 2^16 / 2r, near enough (relative error 2^-51): computed beside the integer steps, not
    // after them.
    const double inverso = 0x1p15 / stima;
    // One Newton step, (N - r^2) / 2r, in doubles: |N - r^2| < 2^79, so its bits from 2^16 up
    // fit a signed word. r + passo lies within 2^-30 of R (the step's own overshoot is below
    // 2^-36); the 2^-20 taken off puts it below R and within 2^-19, so that rounding it (floor
    // of x + 1/2, a truncation of a positive number) gives R rounded to an integer or one less.
    const parole::Parola128 p = parole::Prodotto(r, r);
    const std::uint64_t elo = nlo - p.lo;
    const std::uint64_t ehi = nhi - p.hi - (nlo < p.lo ? 1 : 0);
    const auto e16 = static_cast<std::int64_t>((ehi << 48) | (elo >> 16));
    const double passo = static_cast<double>(e16) * inverso;
    const auto intero = static_cast<std::int64_t>(passo + (0x1p14 + 0.5 - 0x1p-20));
    std::uint64_t q = r + static_cast<std::uint64_t>(intero) - (std::uint64_t{1} << 14);
    // The root of an integer is never halfway, and R < 2^64 - 1/2, so R rounds to a 64-bit q
    // with -q < N - q^2 <= q, never carrying into the exponent. One less than that leaves
    // N - q^2 > q: then one more. N - q^2 lies in (-2^64, 3 × 2^64), hi word -1 to 2.
    const parole::Parola128 c = parole::Prodotto(q, q);
    const std::uint64_t dlo = nlo - c.lo;
    const std::uint64_t dhi = nhi - c.hi - (nlo < c.lo ? 1 : 0);
    const bool su = (static_cast<std::int64_t>(dhi) > 0) || (dhi == 0 && dlo > q);
    q += su ? 1 : 0;
    risultato = DaBit(static_cast<std::uint16_t>(esponente), q);
    return true;
}

inline EstesoEmulato operator+(EstesoEmulato a, EstesoEmulato b)
{
    EstesoEmulato risultato;
    if (EstesoEmulato::SommaNormali(a.SE, a.M, b.SE, b.M, risultato)) {
        return risultato;
    }
    // A zero beside a normal number, as in the low half of a pair: the number itself.
    if (dettaglio_emulato::ValeZero(b) && dettaglio_emulato::Normale(a)) {
        return a;
    }
    if (dettaglio_emulato::ValeZero(a) && dettaglio_emulato::Normale(b)) {
        return b;
    }
    return EstesoEmulato::SommaGenerale(a, b);
}

inline EstesoEmulato operator-(EstesoEmulato a, EstesoEmulato b)
{
    EstesoEmulato risultato;
    if (EstesoEmulato::SommaNormali(a.SE, a.M, static_cast<std::uint16_t>(b.SE ^ 0x8000u), b.M,
                                    risultato)) {
        return risultato;
    }
    if (dettaglio_emulato::ValeZero(b) && dettaglio_emulato::Normale(a)) {
        return a;
    }
    if (dettaglio_emulato::ValeZero(a) && dettaglio_emulato::Normale(b)) {
        return -b;
    }
    return EstesoEmulato::DifferenzaGenerale(a, b);
}

inline EstesoEmulato operator*(EstesoEmulato a, EstesoEmulato b)
{
    EstesoEmulato risultato;
    if (EstesoEmulato::ProdottoNormali(a, b, risultato)) {
        return risultato;
    }
    // A zero times a normal number: a zero with the product's sign.
    if ((dettaglio_emulato::ValeZero(a) && dettaglio_emulato::Normale(b))
        || (dettaglio_emulato::ValeZero(b) && dettaglio_emulato::Normale(a))) {
        return EstesoEmulato::DaBit(static_cast<std::uint16_t>((a.SE ^ b.SE) & 0x8000u), 0);
    }
    return EstesoEmulato::ProdottoGenerale(a, b);
}

// a × b = p + e exactly, p the rounded product, where Dekker's exact product (Veltkamp's split
// by 2^32 + 1, then four partial products) gives exactly that: both operands normal within
// 2^±8000 of 1, so that no step overflows or underflows and every step is exact. There e is
// the exact remainder of the rounding, and +0 when there is none, as Dekker's steps give it.
// Elsewhere false: the caller takes Dekker's steps themselves.
inline bool ProdottoEsattoDiretto(EstesoEmulato a, EstesoEmulato b, EstesoEmulato &p,
                                  EstesoEmulato &e)
{
    using namespace dettaglio_emulato;
    const PartiEstese pa = a.Bit();
    const PartiEstese pb = b.Bit();
    const int ea = pa.segnoEsponente & MascheraEsponente;
    const int eb = pb.segnoEsponente & MascheraEsponente;
    constexpr int Margine = 8000;
    if (static_cast<unsigned>(ea - (BiasEsteso - Margine)) > 2u * Margine
        || static_cast<unsigned>(eb - (BiasEsteso - Margine)) > 2u * Margine
        || ((pa.significando & pb.significando) >> 63) == 0) {
        return false;
    }
    const unsigned segno = (pa.segnoEsponente ^ pb.segnoEsponente) & 0x8000u;
    parole::Parola128 x = parole::Prodotto(pa.significando, pb.significando);
    int esponente = ea + eb - BiasEsteso + 1;
    NormalizzaProdotto(x, esponente);
    // The remainder: lo below the kept bits, or lo - 2^64 when the rounding went up.
    const bool su = PerEccesso(x.hi, x.lo);
    e = Resto(su ? segno ^ 0x8000u : segno, su ? 0 - x.lo : x.lo, esponente - 64);
    Arrotonda(x.hi, x.lo, esponente);
    p = EstesoEmulato::DaBit(static_cast<std::uint16_t>(segno | esponente), x.hi);
    return true;
}

namespace dettaglio_emulato {

// The exact sum in its window (not zero) rounded to s, and the error of that rounding as e, with
// segno the sign of the sum.
constexpr void ArrotondaConErrore(Finestra f, unsigned segno, EstesoEmulato &s, EstesoEmulato &e)
{
    // The kept 64 bits q, and the error in units of the window's last bit: what was dropped, or
    // what the rounding up added. With a carry 65 bits are dropped: the error is then a multiple
    // of b's last bit, 2^(64 - distanza) units, and at most 2^64.
    const int pesoUltimo = f.esponente - 127; // biased exponent of the window's last bit
    std::uint64_t q = f.hi;
    bool su = false;
    std::uint64_t errore = 0;
    bool erroreDueAlla64 = false;
    if (f.riporto) {
        q = (f.hi >> 1) | BitIntero;
        ++f.esponente;
        const bool meta = (f.hi & 1) != 0;
        su = meta && (f.lo != 0 || (q & 1) != 0);
        if (su) {
            errore = 0 - f.lo; // 2^65 - (2^64 + lo)
            erroreDueAlla64 = f.lo == 0;
        } else if (meta) {
            erroreDueAlla64 = true; // a tie kept even
        } else {
            errore = f.lo;
        }
    } else {
        su = PerEccesso(q, f.lo);
        errore = su ? 0 - f.lo : f.lo;
    }
    q += su ? 1 : 0;
    RiportoNelBit63(q, f.esponente);
    s = EstesoEmulato::DaBit(static_cast<std::uint16_t>(segno | f.esponente), q);
    const unsigned segnoErrore = su ? segno ^ 0x8000u : segno;
    e = erroreDueAlla64 ? EstesoEmulato::DaBit(
            static_cast<std::uint16_t>(segnoErrore | (pesoUltimo + 64)), BitIntero)
                        : Resto(segnoErrore, errore, pesoUltimo + 63);
}

} // namespace dettaglio_emulato

// a + b = s + e exactly, s the rounded sum, as Knuth's exact sum (six operations) gives it, and
// as Dekker's three give it when a's exponent is the larger: both operands normal and away from
// the ends of the exponent range, so that e is a normal number and nothing overflows. e is +0
// when the sum is exact, as both give it. Elsewhere false: the caller takes the steps themselves.
inline bool SommaEsattaDiretta(EstesoEmulato a, EstesoEmulato b, EstesoEmulato &s, EstesoEmulato &e)
{
    using namespace dettaglio_emulato;
    PartiEstese pa = a.Bit();
    PartiEstese pb = b.Bit();
    int ea = pa.segnoEsponente & MascheraEsponente;
    int eb = pb.segnoEsponente & MascheraEsponente;
    if (static_cast<unsigned>(ea - 128) > 0x7F00u - 128
        || static_cast<unsigned>(eb - 128) > 0x7F00u - 128
        || ((pa.significando & pb.significando) >> 63) == 0) {
        return false;
    }
    if (ModuloMinore(ea, pa.significando, eb, pb.significando)) { // a the larger magnitude
        std::swap(pa, pb);
        std::swap(ea, eb);
    }
    const bool opposti = ((pa.segnoEsponente ^ pb.segnoEsponente) & 0x8000) != 0;
    if (ea - eb > 64) {
        // b lies below half an ulp of a: the sum rounds to a, unless a is a power of two that b
        // takes away from, whose lower neighbour is nearer.
        if (opposti && pa.significando == BitIntero) {
            return false;
        }
        s = EstesoEmulato::DaBit(pa.segnoEsponente, pa.significando);
        e = EstesoEmulato::DaBit(pb.segnoEsponente, pb.significando);
        return true;
    }
    // Within 64 exponents nothing of b falls off the window.
    const Finestra f = SommaInFinestra(pa.significando, ea, pb.significando, eb, opposti);
    if (f.esponente == 0) { // an exact zero
        s = EstesoEmulato::DaBit(0, 0);
        e = EstesoEmulato::DaBit(0, 0);
        return true;
    }
    ArrotondaConErrore(f, pa.segnoEsponente & 0x8000u, s, e);
    return true;
}

inline EstesoEmulato operator/(EstesoEmulato a, EstesoEmulato b)
{
    EstesoEmulato risultato;
    if (EstesoEmulato::QuozienteNormali(a, b, risultato)) {
        return risultato;
    }
    return EstesoEmulato::QuozienteGenerale(a, b);
}

inline EstesoEmulato RadiceQuadrata(EstesoEmulato a)
{
    EstesoEmulato risultato;
    if (EstesoEmulato::RadiceNormale(a, risultato)) {
        return risultato;
    }
    return EstesoEmulato::RadiceGenerale(a);
}

inline double EstesoEmulato::InDouble() const
{
    // A normal value within the normal doubles: 11 bits to round off, and the carry of the
    // rounding runs into the exponent field by itself (up to the infinity's encoding).
    const int esponente = SE & MascheraEsponente;
    if (static_cast<unsigned>(esponente - (BiasEsteso - 1022)) < 2046u && (M >> 63) != 0) {
        const std::uint64_t q = M >> 11;
        const std::uint64_t resto = M & 0x7FFu;
        const std::uint64_t su = resto > (0x400u - (q & 1)) ? 1 : 0;
        const std::uint64_t bit =
            (static_cast<std::uint64_t>(SE & 0x8000u) << 48)
            + (static_cast<std::uint64_t>(esponente - BiasEsteso + 1022) << 52) + q + su;
        return BitCast<double>(bit);
    }
    return InDoubleGenerale();
}

// IEEE comparisons: a NaN is unordered, -0 equals +0.
constexpr bool operator==(EstesoEmulato a, EstesoEmulato b)
{
    if (NonNumero(a) || NonNumero(b)) {
        return false;
    }
    const bool zeri =
        (a.SE & MascheraEsponente) == 0 && a.M == 0 && (b.SE & MascheraEsponente) == 0 && b.M == 0;
    return zeri || (a.SE == b.SE && a.M == b.M);
}

constexpr bool operator<(EstesoEmulato a, EstesoEmulato b)
{
    if (NonNumero(a) || NonNumero(b)) {
        return false;
    }
    const int ea = a.SE & MascheraEsponente;
    const int eb = b.SE & MascheraEsponente;
    const bool na = (a.SE & 0x8000) != 0;
    const bool nb = (b.SE & 0x8000) != 0;
    if (na != nb) { // unless both are zeros, the negative one is below
        return na && (ea != 0 || a.M != 0 || eb != 0 || b.M != 0);
    }
    const bool modulo = ea < eb || (ea == eb && a.M < b.M); // |a| < |b|
    const bool moduloInverso = eb < ea || (ea == eb && b.M < a.M);
    return na ? moduloInverso : modulo;
}

} // namespace numerica
