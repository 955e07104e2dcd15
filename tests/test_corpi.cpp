#include "numerica/errori.h"
#include "simulation/muro.h"
#include "vector/funzvett.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double Massimo = std::numeric_limits<double>::max();

TOrologioManuale &Orologio(TCorpo &corpo)
{
    return dynamic_cast<TOrologioManuale &>(corpo.GetOrologio());
}

// A ball of the given radius at the given position, running at the given velocity.
struct PallaInMoto {
    TPalla palla;
    PallaInMoto(double raggio, TVettore posizione, TVettore velocita)
        : palla(raggio, 1)
    {
        palla.GetPosizione() = posizione;
        palla.SetVelocita(velocita);
        palla.Avvia(true);
    }
    double X() { return palla.GetPosizione().GetVertice().GetX(); }
    double Y() { return palla.GetPosizione().GetVertice().GetY(); }
};

TEST(Ciclo, ClockStatesFollowAvviaAndTicks)
{
    TPalla palla(30, 30);
    TOrologioManuale &orologio = Orologio(palla);
    // Created: enabled, no handler, so it never fires.
    EXPECT_EQ(orologio.GetIntervallo(), 30);
    EXPECT_TRUE(orologio.GetAbilitato());
    EXPECT_FALSE(orologio.HaGestore());
    EXPECT_FALSE(palla.GetInMoto());
    EXPECT_FALSE(orologio.Scatta());

    palla.SetVelocita(TVettore(100, 0));
    palla.Avvia(true); // Running
    const int riavvii = orologio.GetRiavvii();
    EXPECT_TRUE(orologio.Scatta());
    EXPECT_DOUBLE_EQ(palla.GetPosizione().GetIntensita(), 3.0);

    palla.Avvia(false); // Stopping: the next tick moves nothing and disables the clock
    EXPECT_GT(orologio.GetRiavvii(), riavvii);
    EXPECT_TRUE(orologio.Scatta());
    EXPECT_DOUBLE_EQ(palla.GetPosizione().GetIntensita(), 3.0);
    EXPECT_FALSE(orologio.GetAbilitato()); // Stopped
    EXPECT_FALSE(orologio.Scatta());

    palla.Avvia(true); // resumes from the same position
    EXPECT_TRUE(orologio.GetAbilitato());
    EXPECT_TRUE(orologio.Scatta());
    EXPECT_DOUBLE_EQ(palla.GetPosizione().GetIntensita(), 6.0);
}

// A clock that writes down when it is disabled and when it goes.
class OrologioTestimone : public TOrologioManuale {
public:
    explicit OrologioTestimone(std::vector<std::string> &diario)
        : m_diario(diario)
    {
    }
    ~OrologioTestimone() override { m_diario.push_back("released"); }
    void SetAbilitato(bool abilitato) override
    {
        if (!abilitato) {
            m_diario.push_back("disabled");
        }
        TOrologioManuale::SetAbilitato(abilitato);
    }

private:
    std::vector<std::string> &m_diario;
};

TEST(Ciclo, DestroyDisablesTheClockBeforeReleasingIt)
{
    std::vector<std::string> diario;
    {
        TPalla palla(30, 30, std::make_unique<OrologioTestimone>(diario));
        palla.Avvia(true);
    }
    EXPECT_EQ(diario, (std::vector<std::string>{"disabled", "released"}));
}

TEST(Ciclo, StoppingAStoppedBodyGivesItOneSilentTick)
{
    TPalla palla(30, 30);
    TOrologioManuale &orologio = Orologio(palla);
    palla.SetVelocita(TVettore(100, 0));
    palla.Avvia(false);
    EXPECT_TRUE(orologio.Scatta());
    ASSERT_FALSE(orologio.GetAbilitato()); // Stopped
    const int riavvii = orologio.GetRiavvii();

    palla.Avvia(false); // from Stopped to Stopping: enabled again, the period restarts
    EXPECT_TRUE(orologio.GetAbilitato());
    EXPECT_GT(orologio.GetRiavvii(), riavvii);
    EXPECT_TRUE(orologio.Scatta()); // the silent tick
    EXPECT_EQ(palla.GetPosizione().GetIntensita(), 0.0);
    EXPECT_FALSE(orologio.GetAbilitato());
}

