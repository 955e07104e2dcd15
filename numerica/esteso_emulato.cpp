#include "numerica/esteso_emulato.h"

#include "numerica/interi128.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace numerica {

namespace {

using dettaglio_emulato::BitIntero;
using dettaglio_emulato::ValeZero;

constexpr std::uint64_t BitSilenzioso = std::uint64_t{1} << 62; // a NaN with it set is quiet
// Weight of the last significand bit of subnormals and of the smallest normals.
constexpr int LsbMinimo = 1 - BiasEsteso - 63;

// A finite operand as an integer significand and the weight of its last bit.
struct Scomposto {
    bool negativo;
    std::uint64_t m;
    int lsb;
};

Scomposto Scomponi(EstesoEmulato a)
{
    const PartiEstese p = a.Bit();
    const int esponente = p.segnoEsponente & MascheraEsponente;
    return {(p.segnoEsponente & 0x8000) != 0, p.significando,
            esponente == 0 ? LsbMinimo : esponente - BiasEsteso - 63};
}

std::uint16_t Segno(bool negativo)
{
    return negativo ? std::uint16_t{0x8000} : std::uint16_t{0};
}

EstesoEmulato Zero(bool negativo)
{
    return EstesoEmulato::DaBit(Segno(negativo), 0);
}

EstesoEmulato InfinitoConSegno(bool negativo)
{
    return EstesoEmulato::DaBit(static_cast<std::uint16_t>(Segno(negativo) | EsponenteSpeciale),
                                BitIntero);
}

// The x87's "real indefinite", the NaN of an invalid operation.
EstesoEmulato NaNPredefinito()
{
    return EstesoEmulato::DaBit(0xFFFF, BitIntero | BitSilenzioso);
}

EstesoEmulato Silenzioso(EstesoEmulato a)
{
    return EstesoEmulato::DaBit(a.Bit().segnoEsponente, a.Bit().significando | BitSilenzioso);
}

// The NaN the x87 returns when an operand is one: a quiet NaN before a signalling one, else the
// larger significand, each made quiet.
EstesoEmulato NaNDi(EstesoEmulato a, EstesoEmulato b)
{
    if (!NonNumero(a)) {
        return Silenzioso(b);
    }
    if (!NonNumero(b)) {
        return Silenzioso(a);
    }
    const bool qa = (a.Bit().significando & BitSilenzioso) != 0;
    const bool qb = (b.Bit().significando & BitSilenzioso) != 0;
    if (qa != qb) {
        return qa ? a : b;
    }
    const std::uint64_t ma = a.Bit().significando | BitSilenzioso;
    const std::uint64_t mb = b.Bit().significando | BitSilenzioso;
    if (ma != mb) {
        return Silenzioso(ma > mb ? a : b);
    }
    return Silenzioso(Negativo(a) ? b : a);
}

int BitPiuAlto(Naturale128 m)
{
    const auto alto = static_cast<std::uint64_t>(m >> 64);
    return alto != 0 ? 127 - std::countl_zero(alto)
                     : 63 - std::countl_zero(static_cast<std::uint64_t>(m));
}

// (-1)^negativo × (m + a fraction flagged by resto) × 2^lsb, rounded to nearest even. When
// resto is set the caller has left at least two bits below the kept ones.
EstesoEmulato Arrotonda(bool negativo, int lsb, Naturale128 m, bool resto)
{
    if (m == 0) {
        return Zero(negativo);
    }
    const int alto = lsb + BitPiuAlto(m); // weight of the leading bit
    int nuovoLsb = std::max(alto - 63, LsbMinimo);
    const int scarto = nuovoLsb - lsb;
    std::uint64_t significando = 0;
    if (scarto <= 0) {
        significando = static_cast<std::uint64_t>(m << -scarto);
    } else {
        Naturale128 q = 0;
        bool meta = false;
        bool sotto = resto;
        if (scarto > 128) {
            sotto = true;
        } else {
            q = scarto == 128 ? 0 : m >> scarto;
            meta = ((m >> (scarto - 1)) & 1) != 0;
            const Naturale128 maschera = (Naturale128{1} << (scarto - 1)) - 1;
            sotto = sotto || (m & maschera) != 0;
        }
        if (meta && (sotto || (q & 1) != 0)) {
            ++q;
        }
        if ((q >> 64) != 0) { // the carry made it 2^64
            q >>= 1;
            ++nuovoLsb;
        }
        significando = static_cast<std::uint64_t>(q);
    }
    if (significando == 0) {
        return Zero(negativo);
    }
    const int esponente = (significando & BitIntero) != 0 ? nuovoLsb + 63 + BiasEsteso : 0;
    if (esponente >= EsponenteSpeciale) {
        return InfinitoConSegno(negativo);
    }
    return EstesoEmulato::DaBit(static_cast<std::uint16_t>(Segno(negativo) | esponente),
                                significando);
}

// Shifts the significand of a finite non-zero value so that its integer bit is set.
Scomposto Normalizzato(Scomposto s)
{
    const int zeri = std::countl_zero(s.m);
    s.m <<= zeri;
    s.lsb -= zeri;
    return s;
}

EstesoEmulato SommaConSegni(EstesoEmulato a, EstesoEmulato b)
{
    if (NonNumero(a) || NonNumero(b)) {
        return NaNDi(a, b);
    }
    if (Infinito(a) || Infinito(b)) {
        if (Infinito(a) && Infinito(b) && Negativo(a) != Negativo(b)) {
            return NaNPredefinito();
        }
        return Infinito(a) ? a : b;
    }
    if (ValeZero(a) && ValeZero(b)) {
        return Zero(Negativo(a) && Negativo(b));
    }
    if (ValeZero(b)) {
        return a;
    }
    if (ValeZero(a)) {
        return b;
    }
    // a takes the larger magnitude; the encoding orders magnitudes.
    if (Assoluto(b).Bit().segnoEsponente > Assoluto(a).Bit().segnoEsponente
        || (Assoluto(b).Bit().segnoEsponente == Assoluto(a).Bit().segnoEsponente
            && b.Bit().significando > a.Bit().significando)) {
        std::swap(a, b);
    }
    const Scomposto sa = Scomponi(a);
    const Scomposto sb = Scomponi(b);
    // 62 spare bits below both significands; what falls off the smaller one sets the last bit.
    const Naturale128 grande = Naturale128{sa.m} << 62;
    Naturale128 piccolo = Naturale128{sb.m} << 62;
    const int distanza = sa.lsb - sb.lsb;
    if (distanza >= 127) {
        piccolo = 1;
    } else if (distanza > 0) {
        const bool perso = (piccolo & ((Naturale128{1} << distanza) - 1)) != 0;
        piccolo >>= distanza;
        if (perso) {
            piccolo |= 1;
        }
    }
    if (sa.negativo == sb.negativo) {
        return Arrotonda(sa.negativo, sa.lsb - 62, grande + piccolo, false);
    }
    const Naturale128 differenza = grande - piccolo;
    if (differenza == 0) {
        return Zero(false);
    }
    return Arrotonda(sa.negativo, sa.lsb - 62, differenza, false);
}

Naturale128 RadiceIntera(Naturale128 n)
{
    // A double estimate, one Newton step, then exact correction.
    double stima = std::sqrt(static_cast<double>(n));
    std::uint64_t r =
        stima >= 18446744073709551615.0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(stima);
    if (r == 0) {
        r = 1;
    }
    Naturale128 x = (Naturale128{r} + n / r) / 2;
    if ((x >> 64) != 0) {
        x = ~std::uint64_t{0};
    }
    while (x * x > n) {
        --x;
    }
    while (x < ~std::uint64_t{0} && (x + 1) * (x + 1) <= n) {
        ++x;
    }
    return x;
}

} // namespace

