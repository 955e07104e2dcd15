#include "numerica/trigonometria.h"

#include "numerica/esteso.h"
#include "numerica/interi128.h"

#include <bit>
#include <cstdint>

namespace numerica::trigonometria {

namespace dettaglio {

// hi + lo, |lo| at most half an ulp of hi.
template<class T>
struct Coppia {
    T hi;
    T lo;
};

template<class T>
Coppia<T> SommaEsatta(T a, T b)
{
    const T s = a + b;
    const T bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// |a| >= |b|, or a zero.
template<class T>
Coppia<T> SommaEsattaOrdinata(T a, T b)
{
    const T s = a + b;
    return {s, b - (s - a)};
}

// The emulated type's arithmetic gives both pairs from one integer sum wherever the steps are
// exact: Knuth's always (away from the ends of the exponent range), Dekker's when a's exponent is
// the larger. Elsewhere, and for the x87, the steps themselves.
inline Coppia<EstesoEmulato> SommaEsatta(EstesoEmulato a, EstesoEmulato b)
{
    Coppia<EstesoEmulato> c;
    if (SommaEsattaDiretta(a, b, c.hi, c.lo)) {
        return c;
    }
    return SommaEsatta<EstesoEmulato>(a, b);
}

inline Coppia<EstesoEmulato> SommaEsattaOrdinata(EstesoEmulato a, EstesoEmulato b)
{
    Coppia<EstesoEmulato> c;
    if ((a.Bit().segnoEsponente & MascheraEsponente) >= (b.Bit().segnoEsponente & MascheraEsponente)
        && SommaEsattaDiretta(a, b, c.hi, c.lo)) {
        return c;
    }
    return SommaEsattaOrdinata<EstesoEmulato>(a, b);
}

template<class T>
Coppia<T> Spezza(T a)
{
    // 2^32 + 1 splits a 64-bit significand into two halves of 32 bits.
    const T c = T::DaBit(0x401F, 0x8000000080000000) * a;
    const T hi = c - (c - a);
    return {hi, a - hi};
}

template<class T>
Coppia<T> ProdottoEsatto(T a, T b)
{
    const T p = a * b;
    const Coppia<T> sa = Spezza(a);
    const Coppia<T> sb = Spezza(b);
    return {p, ((sa.hi * sb.hi - p) + sa.hi * sb.lo + sa.lo * sb.hi) + sa.lo * sb.lo};
}

// The emulated type's arithmetic gives Dekker's pair in one integer product wherever his steps
// are exact, which is everywhere the trigonometry calls it but at the ends of the exponent range;
// there, and for the x87, the steps themselves.
inline Coppia<EstesoEmulato> ProdottoEsatto(EstesoEmulato a, EstesoEmulato b)
{
    Coppia<EstesoEmulato> c;
    if (ProdottoEsattoDiretto(a, b, c.hi, c.lo)) {
        return c;
    }
    return ProdottoEsatto<EstesoEmulato>(a, b);
}

template<class T>
Coppia<T> Somma22(Coppia<T> a, Coppia<T> b)
{
    const Coppia<T> s = SommaEsatta(a.hi, b.hi);
    return SommaEsattaOrdinata(s.hi, s.lo + (a.lo + b.lo));
}

template<class T>
Coppia<T> Prodotto22(Coppia<T> a, Coppia<T> b)
{
    const Coppia<T> p = ProdottoEsatto(a.hi, b.hi);
    return SommaEsattaOrdinata(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

template<class T>
Coppia<T> Opposta(Coppia<T> a)
{
    return {-a.hi, -a.lo};
}

// Integers of 64 bits make the fixed-point numbers of the reduction, most significant first.
inline constexpr std::uint64_t DueSuPiBit[5] = {0xA2F9836E4E441529, 0xFC2757D1F534DDC0,
                                                0xDB6295993C439041, 0xFE5163ABDEBBC561,
                                                0xB7246E3A424DD2E0}; // 2/pi × 2^320
inline constexpr std::uint64_t PiMezziBit[2] = {0xC90FDAA22168C234,
                                                0xC4C6628B80DC1CD1}; // pi/2 × 2^127

template<class T>
struct Ridotto {
    Coppia<T> r; // in [-pi/4, pi/4]
    unsigned quadrante;
};

// |x| in [1/2, 2^63) as x = (4k + quadrante) pi/2 + r, exactly enough to keep 128 bits of r
// however close x lies to a multiple of pi/2.
template<class T>
Ridotto<T> RiduciGrande(T x)
{
    const PartiEstese p = x.Bit();
    const std::uint64_t m = p.significando;
    const int lsb = (p.segnoEsponente & MascheraEsponente) - BiasEsteso - 63; // in [-64, -1]

    // m × (2/pi × 2^320): 384 bits, least significant limb first.
    std::uint64_t prodotto[6] = {};
    Naturale128 riporto = 0;
    for (int i = 0; i < 5; ++i) {
        const Naturale128 t = Naturale128{m} * DueSuPiBit[4 - i] + riporto;
        prodotto[i] = static_cast<std::uint64_t>(t);
        riporto = t >> 64;
    }
    prodotto[5] = static_cast<std::uint64_t>(riporto);

    // The binary point lies 320 - lsb bits up: two integer bits above it, the fraction below.
    const int punto = 320 - lsb; // in [321, 384]
    const auto bitA = [&](int i) {
        return i >= 384 ? 0u : static_cast<unsigned>((prodotto[i / 64] >> (i % 64)) & 1);
    };
    unsigned quadrante = bitA(punto) | (bitA(punto + 1) << 1);

    // The fraction left-aligned in 384 bits.
    std::uint64_t frazione[6] = {};
    const int salto = 384 - punto; // in [0, 63]
    for (int i = 5; i >= 0; --i) {
        std::uint64_t v = prodotto[i] << salto;
        if (salto != 0 && i > 0) {
            v |= prodotto[i - 1] >> (64 - salto);
        }
        frazione[i] = v;
    }
    bool negativo = false;
    if ((frazione[5] >> 63) != 0) { // past one half: measure from the next multiple
        negativo = true;
        ++quadrante;
        unsigned riporto1 = 1;
        for (std::uint64_t &limb : frazione) {
            limb = ~limb + riporto1;
            riporto1 = (riporto1 != 0 && limb == 0) ? 1u : 0u;
        }
    }
    int zeri = 0;
    int primo = 5;
    while (primo >= 0 && frazione[primo] == 0) {
        zeri += 64;
        --primo;
    }
    if (primo < 0) {
        return {{T(0), T(0)}, quadrante & 3u};
    }
    // The top 128 significant bits of the fraction: f = t × 2^(-128 - zeri).
    const int dentro = std::countl_zero(frazione[primo]);
    zeri += dentro;
    const auto limb = [&](int i) {
        return i >= 0 ? frazione[i] : std::uint64_t{0};
    };
    const auto alto = [&](int i) {
        return dentro == 0 ? limb(i) : (limb(i) << dentro) | (limb(i - 1) >> (64 - dentro));
    };
    const std::uint64_t t1 = alto(primo);
    const std::uint64_t t0 = alto(primo - 1);

    // r = f × pi/2: the top 128 bits of the 256-bit product.
    const Naturale128 a = Naturale128{t1} * PiMezziBit[0];
    const Naturale128 b = Naturale128{t1} * PiMezziBit[1];
    const Naturale128 c = Naturale128{t0} * PiMezziBit[0];
    const Naturale128 d = Naturale128{t0} * PiMezziBit[1];
    const Naturale128 medio = (b & ~std::uint64_t{0}) + (c & ~std::uint64_t{0}) + (d >> 64);
    const Naturale128 sopra = a + (b >> 64) + (c >> 64) + (medio >> 64);
    const auto hi = static_cast<std::uint64_t>(sopra >> 64);
    const auto lo = static_cast<std::uint64_t>(sopra);
    const int peso = -128 - zeri - 127 + 128; // weight of the last bit of sopra
    const T rHi = T::DaParti(negativo, hi, peso + 64);
    const T rLo = T::DaParti(negativo, lo, peso);
    return {SommaEsattaOrdinata(rHi, rLo), quadrante & 3u};
}

template<class T>
Ridotto<T> Riduci(T x)
{
    // Below one half no reduction is needed.
    const int esponente = x.Bit().segnoEsponente & MascheraEsponente;
    if (esponente < BiasEsteso - 1) {
        return {{x, T(0)}, 0};
    }
    Ridotto<T> ridotto = RiduciGrande(Assoluto(x));
    if (Negativo(x)) {
        ridotto.r = Opposta(ridotto.r);
        ridotto.quadrante = (4 - ridotto.quadrante) & 3u;
    }
    return ridotto;
}

template<class T>
T Horner(T z, const T *coefficienti, int quanti)
{
    T somma = coefficienti[quanti - 1];
    for (int i = quanti - 2; i >= 0; --i) {
        somma = coefficienti[i] + z * somma;
    }
    return somma;
}

// sin r, |r| <= pi/4: r + r^3 (-1/6 + z (1/5! - z/7! ...)), z = r^2.
template<class T>
T SenoRidotto(Coppia<T> r, Coppia<T> z)
{
    static constexpr T Coda[] = {
        T::DaBit(0x3FF8, 0x8888888888888889), T::DaBit(0xBFF2, 0xD00D00D00D00D00D),
        T::DaBit(0x3FEC, 0xB8EF1D2AB6399C7D), T::DaBit(0xBFE5, 0xD7322B3FAA271C7F),
        T::DaBit(0x3FDE, 0xB092309D43684BE5), T::DaBit(0xBFD6, 0xD73F9F399DC0F88F),
        T::DaBit(0x3FCE, 0xCA963B81856A5359), T::DaBit(0xBFC6, 0x97A4DA340A0AB926),
        T::DaBit(0x3FBD, 0xB8DC77B6E7AB8C5F)}; // 1/5!, -1/7!, ..., 1/21!
    static constexpr Coppia<T> MenoUnSesto = {T::DaBit(0xBFFC, 0xAAAAAAAAAAAAAAAB),
                                              T::DaBit(0x3FBB, 0xAAAAAAAAAAAAAAAB)};
    const T coda = z.hi * Horner(z.hi, Coda, 9);
    const Coppia<T> s = Somma22(MenoUnSesto, Coppia<T>{coda, T(0)});
    const Coppia<T> r3s = Prodotto22(r, Prodotto22(z, s));
    const Coppia<T> risultato = Somma22(r, r3s);
    return risultato.hi;
}

// cos r, |r| <= pi/4: 1 + z (-1/2 + z (1/4! - z/6! ...)), z = r^2.
template<class T>
T CosenoRidotto(Coppia<T> z)
{
    static constexpr T Coda[] = {
        T::DaBit(0x3FFA, 0xAAAAAAAAAAAAAAAB), T::DaBit(0xBFF5, 0xB60B60B60B60B60B),
        T::DaBit(0x3FEF, 0xD00D00D00D00D00D), T::DaBit(0xBFE9, 0x93F27DBBC4FAE397),
        T::DaBit(0x3FE2, 0x8F76C77FC6C4BDAA), T::DaBit(0xBFDA, 0xC9CBA54603E4E906),
        T::DaBit(0x3FD2, 0xD73F9F399DC0F88F), T::DaBit(0xBFCA, 0xB413C31DCBECBBDE),
        T::DaBit(0x3FC1, 0xF2A15D201011283D), T::DaBit(0xBFB9, 0x8671CB6DBFC294A3),
        T::DaBit(0x3FAF, 0xF96780CB97ABBE65)}; // 1/4!, -1/6!, ..., 1/24!
    const T coda = z.hi * Horner(z.hi, Coda, 11);
    const Coppia<T> c = SommaEsatta(T(-0.5), coda);
    const Coppia<T> zc = Prodotto22(z, c);
    const Coppia<T> risultato = Somma22(Coppia<T>{T(1), T(0)}, zc);
    return risultato.hi;
}

template<class T>
bool Grande(T x)
{
    // |x| >= 2^63, infinities included.
    return !NonNumero(x) && (x.Bit().segnoEsponente & MascheraEsponente) >= BiasEsteso + 63;
}

template<class T>
bool Minuscolo(T x)
{
    // |x| < 2^-40: sin x rounds to x and cos x to 1.
    return (x.Bit().segnoEsponente & MascheraEsponente) < BiasEsteso - 40;
}

} // namespace dettaglio

template<class T>
SenoCosenoDi<T> SenoECoseno(T x)
{
    using namespace dettaglio;
    if (NonNumero(x)) {
        return {x + x, x + x};
    }
    if (Grande(x)) {
        return {T(0), T(0)};
    }
    if (Minuscolo(x)) {
        return {x, T(1)};
    }
    const Ridotto<T> ridotto = Riduci(x);
    const Coppia<T> z = Prodotto22(ridotto.r, ridotto.r);
    const T s = SenoRidotto(ridotto.r, z);
    const T c = CosenoRidotto(z);
    switch (ridotto.quadrante) {
    case 0:
        return {s, c};
    case 1:
        return {c, -s};
    case 2:
        return {-s, -c};
    default:
        return {-c, s};
    }
}

template<class T>
T Seno(T x)
{
    return SenoECoseno(x).seno;
}

template<class T>
T Coseno(T x)
{
    return SenoECoseno(x).coseno;
}

template<class T>
T Arcotangente2(T y, T x)
{
    using namespace dettaglio;
    static constexpr Coppia<T> Pi = {T::DaBit(0x4000, 0xC90FDAA22168C235),
                                     T::DaBit(0xBFBE, 0xECE675D1FC8F8CBB)};
    static constexpr Coppia<T> PiMezzi = {T::DaBit(0x3FFF, 0xC90FDAA22168C235),
                                          T::DaBit(0xBFBD, 0xECE675D1FC8F8CBB)};
    // atan(k/16), k = 0 … 16, as pairs.
    static constexpr Coppia<T> Tabella[17] = {
        {T::DaBit(0x0000, 0x0000000000000000), T::DaBit(0x0000, 0x0000000000000000)},
        {T::DaBit(0x3FFA, 0xFFAADDB967EF4E37), T::DaBit(0xBFB8, 0xD361B48FC747CABB)},
        {T::DaBit(0x3FFB, 0xFEADD4D5617B6E33), T::DaBit(0xBFB9, 0xDDA19D8305DDC422)},
        {T::DaBit(0x3FFC, 0xBDCBDA5E72D81134), T::DaBit(0x3FBB, 0xF6169F103938E90F)},
        {T::DaBit(0x3FFC, 0xFADBAFC96406EB15), T::DaBit(0x3FBB, 0xDB8F3DEBEF442FCB)},
        {T::DaBit(0x3FFD, 0x9B13B9B83F5E5E6A), T::DaBit(0xBFBB, 0xE9512D9CB6143360)},
        {T::DaBit(0x3FFD, 0xB7B0CA0F26F78474), T::DaBit(0xBFBC, 0xEAB9BDBA460376FA)},
        {T::DaBit(0x3FFD, 0xD327761E611FE5B6), T::DaBit(0x3FBC, 0x84F92BD2003CE26D)},
        {T::DaBit(0x3FFD, 0xED63382B0DDA7B45), T::DaBit(0x3FBC, 0xDFC88BD978751A07)},
        {T::DaBit(0x3FFE, 0x832BF4A6D9867E2A), T::DaBit(0x3FBD, 0x96D41396C34A2B82)},
        {T::DaBit(0x3FFE, 0x8F005D5EF7F59F9B), T::DaBit(0x3FBD, 0xB906BC2CCB886E8F)},
        {T::DaBit(0x3FFE, 0x9A2F80E671BDDA20), T::DaBit(0x3FBD, 0x844DF1C4409FE77A)},
        {T::DaBit(0x3FFE, 0xA4BC7D1934F70924), T::DaBit(0x3FBB, 0xCD43F9522BED64F7)},
        {T::DaBit(0x3FFE, 0xAEAC4C38B4D8C080), T::DaBit(0x3FBB, 0xA392F179F2903850)},
        {T::DaBit(0x3FFE, 0xB8053E2BC2319E74), T::DaBit(0xBFBC, 0xD3496AB7BD6EEF0B)},
        {T::DaBit(0x3FFE, 0xC0CE85B8AC526641), T::DaBit(0xBFBD, 0xEC453A7722DA0BB6)},
        {T::DaBit(0x3FFE, 0xC90FDAA22168C235), T::DaBit(0xBFBC, 0xECE675D1FC8F8CBB)}};
    // -1/3, 1/5, ..., 1/17: atan u = u + u^3 (-1/3 + u^2/5 ...), |u| <= 1/32.
    static constexpr T Coda[] = {
        T::DaBit(0xBFFD, 0xAAAAAAAAAAAAAAAB), T::DaBit(0x3FFC, 0xCCCCCCCCCCCCCCCD),
        T::DaBit(0xBFFC, 0x9249249249249249), T::DaBit(0x3FFB, 0xE38E38E38E38E38E),
        T::DaBit(0xBFFB, 0xBA2E8BA2E8BA2E8C), T::DaBit(0x3FFB, 0x9D89D89D89D89D8A),
        T::DaBit(0xBFFB, 0x8888888888888889), T::DaBit(0x3FFA, 0xF0F0F0F0F0F0F0F1)};

    if (NonNumero(x) || NonNumero(y)) {
        return x + y;
    }
    const bool ySotto = Negativo(y);
    const bool xSinistra = Negativo(x);
    const T ay = Assoluto(y);
    const T ax = Assoluto(x);
    const auto conSegno = [&](T v) {
        return ySotto ? -v : v;
    };
    const T zero(0);

    if (ay == zero) {
        return conSegno(xSinistra ? Pi.hi : zero);
    }
    if (ax == zero) {
        return conSegno(PiMezzi.hi);
    }
    if (Infinito(ay) && Infinito(ax)) {
        const Coppia<T> quarto = {PiMezzi.hi / 2, PiMezzi.lo / 2};
        return conSegno(xSinistra ? Somma22(Pi, Opposta(quarto)).hi : quarto.hi);
    }
    if (Infinito(ay)) {
        return conSegno(PiMezzi.hi);
    }
    if (Infinito(ax)) {
        return conSegno(xSinistra ? Pi.hi : zero);
    }

    // t = a / b <= 1, the exact quotient as a pair. Dekker's product needs both far from the
    // ends of the exponent range; outside that both are scaled so that b is near 1. Scaling by a
    // power of two changes no bit of the result, so the common case skips it.
    const bool scambiati = ay > ax;
    T a = scambiati ? ax : ay;
    T b = scambiati ? ay : ax;
    const int esponenteA = (a.Bit().segnoEsponente & MascheraEsponente) - BiasEsteso;
    const int esponenteB = (b.Bit().segnoEsponente & MascheraEsponente) - BiasEsteso;
    if (esponenteB > 8000 || esponenteA < -8000) {
        const int passo = -esponenteB / 2;
        const T scala1 = T::DaParti(false, std::uint64_t{1} << 63, passo - 63);
        const T scala2 = T::DaParti(false, std::uint64_t{1} << 63, -esponenteB - passo - 63);
        a = (a * scala1) * scala2;
        b = (b * scala1) * scala2;
    }
    const T th = a / b;
    const Coppia<T> p = ProdottoEsatto(th, b);
    const T tl = ((a - p.hi) - p.lo) / b;
    const Coppia<T> t = SommaEsattaOrdinata(th, tl);

    const long long k = ALongLong(Troncato(t.hi * 16 + T(0.5)));
    Coppia<T> u = t;
    if (k != 0) {
        // u = (t - c) / (1 + t c), c = k/16; t - c is exact.
        const T c = T(k) / 16;
        const Coppia<T> num = SommaEsatta(t.hi - c, t.lo);
        const Coppia<T> tc = ProdottoEsatto(t.hi, c);
        const Coppia<T> den =
            Somma22(Coppia<T>{T(1), T(0)}, SommaEsattaOrdinata(tc.hi, tc.lo + t.lo * c));
        const T qh = num.hi / den.hi;
        const Coppia<T> qd = ProdottoEsatto(qh, den.hi);
        const T resto = (((num.hi - qd.hi) - qd.lo) + num.lo) - qh * den.lo;
        u = SommaEsattaOrdinata(qh, resto / den.hi);
    }
    const T v = u.hi * u.hi;
    const T coda = u.hi * v * Horner(v, Coda, 8);
    Coppia<T> angolo = Somma22(Tabella[k], SommaEsattaOrdinata(u.hi, u.lo + coda));
    if (scambiati) {
        angolo = Somma22(PiMezzi, Opposta(angolo));
    }
    if (xSinistra) {
        angolo = Somma22(Pi, Opposta(angolo));
    }
    return conSegno(angolo.hi);
}

// The two extended types; their bits are the same, so each is tested against the other.
template SenoCosenoDi<EstesoEmulato> SenoECoseno(EstesoEmulato);
template EstesoEmulato Seno(EstesoEmulato);
template EstesoEmulato Coseno(EstesoEmulato);
template EstesoEmulato Arcotangente2(EstesoEmulato, EstesoEmulato);
#if defined(BILURNA_ESTESO_NATIVO_DISPONIBILE)
template SenoCosenoDi<EstesoNativo> SenoECoseno(EstesoNativo);
template EstesoNativo Seno(EstesoNativo);
template EstesoNativo Coseno(EstesoNativo);
template EstesoNativo Arcotangente2(EstesoNativo, EstesoNativo);
#endif

} // namespace numerica::trigonometria
