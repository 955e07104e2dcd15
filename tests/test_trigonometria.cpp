// Sine, cosine and arctangent against MPFR: the error, in ulps of the extended format, of every
// result over the arguments the core meets and the hard ones (near multiples of pi/2, huge, tiny).

#include "numerica/numerica.h"
#include "numerica/trigonometria.h"
#include "tests/conteggi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <mpfr.h>
#include <random>
#include <string>

namespace {

using numerica::Esteso;
namespace trig = numerica::trigonometria;

// An MPFR number with enough bits for any exact product of the tests.
class Mpfr {
public:
    Mpfr() { mpfr_init2(V, 400); }
    ~Mpfr() { mpfr_clear(V); }
    // Each object owns the memory behind its mpfr_t; a member-by-member copy would make two
    // destructors clear the same number.
    Mpfr(const Mpfr &) = delete;
    Mpfr &operator=(const Mpfr &) = delete;
    mpfr_ptr operator*() { return V; }

private:
    mpfr_t V;
};

// Loads x without rounding, since its 64-bit significand fits easily in 400 bits. The significand
// goes in as two 32-bit halves because unsigned long may be only 32 bits wide. The argument must
// be finite: the exponent field of an infinity or NaN would be read as an ordinary power of two.
void Imposta(mpfr_ptr destinazione, Esteso x)
{
    const numerica::PartiEstese p = x.Bit();
    const int esponente = p.segnoEsponente & numerica::MascheraEsponente;
    mpfr_set_ui(destinazione, static_cast<unsigned long>(p.significando >> 32), MPFR_RNDN);
    mpfr_mul_2ui(destinazione, destinazione, 32, MPFR_RNDN);
    mpfr_add_ui(destinazione, destinazione, static_cast<unsigned long>(p.significando & 0xFFFFFFFF),
                MPFR_RNDN);
    // The significand is taken as an integer, hence the extra 63: for 1 it is 2^63 with exponent
    // field 16383, scaled by 2^-63. A field of 0 marks zero or a subnormal, which has the same
    // scale as field 1.
    mpfr_mul_2si(destinazione, destinazione, (esponente == 0 ? 1 : esponente) - 16383 - 63,
                 MPFR_RNDN);
    if ((p.segnoEsponente & 0x8000) != 0) {
        mpfr_neg(destinazione, destinazione, MPFR_RNDN);
    }
}

// |y - esatto| in units of the last place of the extended format at esatto.
double ErroreUlp(Esteso y, mpfr_ptr esatto)
{
    Mpfr valore;
    Imposta(*valore, y);
    // An exact zero has no exponent to take an ulp from, so only a zero result passes; anything
    // else counts as an infinite error.
    if (mpfr_zero_p(esatto)) {
        return mpfr_zero_p(*valore) ? 0.0 : INFINITY;
    }
    // MPFR keeps its significand in [1/2, 1), so 1 has exponent 1 and its last place in a 64-bit
    // significand is 2^-63. The floor of -16445 is the fixed spacing of the subnormals.
    const long ulp = std::max(static_cast<long>(mpfr_get_exp(esatto)) - 64, -16445L);
    Mpfr differenza;
    mpfr_sub(*differenza, *valore, esatto, MPFR_RNDN);
    mpfr_abs(*differenza, *differenza, MPFR_RNDN);
    mpfr_mul_2si(*differenza, *differenza, -ulp, MPFR_RNDN);
    return mpfr_get_d(*differenza, MPFR_RNDN);
}

// Keeps the largest error seen and the argument that gave it; on equal errors the first one stays.
struct Peggiore {
    double ulp = 0;
    std::string dove;

