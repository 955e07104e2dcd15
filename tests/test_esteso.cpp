// The software extended format against the x87, bit for bit, over random and special operands;
// and the sine, cosine and arctangent written on both.

#include "numerica/bit.h"
#include "numerica/esteso.h"
#include "numerica/parole64.h"
#include "numerica/trigonometria.h"
#include "tests/conteggi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

std::string Esadecimale(numerica::PartiEstese p)
{
    char testo[32];
    std::snprintf(testo, sizeof testo, "%04X:%016llX", p.segnoEsponente,
                  static_cast<unsigned long long>(p.significando));
    return testo;
}

// Operands that reach every path: specials, any encoding, exponents near the other operand's
// (carries, cancellations, halfway sums), short significands (exact and halfway products), and
// the ends of the exponent range (subnormals, overflow).
// Every draw is a statement of its own: the order in which a call's arguments are evaluated
// differs between compilers, and the same seed must give the same operands on every target.
class Generatore {
public:
    explicit Generatore(std::uint64_t seme)
        : Caso(seme)
    {
    }

    numerica::PartiEstese Operando(const numerica::PartiEstese &altro)
    {
        numerica::PartiEstese p{};
        const int esponenteAltro = altro.segnoEsponente & numerica::MascheraEsponente;
        switch (Caso() % 9) {
        case 0:
            p = Speciali[Caso() % std::size(Speciali)];
            break;
        case 1: {
            const int e = static_cast<int>(Caso() % 0x7FFF);
            p = Normale(e, Caso());
            break;
        }
        case 2: {
            const int vicino = (altro.segnoEsponente & numerica::MascheraEsponente)
                               + static_cast<int>(Caso() % 131) - 65;
            p = Normale(std::clamp(vicino, 0, 0x7FFE), Caso());
            break;
        }
        case 3: {
            const int bit = 1 + static_cast<int>(Caso() % 64);
            const std::uint64_t corto = bit == 64 ? Caso() : Caso() & ~(~std::uint64_t{0} >> bit);
            p = Normale(static_cast<int>(Caso() % 0x7FFF), corto);
            break;
        }
        case 4: {
            const int e = static_cast<int>(Caso() % 80);
            const int estremo = Caso() % 2 == 0 ? e : 0x7FFE - e;
            p = Normale(estremo, Caso());
            break;
        }
        case 5: {
            const int e = 0x3FFF + static_cast<int>(Caso() % 129) - 64;
            p = Normale(e, Caso());
            break;
        }
        case 6: { // all ones but a few low bits: the rounding carries into the exponent
            const int e = static_cast<int>(Caso() % 0x7FFF);
            p = Normale(e, ~std::uint64_t{0} - Caso() % 4);
            break;
        }
        case 7: { // half an ulp of the other operand, or just beside it: ties and near-ties
            const int e =
                std::clamp(esponenteAltro - 64 + static_cast<int>(Caso() % 3) - 1, 0, 0x7FFE);
            const std::uint64_t quasi[] = {std::uint64_t{1} << 63, (std::uint64_t{1} << 63) | 1,
                                           ~std::uint64_t{0}, (std::uint64_t{3} << 62)};
            p = Normale(e, quasi[Caso() % 4]);
            break;
        }
        default: // a subnormal, any significand
            p = {0, Caso() >> (1 + Caso() % 63)};
            break;
        }
        if (Caso() % 2 == 0) {
            p.segnoEsponente |= 0x8000;
        }
        return p;
    }

    std::uint64_t Bit() { return Caso(); }

private:
    // A canonical encoding: the integer bit set exactly when the exponent is not zero.
    static numerica::PartiEstese Normale(int esponente, std::uint64_t significando)
    {
        const std::uint64_t intero = std::uint64_t{1} << 63;
        return {static_cast<std::uint16_t>(esponente),
                esponente == 0 ? significando & ~intero : significando | intero};
    }