TEST(Ciclo, StopAndStartBeforeTheNextTickNeverPause)
{
    TPalla lontana(1, 1);
    lontana.GetPosizione() = TVettore(200, 180); // far away: no impact is possible
    TMuro muro(lontana, 1, 1);
    muro.SetVelocita(TVettore(100, 0));
    muro.Avvia(true);
    muro.Avvia(false);
    muro.Avvia(true);
    EXPECT_TRUE(Orologio(muro).Scatta());
    EXPECT_TRUE(Orologio(muro).GetAbilitato());
    EXPECT_DOUBLE_EQ(muro.GetPosizione().GetIntensita(), 3.0);
}

TEST(Evolvi, MovesByTheNominalIntervalWhateverTheClockSays)
{
    PallaInMoto p(30, TVettore(), TVettore(300, 30));
    p.palla.Evolvi();
    EXPECT_DOUBLE_EQ(p.palla.GetPosizione().GetIntensita(), 9.0);
    EXPECT_DOUBLE_EQ(p.palla.GetPosizione().GetAngolo(), 30.0);

    // A clock set to 50 ms moves 1.5 times as far per tick.
    p.palla.GetOrologio().SetIntervallo(50);
    p.palla.Evolvi();
    EXPECT_DOUBLE_EQ(p.palla.GetPosizione().GetIntensita(), 24.0);
}

TEST(Pareti, ExactTouchReflectsAtEveryWallAndJustShortDoesNot)
{
    // R = 30 and a tentative centre exactly 220 px from the scene centre, towards each wall:
    // the disc touches the wall and the test fires. A hundredth of a pixel short, none does.
    struct Caso {
        const char *parete;
        double direzione, dopo;
    };
    for (const Caso &c : {Caso{"bottom", 90, 270}, Caso{"top", 270, 90}, Caso{"right", 0, 540},
                          Caso{"left", 180, 360}}) {
        PallaInMoto tocca(30, TVettore(211, c.direzione), TVettore(300, c.direzione));
        tocca.palla.Evolvi();
        EXPECT_EQ(tocca.palla.GetVelocita().GetAngolo(), c.dopo) << c.parete;
        // The tick's displacement is re-aimed too: the disc moves 9 px back from the wall.
        EXPECT_DOUBLE_EQ(tocca.palla.GetPosizione().GetIntensita(), 202.0) << c.parete;

        PallaInMoto corta(30, TVettore(210.99, c.direzione), TVettore(300, c.direzione));
        corta.palla.Evolvi();
        EXPECT_EQ(corta.palla.GetVelocita().GetAngolo(), c.direzione) << c.parete;
        EXPECT_DOUBLE_EQ(corta.palla.GetPosizione().GetIntensita(), 219.99) << c.parete;
    }
}

TEST(Pareti, EachWallReflectsItsOwnComponent)
{
    struct Caso {
        const char *parete;
        TVettore posizione;
        double angolo, angoloDopo;
    };
    for (const Caso &c :
         {Caso{"bottom", TVettore(215, 90), 60, 300}, Caso{"top", TVettore(215, 270), 300, 60},
          Caso{"right", TVettore(215, 0), 30, 510}, Caso{"left", TVettore(215, 180), 150, 390}}) {
        PallaInMoto p(30, c.posizione, TVettore(300, c.angolo));
        p.palla.Evolvi();
        EXPECT_DOUBLE_EQ(p.palla.GetVelocita().GetAngolo(), c.angoloDopo) << c.parete;
    }
}