EstesoEmulato EstesoEmulato::DaParti(bool negativo, std::uint64_t significando, int esponente)
{
    return Arrotonda(negativo, esponente, significando, false);
}

EstesoEmulato EstesoEmulato::SommaGenerale(EstesoEmulato a, EstesoEmulato b)
{
    return SommaConSegni(a, b);
}

EstesoEmulato EstesoEmulato::DifferenzaGenerale(EstesoEmulato a, EstesoEmulato b)
{
    // A NaN subtrahend keeps its sign, as on the x87.
    return NonNumero(b) ? SommaConSegni(a, b) : SommaConSegni(a, -b);
}

EstesoEmulato EstesoEmulato::ProdottoGenerale(EstesoEmulato a, EstesoEmulato b)
{
    if (NonNumero(a) || NonNumero(b)) {
        return NaNDi(a, b);
    }
    const bool negativo = Negativo(a) != Negativo(b);
    if (Infinito(a) || Infinito(b)) {
        if (ValeZero(a) || ValeZero(b)) {
            return NaNPredefinito();
        }
        return InfinitoConSegno(negativo);
    }
    if (ValeZero(a) || ValeZero(b)) {
        return Zero(negativo);
    }
    const Scomposto sa = Scomponi(a);
    const Scomposto sb = Scomponi(b);
    return Arrotonda(negativo, sa.lsb + sb.lsb, Naturale128{sa.m} * sb.m, false);
}