    static constexpr numerica::PartiEstese Speciali[] = {
        {0x0000, 0},                  // zero
        {0x0000, 1},                  // smallest subnormal
        {0x0000, 0x7FFFFFFFFFFFFFFF}, // largest subnormal
        {0x0001, 0x8000000000000000}, // smallest normal
        {0x7FFE, 0xFFFFFFFFFFFFFFFF}, // largest finite
        {0x7FFF, 0x8000000000000000}, // infinity
        {0x7FFF, 0xC000000000000000}, // quiet NaN
        {0x7FFF, 0xC000000000000001}, // quiet NaN with a payload
        {0x7FFF, 0x8000000000000001}, // signalling NaN
        {0x3FFF, 0x8000000000000000}, // 1
        {0x3FFF, 0x8000000000000001}, // 1 + ulp
        {0x3FFE, 0xFFFFFFFFFFFFFFFF}, // 1 - ulp/2
        {0x3FBF, 0x8000000000000000}, // 2^-64: 1 + this is halfway
        {0x3FC0, 0x8000000000000000}, // 2^-63
        {0x403E, 0x8000000000000000}, // 2^63
        {0x4004, 0xB400000000000000}, // 360
        {0x43FE, 0xFFFFFFFFFFFFF800}, // largest double
        {0x43FF, 0x8000000000000000}, // first power of two beyond the doubles
        {0x3C01, 0x8000000000000000}, // smallest normal double
        {0x3BCD, 0x8000000000000000}, // smallest subnormal double
        {0x3BCC, 0x8000000000000000}, // half of it
        {0x3BCC, 0x8000000000000001}, // just above half of it
    };

    std::mt19937_64 Caso;
};

} // namespace

#ifdef BILURNA_ESTESO_NATIVO_DISPONIBILE