TEST(Pareti, AnglesAreNotReducedModulo360)
{
    // 30 degrees off the right wall leaves at 510; off the bottom wall later, 360 - 510 = -150
    // is stored as 210.
    PallaInMoto p(30, TVettore(215, 0), TVettore(300, 30));
    p.palla.Evolvi();
    EXPECT_EQ(p.palla.GetVelocita().GetAngolo(), 510.0);
    p.palla.GetPosizione() = TVettore(220, 90);
    p.palla.Evolvi();
    EXPECT_EQ(p.palla.GetVelocita().GetAngolo(), 210.0);
}

TEST(Pareti, CornerReversesTheDirectionAndGoesBack)
{
    PallaInMoto p(30, TFunctionVett().Somma(TVettore(215, 0), TVettore(215, 90)),
                  TVettore(300, 45));
    const double x = p.X();
    const double y = p.Y();
    p.palla.Evolvi();
    EXPECT_EQ(p.palla.GetVelocita().GetAngolo(), 225.0); // 360 - 45, then 540 - 315
    EXPECT_NEAR(p.X(), x - 9 * std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(p.Y(), y - 9 * std::sqrt(0.5), 1e-9);
}

TEST(Pareti, ABodyDeepBeyondAWallStaysTrapped)
{
    // Centre 20 px beyond the right limit (a step is 9 px): reflected on every tick, while the
    // motion along the wall goes on.
    PallaInMoto p(30, TFunctionVett().Somma(TVettore(240, 0), TVettore(100, 270)),
                  TVettore(300, 0));
    double y = p.Y();
    for (int tick = 0; tick < 20; ++tick) {
        p.palla.Evolvi();
        EXPECT_GT(p.X(), 220.0) << tick;
        EXPECT_NE(p.Y(), y);
        y = p.Y();
    }
}

TEST(Pareti, DiscWiderThanTheSceneTouchesOppositeWallsAndKeepsItsDirection)
{
    PallaInMoto p(260, TVettore(), TVettore(300, 30));
    p.palla.Evolvi();
    // Both vertical tests, then both side tests: 30 -> 330 -> 30 -> 510 -> 30 (plus turns).
    const double angolo = p.palla.GetVelocita().GetAngolo();
    EXPECT_DOUBLE_EQ(angolo, 30.0);
}

TEST(Muovi, ForeignDisplacementIsReAimedAlongTheReflectedVelocity)
{
    PallaInMoto p(30, TVettore(215, 0), TVettore(300, 30));
    TVettore spinta(5, 0);
    p.palla.Muovi(spinta);
    EXPECT_EQ(p.palla.GetVelocita().GetAngolo(), 510.0);
    EXPECT_EQ(spinta.GetAngolo(), 510.0);
    EXPECT_EQ(spinta.GetIntensita(), 5.0);
    EXPECT_NEAR(p.X(), 215 - 5 * std::cos(30 * std::numbers::pi / 180), 1e-9);
    EXPECT_NEAR(p.Y(), 5 * std::sin(30 * std::numbers::pi / 180), 1e-9);
}

TEST(Guasti, WhatATickDidBeforeAFaultStaysDone)
{
    // The tentative position is fine; the right wall reflects the velocity to 360, which
    // re-aims d outwards and the final sum overflows.
    PallaInMoto p(30, TVettore(Massimo, 0), TVettore(Massimo, 180));
    EXPECT_THROW(p.palla.Evolvi(), EOverflow);
    EXPECT_EQ(p.palla.GetVelocita().GetAngolo(), 360.0);
    EXPECT_EQ(p.palla.GetPosizione().GetIntensita(), Massimo);
    EXPECT_EQ(p.palla.GetPosizione().GetAngolo(), 0.0);
    // The clock keeps running: the next tick runs as usual and faults again.
    EXPECT_TRUE(Orologio(p.palla).GetAbilitato());
    EXPECT_THROW(Orologio(p.palla).Scatta(), EOverflow);
}

} // namespace
