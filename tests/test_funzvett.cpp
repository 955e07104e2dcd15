/*
 * Checks the vector operations of TFunctionVett on vectors given as a magnitude and an angle in
 * degrees. Sums and differences come back with a magnitude that is not negative and an angle from
 * 0 to 360, while scaling leaves the stored angle as it was and lets the magnitude go negative.
 * The cases also fix what happens at the edges: exact zeros, rounding residues, operands left
 * untouched, and a fault when a result does not fit in a double. One constant object serves all
 * the tests, so the operations must be callable on a const instance.
 */
#include "numerica/errori.h"
#include "vector/funzvett.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const TFunctionVett f;
constexpr double Massimo = std::numeric_limits<double>::max();

TEST(Somma, RightAngleTriangle)
{
    const TVettore s = f.Somma(TVettore(3, 0), TVettore(4, 90));
    // The 3-4-5 triangle: the sum is (3, 4), at atan(4/3) = 53.13 degrees. The difference below is
    // (-3, 4), at 180 - 53.13 = 126.87.
    EXPECT_DOUBLE_EQ(s.GetIntensita(), 5.0);
    EXPECT_NEAR(s.GetAngolo(), 53.130102354155978, 1e-12);

    const TVettore d = f.Differenza(TVettore(4, 90), TVettore(3, 0));
    EXPECT_DOUBLE_EQ(d.GetIntensita(), 5.0);
    EXPECT_NEAR(d.GetAngolo(), 126.86989764584402, 1e-12);
}

TEST(Somma, NegativeRawAngleIsRaisedInto0To360)
{
    // Both vectors point slightly below the axis, so the arctangent of their sum is -10 degrees,
    // and 360 is added to give 350.
    const TVettore s = f.Somma(TVettore(1, 350), TVettore(1, 350));
    EXPECT_DOUBLE_EQ(s.GetIntensita(), 2.0);
    EXPECT_DOUBLE_EQ(s.GetAngolo(), 350.0);
}

TEST(Somma, NegativeMagnitudeContributesTheReversedDirection)
{
    const TVettore s = f.Somma(TVettore(-5, 0), TVettore());
    EXPECT_EQ(s.GetIntensita(), 5.0);
    EXPECT_EQ(s.GetAngolo(), 180.0);
}

TEST(Somma, OppositeVectorsLeaveARoundingResidue)
{
    // The sine of 180 degrees is not exactly zero once the angle is in rounded radians. The bound
    // of 1e-18 is tighter than double arithmetic could keep, as it would leave about 1e-16.
    const TVettore s = f.Somma(TVettore(1, 0), TVettore(1, 180));
    EXPECT_GT(s.GetIntensita(), 0.0);
    EXPECT_LT(s.GetIntensita(), 1e-18);
    EXPECT_GE(s.GetAngolo(), 0.0);
    EXPECT_LE(s.GetAngolo(), 360.0);
}

TEST(Differenza, OfAVectorWithItselfIsExactlyZeroAtZeroDegrees)
{
    for (const TVettore a : {TVettore(), TVettore(1, 0), TVettore(-5, 37.5), TVettore(3e200, 1e25),
                             TVettore(1e-300, -720.25), TVettore(Massimo, 123.456)}) {
        const TVettore d = f.Differenza(a, a);
        EXPECT_EQ(d.GetIntensita(), 0.0);
        EXPECT_EQ(d.GetAngolo(), 0.0);
        // EXPECT_EQ takes -0.0 for 0.0, so the sign bit is checked separately.
        EXPECT_FALSE(std::signbit(d.GetAngolo()));
    }
    const TVettore zero = f.Somma(TVettore(), TVettore());
    EXPECT_EQ(zero.GetIntensita(), 0.0);
    EXPECT_EQ(zero.GetAngolo(), 0.0);
}

TEST(Differenza, PointsFromTheSecondToTheFirst)
{
    const TVettore d = f.Differenza(TVettore(10, 0), TVettore(4, 0));
    EXPECT_DOUBLE_EQ(d.GetIntensita(), 6.0);
    EXPECT_EQ(d.GetAngolo(), 0.0);
    const TVettore r = f.Differenza(TVettore(4, 0), TVettore(10, 0));
    EXPECT_DOUBLE_EQ(r.GetIntensita(), 6.0);
    EXPECT_DOUBLE_EQ(r.GetAngolo(), 180.0);
}