namespace {

using numerica::EstesoEmulato;
using numerica::EstesoNativo;
using numerica::PartiEstese;

// Operands per operation: the suite's default, or BILURNA_OPERANDI for a long run, e.g.
// BILURNA_OPERANDI=50000000 tests/test_numerica --gtest_filter='EstesoEmulato.*'
int Quante(int predefinite)
{
    const char *scelte = std::getenv("BILURNA_OPERANDI");
    return scelte != nullptr ? std::atoi(scelte) : predefinite / Divisore;
}

EstesoEmulato Emulato(PartiEstese p)
{
    return EstesoEmulato::DaBit(p.segnoEsponente, p.significando);
}

EstesoNativo Nativo(PartiEstese p)
{
    return EstesoNativo::DaBit(p.segnoEsponente, p.significando);
}

// The same bits; a NaN only has to be a NaN (its payload carries no meaning here).
bool Stessi(EstesoEmulato e, EstesoNativo n)
{
    if (NonNumero(n)) {
        return NonNumero(e);
    }
    return e.Bit() == n.Bit();
}

bool StessoDouble(double e, double n)
{
    if (n != n) {
        return e != e;
    }
    return numerica::BitCast<std::uint64_t>(e) == numerica::BitCast<std::uint64_t>(n);
}

TEST(EstesoEmulato, SameBitsAsTheX87ForEveryOperation)
{
    Generatore generatore(20261215);
    const int quante = Quante(2'000'000);
    int classi[5] = {};
    for (int i = 0; i < quante; ++i) {
        const PartiEstese pa = generatore.Operando({0x3FFF, 0});
        const PartiEstese pb = generatore.Operando(pa);
        const EstesoEmulato ea = Emulato(pa);
        const EstesoEmulato eb = Emulato(pb);
        const EstesoNativo na = Nativo(pa);
        const EstesoNativo nb = Nativo(pb);
        const std::string caso = Esadecimale(pa) + " " + Esadecimale(pb);

        for (const EstesoNativo r : {na + nb, na - nb, na * nb, na / nb}) {
            const PartiEstese bit = r.Bit();
            const int esponente = bit.segnoEsponente & 0x7FFF;
            classi[0] += esponente == 0 && bit.significando != 0 ? 1 : 0;               // subnormal
            classi[1] += bit.segnoEsponente == 0x8000 && bit.significando == 0 ? 1 : 0; // -0
            classi[2] += Infinito(r) ? 1 : 0;
            classi[3] += NonNumero(r) ? 1 : 0;
            classi[4] += esponente != 0 && bit.significando == (1ULL << 63) ? 1 : 0; // carries
        }
        ASSERT_TRUE(Stessi(ea + eb, na + nb)) << caso << " +";
        ASSERT_TRUE(Stessi(ea - eb, na - nb)) << caso << " -";
        ASSERT_TRUE(Stessi(ea * eb, na * nb)) << caso << " *";
        ASSERT_TRUE(Stessi(ea / eb, na / nb)) << caso << " /";
        ASSERT_TRUE(Stessi(RadiceQuadrata(ea), RadiceQuadrata(na))) << caso << " sqrt";
        ASSERT_TRUE(Stessi(Troncato(ea), Troncato(na))) << caso << " trunc";
        ASSERT_TRUE(StessoDouble(ea.InDouble(), na.InDouble())) << caso << " double";
        ASSERT_EQ(ea == eb, na == nb) << caso << " ==";
        ASSERT_EQ(ea != eb, na != nb) << caso << " !=";
        ASSERT_EQ(ea < eb, na < nb) << caso << " <";
        ASSERT_EQ(ea <= eb, na <= nb) << caso << " <=";
        ASSERT_EQ(ea > eb, na > nb) << caso << " >";
        ASSERT_EQ(ea >= eb, na >= nb) << caso << " >=";
    }
    // Every class of result came up: subnormal, negative zero, infinite, NaN, a power of two
    // (a rounding that carried into the exponent, among others).
    for (const int n : classi) {
        EXPECT_GT(n, quante / 1000);
    }
}

// The square root's fast path ends on one exact correction of an estimate one below at worst:
// perfect squares (N - q^2 = 0), their neighbours one ulp away, the smallest and largest
// significands, at both parities of the exponent and at both ends of its range.
TEST(EstesoEmulato, SquareRootAtTheCorrectionsBoundaries)
{
    std::mt19937_64 caso(20261216);
    const auto confronta = [](std::uint16_t esponente, std::uint64_t m) {
        const PartiEstese p{esponente, m};
        return Stessi(RadiceQuadrata(Emulato(p)), RadiceQuadrata(Nativo(p)));
    };
    for (const int esponente : {0x0001, 0x0002, 0x3FFE, 0x3FFF, 0x4000, 0x7FFD, 0x7FFE}) {
        const auto e = static_cast<std::uint16_t>(esponente);
        for (const std::uint64_t m :
             {0x8000000000000000, 0x8000000000000001, 0xB504F333F9DE6484, 0xB504F333F9DE6485,
              0xFFFFFFFE00000001, 0xFFFFFFFFFFFFFFFE, 0xFFFFFFFFFFFFFFFF}) {
            ASSERT_TRUE(confronta(e, m)) << Esadecimale({e, m});
        }
    }
    for (int i = 0; i < Quante(200'000); ++i) {
        // With an even exponent N = t^2 2^64, with an odd one N = 2 t^2 2^63: both squares, and
        // their neighbours one ulp away put R 1/4 to 1 from t 2^32, across the halfway point.
        const std::uint64_t t = (caso() >> 32) | 0x80000000u;
        const std::uint64_t quadrato = t * t;
        const auto pari = static_cast<std::uint16_t>(0x3FFE + 2 * (caso() % 2));
        for (const std::uint64_t d : {std::uint64_t{0}, std::uint64_t{1}, ~std::uint64_t{0}}) {
            if ((quadrato >> 63) != 0) {
                ASSERT_TRUE(confronta(pari, quadrato + d)) << Esadecimale({pari, quadrato + d});
            } else {
                const std::uint64_t m = (quadrato << 1) + d;
                ASSERT_TRUE(confronta(0x3FFF, m)) << Esadecimale({0x3FFF, m});
            }
        }
    }
}

// Dekker's exact product, step by step, on the x87: what the trigonometry computes with it.
struct CoppiaNativa {
    EstesoNativo hi;
    EstesoNativo lo;
};

CoppiaNativa DekkerNativo(EstesoNativo a, EstesoNativo b)
{
    const auto spezza = [](EstesoNativo x) {
        const EstesoNativo c = EstesoNativo::DaBit(0x401F, 0x8000000080000000) * x;
        const EstesoNativo hi = c - (c - x);
        return CoppiaNativa{hi, x - hi};
    };
    const EstesoNativo p = a * b;
    const CoppiaNativa sa = spezza(a);
    const CoppiaNativa sb = spezza(b);
    return {p, ((sa.hi * sb.hi - p) + sa.hi * sb.lo + sa.lo * sb.hi) + sa.lo * sb.lo};
}

// The direct exact sum and product give the pairs of Knuth's and Dekker's steps bit for bit
// wherever they answer, and they answer for every operand the trigonometry's reduced arguments
// and quotients bring.
TEST(EstesoEmulato, DirectExactSumAndProductAreTheSteps)
{
    Generatore generatore(1971);
    int risposte = 0;
    int somme = 0;
    const int quante = Quante(2'000'000) / 4;
    for (int i = 0; i < quante; ++i) {
        PartiEstese pa = generatore.Operando({0x3FFF, 0});
        PartiEstese pb = generatore.Operando(pa);
        if (i % 2 == 0) { // mostly within the range where it answers
            pa.segnoEsponente = static_cast<std::uint16_t>(
                (pa.segnoEsponente & 0x8000) | (0x3FFF - 8100 + generatore.Bit() % 16200));
            pa.significando |= std::uint64_t{1} << 63;
        }
        const EstesoNativo na = Nativo(pa);
        const EstesoNativo nb = Nativo(pb);
        EstesoEmulato p;
        EstesoEmulato e;
        if (numerica::SommaEsattaDiretta(Emulato(pa), Emulato(pb), p, e)) {
            ++somme;
            // Knuth's six steps.
            const EstesoNativo s = na + nb;
            const EstesoNativo bb = s - na;
            const EstesoNativo errore = (na - (s - bb)) + (nb - bb);
            ASSERT_EQ(p.Bit(), s.Bit()) << Esadecimale(pa) << " " << Esadecimale(pb);
            ASSERT_EQ(e.Bit(), errore.Bit()) << Esadecimale(pa) << " " << Esadecimale(pb);
            // Dekker's three, where a's exponent is the larger.
            if ((pa.segnoEsponente & 0x7FFF) >= (pb.segnoEsponente & 0x7FFF)) {
                ASSERT_EQ(e.Bit(), (nb - (s - na)).Bit())
                    << Esadecimale(pa) << " " << Esadecimale(pb);
            }
        }
        if (!numerica::ProdottoEsattoDiretto(Emulato(pa), Emulato(pb), p, e)) {
            continue;
        }
        ++risposte;
        const CoppiaNativa n = DekkerNativo(na, nb);
        ASSERT_EQ(p.Bit(), n.hi.Bit()) << Esadecimale(pa) << " " << Esadecimale(pb);
        ASSERT_EQ(e.Bit(), n.lo.Bit()) << Esadecimale(pa) << " " << Esadecimale(pb);
    }
    EXPECT_GT(risposte, quante / 3);
    EXPECT_GT(somme, quante / 3);
    // It answers near 1 and declines where Dekker's split would overflow.
    EstesoEmulato p;
    EstesoEmulato e;
    EXPECT_TRUE(numerica::ProdottoEsattoDiretto(EstesoEmulato(0.7), EstesoEmulato(-3.1), p, e));
    EXPECT_FALSE(numerica::ProdottoEsattoDiretto(EstesoEmulato::DaBit(0x7FF0, 1ULL << 63),
                                                 EstesoEmulato(2.0), p, e));
    EXPECT_FALSE(numerica::ProdottoEsattoDiretto(EstesoEmulato(0.0), EstesoEmulato(2.0), p, e));
}

TEST(EstesoEmulato, SameBitsAsTheX87ForConversions)
{
    Generatore generatore(360);
    const int quante = Quante(1'000'000);
    for (int i = 0; i < quante; ++i) {
        const double d = numerica::BitCast<double>(generatore.Bit());
        ASSERT_TRUE(Stessi(EstesoEmulato(d), EstesoNativo(d))) << d;
        const auto intero = static_cast<long long>(generatore.Bit() >> (1 + generatore.Bit() % 63));
        const long long conSegno = i % 2 == 0 ? intero : -intero;
        ASSERT_TRUE(Stessi(EstesoEmulato(conSegno), EstesoNativo(conSegno))) << conSegno;
        ASSERT_TRUE(Stessi(EstesoEmulato(static_cast<int>(conSegno >> 32)),
                           EstesoNativo(static_cast<int>(conSegno >> 32))));
        const EstesoNativo n = Troncato(EstesoNativo(conSegno) / EstesoNativo(i + 1));
        const EstesoEmulato e = Troncato(EstesoEmulato(conSegno) / EstesoEmulato(i + 1));
        ASSERT_EQ(ALongLong(e), ALongLong(n)) << conSegno;
    }
    const long long estremi[] = {0, 1, -1, std::numeric_limits<long long>::max(),
                                 std::numeric_limits<long long>::min()};
    for (const long long v : estremi) {
        EXPECT_TRUE(Stessi(EstesoEmulato(v), EstesoNativo(v))) << v;
        EXPECT_EQ(ALongLong(EstesoEmulato(v)), v);
        EXPECT_EQ(ALongLong(EstesoNativo(v)), v);
    }
}

TEST(EstesoEmulato, ScaledIntegersAsLdexp)
{
    Generatore generatore(63);
    for (int i = 0, quante = Quante(200'000); i < quante; ++i) {
        const std::uint64_t m = generatore.Bit() >> (generatore.Bit() % 64);
        const int esponente = static_cast<int>(generatore.Bit() % 33000) - 16500 - 64;
        const bool negativo = i % 2 == 1;
        ASSERT_TRUE(Stessi(EstesoEmulato::DaParti(negativo, m, esponente),
                           EstesoNativo::DaParti(negativo, m, esponente)))
            << m << " " << esponente;
    }
}

// Arguments the core meets: degrees turned into radians, up to the 2^63 bound; and any encoding.
TEST(TrigonometriaEmulata, SameBitsOnBothTypes)
{
    namespace t = numerica::trigonometria;
    Generatore generatore(180);
    const int quante = Quante(1'000'000) / 10;
    for (int i = 0; i < quante; ++i) {
        PartiEstese p = generatore.Operando({0x3FFF, 0});
        if (i % 2 == 0) { // below 2^64, where the reduction works
            p.segnoEsponente = static_cast<std::uint16_t>(
                (p.segnoEsponente & 0x8000)
                | (0x3FFF - 70 + static_cast<int>(generatore.Bit() % 134)));
            p.significando |= std::uint64_t{1} << 63;
        }
        const auto e = t::SenoECoseno(Emulato(p));
        const auto n = t::SenoECoseno(Nativo(p));
        ASSERT_TRUE(Stessi(e.seno, n.seno)) << Esadecimale(p);
        ASSERT_TRUE(Stessi(e.coseno, n.coseno)) << Esadecimale(p);

        const PartiEstese q = generatore.Operando(p);
        ASSERT_TRUE(Stessi(t::Arcotangente2(Emulato(p), Emulato(q)),
                           t::Arcotangente2(Nativo(p), Nativo(q))))
            << Esadecimale(p) << " " << Esadecimale(q);
    }
}

} // namespace

#endif

namespace {

using numerica::Esteso;
using numerica::PartiEstese;

// Results the x87 gives, checked on every target: where long double is not the format (aarch64)
// these pin the emulation to the x87's bits operation by operation.
struct Caso {
    const char *operazione;
    PartiEstese a;
    PartiEstese b;
    PartiEstese atteso;
};

Esteso Da(PartiEstese p)
{
    return Esteso::DaBit(p.segnoEsponente, p.significando);
}

Esteso Calcola(const Caso &c)
{
    namespace t = numerica::trigonometria;
    const std::string op = c.operazione;
    const Esteso a = Da(c.a);
    const Esteso b = Da(c.b);
    if (op == "+") {
        return a + b;
    }
    if (op == "-") {
        return a - b;
    }
    if (op == "*") {
        return a * b;
    }
    if (op == "/") {
        return a / b;
    }
    if (op == "sqrt") {
        return RadiceQuadrata(a);
    }
    if (op == "sin") {
        return t::Seno(a);
    }
    if (op == "cos") {
        return t::Coseno(a);
    }
    return t::Arcotangente2(a, b);
}

TEST(Esteso, KnownX87BitsOnEveryTarget)
{
    const Caso casi[] = {
        {"/",
         {0x3FFF, 0x8000000000000000},
         {0x4000, 0xC000000000000000},
         {0x3FFD, 0xAAAAAAAAAAAAAAAB}},
        {"/",
         {0x4000, 0x8000000000000000},
         {0x4000, 0xC000000000000000},
         {0x3FFE, 0xAAAAAAAAAAAAAAAB}},
        // 1 + ulp plus half an ulp rounds up to even; 1 plus half an ulp stays.
        {"+",
         {0x3FFF, 0x8000000000000001},
         {0x3FBF, 0x8000000000000000},
         {0x3FFF, 0x8000000000000002}},
        {"+",
         {0x3FFF, 0x8000000000000000},
         {0x3FBF, 0x8000000000000000},
         {0x3FFF, 0x8000000000000000}},
        {"-",
         {0x3FFF, 0x8000000000000000},
         {0x3FFE, 0xFFFFFFFFFFFFFFFF},
         {0x3FBF, 0x8000000000000000}},
        // Into the subnormals with a tie, and past the largest finite value.
        {"*",
         {0x0001, 0xC000000000000001},
         {0x3FFE, 0x8000000000000000},
         {0x0000, 0x6000000000000000}},
        {"*",
         {0x7FFE, 0xFFFFFFFFFFFFFFFF},
         {0x4000, 0x8000000000000000},
         {0x7FFF, 0x8000000000000000}},
        {"sqrt", {0x4000, 0x8000000000000000}, {}, {0x3FFF, 0xB504F333F9DE6484}},
        {"sqrt", {0x0000, 0x0000000000000003}, {}, {0x1FE1, 0x9CC470A0490973E8}},
        {"sin", {0x3FFF, 0x8000000000000000}, {}, {0x3FFE, 0xD76AA47848677021}},
        {"cos", {0x400D, 0x885A95C52C8BC426}, {}, {0x3FFC, 0xB1D0D3F05B9C10E8}}, // 10^6 degrees
        {"sin", {0x403D, 0xFFFFFFFFFFFFFFFF}, {}, {0x3FFE, 0xDF327E112ABEEF8F}}, // just below 2^63
        {"atan2",
         {0x3FFF, 0x8000000000000000},
         {0x4000, 0xC000000000000000},
         {0x3FFD, 0xA4BC7D1934F70924}},
        {"atan2",
         {0xBFFF, 0x8000000000000000},
         {0xBC1A, 0xAB70FE17C79AC800},
         {0xBFFF, 0xC90FDAA22168C235}},
    };
    for (const Caso &c : casi) {
        EXPECT_EQ(Calcola(c).Bit(), c.atteso)
            << c.operazione << " " << Esadecimale(c.a) << " " << Esadecimale(c.b);
    }
    // Just below the smallest normal double, it rounds up to it.
    EXPECT_EQ(Esteso::DaBit(0x3C00, 0xFFFFFFFFFFFFFC00).InDouble(), 0x1p-1022);
}

// The 128-bit steps built from 64-bit words, which aarch64 and WebAssembly take, against the
// compiler's 128-bit integers: products and quotients at the ends of their ranges and at random.
TEST(Parole, PortableProductAndQuotientAreExact)
{
    using numerica::parole::DividiPortabile;
    using numerica::parole::ProdottoPortabile;
    __extension__ typedef unsigned __int128 U128;
    std::mt19937_64 caso(128);
    const std::uint64_t estremi[] = {
        0, 1, 2, 0xFFFFFFFF, 0x100000000, 1ULL << 63, (1ULL << 63) + 1, ~0ULL - 1, ~0ULL};
    for (int i = 0; i < 1'000'000 / Divisore; ++i) {
        const std::uint64_t a = i < 81 ? estremi[i % 9] : caso() >> (caso() % 64);
        const std::uint64_t b = i < 81 ? estremi[i / 9] : caso() >> (caso() % 64);
        const numerica::parole::Parola128 p = ProdottoPortabile(a, b);
        const U128 atteso = static_cast<U128>(a) * b;
        ASSERT_EQ(p.hi, static_cast<std::uint64_t>(atteso >> 64)) << a << " " << b;
        ASSERT_EQ(p.lo, static_cast<std::uint64_t>(atteso)) << a << " " << b;
        ASSERT_EQ(numerica::parole::Prodotto(a, b).lo, p.lo);

        // A divisor with its top bit set, a high word below it: near it, at zero, at random.
        const std::uint64_t d = i < 81 ? estremi[i % 9] | (1ULL << 63) : caso() | (1ULL << 63);
        const std::uint64_t scelte[] = {d - 1, d - 1 - caso() % 1000, 0, caso() % d,
                                        d >> (1 + caso() % 63)};
        const std::uint64_t hi = scelte[i % 5];
        const std::uint64_t lo = i % 7 == 0 ? ~0ULL : caso();
        const numerica::parole::QuozienteResto q = DividiPortabile(hi, lo, d);
        const U128 dividendo = (static_cast<U128>(hi) << 64) | lo;
        ASSERT_EQ(q.quoziente, static_cast<std::uint64_t>(dividendo / d))
            << hi << " " << lo << " " << d;
        ASSERT_EQ(q.resto, static_cast<std::uint64_t>(dividendo % d))
            << hi << " " << lo << " " << d;
        const numerica::parole::QuozienteResto r = numerica::parole::Dividi(hi, lo, d);
        ASSERT_EQ(r.quoziente, q.quoziente);
        ASSERT_EQ(r.resto, q.resto);
    }
}

// FNV-1a over the bits of a result, every NaN alike (payloads carry no meaning here).
void Aggiungi(std::uint64_t &h, PartiEstese p)
{
    const bool nan = (p.segnoEsponente & 0x7FFF) == 0x7FFF && (p.significando << 1) != 0;
    const std::uint64_t parole[] = {nan ? 0x7FFFu : std::uint64_t{p.segnoEsponente},
                                    nan ? 0 : p.significando};
    for (const std::uint64_t parola : parole) {
        for (int i = 0; i < 8; ++i) {
            h = (h ^ ((parola >> (8 * i)) & 0xFF)) * 1099511628211ULL;
        }
    }
}

// Every operation on operands of every class, folded into one number pinned from the x87: a
// target where the emulation computes (aarch64, WebAssembly) must give the x87's bits for each.
TEST(Esteso, SameBitsAsTheX87OnRandomOperandsOnEveryTarget)
{
    namespace t = numerica::trigonometria;
    Generatore generatore(2026);
    std::uint64_t h = 14695981039346656037ULL;
    for (int i = 0; i < 200'000; ++i) {
        const PartiEstese pa = generatore.Operando({0x3FFF, 0});
        const PartiEstese pb = generatore.Operando(pa);
        const Esteso a = Da(pa);
        const Esteso b = Da(pb);
        for (const Esteso r : {a + b, a - b, a * b, a / b, RadiceQuadrata(a), Troncato(a)}) {
            Aggiungi(h, r.Bit());
        }
        Aggiungi(h, Esteso(a.InDouble()).Bit());
        Aggiungi(h, {static_cast<std::uint16_t>((a < b) | (a == b) << 1), 0});
        if (i % 20 == 0) {
            const auto sc = t::SenoECoseno(a);
            Aggiungi(h, sc.seno.Bit());
            Aggiungi(h, sc.coseno.Bit());
            Aggiungi(h, t::Arcotangente2(a, b).Bit());
        }
    }
    EXPECT_EQ(h, 12229765321991332805ULL);
}

} // namespace