EstesoEmulato EstesoEmulato::QuozienteGenerale(EstesoEmulato a, EstesoEmulato b)
{
    if (NonNumero(a) || NonNumero(b)) {
        return NaNDi(a, b);
    }
    const bool negativo = Negativo(a) != Negativo(b);
    if (Infinito(a)) {
        return Infinito(b) ? NaNPredefinito() : InfinitoConSegno(negativo);
    }
    if (Infinito(b)) {
        return Zero(negativo);
    }
    if (ValeZero(b)) {
        return ValeZero(a) ? NaNPredefinito() : InfinitoConSegno(negativo);
    }
    if (ValeZero(a)) {
        return Zero(negativo);
    }
    const Scomposto sa = Normalizzato(Scomponi(a));
    const Scomposto sb = Normalizzato(Scomponi(b));
    // 2^64 ma / mb lies in (2^63, 2^65); a second step gives 64 more quotient bits.
    const Naturale128 dividendo = Naturale128{sa.m} << 64;
    const Naturale128 q1 = dividendo / sb.m;
    const Naturale128 r1 = dividendo % sb.m;
    const Naturale128 q2 = (r1 << 64) / sb.m;
    const Naturale128 r2 = (r1 << 64) % sb.m;
    const Naturale128 quoziente = (q1 << 62) | (q2 >> 2);
    const bool resto = (q2 & 3) != 0 || r2 != 0;
    return Arrotonda(negativo, sa.lsb - sb.lsb - 64 - 62, quoziente, resto);
}

EstesoEmulato EstesoEmulato::RadiceGenerale(EstesoEmulato a)
{
    if (NonNumero(a)) {
        return Silenzioso(a);
    }
    if (ValeZero(a)) {
        return a;
    }
    if (Negativo(a)) {
        return NaNPredefinito();
    }
    if (Infinito(a)) {
        return a;
    }
    const Scomposto s = Normalizzato(Scomponi(a));
    // N = m 2^k in [2^126, 2^128) with an even exponent left over.
    const int k = ((s.lsb - 63) % 2 == 0) ? 63 : 64;
    const Naturale128 n = Naturale128{s.m} << k;
    Naturale128 r = RadiceIntera(n);
    // The root of an integer is never halfway: round up when N - r^2 exceeds r.
    if (n - r * r > r) {
        ++r;
    }
    return Arrotonda(false, (s.lsb - k) / 2, r, false);
}

EstesoEmulato Troncato(EstesoEmulato a)
{
    const int esponente = a.Bit().segnoEsponente & MascheraEsponente;
    if (esponente == EsponenteSpeciale) {
        return NonNumero(a) ? Silenzioso(a) : a;
    }
    const int alto = esponente - BiasEsteso; // weight of the integer bit
    if (alto >= 63) {
        return a;
    }
    if (alto < 0) {
        return Zero(Negativo(a));
    }
    const std::uint64_t maschera = ~std::uint64_t{0} << (63 - alto);
    return EstesoEmulato::DaBit(a.Bit().segnoEsponente, a.Bit().significando & maschera);
}

long long ALongLong(EstesoEmulato a)
{
    const int alto = (a.Bit().segnoEsponente & MascheraEsponente) - BiasEsteso;
    if (alto < 0) {
        return 0;
    }
    const std::uint64_t modulo = a.Bit().significando >> (63 - std::min(alto, 63));
    return static_cast<long long>(Negativo(a) ? std::uint64_t{0} - modulo : modulo);
}

double EstesoEmulato::InDoubleGenerale() const
{
    const bool negativo = Negativo(*this);
    const std::uint64_t segno = negativo ? std::uint64_t{1} << 63 : 0;
    if (NonNumero(*this)) {
        return BitCast<double>(segno | (std::uint64_t{0x7FF} << 52) | (std::uint64_t{1} << 51)
                               | ((M & ~BitIntero) >> 11));
    }
    if (Infinito(*this)) {
        return BitCast<double>(segno | (std::uint64_t{0x7FF} << 52));
    }
    if (ValeZero(*this)) {
        return BitCast<double>(segno);
    }
    const Scomposto s = Scomponi(*this);
    const int alto = s.lsb + 63 - std::countl_zero(s.m);
    int lsb = std::max(alto - 52, -1074);
    const int scarto = lsb - s.lsb;
    std::uint64_t q = 0;
    if (scarto <= 0) {
        q = s.m << -scarto;
    } else if (scarto < 64) {
        q = s.m >> scarto;
        const bool meta = ((s.m >> (scarto - 1)) & 1) != 0;
        const bool sotto = (s.m & ((std::uint64_t{1} << (scarto - 1)) - 1)) != 0;
        if (meta && (sotto || (q & 1) != 0)) {
            ++q;
        }
    } else if (scarto == 64) {
        // Only the half bit can be the leading one; nothing is odd to round to.
        const bool meta = (s.m & BitIntero) != 0;
        const bool sotto = (s.m & ~BitIntero) != 0;
        q = (meta && sotto) ? 1 : 0;
    }
    if ((q >> 53) != 0) {
        q >>= 1;
        ++lsb;
    }
    if (q == 0) {
        return BitCast<double>(segno);
    }
    const std::uint64_t esponente =
        (q >> 52) != 0 ? static_cast<std::uint64_t>(lsb + 52 + 1023) : 0;
    if (esponente >= 0x7FF) {
        return BitCast<double>(segno | (std::uint64_t{0x7FF} << 52));
    }
    return BitCast<double>(segno | (esponente << 52) | (q & ((std::uint64_t{1} << 52) - 1)));
}

} // namespace numerica
