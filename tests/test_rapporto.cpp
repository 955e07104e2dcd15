#include "numerica/errori.h"
#include "testo/conversione.h"
#include "ui/carattere.h"
#include "ui/orologio_qt.h"
#include "ui/rapporto_errori.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// A reporter whose dialogs are recorded, on a time moved by hand. While a dialog is "open",
// `mentreAperto` runs: what the event loop would do meanwhile (ticks, clicks).
struct Banco {
    std::vector<std::string> mostrati;
    int aperti = 0;
    int massimo = 0;
    std::chrono::milliseconds adesso{0};
    std::function<void()> mentreAperto;
    TRapportoErrori rapporto{[this](const QString &testo) {
                                 mostrati.push_back(testo.toStdString());
                                 massimo = std::max(massimo, ++aperti);
                                 if (mentreAperto) {
                                     const auto azione = mentreAperto;
                                     azione();
                                 }
                                 --aperti;
                             },
                             nullptr,
                             [this] {
                                 return adesso;
                             }};

    // One period of the given clock: time moves on, the clock fires, the posted events (the
    // reports) are delivered. No real timer fires meanwhile.
    void Tick(TOrologioQt &orologio)
    {
        adesso += std::chrono::milliseconds(orologio.GetIntervallo());
        orologio.Scatta();
        QCoreApplication::sendPostedEvents();
    }
};

// A clock whose handler raises the fault it is given, or nothing.
struct Sorgente {
    std::function<void()> guasto; // empty: the tick completes
    TOrologioQt orologio;
    Sorgente(TRapportoErrori &rapporto, int millisecondi, const char *nome)
        : orologio(rapporto, millisecondi, nome)
    {
        orologio.SetGestore([this] {
            if (guasto) {
                guasto();
            }
        });
    }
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
    Sorgente muro(b.rapporto, 30, "Muro");
    Sorgente palla(b.rapporto, 30, "Palla");
    muro.guasto = DivisionePerZero;
    // While the first report is open, both clocks keep firing and the second one starts to
    // overflow at every tick.
    b.mentreAperto = [&] {
        b.mentreAperto = nullptr;
        palla.guasto = Trabocco;
        for (int i = 0; i < 10; ++i) {
            b.Tick(muro.orologio);
            b.Tick(palla.orologio);
        }
    };
    b.Tick(muro.orologio);
    ASSERT_EQ(b.mostrati, (std::vector<std::string>{Divisione, Overflow}));
    EXPECT_EQ(b.massimo, 1);

    // Both faults persist and both have been shown: nothing more opens.
    for (int i = 0; i < 30; ++i) {
        b.Tick(muro.orologio);
        b.Tick(palla.orologio);
    }
    EXPECT_EQ(b.mostrati.size(), 2u);
    EXPECT_EQ(b.rapporto.GetInAttesa(), 0u);
}

TEST(Rapporto, AClickFaultWaitsBehindAQueuedTickReport)
{
    Banco b;
    Sorgente muro(b.rapporto, 30, "Muro");
    muro.guasto = DivisionePerZero;
    muro.orologio.Scatta(); // queued: the tick ends before its report opens
    EXPECT_TRUE(b.mostrati.empty());
    b.rapporto.Segnala(EOverflow()); // a click at that instant
    EXPECT_EQ(b.mostrati, (std::vector<std::string>{Divisione, Overflow}));
    EXPECT_EQ(b.massimo, 1);
    QCoreApplication::sendPostedEvents(); // the scheduled drain finds nothing left
    EXPECT_EQ(b.mostrati.size(), 2u);
}

TEST(Rapporto, NoSecondReportOpensWhileOneIsOpen)
{
    Banco b;
    Sorgente muro(b.rapporto, 30, "Muro");
    Sorgente timer(b.rapporto, 500, "TimerForm");
    int clic = 0;
    b.mentreAperto = [&] {
        if (clic++ == 0) {
            EXPECT_TRUE(b.rapporto.GetAperto());
            b.rapporto.Segnala(EInvalidOp());
            muro.guasto = DivisionePerZero;
            timer.guasto = Trabocco;
            b.Tick(muro.orologio);
            b.Tick(timer.orologio);
            EXPECT_EQ(b.mostrati.size(), 1u);
        }
    };
    b.rapporto.Segnala(EOverflow());
    EXPECT_EQ(b.massimo, 1);
    EXPECT_EQ(b.mostrati, (std::vector<std::string>{Overflow, "Invalid floating point operation.",
                                                    Divisione, Overflow}));
}

