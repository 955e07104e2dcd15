#pragma once

// The rules every clock keeps, run against each clock that has a suite: the manual clock in the
// simulation's, the Qt clock in the window's. A suite instantiates them with a description of
// its clock:
//   struct Descrizione {
//       using Orologio = …;
//       // What the platform's timer shows beside the clock's own state (nothing, for a clock
//       // with no timer).
//       static void ControllaTimer(const Orologio &orologio);
//   };

#include "simulation/orologio.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

template<typename Descrizione>
class RegoleOrologio : public testing::Test {
protected:
    using Orologio = typename Descrizione::Orologio;

    // A clock of 30 ms whose handler counts its ticks.
    Orologio orologio{30};
    int tick = 0;

    void Conta()
    {
        orologio.SetGestore([this] { ++tick; });
    }
    // Whether one tick as the platform delivers it runs the handler, and what the timer shows.
    bool Scatta(const std::string &caso)
    {
        Descrizione::ControllaTimer(orologio);
        const int prima = tick;
        const bool scattato = orologio.Scatta();
        EXPECT_EQ(scattato, tick == prima + 1) << caso;
        EXPECT_EQ(scattato, orologio.PuoScattare()) << caso;
        return scattato;
    }
};

TYPED_TEST_SUITE_P(RegoleOrologio);

TYPED_TEST_P(RegoleOrologio, FiresOnlyEnabledWithAHandlerAndAPositiveInterval)
{
    using O = typename TestFixture::Orologio;
    struct Caso {
        const char *nome;
        std::function<void(O &, const std::function<void()> &conta)> prepara;
        bool scatta;
    };
    const Caso casi[] = {
        {"new: enabled, no handler", [](O &, const auto &) {}, false},
        {"with a handler", [](O &, const auto &conta) { conta(); }, true},
        {"disabled",
         [](O &o, const auto &conta) {
             conta();
             o.SetAbilitato(false);
         },
         false},
        {"disabled first",
         [](O &o, const auto &conta) {
             o.SetAbilitato(false);
             conta();
         },
         false},
        {"enabled again",
         [](O &o, const auto &conta) {
             conta();
             o.SetAbilitato(false);
             o.SetAbilitato(true);
         },
         true},
        {"zero interval",
         [](O &o, const auto &conta) {
             conta();
             o.SetIntervallo(0);
         },
         false},
        {"negative interval",
         [](O &o, const auto &conta) {
             o.SetIntervallo(-30);
             conta();
         },
         false},
        {"interval back",
         [](O &o, const auto &conta) {
             conta();
             o.SetIntervallo(0);
             o.SetIntervallo(500);
         },
         true},
        {"handler taken away",
         [](O &o, const auto &conta) {
             conta();
             o.SetGestore({});
         },
         false},
    };
    for (const Caso &caso : casi) {
        this->tick = 0;
        this->orologio.SetGestore({});
        this->orologio.SetAbilitato(true);
        this->orologio.SetIntervallo(30);
        caso.prepara(this->orologio, [this] { this->Conta(); });
        EXPECT_EQ(this->Scatta(caso.nome), caso.scatta) << caso.nome;
    }
}

// A value it already has changes nothing: the period runs on. A new one, the handler given
// again or the clock enabled again begins a new period.
TYPED_TEST_P(RegoleOrologio, OnlyAChangeRestartsThePeriod)
{
    using O = typename TestFixture::Orologio;
    struct Caso {
        const char *nome;
        std::function<void(O &, const std::function<void()> &conta)> cambia;
        int riavvii;
    };
    const Caso casi[] = {
        {"the interval it has", [](O &o, const auto &) { o.SetIntervallo(30); }, 0},
        {"enabled while enabled", [](O &o, const auto &) { o.SetAbilitato(true); }, 0},
        {"a new interval", [](O &o, const auto &) { o.SetIntervallo(50); }, 1},
        {"the handler again", [](O &, const auto &conta) { conta(); }, 1},
        {"disabled and enabled",
         [](O &o, const auto &) {
             o.SetAbilitato(false);
             o.SetAbilitato(true);
         },
         1},
        // A stopped clock begins no period until it can fire.
        {"a new interval while disabled",
         [](O &o, const auto &) {
             o.SetAbilitato(false);
             o.SetIntervallo(50);
         },
         0},
        {"a zero interval", [](O &o, const auto &) { o.SetIntervallo(0); }, 0},
    };
    for (const Caso &caso : casi) {
        this->orologio.SetAbilitato(true);
        this->orologio.SetIntervallo(30);
        this->Conta();
        const int prima = this->orologio.GetRiavvii();
        caso.cambia(this->orologio, [this] { this->Conta(); });
        EXPECT_EQ(this->orologio.GetRiavvii() - prima, caso.riavvii) << caso.nome;
        this->Scatta(caso.nome);
    }
}

// The handler runs to its end even when it replaces itself, or takes itself away.
TYPED_TEST_P(RegoleOrologio, AHandlerThatReplacesItselfRunsToItsEnd)
{
    std::vector<std::string> diario;
    this->orologio.SetGestore([this, &diario] {
        const std::string nome = "first";
        this->orologio.SetGestore([&diario] { diario.push_back("second"); });
        diario.push_back(nome);
    });
    EXPECT_TRUE(this->orologio.Scatta());
    EXPECT_TRUE(this->orologio.Scatta());
    this->orologio.SetGestore([this, &diario] {
        const std::string nome = "last";
        this->orologio.SetGestore({});
        diario.push_back(nome);
    });
    EXPECT_TRUE(this->orologio.Scatta());
    EXPECT_FALSE(this->Scatta("after the last"));
    EXPECT_EQ(diario, (std::vector<std::string>{"first", "second", "last"}));
}

REGISTER_TYPED_TEST_SUITE_P(RegoleOrologio, FiresOnlyEnabledWithAHandlerAndAPositiveInterval,
                            OnlyAChangeRestartsThePeriod, AHandlerThatReplacesItselfRunsToItsEnd);
