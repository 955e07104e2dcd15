// The fault reports without a toolkit: one at a time, each fault once while it recurs, and
// the text each one shows.

#include "tests/faccia_registrata.h"
#include "finestra/rapporti.h"
#include "numerica/errori.h"
#include "testo/conversione.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using namespace std::string_literals;

namespace {

// A clock of the face, guarded by the reporter, whose handler raises the fault it is given.
struct Sorgente {
    std::function<void()> guasto; // empty: the tick completes
    TOrologioSorvegliato orologio;
    std::string nome;

    Sorgente(TFacciaRegistrata &faccia, TRapportoErrori &rapporto, int millisecondi, const char *n)
        : orologio(faccia.CreaOrologio(millisecondi, n), rapporto)
        , nome(n)
    {
        orologio.SetGestore([this] {
            if (guasto) {
                guasto();
            }
        });
    }
};

struct Banco {
    TFacciaRegistrata faccia;
    TRapportoErrori rapporto{faccia};
    void Tick(Sorgente &s) { faccia.Tick(s.nome); }
};

void DivisionePerZero()
{
    throw EZeroDivide();
}

void Trabocco()
{
    throw EOverflow();
}

const std::string Divisione = "Floating point division by zero.";
const std::string Overflow = "Floating point overflow.";

TEST(Rapporto, AFaultThatStartsWhileAReportIsOpenIsShownAfterIt)
{
    Banco b;
    Sorgente muro(b.faccia, b.rapporto, 30, "Muro");
    Sorgente palla(b.faccia, b.rapporto, 30, "Palla");
    muro.guasto = DivisionePerZero;
    // While the first report is open, both clocks keep firing and the second one starts to
    // overflow at every tick.
    b.faccia.mentreAperto = [&] {
        b.faccia.mentreAperto = nullptr;
        palla.guasto = Trabocco;
        for (int i = 0; i < 10; ++i) {
            b.Tick(muro);
            b.Tick(palla);
        }
    };
    b.Tick(muro);
    ASSERT_EQ(b.faccia.rapporti, (std::vector<std::string>{Divisione, Overflow}));
    EXPECT_EQ(b.faccia.massimoAperti, 1);

    // Both faults persist and both have been shown: nothing more opens.
    for (int i = 0; i < 30; ++i) {
        b.Tick(muro);
        b.Tick(palla);
    }
    EXPECT_EQ(b.faccia.rapporti.size(), 2u);
    EXPECT_EQ(b.rapporto.GetInAttesa(), 0u);
}

TEST(Rapporto, AClickFaultWaitsBehindAQueuedTickReport)
{
    Banco b;
    Sorgente muro(b.faccia, b.rapporto, 30, "Muro");
    muro.guasto = DivisionePerZero;
    b.faccia.orologi.at("Muro")->Scatta(); // queued: the tick ends before its report opens
    EXPECT_TRUE(b.faccia.rapporti.empty());
    EXPECT_EQ(b.faccia.dopo.size(), 1u);
    b.rapporto.Segnala(EOverflow()); // a click at that instant
    EXPECT_EQ(b.faccia.rapporti, (std::vector<std::string>{Divisione, Overflow}));
    EXPECT_EQ(b.faccia.massimoAperti, 1);
    b.faccia.EseguiDopo(); // the scheduled drain finds nothing left
    EXPECT_EQ(b.faccia.rapporti.size(), 2u);
}

TEST(Rapporto, NoSecondReportOpensWhileOneIsOpen)
{
    Banco b;
    Sorgente muro(b.faccia, b.rapporto, 30, "Muro");
    Sorgente timer(b.faccia, b.rapporto, 500, "TimerForm");
    int clic = 0;
    b.faccia.mentreAperto = [&] {
        if (clic++ == 0) {
            EXPECT_TRUE(b.rapporto.GetAperto());
            b.rapporto.Segnala(EInvalidOp());
            muro.guasto = DivisionePerZero;
            timer.guasto = Trabocco;
            b.Tick(muro);
            b.Tick(timer);
            EXPECT_EQ(b.faccia.rapporti.size(), 1u);
        }
    };
    b.rapporto.Segnala(EOverflow());
    EXPECT_EQ(b.faccia.massimoAperti, 1);
    EXPECT_EQ(b.faccia.rapporti,
              (std::vector<std::string>{Overflow, "Invalid floating point operation.", Divisione,
                                        Overflow}));
}

TEST(Rapporto, TheSameMessageFromTheSameSourceWaitsOnce)
{
    Banco b;
    Sorgente muro(b.faccia, b.rapporto, 30, "Muro");
    b.faccia.mentreAperto = [&] {
        b.faccia.mentreAperto = nullptr;
        // Clicks failing alike wait once; the clocks' own faults wait apart from them.
        b.rapporto.Segnala(EOverflow());
        b.rapporto.Segnala(EOverflow());
        muro.guasto = Trabocco;
        b.Tick(muro);
        EXPECT_EQ(b.rapporto.GetInAttesa(), 2u);
    };
    b.rapporto.Segnala(EInvalidOp());
    EXPECT_EQ(b.faccia.rapporti,
              (std::vector<std::string>{"Invalid floating point operation.", Overflow, Overflow}));
}

TEST(Rapporto, TheQuietIntervalIsATimeWhateverThePeriod)
{
    for (const int periodo : {30, 50, 500}) {
        Banco b;
        Sorgente timer(b.faccia, b.rapporto, periodo, "TimerForm");
        timer.guasto = DivisionePerZero;
        b.Tick(timer);
        ASSERT_EQ(b.faccia.rapporti.size(), 1u) << periodo;

        // A pause shorter than the quiet interval does not end the fault.
        const std::chrono::milliseconds passo(periodo);
        auto ultimo = b.faccia.adesso;
        timer.guasto = nullptr;
        while (b.faccia.adesso + 2 * passo - ultimo < TSorgenteRicorrente::Quiete) {
            b.Tick(timer);
        }
        timer.guasto = DivisionePerZero;
        b.Tick(timer);
        EXPECT_EQ(b.faccia.rapporti.size(), 1u) << periodo;

        // A whole quiet interval without it: the fault is new again.
        ultimo = b.faccia.adesso;
        timer.guasto = nullptr;
        while (b.faccia.adesso + passo - ultimo < TSorgenteRicorrente::Quiete) {
            b.Tick(timer);
        }
        timer.guasto = DivisionePerZero;
        b.Tick(timer);
        EXPECT_EQ(b.faccia.rapporti.size(), 2u) << periodo;
    }
}

TEST(Rapporto, AReportOfASourceThatWentIsStillShown)
{
    Banco b;
    auto muro = std::make_unique<Sorgente>(b.faccia, b.rapporto, 30, "Muro");
    muro->guasto = DivisionePerZero;
    b.faccia.orologi.at("Muro")->Scatta();
    muro.reset();
    b.faccia.EseguiDopo();
    EXPECT_EQ(b.faccia.rapporti, std::vector<std::string>{Divisione});
}

TEST(Rapporto, ADrainScheduledForAReporterThatWentDoesNothing)
{
    TFacciaRegistrata faccia;
    {
        TRapportoErrori rapporto(faccia);
        rapporto.SegnalaDopo(EOverflow(), nullptr);
    }
    faccia.EseguiDopo();
    EXPECT_TRUE(faccia.rapporti.empty());
}

TEST(Rapporto, OnAFaceWhoseReportsDoNotBlockTheNextOpensWhenOneIsDismissed)
{
    Banco b;
    b.faccia.asincrono = true;
    Sorgente muro(b.faccia, b.rapporto, 30, "Muro");
    b.rapporto.Segnala(EOverflow());
    EXPECT_TRUE(b.rapporto.GetAperto());
    // While it is open the clocks go on: their faults wait, once each.
    muro.guasto = DivisionePerZero;
    for (int i = 0; i < 5; ++i) {
        b.Tick(muro);
    }
    b.rapporto.Segnala(EInvalidOp());
    EXPECT_EQ(b.faccia.rapporti, std::vector<std::string>{Overflow});
    EXPECT_EQ(b.rapporto.GetInAttesa(), 2u);
    const auto chiudi = [&] {
        --b.faccia.aperti;
        b.rapporto.RapportoChiuso();
    };
    chiudi();
    EXPECT_EQ(b.faccia.rapporti, (std::vector<std::string>{Overflow, Divisione}));
    chiudi();
    chiudi();
    EXPECT_EQ(b.faccia.rapporti,
              (std::vector<std::string>{Overflow, Divisione, "Invalid floating point operation."}));
    EXPECT_FALSE(b.rapporto.GetAperto());
    EXPECT_EQ(b.faccia.massimoAperti, 1);
}

TEST(Rapporto, ATypedTextIsQuotedSafely)
{
    const std::string coda = "' is not a valid floating point value.";
    const std::string fsi = "\u2068";
    const std::string pdi = "\u2069";
    struct Caso {
        const char *nome;
        std::string testo;
        std::string mostrato;
    };
    for (const Caso &c : {
             Caso{"ordinary", "abc", "'abc" + coda},
             Caso{"empty", "", "'" + coda},
             Caso{"NUL", "12\0 34"s, "'12\u2400 34" + coda},
             Caso{"newline", "1\n2", "'1\u240A2" + coda},
             Caso{"RLO", "\u202E003", "'\\u202E003" + coda},
             Caso{"Arabic", "\u0663\u0660 \u062F\u0631\u062C\u0629",
                  "'" + fsi + "\u0663\u0660 \u062F\u0631\u062C\u0629" + pdi + coda},
             Caso{"Hebrew", "\u05D0", "'" + fsi + "\u05D0" + pdi + coda},
             Caso{"Arabic digits alone", "\u0663\u0660", "'\u0663\u0660" + coda},
             Caso{"1 MB", std::string(1 << 20, '7'), "'" + std::string(49, '7') + "\u2026" + coda},
             Caso{"50 units", std::string(50, '7'), "'" + std::string(50, '7') + coda},
         }) {
        const EConvertError errore(c.testo);
        EXPECT_EQ(TRapportoErrori::Testo(errore), c.mostrato) << c.nome;
    }
    EXPECT_EQ(TRapportoErrori::Testo(EOverflow()), Overflow);
}

// A long text is cut before the 50th UTF-16 unit, never inside a character: a character beyond
// U+FFFF takes two units, one of any other length in UTF-8 takes one.
TEST(Rapporto, ALongTextIsNeverCutInsideACharacter)
{
    const std::string faccina = "\U0001F600"; // two UTF-16 units, four UTF-8 bytes
    const std::string e = "\u00E8";           // one unit, two bytes
    const std::string euro = "\u20AC";        // one unit, three bytes
    const std::string coda = "' is not a valid floating point value.";
    struct Caso {
        const char *nome;
        std::string testo;
        std::string citato;
    };
    const std::string a48(48, 'a');
    for (const Caso &c : {
             // The pair would take units 49 and 50: it goes whole.
             Caso{"pair at the cut", a48 + faccina + "zz", a48 + "\u2026"},
             Caso{"pair before the cut", std::string(47, 'a') + faccina + "zz",
                  std::string(47, 'a') + faccina + "\u2026"},
             Caso{"two bytes at the cut", a48 + e + e + "zz", a48 + e + "\u2026"},
             Caso{"three bytes at the cut", a48 + euro + euro + "zz", a48 + euro + "\u2026"},
             Caso{"pairs only",
                  [&] {
                      std::string t;
                      for (int i = 0; i < 30; ++i) {
                          t += faccina;
                      }
                      return t;
                  }(),
                  [&] {
                      std::string t;
                      for (int i = 0; i < 24; ++i) {
                          t += faccina;
                      }
                      return t + "\u2026";
                  }()},
         }) {
        EXPECT_EQ(TRapportoErrori::Testo(EConvertError(c.testo)), "'" + c.citato + coda) << c.nome;
    }
}

} // namespace