    void Aggiorna(double errore, const std::string &caso)
    {
        if (errore > ulp) {
            ulp = errore;
            dove = caso;
        }
    }
};

// Draws a value of either sign with magnitude from 2^esponenteMinimo up to, but not including,
// 2^esponenteMassimo. The exponent is drawn evenly, so small sizes come up as often as large ones.
// The maximum must exceed the minimum, or the modulus would be zero.
Esteso Casuale(std::mt19937_64 &caso, int esponenteMinimo, int esponenteMassimo)
{
    const int esponente =
        esponenteMinimo
        + static_cast<int>(caso() % static_cast<unsigned>(esponenteMassimo - esponenteMinimo));
    // Setting the top bit normalises the significand, so the magnitude is decided by the exponent
    // alone and is never zero.
    const Esteso x = Esteso::DaParti(false, caso() | (std::uint64_t{1} << 63), esponente - 63);
    return caso() % 2 == 0 ? x : -x;
}

void ControllaSenoECoseno(Esteso x, Peggiore &seno, Peggiore &coseno)
{
    Mpfr argomento;
    Mpfr esatto;
    Imposta(*argomento, x);
    const trig::SenoCosenoDi<Esteso> sc = trig::SenoECoseno(x);
    // The label goes through a double, so it only approximates x in the hard cases.
    const std::string caso = std::to_string(x.InDouble());
    mpfr_sin(*esatto, *argomento, MPFR_RNDN);
    seno.Aggiorna(ErroreUlp(sc.seno, *esatto), caso);
    mpfr_cos(*esatto, *argomento, MPFR_RNDN);
    coseno.Aggiorna(ErroreUlp(sc.coseno, *esatto), caso);
}

void Riporta(const char *nome, const Peggiore &p)
{
    std::cout << nome << ": max " << p.ulp << " ulp at " << p.dove << '\n';
    ::testing::Test::RecordProperty(nome, std::to_string(p.ulp));
}

TEST(Trigonometria, SineAndCosineWithinOneUlpOfMpfr)
{
    // The fixed seed repeats the same arguments on every run, so a reported maximum can be
    // reproduced.
    std::mt19937_64 caso(2026);
    Peggiore seno;
    Peggiore coseno;
    std::uniform_real_distribution<double> gradi(-1e6, 1e6);
    for (int i = 0; i < 50'000 / Divisore; ++i) { // the angles of the core
        ControllaSenoECoseno(numerica::Radianti(gradi(caso)), seno, coseno);
    }
    for (int k = -10'000 / Divisore; k <= 10'000 / Divisore;
         ++k) { // whole multiples of 90 and 30 degrees
        ControllaSenoECoseno(numerica::Radianti(k * 90.0), seno, coseno);
        ControllaSenoECoseno(numerica::Radianti(k * 30.0), seno, coseno);
    }
    for (int i = 0; i < 50'000 / Divisore; ++i) { // any size up to the 2^63 bound
        ControllaSenoECoseno(Casuale(caso, -45, 63), seno, coseno);
    }
    // The extended values nearest to large multiples of pi/2: the reduction leaves almost nothing.
    const Esteso piMezzi = numerica::PiGreco / 2;
    for (int i = 0; i < 20'000 / Divisore; ++i) {
        // The shift of 2 to 61 leaves between 62 and 3 random bits, giving multipliers of many
        // sizes. They stay below 2^62, so the product with pi/2 remains under the 2^63 bound.
        const Esteso multiplo =
            Esteso(static_cast<long long>(caso() >> (2 + caso() % 60))) * piMezzi;
        ControllaSenoECoseno(multiplo, seno, coseno);
    }
    Riporta("seno", seno);
    Riporta("coseno", coseno);
    EXPECT_LE(seno.ulp, 1.0) << seno.dove;
    EXPECT_LE(coseno.ulp, 1.0) << coseno.dove;
}

TEST(Trigonometria, ArctangentWithinOneUlpOfMpfr)
{
    std::mt19937_64 caso(1807);
    Peggiore arcotangente;
    // Both components enter MPFR exactly, so the measured error is that of Arcotangente2 alone and
    // not of a rounded quotient.
    const auto controlla = [&](Esteso y, Esteso x) {
        Mpfr ay;
        Mpfr ax;
        Mpfr esatto;
        Imposta(*ay, y);
        Imposta(*ax, x);
        mpfr_atan2(*esatto, *ay, *ax, MPFR_RNDN);
        arcotangente.Aggiorna(ErroreUlp(trig::Arcotangente2(y, x), *esatto),
                              std::to_string(y.InDouble()) + ", " + std::to_string(x.InDouble()));
    };
    for (int i = 0; i < 40'000 / Divisore; ++i) {
        const Esteso x = Casuale(caso, -20, 20);
        controlla(Casuale(caso, -20, 20), x);
        // Near the diagonals and the axes, where the reduction around k/16 changes step.
        controlla(x * (Esteso(1) + Casuale(caso, -70, -2)), x);
        // The ratio y/x has a magnitude from 2^-80 to just under 1, which puts the angle on the x
        // axis side; the next call swaps the components to approach the y axis.
        controlla(x * Casuale(caso, -80, 0), x);
        controlla(x, x * Casuale(caso, -80, 0));
        // Components of the core's range: sums of doubles.
        controlla(Casuale(caso, -1000, 1000), Casuale(caso, -1000, 1000));
    }
    Riporta("arcotangente", arcotangente);
    EXPECT_LE(arcotangente.ulp, 1.0) << arcotangente.dove;
}

// C's rules at the zeros and infinities, and NaN in, NaN out.
TEST(Trigonometria, SpecialValues)
{
    const Esteso inf = Esteso(1) / Esteso(0);
    const Esteso pi = numerica::PiGreco;
    struct Caso {
        Esteso y, x, atteso;
    };
    const Caso casi[] = {
        {Esteso(0.0), Esteso(0.0), Esteso(0.0)},
        {Esteso(-0.0), Esteso(0.0), Esteso(-0.0)},
        {Esteso(0.0), Esteso(-0.0), pi},
        {Esteso(-0.0), Esteso(-0.0), -pi},
        {Esteso(0.0), Esteso(-5), pi},
        {Esteso(-0.0), Esteso(-5), -pi},
        {Esteso(5), Esteso(0.0), pi / 2},
        {Esteso(-5), Esteso(-0.0), -pi / 2},
        {inf, Esteso(3), pi / 2},
        {Esteso(3), -inf, pi},
        {Esteso(-3), inf, Esteso(-0.0)},
        {inf, inf, pi / 4},
        {-inf, -inf, -(pi - pi / 4)},
    };
    for (const Caso &c : casi) {
        const Esteso a = trig::Arcotangente2(c.y, c.x);
        // Comparing bits tells -0 from +0, which compare equal as numbers: atan2(-3, inf) must
        // give -0. It also allows no rounding difference in the multiples of pi.
        EXPECT_EQ(a.Bit(), c.atteso.Bit()) << c.y.InDouble() << ", " << c.x.InDouble();
    }
    // A NaN is unequal even to itself, so these results are tested with NonNumero instead of
    // against an expected value.
    const Esteso nan = inf - inf;
    EXPECT_TRUE(NonNumero(trig::Arcotangente2(nan, Esteso(1))));
    EXPECT_TRUE(NonNumero(trig::Arcotangente2(Esteso(1), nan)));
    EXPECT_TRUE(NonNumero(trig::Seno(nan)));
    EXPECT_TRUE(NonNumero(trig::Coseno(nan)));
    EXPECT_EQ(trig::Seno(Esteso(-0.0)).Bit(), Esteso(-0.0).Bit());
    EXPECT_EQ(trig::Coseno(Esteso(-0.0)), Esteso(1));
    // Here the functions differ from C, whose sin and cos return NaN for an infinity: both are
    // expected to give 0, the cosine included.
    EXPECT_EQ(trig::Seno(inf), Esteso(0));
    EXPECT_EQ(trig::Coseno(-inf), Esteso(0));
}

} // namespace
