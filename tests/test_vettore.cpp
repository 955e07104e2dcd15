/*
 * Checks that setting an angle adds 360 once to a negative value, that intensity and angle in
 * degrees become the right tip, and that sine and cosine computed together match those computed
 * apart. Angle cases run from a table through one parameterized test, while the constructor tests
 * show that construction bypasses that rule. Most comparisons are exact, because rounding in the
 * last bit is part of what is checked; tolerances appear only where a residue is expected.
 */
#include "numerica/numerica.h"
#include "numerica/trigonometria.h"
#include "vector/vettore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>

namespace {

struct CasoAngolo {
    // Also becomes the suffix of the generated test name, so it must be unique in the table and
    // hold only letters, digits or underscores.
    const char *nome;
    double scritto;
    double memorizzato;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoAngolo.
void PrintTo(const CasoAngolo &caso, std::ostream *uscita)
{
    *uscita << caso.nome;
}

class SetAngolo : public testing::TestWithParam<CasoAngolo> {};

TEST_P(SetAngolo, RaisesNegativeValuesOnceAndKeepsTheRest)
{
    TVettore v;
    v.SetAngolo(GetParam().scritto);
    EXPECT_EQ(v.GetAngolo(), GetParam().memorizzato);
}

// Doubles just below 360 are 2^-44 apart. Adding 360 to -2^-45 falls halfway and rounds to the
// even neighbour, 360, while -2^-44 reaches the next double down. A single addition leaves -400 at
// -40.
INSTANTIATE_TEST_SUITE_P(
    Tabella, SetAngolo,
    testing::Values(
        CasoAngolo{"quarantacinque", 45, 45}, CasoAngolo{"oltre360", 400, 400},
        CasoAngolo{"meno30", -30, 330}, CasoAngolo{"meno360", -360, 0},
        CasoAngolo{"meno400", -400, -40}, CasoAngolo{"millesimoDiFemto", -1e-15, 360},
        CasoAngolo{"dueAllaMeno45", -std::ldexp(1.0, -45), 360},
        CasoAngolo{"dueAllaMeno44", -std::ldexp(1.0, -44), 360 - std::ldexp(1.0, -44)},
        CasoAngolo{"cinquecentotrenta", 530, 530}, CasoAngolo{"enorme", 1e300, 1e300},
        // Just below zero, where one extended addition and a double addition round
        // differently: the extended sum lands on a midpoint between two doubles.
        CasoAngolo{"doppioArrotondamento56", -(std::ldexp(1.0, -45) + std::ldexp(1.0, -56)), 360},
        CasoAngolo{"doppioArrotondamento60", -(std::ldexp(1.0, -45) + std::ldexp(1.0, -60)), 360}),
    [](const auto &caso) { return std::string(caso.param.nome); });

TEST(SetAngoloZero, NegativeZeroCountsAsZeroAndIsStoredUnchanged)
{
    TVettore v;
    v.SetAngolo(-0.0);
    EXPECT_EQ(v.GetAngolo(), 0.0);
    // -0.0 compares equal to 0.0, so only the sign bit shows that it was kept.
    EXPECT_TRUE(std::signbit(v.GetAngolo()));
}

TEST(Costruttore, StoresTheAngleWithoutTheRule)
{
    TVettore v(5, -90);
    EXPECT_EQ(v.GetIntensita(), 5);
    EXPECT_EQ(v.GetAngolo(), -90);
    EXPECT_NEAR(v.GetVertice().GetX(), 0.0, 1e-15);
    EXPECT_EQ(v.GetVertice().GetY(), -5.0);

    TVettore zero;
    EXPECT_EQ(zero.GetIntensita(), 0);
    EXPECT_EQ(zero.GetAngolo(), 0);
    EXPECT_EQ(zero.GetVertice().GetX(), 0.0);
    EXPECT_EQ(zero.GetVertice().GetY(), 0.0);
}

TEST(GetVertice, ExactTipsAlongTheAxes)
{
    TVettore est(5, 0);
    EXPECT_EQ(est.GetVertice().GetX(), 5.0);
    EXPECT_EQ(est.GetVertice().GetY(), 0.0);

    // cos(pi/2) is not exactly zero in any finite format.
    TVettore giu(2, 90);
    EXPECT_EQ(giu.GetVertice().GetY(), 2.0);
    EXPECT_NE(giu.GetVertice().GetX(), 0.0);
    // Tighter than double radians would allow: pi/2 rounded to double leaves a cosine near 6e-17,
    // or 1.2e-16 after scaling by 2.
    EXPECT_NEAR(giu.GetVertice().GetX(), 0.0, 1e-18);

    TVettore negativo(-5, 0);
    EXPECT_EQ(negativo.GetVertice().GetX(), -5.0);
    EXPECT_EQ(negativo.GetVertice().GetY(), 0.0);
}

TEST(GetVertice, AnglesBeyond360WorkThroughCosineAndSine)
{
    TVettore oltre(1, 530);
    TVettore dentro(1, 170);
    const double x = oltre.GetVertice().GetX();
    const double y = oltre.GetVertice().GetY();
    EXPECT_DOUBLE_EQ(x, dentro.GetVertice().GetX());
    EXPECT_NEAR(y, dentro.GetVertice().GetY(), 1e-15);
}

TEST(GetVertice, HugeAnglesGiveTheZeroTip)
{
    for (const double intensita : {1.0, -7.5, 1e300, std::numeric_limits<double>::max()}) {
        // 1e21 degrees is about 1.7e19 radians, past 2^63 (about 9.2e18), where sine and cosine
        // are both zero, whatever the intensity.
        for (const double angolo : {1e21, -1e21, 1e300}) {
            TVettore v(intensita, angolo);
            EXPECT_EQ(v.GetVertice().GetX(), 0.0) << intensita << " " << angolo;
            EXPECT_EQ(v.GetVertice().GetY(), 0.0) << intensita << " " << angolo;
        }
    }
    // Just below 2^63 radians the reduction still runs and gives a real tip.
    TVettore vicino(1, 5.2e20);
    EXPECT_NE(vicino.GetVertice().GetX(), 0.0);
}

TEST(GetVertice, ReturnsTheSamePointWhichHoldsTheTipOfTheLatestCall)
{
    TVettore v(3, 0);
    TRealPoint &punto = v.GetVertice();
    EXPECT_EQ(&punto, &v.GetVertice());
    EXPECT_EQ(punto.GetX(), 3.0);

    v.SetIntensita(8);
    // The setter leaves the tip alone; only the next GetVertice call rewrites the point behind the
    // reference.
    EXPECT_EQ(punto.GetX(), 3.0);
    v.GetVertice();
    EXPECT_EQ(punto.GetX(), 8.0);
}

TEST(TRealPoint, StoresWhatItIsGiven)
{
    TRealPoint p(1.5, -2.5);
    EXPECT_EQ(p.GetX(), 1.5);
    EXPECT_EQ(p.GetY(), -2.5);
    p.SetX(-0.0);
    p.SetY(1e308);
    EXPECT_TRUE(std::signbit(p.GetX()));
    EXPECT_EQ(p.GetY(), 1e308);
}

} // namespace

namespace {

// Sine and cosine come from one reduction; they must be the very values of each computed alone.
TEST(SenoECoseno, SameBitsAsSeparateSineAndCosine)
{
    std::mt19937_64 caso(7);
    std::uniform_real_distribution<double> gradi(-1e6, 1e6);
    for (int i = 0; i < 100000; ++i) {
        // Even steps draw random degrees; odd ones walk from 0.25 up to 24999.75.
        const numerica::Esteso r = numerica::Radianti(i % 2 == 0 ? gradi(caso) : i * 0.25);
        const numerica::SenoCoseno sc = numerica::SenoECoseno(r);
        ASSERT_EQ(sc.seno.Bit(), numerica::trigonometria::Seno(r).Bit()) << r.InDouble();
        ASSERT_EQ(sc.coseno.Bit(), numerica::Coseno(r).Bit()) << r.InDouble();
    }
    const numerica::Esteso DueAlla63 = numerica::Esteso::DaBit(0x403E, 0x8000000000000000);
    for (const numerica::Esteso lontano : {DueAlla63, -DueAlla63}) {
        const numerica::SenoCoseno sc = numerica::SenoECoseno(lontano);
        EXPECT_EQ(sc.seno, 0.0);
        EXPECT_EQ(sc.coseno, 0.0);
    }
}

} // namespace
