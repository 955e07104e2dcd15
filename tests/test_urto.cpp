#include "finestra/campi.h"
#include "finestra/pannello.h"
#include "numerica/errori.h"
#include "simulation/muro.h"
#include "testo/testo.h"
#include "vector/funzvett.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

const TFunctionVett f;

struct Cartesiano {
    double x, y;
};

Cartesiano Punta(const TVettore &v)
{
    TVettore copia = v;
    return {copia.GetVertice().GetX(), copia.GetVertice().GetY()};
}

// Both discs with the given state; the figures land in `pannello` as the window shows them, by
// the number of their label.
struct Scena {
    TPalla palla{30, 30};
    TMuro muro{palla, 30, 30};
    std::map<int, std::string> pannello;
    std::vector<int> ordine; // the labels in the order they were written

    Scena(TVettore posizione1, TVettore velocita1, double raggio1, double massa1,
          TVettore posizione2, TVettore velocita2, double raggio2, double massa2, double e)
    {
        palla.GetPosizione() = posizione1;
        palla.SetVelocita(velocita1);
        palla.SetRaggio(raggio1);
        palla.SetMassa(massa1);
        muro.GetPosizione() = posizione2;
        muro.SetVelocita(velocita2);
        muro.SetRaggio(raggio2);
        muro.SetMassa(massa2);
        muro.SetElasticita(e);
        muro.SetFigure([this](TFigura figura, double valore) {
            const int etichetta = pannello::NumeroEtichetta(figura);
            this->pannello[etichetta] = pannello::Testo(figura, valore);
            ordine.push_back(etichetta);
        });
        palla.Avvia(true);
        muro.Avvia(true);
    }

    // The default fields of the window: both discs at the centre.
    static Scena Iniziale()
    {
        return Scena(TVettore(), TVettore(300, 30), 30, 3, TVettore(), TVettore(300, 210), 60, 10,
                     1);
    }

    void Urto()
    {
        muro.Urto(palla.GetVelocita(), muro.GetVelocita(), palla.GetMassa(), muro.GetMassa());
    }
};

std::map<int, std::string> Pannello(const char *op1, const char *op2, const char *intPalla,
                                    const char *angPalla, const char *intMuro, const char *angMuro)
{
    return {{6, std::string("Op. Massa1 = ") + op1},
            {7, std::string("Op. Massa2 = ") + op2},
            {8, std::string("Int Palla = ") + intPalla},
            {9, std::string("Ang Palla = ") + angPalla},
            {10, std::string("Int Muro = ") + intMuro},
            {11, std::string("Ang Muro = ") + angMuro},
            {12, std::string("Int n = ") + intMuro},
            {13, std::string("Ang n = ") + angMuro},
            {14, "Ek = 585000.0000"},
            {15, "Int Qtot = 2100.000"},
            {16, "Ang Qtot =  210.000"}};
}

TEST(AvvioIniziale, SecondDiscTicksFirst)
{
    Scena s = Scena::Iniziale();
    s.muro.Evolvi();

    EXPECT_EQ(s.pannello,
              Pannello(" 799.408", " 239.822", " 560.061", " 164.465", " 151.326", " 262.411"));
    // The ball is pushed 90 px along +x; the second disc then moves its 9 px at 210 degrees.
    EXPECT_DOUBLE_EQ(s.palla.GetPosizione().GetIntensita(), 90.0);
    EXPECT_EQ(s.palla.GetPosizione().GetAngolo(), 0.0);
    EXPECT_DOUBLE_EQ(s.muro.GetPosizione().GetIntensita(), 9.0);
    EXPECT_DOUBLE_EQ(s.muro.GetPosizione().GetAngolo(), 210.0);

    // After the ball's next step the discs overlap again, now closing in: a second impact.
    s.palla.Evolvi();
    s.pannello.clear();
    s.muro.Evolvi();
    EXPECT_EQ(s.pannello.size(), 11u);
}

