// Faults through the Qt face: reports, a frame that faults, the Qt clock.

#include "numerica/errori.h"
#include "testo/conversione.h"
#include "tests/finestra_qt.h"
#include "tests/regole_orologio.h"
#include "ui/immagine.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

TEST(Rapporto, ATextWithANulIsReportedWhole)
{
    Finestra f;
    f.Clic("Button1");
    f.Campo("Edit1").setText(QString::fromUtf8("12\0 34", 6));
    f.Clic("Button1");
    EXPECT_EQ(f.rapporti,
              std::vector<std::string>{"'12\u2400 34' is not a valid floating point value."});
}

TEST(Rapporto, MassesSummingToZeroWhileOverlappingAreReportedOnce)
{
    Finestra f;
    f.Clic("Button1");
    f.Campo("Edit7").setText(QStringLiteral("-3"));
    f.Clic("Button1");
    for (int i = 0; i < 20; ++i) {
        f.OrologioMuro().Scatta();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(f.rapporti.size(), 1u);
    EXPECT_EQ(f.rapporti[0], "Floating point division by zero.");
}

TEST(Rapporto, TheCentreOfMassOverlayWithMassesSummingToZeroIsReportedOnce)
{
    Finestra f;
    f.Clic("Button1");
    f.Campo("Edit8").setText(QStringLiteral("3"));
    f.Campo("Edit7").setText(QStringLiteral("-3"));
    f.Clic("Button1");
    f.Clic("Button3");
    for (int i = 0; i < 20; ++i) {
        f.TimerForm().Scatta();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(f.rapporti.size(), 1u);
    EXPECT_EQ(f.rapporti[0], "Floating point division by zero.");
    // Without the overlay the frames draw again, and the fault is gone.
    f.Clic("Button3");
    f.TimerForm().Scatta();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.rapporti.size(), 1u);
}

TEST(Rapporto, AFrameFaultThatStartsUnderAConversionReportIsShownAfterIt)
{
    Finestra f;
    f.Clic("Button1");
    f.Campo("Edit8").setText(QStringLiteral("3"));
    f.Campo("Edit7").setText(QStringLiteral("-3"));
    f.Campo("Edit9").setText(QStringLiteral("abc"));
    f.Clic("Button3");
    // While the conversion report is open, the frames divide by zero.
    f.mentreAperto = [&] {
        for (int i = 0; i < 5; ++i) {
            f.TimerForm().Scatta();
            QCoreApplication::processEvents();
        }
    };
    f.Clic("Button1");
    EXPECT_EQ(f.rapporti, (std::vector<std::string>{"'abc' is not a valid floating point value.",
                                                    "Floating point division by zero."}));
    for (int i = 0; i < 5; ++i) {
        f.TimerForm().Scatta();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(f.rapporti.size(), 2u);
}

// Counts the paint events of the widget it filters.
struct ContaPitture : QObject {
    int n = 0;
    bool eventFilter(QObject *, QEvent *evento) override
    {
        n += evento->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

TEST(Scena, AFrameThatFaultsStillShowsItsStrokesAtTheNextPaint)
{
    Finestra f;
    f.form->show();
    QCoreApplication::processEvents();
    auto &immagine = static_cast<TImmagine &>(f.Controllo("Image3"));
    // What the window shows of the scene, as the platform composed it.
    const auto schermo = [&] {
        return f.form->screen()
            ->grabWindow(f.form->winId(), 0, 0, 500, 500)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    f.Clic("Button1");
    f.Campo("Edit8").setText(QStringLiteral("3"));
    f.Campo("Edit7").setText(QStringLiteral("-3"));
    f.Clic("Button1");
    f.Clic("Button3");
    // Every frame now faults after drawing the discs, while the ball keeps moving. Only posted
    // events are delivered, so that no real clock fires in between.
    ContaPitture pitture;
    immagine.installEventFilter(&pitture);
    for (int frame = 0; frame < 3; ++frame) {
        for (int tick = 0; tick < 5; ++tick) {
            f.OrologioPalla().Scatta();
        }
        pitture.n = 0;
        f.TimerForm().Scatta();
        EXPECT_FALSE(immagine.GetBitmap().paintingActive()) << frame;
        EXPECT_EQ(pitture.n, 0) << frame; // no immediate repaint
        QCoreApplication::sendPostedEvents();
        EXPECT_GT(pitture.n, 0) << frame; // but a paint at the next round
        EXPECT_EQ(schermo(), immagine.GetBitmap()) << frame;
    }
    EXPECT_EQ(f.rapporti, std::vector<std::string>{"Floating point division by zero."});
}

// The report of any typed text fits on the screen: long texts are cut short, right-to-left ones
// isolated.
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
        const QString mostrato = QString::fromStdString(TRapportoErrori::Testo(errore));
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

namespace {

// The clock's rules on the Qt clock: its QTimer counts exactly while the clock can fire, at the
// clock's interval.
struct OrologioQt {
    using Orologio = TOrologioQt;
    static void ControllaTimer(const TOrologioQt &orologio)
    {
        EXPECT_EQ(orologio.GetAttivo(), orologio.PuoScattare());
        if (orologio.GetAttivo()) {
            EXPECT_EQ(orologio.GetTimer().interval(), orologio.GetIntervallo());
        }
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Qt, RegoleOrologio, OrologioQt);