TEST(Rapporto, TheQuietIntervalIsATimeWhateverThePeriod)
{
    for (const int periodo : {30, 50, 500}) {
        Banco b;
        Sorgente timer(b.rapporto, periodo, "TimerForm");
        timer.guasto = DivisionePerZero;
        b.Tick(timer.orologio);
        ASSERT_EQ(b.mostrati.size(), 1u) << periodo;

        // A pause shorter than the quiet interval does not end the fault.
        const std::chrono::milliseconds passo(periodo);
        auto ultimo = b.adesso;
        timer.guasto = nullptr;
        while (b.adesso + 2 * passo - ultimo < TSorgenteRicorrente::Quiete) {
            b.Tick(timer.orologio);
        }
        timer.guasto = DivisionePerZero;
        b.Tick(timer.orologio);
        EXPECT_EQ(b.mostrati.size(), 1u) << periodo;

        // A whole quiet interval without it: the fault is new again.
        ultimo = b.adesso;
        timer.guasto = nullptr;
        while (b.adesso + passo - ultimo < TSorgenteRicorrente::Quiete) {
            b.Tick(timer.orologio);
        }
        timer.guasto = DivisionePerZero;
        b.Tick(timer.orologio);
        EXPECT_EQ(b.mostrati.size(), 2u) << periodo;
    }
}

TEST(Rapporto, AReportOfASourceThatWentIsStillShown)
{
    Banco b;
    auto muro = std::make_unique<Sorgente>(b.rapporto, 30, "Muro");
    muro->guasto = DivisionePerZero;
    muro->orologio.Scatta();
    muro.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(b.mostrati, std::vector<std::string>{Divisione});
}

TEST(Rapporto, ATypedTextIsQuotedSafelyAndTheReportFitsOnTheScreen)
{
    using namespace std::string_literals;
    const QString fsi(QChar(0x2068));
    const QString pdi(QChar(0x2069));
    const QString coda = QStringLiteral("' is not a valid floating point value.");
    const std::string lungo(1 << 20, '7');
    ImpostaCarattere();
    const QSize schermo = QGuiApplication::primaryScreen()->availableGeometry().size();
    struct Caso {
        const char *nome;
        std::string testo;
        QString mostrato;
        bool comeIlMessaggio; // shown as the exception's message with the full stop
    };
    for (const Caso &c : {
             Caso{"ordinary", "abc", "'abc" + coda, true},
             Caso{"empty", "", "'" + coda, true},
             Caso{"NUL", "12\0 34"s, QString::fromUtf8("'12\u2400 34") + coda, true},
             Caso{"newline", "1\n2", QString::fromUtf8("'1\u240A2") + coda, true},
             Caso{"RLO", "\u202E003", "'\\u202E003" + coda, true},
             Caso{"Arabic", "\u0663\u0660 \u062F\u0631\u062C\u0629",
                  "'" + fsi + QString::fromUtf8("\u0663\u0660 \u062F\u0631\u062C\u0629") + pdi
                      + coda,
                  false},
             Caso{"1 MB", lungo, "'" + QString(49, QLatin1Char('7')) + QChar(0x2026) + coda, false},
         }) {
        const EConvertError errore(c.testo);
        const QString mostrato = TRapportoErrori::Testo(errore);
        EXPECT_EQ(mostrato, c.mostrato) << c.nome;
        if (c.comeIlMessaggio) {
            EXPECT_EQ(mostrato, QString::fromUtf8(errore.what()) + '.') << c.nome;
        }
        QMessageBox dialogo(QMessageBox::Critical, QStringLiteral("Bilurna"), mostrato);
        const QSize dimensione = dialogo.sizeHint();
        EXPECT_LE(dimensione.width(), schermo.width()) << c.nome;
        EXPECT_LE(dimensione.height(), schermo.height()) << c.nome;
    }
}

} // namespace