TEST(ProdottoScalare, TakesMagnitudesByAbsoluteValue)
{
    struct Caso {
        TVettore a, b;
        double atteso;
    };
    // The signs of the magnitudes are dropped and only the angles decide: -2 at 0 and -3 at 180
    // give 2 * 3 * cos 180 = -6, where the true directions would give 6.
    for (const Caso &c :
         {Caso{TVettore(2, 30), TVettore(3, 90), 3.0}, Caso{TVettore(1, 10), TVettore(1, 370), 1.0},
          Caso{TVettore(-1, 0), TVettore(1, 0), 1.0},
          Caso{TVettore(-2, 0), TVettore(-3, 180), -6.0}}) {
        EXPECT_NEAR(f.ProdottoScalare(c.a, c.b), c.atteso, 4e-15 * std::fabs(c.atteso));
    }
    EXPECT_EQ(f.ProdottoScalare(TVettore(-1, 0), TVettore(1, 0)), 1.0);
}

TEST(PerScalare, ScalesTheMagnitudeAndKeepsTheStoredAngle)
{
    struct Caso {
        TVettore a;
        double k;
        double intensita, angolo;
    };
    // A negative factor goes into the magnitude, so 2 at 30 times -1.5 is -3 at 30, not 3 at 210.
    // Angles outside a turn are not reduced, and a zero vector keeps its 77 degrees.
    for (const Caso &c : {Caso{TVettore(2, 30), -1.5, -3, 30}, Caso{TVettore(2, -400), 3, 6, -400},
                          Caso{TVettore(2, 530), 0.5, 1, 530}, Caso{TVettore(2, 77), 0, 0, 77}}) {
        const TVettore r = f.PerScalare(c.a, c.k);
        EXPECT_EQ(r.GetIntensita(), c.intensita);
        EXPECT_EQ(r.GetAngolo(), c.angolo);
    }
}

TEST(Operazioni, NeverChangeTheirOperandsNorTheirTips)
{
    TVettore a(3, 20);
    TVettore b(-4, 300);
    // The references are kept so that the points can be read later without calling GetVertice()
    // again.
    const TRealPoint &puntaA = a.GetVertice();
    const TRealPoint &puntaB = b.GetVertice();
    const double ax = puntaA.GetX();
    const double ay = puntaA.GetY();
    const double bx = puntaB.GetX();
    const double by = puntaB.GetY();
    b.SetIntensita(7); // b's point now holds a stale tip, which must stay as it is

    f.Somma(a, b);
    f.Differenza(a, b);
    f.ProdottoScalare(a, b);
    f.PerScalare(a, 2);
    f.Somma(a, a);

    EXPECT_EQ(a.GetIntensita(), 3);
    EXPECT_EQ(a.GetAngolo(), 20);
    EXPECT_EQ(b.GetIntensita(), 7);
    EXPECT_EQ(b.GetAngolo(), 300);
    // The points the operands own, read without refreshing them.
    EXPECT_EQ(puntaA.GetX(), ax);
    EXPECT_EQ(puntaA.GetY(), ay);
    EXPECT_EQ(puntaB.GetX(), bx);
    EXPECT_EQ(puntaB.GetY(), by);
}

TEST(Overflow, RoundingBeyondTheDoubleRangeFaults)
{
    // Each result lies beyond the largest double: twice Massimo for the sum and for the difference
    // of opposite vectors, 1e600 for the two products.
    EXPECT_THROW(f.Somma(TVettore(Massimo, 0), TVettore(Massimo, 0)), EOverflow);
    EXPECT_THROW(f.Differenza(TVettore(Massimo, 0), TVettore(Massimo, 180)), EOverflow);
    EXPECT_THROW(f.PerScalare(TVettore(1e300, 0), 1e300), EOverflow);
    EXPECT_THROW(f.ProdottoScalare(TVettore(1e300, 0), TVettore(1e300, 0)), EOverflow);
    // The extended intermediates do not overflow: the same magnitudes at right angles fit.
    const TVettore s = f.Somma(TVettore(1e300, 0), TVettore(1e300, 90));
    EXPECT_NEAR(s.GetIntensita(), 1e300 * std::sqrt(2.0), 1e286);
    try {
        // Catching the base class shows that EOverflow can be handled as an EMathError.
        f.Somma(TVettore(Massimo, 0), TVettore(Massimo, 0));
    } catch (const EMathError &errore) {
        EXPECT_STREQ(errore.what(), "Floating point overflow");
    }
}

} // namespace