TEST(AvvioIniziale, BallTicksFirstAndTheSecondImpactRestoresTheTypedVelocities)
{
    Scena s = Scena::Iniziale();
    s.palla.Evolvi();
    s.muro.Evolvi();
    EXPECT_EQ(s.pannello,
              Pannello(" 923.077", " 276.923", " 623.077", " 210.000", "  23.077", " 210.000"));
    EXPECT_DOUBLE_EQ(s.palla.GetPosizione().GetIntensita(), 90.0);
    EXPECT_DOUBLE_EQ(s.palla.GetPosizione().GetAngolo(), 30.0);

    s.palla.Evolvi();
    const double distanza =
        f.Differenza(s.palla.GetPosizione(), s.muro.GetPosizione()).GetIntensita();
    EXPECT_EQ(Fmt(distanza, 0, 3), "80.308");
    s.muro.Evolvi();
    EXPECT_EQ(s.pannello,
              Pannello("-923.077", "-276.923", " 300.000", "  30.000", " 300.000", " 210.000"));
    EXPECT_EQ(s.palla.GetVelocita().GetIntensita(), 300.0);
    EXPECT_EQ(s.palla.GetVelocita().GetAngolo(), 30.0);
    EXPECT_EQ(s.muro.GetVelocita().GetIntensita(), 300.0);
    EXPECT_EQ(s.muro.GetVelocita().GetAngolo(), 210.0);
}

// Cartesian components of a velocity along n (at angle theta) and across it.
struct Componenti {
    double lungo, traverso;
};

Componenti Scomponi(const TVettore &v, double theta)
{
    const Cartesiano c = Punta(v);
    const double t = theta * std::numbers::pi / 180;
    return {c.x * std::cos(t) + c.y * std::sin(t), -c.x * std::sin(t) + c.y * std::cos(t)};
}

double Energia(Scena &s)
{
    const double i1 = s.palla.GetVelocita().GetIntensita();
    const double i2 = s.muro.GetVelocita().GetIntensita();
    return s.palla.GetMassa() * i1 * i1 / 2 + s.muro.GetMassa() * i2 * i2 / 2;
}

struct CasoFisico {
    const char *nome;
    double angoloCentri; // direction from the second disc to the ball
    TVettore v1, v2;
    double m1, m2, e;
};

void PrintTo(const CasoFisico &caso, std::ostream *uscita)
{
    *uscita << caso.nome;
}

class Identita : public testing::TestWithParam<CasoFisico> {};

TEST_P(Identita, MomentumNormalAndTangentialPartsEnergy)
{
    const CasoFisico &c = GetParam();
    // Overlapping by 10 px: the ball's centre at 80 px from the second disc's (radii 30, 60).
    Scena s(TVettore(80, c.angoloCentri), c.v1, 30, c.m1, TVettore(), c.v2, 60, c.m2, c.e);
    const double theta = c.angoloCentri;
    const Componenti prima1 = Scomponi(c.v1, theta);
    const Componenti prima2 = Scomponi(c.v2, theta);
    const double energiaPrima = Energia(s);
    const double dot = prima1.lungo - prima2.lungo;
    const double scala = 1 + std::fabs(prima1.lungo) + std::fabs(prima2.lungo)
                         + std::fabs(prima1.traverso) + std::fabs(prima2.traverso);

    s.Urto();

    const Componenti dopo1 = Scomponi(s.palla.GetVelocita(), theta);
    const Componenti dopo2 = Scomponi(s.muro.GetVelocita(), theta);
    const double tolleranza = 1e-12 * scala * (1 + c.m1 + c.m2);
    EXPECT_NEAR(c.m1 * dopo1.lungo + c.m2 * dopo2.lungo, c.m1 * prima1.lungo + c.m2 * prima2.lungo,
                tolleranza);
    EXPECT_NEAR(c.m1 * dopo1.traverso + c.m2 * dopo2.traverso,
                c.m1 * prima1.traverso + c.m2 * prima2.traverso, tolleranza);
    EXPECT_NEAR(dopo1.lungo - dopo2.lungo, -c.e * dot, 1e-12 * scala);
    EXPECT_NEAR(dopo1.traverso, prima1.traverso, 1e-12 * scala);
    EXPECT_NEAR(dopo2.traverso, prima2.traverso, 1e-12 * scala);

    const double ridotta = c.m1 * c.m2 / (c.m1 + c.m2);
    const double perdita = (1 - c.e * c.e) * ridotta * dot * dot / 2;
    EXPECT_NEAR(energiaPrima - Energia(s), perdita, 1e-12 * std::fabs(energiaPrima) + 1e-9);

    // After an impact both velocities are held in the form Somma and Differenza give.
    for (TVettore *v : {&s.palla.GetVelocita(), &s.muro.GetVelocita()}) {
        EXPECT_GE(v->GetIntensita(), 0.0);
        EXPECT_GE(v->GetAngolo(), 0.0);
        EXPECT_LE(v->GetAngolo(), 360.0);
    }
    // The ball ends on the line of centres, exactly touching the second disc.
    EXPECT_NEAR(s.palla.GetPosizione().GetIntensita(), 90.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Tabella, Identita,
    testing::Values(
        CasoFisico{"elasticoFrontale", 0, TVettore(300, 180), TVettore(300, 0), 3, 10, 1},
        CasoFisico{"elasticoObliquo", 37, TVettore(250, 200), TVettore(120, 10), 2, 5, 1},
        CasoFisico{"anelastico", 120, TVettore(400, 290), TVettore(50, 80), 7, 1.5, 0},
        CasoFisico{"intermedio", 300, TVettore(10, 45), TVettore(500, 330), 1, 1, 0.4},
        CasoFisico{"sovraelastico", 200, TVettore(80, 0), TVettore(60, 250), 4, 9, 1.7},
        CasoFisico{"siAllontanano", 0, TVettore(100, 0), TVettore(100, 180), 3, 10, 1},
        CasoFisico{"angoliOltre360", 75, TVettore(-150, 800), TVettore(90, -400), 6, 2, 0.8},
        CasoFisico{"restituzioneNegativa", 10, TVettore(300, 190), TVettore(0, 0), 1, 2, -0.5},
        CasoFisico{"massaNegativa", 45, TVettore(100, 225), TVettore(30, 90), -2, 5, 1},
        CasoFisico{"masseEnormi", 15, TVettore(300, 195), TVettore(200, 15), 1e12, 3e11, 0.9}),
    [](const auto &caso) { return std::string(caso.param.nome); });

TEST(Urto, DiscsMovingApartAreTurnedTowardsEachOther)
{
    // The ball to the right, moving right; the disc to the left, moving left.
    Scena s(TVettore(80, 0), TVettore(100, 0), 30, 3, TVettore(), TVettore(100, 180), 60, 10, 1);
    s.Urto();
    // dot = 200 > 0: the ball is slowed along -n, the disc pushed along +n, towards each other.
    EXPECT_EQ(s.pannello[6], "Op. Massa1 =  307.692");
    EXPECT_EQ(s.pannello[7], "Op. Massa2 =   92.308");
    EXPECT_NEAR(Punta(s.palla.GetVelocita()).x, 100 - 4000.0 / 13, 1e-9);
    EXPECT_NEAR(Punta(s.muro.GetVelocita()).x, -100 + 1200.0 / 13, 1e-9);
}

TEST(Urto, EqualMassesExchangeTheirNormalComponents)
{
    Scena s(TVettore(80, 180), TVettore(100, 0), 30, 2, TVettore(), TVettore(), 60, 2, 1);
    s.Urto();
    EXPECT_NEAR(s.palla.GetVelocita().GetIntensita(), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(s.muro.GetVelocita().GetIntensita(), 100.0);
    EXPECT_NEAR(s.muro.GetVelocita().GetAngolo(), 0.0, 1e-12);
}

TEST(Urto, RestitutionMinusOneChangesNoVelocityButStillPushesOut)
{
    Scena s(TVettore(80, 90), TVettore(300, 30), 30, 3, TVettore(), TVettore(300, 210), 60, 10, -1);
    s.Urto();
    EXPECT_EQ(s.pannello[6], "Op. Massa1 =    0.000");
    EXPECT_EQ(s.pannello[7], "Op. Massa2 =    0.000");
    EXPECT_DOUBLE_EQ(s.palla.GetVelocita().GetIntensita(), 300.0);
    EXPECT_DOUBLE_EQ(s.palla.GetVelocita().GetAngolo(), 30.0);
    EXPECT_DOUBLE_EQ(s.muro.GetVelocita().GetIntensita(), 300.0);
    EXPECT_DOUBLE_EQ(s.muro.GetVelocita().GetAngolo(), 210.0);
    EXPECT_DOUBLE_EQ(s.palla.GetPosizione().GetIntensita(), 90.0);
    EXPECT_DOUBLE_EQ(s.palla.GetPosizione().GetAngolo(), 90.0);
}

TEST(Urto, MasslessBallLeavesTheSecondDiscAlone)
{
    Scena s(TVettore(80, 0), TVettore(300, 180), 30, 0, TVettore(), TVettore(50, 90), 60, 10, 0.5);
    s.Urto();
    EXPECT_EQ(s.pannello[7], "Op. Massa2 =    0.000");
    EXPECT_DOUBLE_EQ(s.muro.GetVelocita().GetIntensita(), 50.0);
    EXPECT_DOUBLE_EQ(s.muro.GetVelocita().GetAngolo(), 90.0);
    // The ball's normal component -300 decreases by (1 + e) * dot = 1.5 * (-300).
    EXPECT_NEAR(Punta(s.palla.GetVelocita()).x, 150.0, 1e-9);
}

TEST(Pannello, AfterAnInelasticImpactTheFiguresComeFromTheNewVelocities)
{
    // Head on along x, m1 = 1 and m2 = 3, e = 1/2: a1 = -225 and a2 = -75; the ball leaves at
    // 125 px/s and the second disc at 25 px/s, both towards -x. The kinetic energy falls from
    // 20000 to 8750; the momentum, 200 towards -x, is kept.
    Scena s(TVettore(), TVettore(100, 0), 30, 1, TVettore(50, 0), TVettore(100, 180), 30, 3, 0.5);
    s.muro.Evolvi();
    EXPECT_EQ(s.pannello, (std::map<int, std::string>{{6, "Op. Massa1 = -225.000"},
                                                      {7, "Op. Massa2 =  -75.000"},
                                                      {8, "Int Palla =  125.000"},
                                                      {9, "Ang Palla =  180.000"},
                                                      {10, "Int Muro =   25.000"},
                                                      {11, "Ang Muro =  180.000"},
                                                      {12, "Int n =   25.000"},
                                                      {13, "Ang n =  180.000"},
                                                      {14, "Ek =  8750.0000"},
                                                      {15, "Int Qtot =  200.000"},
                                                      {16, "Ang Qtot =  180.000"}}));
    EXPECT_EQ(s.ordine, (std::vector<int>{6, 7, 14, 15, 16, 13, 12, 8, 9, 10, 11}));
}

TEST(Rilevamento, TouchingCountsAndJustApartDoesNot)
{
    // Exactly R1 + R2 apart: an impact with no push (the separation is zero).
    Scena tocco(TVettore(90, 0), TVettore(0, 0), 30, 3, TVettore(), TVettore(0, 0), 60, 10, 1);
    tocco.muro.Evolvi();
    EXPECT_EQ(tocco.pannello.size(), 11u);
    EXPECT_EQ(tocco.palla.GetPosizione().GetIntensita(), 90.0);

    Scena lontano(TVettore(90.000001, 0), TVettore(0, 0), 30, 3, TVettore(), TVettore(0, 0), 60, 10,
                  1);
    lontano.muro.Evolvi();
    EXPECT_TRUE(lontano.pannello.empty());

    // A negative sum of the radii never detects an impact, not even for coincident centres.
    Scena negativi(TVettore(), TVettore(0, 0), -30, 3, TVettore(), TVettore(0, 0), 20, 10, 1);
    negativi.muro.Evolvi();
    EXPECT_TRUE(negativi.pannello.empty());
}

TEST(Rilevamento, SecondDiscMovesByItsDisplacementFromBeforeTheImpact)
{
    Scena s(TVettore(80, 0), TVettore(0, 0), 30, 1, TVettore(), TVettore(100, 0), 60, 1, 1);
    s.muro.Evolvi();
    // Its velocity changed, but this tick it still moved 3 px along +x.
    EXPECT_NE(s.muro.GetVelocita().GetIntensita(), 100.0);
    EXPECT_DOUBLE_EQ(s.muro.GetPosizione().GetIntensita(), 3.0);
    EXPECT_EQ(s.muro.GetPosizione().GetAngolo(), 0.0);
}

TEST(Spinta, TowardsAWallTheBallMovesAlongItsReflectedVelocity)
{
    // The ball sits 5 px from the right limit and is pushed 20 px towards it.
    Scena s(TVettore(215, 0), TVettore(100, 0), 30, 1, TVettore(145, 0), TVettore(0, 0), 60, 1e9,
            1);
    s.Urto();
    const TVettore &v = s.palla.GetVelocita();
    // The ball bounced off the disc (now moving -x, at 180) and the wall turned it back to 360.
    EXPECT_NEAR(v.GetAngolo(), 360.0, 1e-9);
    // It moved the 20 px of the push along that velocity, not along the line of centres.
    EXPECT_NEAR(Punta(s.palla.GetPosizione()).x, 235.0, 1e-9);
    EXPECT_NEAR(Punta(s.palla.GetPosizione()).y, 0.0, 1e-9);
}

struct CasoGuasto {
    const char *nome;
    double m1, m2, e;
    TVettore v1;
    const char *messaggio;
};

void PrintTo(const CasoGuasto &caso, std::ostream *uscita)
{
    *uscita << caso.nome;
}

class Guasti : public testing::TestWithParam<CasoGuasto> {};

TEST_P(Guasti, MassesSummingToZeroFailAtTheFirstImpulseFactor)
{
    const CasoGuasto &c = GetParam();
    Scena s(TVettore(80, 0), c.v1, 30, c.m1, TVettore(), TVettore(40, 90), 60, c.m2, c.e);
    s.pannello[6] = "Op. Massa1";
    s.pannello[7] = "Op. Massa2";
    try {
        s.muro.Evolvi();
        FAIL() << "no fault";
    } catch (const EMathError &errore) {
        EXPECT_STREQ(errore.what(), c.messaggio);
    }
    // Nothing changed, the two impulse labels included; the others show the old velocities.
    EXPECT_EQ(s.pannello[6], "Op. Massa1");
    EXPECT_EQ(s.pannello[7], "Op. Massa2");
    EXPECT_EQ(s.pannello[10], "Int Muro =   40.000");
    EXPECT_EQ(s.pannello[11], "Ang Muro =   90.000");
    EXPECT_EQ(s.pannello.size(), 11u);
    EXPECT_EQ(s.palla.GetVelocita().GetIntensita(), c.v1.GetIntensita());
    EXPECT_EQ(s.palla.GetPosizione().GetIntensita(), 80.0);
    // The second disc does not move on that tick.
    EXPECT_EQ(s.muro.GetPosizione().GetIntensita(), 0.0);
    EXPECT_EQ(s.muro.GetVelocita().GetIntensita(), 40.0);
}

INSTANTIATE_TEST_SUITE_P(
    Tabella, Guasti,
    testing::Values(
        CasoGuasto{"divisione", 3, -3, 1, TVettore(300, 180), "Floating point division by zero"},
        CasoGuasto{"prodottoNullo", 3, -3, 1, TVettore(40, 90), "Invalid floating point operation"},
        CasoGuasto{"massaNulla", 0, 0, 1, TVettore(300, 180), "Invalid floating point operation"},
        CasoGuasto{"restituzioneMenoUno", 3, -3, -1, TVettore(300, 180),
                   "Invalid floating point operation"}),
    [](const auto &caso) { return std::string(caso.param.nome); });

TEST(Guasti, TheFirstImpulseFactorIsShownBeforeTheSecondOverflows)
{
    // A second disc of subnormal mass running at 1e308 into a ball of mass 1 at rest: a1 is
    // tiny, a2 beyond the double range.
    Scena s(TVettore(), TVettore(), 30, 1, TVettore(50, 0), TVettore(1e308, 180), 30, 1e-310, 1);
    EXPECT_THROW(s.Urto(), EOverflow);
    EXPECT_EQ(s.pannello[6], "Op. Massa1 =   -0.020");
    EXPECT_EQ(s.pannello.count(7), 0u);
    // The closing part ran, from the velocities as they were.
    EXPECT_EQ(s.pannello[8], "Int Palla =    0.000");
    EXPECT_EQ(s.pannello.size(), 10u);
    EXPECT_EQ(s.palla.GetVelocita().GetIntensita(), 0.0);
}

TEST(Guasti, AKineticEnergyBeyondTheDoubleRangeFaults)
{
    // e = 1, equal masses, head on: the ball stops and the second disc leaves at 1e200, whose
    // kinetic energy (5e399) is beyond the double range.
    Scena s(TVettore(), TVettore(1e200, 0), 30, 1, TVettore(50, 0), TVettore(), 30, 1, 1);
    EXPECT_THROW(s.Urto(), EOverflow);
    EXPECT_EQ(s.ordine, (std::vector<int>{6, 7}));
    EXPECT_EQ(s.muro.GetVelocita().GetIntensita(), 1e200);
}

TEST(Guasti, AnOverflowInTheBodyKeepsWhatWasDone)
{
    // Both impulse factors fit in a double; the ball's new velocity does not.
    Scena s(TVettore(80, 0), TVettore(1e308, 0), 30, 1, TVettore(), TVettore(1.7e308, 0), 60, 1e6,
            1);
    EXPECT_THROW(s.Urto(), EOverflow);
    EXPECT_EQ(s.pannello[6].substr(0, 18), "Op. Massa1 = -1399");
    EXPECT_EQ(s.pannello[6].size(), 13u + 1u + 309u + 4u); // literal, sign, digits, decimals
    EXPECT_EQ(s.pannello[7].substr(0, 16), "Op. Massa2 = -13");
    EXPECT_EQ(s.palla.GetVelocita().GetIntensita(), 1e308);
    EXPECT_EQ(s.muro.GetVelocita().GetIntensita(), 1.7e308);
    EXPECT_EQ(s.palla.GetPosizione().GetIntensita(), 80.0);
}

// Every tick either completes or raises one of the three arithmetic faults, and no stored
// number is ever a NaN or an infinity.
TEST(Lunga, ScriptedRunsStayFiniteAndFailOnlyWithArithmeticFaults)
{
    // Each set in the window's order of the fields.
    const campi::Valori tabella[] = {{300, 30, 30, 3, 300, 210, 60, 10, 1},
                                     {1000, 13, 5, 1, 750, 98, 80, 2, 0.3},
                                     {50, -400, 100, 7, 10, 720.5, 140, 0.1, 2},
                                     {1e5, 1, 30, 3, 1e5, 2, 60, 10, 1},
                                     {300, 30, 30, 3, 300, 210, 60, -3, 1},
                                     {-300, 45, -30, 3, 200, 10, 60, 10, -5},
                                     {300, 30, 300, 3, 300, 210, 300, 10, 1},
                                     {1e300, 30, 30, 3, 1e300, 210, 60, 10, 5},
                                     {0, 0, 30, 0, 0, 0, 60, 0, 0},
                                     {300, 1e22, 30, 1e-300, 300, 1, 60, 1e300, 1}};
    std::mt19937 caso(20261215);
    for (const campi::Valori &p : tabella) {
        Scena s = Scena::Iniziale();
        campi::Leggi(s.palla, s.muro, p);
        for (int tick = 0; tick < 3000; ++tick) {
            // Both orders in turn, then random interleavings.
            const int ordine = tick < 1000 ? tick % 2 : static_cast<int>(caso() % 4);
            for (int passo = 0; passo < 2; ++passo) {
                const bool pallaPrima = (ordine & 1) != 0;
                const bool muroTocca = (passo == 0) != pallaPrima;
                if (ordine >= 2 && passo == 1) {
                    break; // only one of the two bodies ticks this time
                }
                try {
                    if (muroTocca) {
                        s.muro.Evolvi();
                    } else {
                        s.palla.Evolvi();
                    }
                } catch (const EMathError &) {
                }
            }
            for (TVettore *v : {&s.palla.GetPosizione(), &s.palla.GetVelocita(),
                                &s.muro.GetPosizione(), &s.muro.GetVelocita()}) {
                ASSERT_TRUE(std::isfinite(v->GetIntensita()) && std::isfinite(v->GetAngolo()))
                    << p[0] << " tick " << tick;
            }
        }
    }
}

} // namespace
