// The Qt face of the window's commands: start-up, the four buttons and the number entry under
// the user's locale.

#include "finestra/colori_sistema.h"
#include "tests/finestra_qt.h"
#include "tests/valori_predefiniti.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A start that completes leaves no report, both bodies in motion with their clocks active, and the
// form timer at 30 ms. The other tests compare against these values: 50 ms remains after a
// start-up that fails and 500 ms after a stop.
TEST(Avvio, DefaultFieldsSetEverythingInMotion)
{
    Finestra f;
    EXPECT_TRUE(f.rapporti.empty());
    TPalla &palla = f.Comportamento().GetPalla();
    TMuro &muro = f.Comportamento().GetMuro();
    ControllaValoriPredefiniti(palla, muro);
    EXPECT_TRUE(palla.GetInMoto() && f.OrologioPalla().GetAttivo());
    EXPECT_TRUE(muro.GetInMoto() && f.OrologioMuro().GetAttivo());
    EXPECT_EQ(f.TimerForm().GetIntervallo(), 30);
    EXPECT_TRUE(f.Comportamento().GetSistemaInMoto());
    EXPECT_FALSE(f.Comportamento().GetMostraPosizioni());
    EXPECT_FALSE(f.Comportamento().GetMostraCM());
    // QColor::rgb() puts the alpha, 0xFF for an opaque colour, in the top byte; the mask drops it
    // so that the 24-bit colour constants compare equal.
    EXPECT_EQ(f.form->palette().color(QPalette::Window).rgb() & 0xFFFFFF, clInactiveBorder);
    EXPECT_EQ(f.Controllo("DatiIniziali").palette().color(QPalette::Window).rgb() & 0xFFFFFF,
              clBtnFace);

    // The second disc's first tick resolves the start-up impact and fills the panel.
    f.Comportamento().GetMuro().Evolvi();
    EXPECT_EQ(f.Testo("Label6"), QStringLiteral("Op. Massa1 =  799.408"));
    EXPECT_EQ(f.Testo("Label11"), QStringLiteral("Ang Muro =  262.411"));
}

// Pairs the field made unreadable with its index in the test's ordine array, which is the order in
// which the start reads the fields. The two must agree: Edit3 is at index 4, so four fields have
// been read before it.
struct CasoAvvio {
    const char *campo;
    int lette; // fields read before the failing one
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of CasoAvvio. A failing case is then printed by its field's name, not as raw bytes.
void PrintTo(const CasoAvvio &caso, std::ostream *uscita)
{
    *uscita << caso.campo;
}

class AvvioFallito : public testing::TestWithParam<CasoAvvio> {};

// Each field is applied as soon as it is read, so a failure leaves the earlier ones in force and
// the later ones untouched. With Edit3 unreadable, the first body has 111, 22, 33 and 4 and moves,
// while the second keeps speed 0, angle 0, radius 30 and mass 30.
TEST_P(AvvioFallito, LeavesTheStateOfTheFieldsReadSoFar)
{
    const CasoAvvio &c = GetParam();
    Finestra f;
    // Values that differ from the constructors' 30, 30 and from zero.
    const char *ordine[] = {"Edit1", "Edit2", "Edit5", "Edit8", "Edit3",
                            "Edit4", "Edit6", "Edit7", "Edit9"};
    const char *valori[] = {"111", "22", "33", "4", "555", "66", "77", "8", "0.5"};
    for (int i = 0; i < 9; ++i) {
        f.Campo(ordine[i]).setText(QString::fromLatin1(valori[i]));
    }
    // Must follow the loop, which would otherwise overwrite the bad text with a valid number.
    f.Campo(c.campo).setText(QStringLiteral("x1"));
    f.RiCrea();

    ASSERT_EQ(f.rapporti.size(), 1u);
    EXPECT_EQ(f.rapporti[0], "'x1' is not a valid floating point value.");
    // The system counts as in motion even though the start failed, so the button offers to stop it
    // and the next click takes the stop branch.
    EXPECT_TRUE(f.Comportamento().GetSistemaInMoto());
    EXPECT_EQ(f.Testo("Button1"), QStringLiteral("Ferma il sistema"));
    EXPECT_EQ(f.TimerForm().GetIntervallo(), 50);

    TPalla &palla = f.Comportamento().GetPalla();
    TMuro &muro = f.Comportamento().GetMuro();
    const int n = c.lette;
    // A field at index k has been applied when n > k. The constants below are therefore the
    // indices in ordine, and the fallback after each colon is the value the body has before its
    // field is read.
    EXPECT_EQ(palla.GetVelocita().GetIntensita(), n > 0 ? 111 : 0);
    EXPECT_EQ(palla.GetVelocita().GetAngolo(), n > 1 ? 22 : 0);
    EXPECT_EQ(palla.GetRaggio(), n > 2 ? 33 : 30);
    EXPECT_EQ(palla.GetMassa(), n > 3 ? 4 : 30);
    // The first body starts once its own four fields are read, without waiting for the second
    // body's.
    EXPECT_EQ(palla.GetInMoto(), n > 3);
    EXPECT_EQ(f.OrologioPalla().GetAttivo(), n > 3);
    EXPECT_EQ(muro.GetVelocita().GetIntensita(), n > 4 ? 555 : 0);
    EXPECT_EQ(muro.GetVelocita().GetAngolo(), n > 5 ? 66 : 0);
    EXPECT_EQ(muro.GetRaggio(), n > 6 ? 77 : 30);
    EXPECT_EQ(muro.GetMassa(), n > 7 ? 8 : 30);
    // The second body does not start even with its four fields read: Edit9, the last one, is still
    // to come, and n is at most 8.
    EXPECT_FALSE(muro.GetInMoto());
    EXPECT_FALSE(f.OrologioMuro().GetAttivo());

    // The first click stops both and sets 500 ms; the next starts with every field read again.
    f.Clic("Button1");
    EXPECT_FALSE(f.Comportamento().GetSistemaInMoto());
    EXPECT_EQ(f.TimerForm().GetIntervallo(), 500);
    f.Campo(c.campo).setText(QStringLiteral("1"));
    f.Clic("Button1");
    EXPECT_EQ(f.rapporti.size(), 1u);
    EXPECT_TRUE(palla.GetInMoto() && muro.GetInMoto());
    EXPECT_EQ(f.TimerForm().GetIntervallo(), 30);
}

// The last argument names each case after its field, so a failure shows up as Edit5 and not as an
// index. GoogleTest requires these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tabella, AvvioFallito,
                         testing::Values(CasoAvvio{"Edit1", 0}, CasoAvvio{"Edit2", 1},
                                         CasoAvvio{"Edit5", 2}, CasoAvvio{"Edit8", 3},
                                         CasoAvvio{"Edit3", 4}, CasoAvvio{"Edit4", 5},
                                         CasoAvvio{"Edit6", 6}, CasoAvvio{"Edit7", 7},
                                         CasoAvvio{"Edit9", 8}),
                         [](const auto &caso) { return std::string(caso.param.campo); });

TEST(Pulsante1, StopsAndStartsWithTheFieldsReadAgain)
{
    Finestra f;
    f.Comportamento().GetPalla().Evolvi();
    // Taken after a tick and compared again after the restart, which reads speeds and angles anew
    // but must leave the position alone.
    const double x = f.Comportamento().GetPalla().GetPosizione().GetIntensita();

    f.Clic("Button1");
    EXPECT_EQ(f.Testo("Button1"), QStringLiteral("Avvia il sistema"));
    EXPECT_FALSE(f.Comportamento().GetPalla().GetInMoto());
    EXPECT_EQ(f.TimerForm().GetIntervallo(), 500);
    f.Comportamento().GetPalla().Evolvi(); // Stopping: no move, clock disabled
    EXPECT_FALSE(f.OrologioPalla().GetAbilitato());

    f.Campo("Edit2").setText(QStringLiteral("-30"));
    f.Clic("Button1");
    EXPECT_EQ(f.Testo("Button1"), QStringLiteral("Ferma il sistema"));
    // A negative angle is brought into the positive turn: -30 + 360 = 330.
    EXPECT_EQ(f.Comportamento().GetPalla().GetVelocita().GetAngolo(), 330);
    EXPECT_EQ(f.Comportamento().GetPalla().GetPosizione().GetIntensita(), x); // not reset
    EXPECT_TRUE(f.OrologioPalla().GetAttivo());
    EXPECT_EQ(f.TimerForm().GetIntervallo(), 30);
}

// No tick runs between the two clicks, so the bodies never get the Evolvi call in which a stopped
// body disables its clock. The second click alone has to bring back the motion.
TEST(Pulsante1, StopAndStartWithinOneIntervalLeaveTheBodiesMoving)
{
    Finestra f;
    f.Clic("Button1");
    f.Clic("Button1");
    EXPECT_TRUE(f.Comportamento().GetPalla().GetInMoto());
    EXPECT_TRUE(f.Comportamento().GetMuro().GetInMoto());
    EXPECT_TRUE(f.OrologioPalla().GetAttivo());
    EXPECT_TRUE(f.OrologioMuro().GetAttivo());
}

// Edit2 fails before the first body's fields are complete, so neither body moves; Edit4 fails
// after them, so the first moves alone. Edit1 is read before both, hence the speed of 120 in
// either case.
TEST(Pulsante1, ARestartThatFailsKeepsWhatWasRead)
{
    struct Caso {
        const char *campo;
        bool pallaInMoto;
    };
    for (const Caso &c : {Caso{"Edit2", false}, Caso{"Edit4", true}}) {
        Finestra f;
        f.Clic("Button1");
        f.Campo("Edit1").setText(QStringLiteral("120"));
        f.Campo(c.campo).setText(QString());
        f.Clic("Button1");
        ASSERT_EQ(f.rapporti.size(), 1u) << c.campo;
        EXPECT_EQ(f.rapporti[0], "'' is not a valid floating point value.");
        EXPECT_TRUE(f.Comportamento().GetSistemaInMoto());
        EXPECT_EQ(f.Testo("Button1"), QStringLiteral("Ferma il sistema"));
        // The stop's interval stays, since 30 ms comes only with a start that completes.
        EXPECT_EQ(f.TimerForm().GetIntervallo(), 500);
        EXPECT_EQ(f.Comportamento().GetPalla().GetVelocita().GetIntensita(), 120);
        EXPECT_EQ(f.Comportamento().GetPalla().GetInMoto(), c.pallaInMoto) << c.campo;
        EXPECT_FALSE(f.Comportamento().GetMuro().GetInMoto());
        // The next click takes the stop branch.
        f.Clic("Button1");
        EXPECT_FALSE(f.Comportamento().GetSistemaInMoto());
    }
}

TEST(Pulsanti, OverlayTogglesNameTheNextAction)
{
    Finestra f;
    f.Clic("Button2");
    EXPECT_TRUE(f.Comportamento().GetMostraPosizioni());
    EXPECT_EQ(f.Testo("Button2"), QStringLiteral("Non visualizzare linee dei vettori posizione"));
    f.Clic("Button2");
    EXPECT_FALSE(f.Comportamento().GetMostraPosizioni());
    EXPECT_EQ(f.Testo("Button2"), QStringLiteral("Visualizza linee dei vettori posizione"));

    f.Clic("Button3");
    EXPECT_TRUE(f.Comportamento().GetMostraCM());
    EXPECT_EQ(f.Testo("Button3"), QStringLiteral("Non visualizzare linee vettori sistema (c.m.)"));
    f.Clic("Button3");
    EXPECT_FALSE(f.Comportamento().GetMostraCM());
    EXPECT_EQ(f.Testo("Button3"), QStringLiteral("Visualizza linee vettori sistema (c.m.)"));
}

// Heights 450 and 500 open the panel to 540; 540 and 600 close it to 500. A fresh window enlarged
// to 600 closes although the button was never pressed, so no remembered state takes part. The
// width returns to 730 even from 900.
TEST(Pulsante4, DecidesByTheClientHeightAlone)
{
    struct Caso {
        int larghezza, altezza;
        int altezzaDopo;
        const char *didascalia;
    };
    for (const Caso &c :
         {Caso{730, 500, 540, "Chiudi dati collisioni"},
          Caso{730, 540, 500, "Vedi dati collisioni"}, Caso{730, 600, 500, "Vedi dati collisioni"},
          Caso{730, 450, 540, "Chiudi dati collisioni"},
          Caso{900, 500, 540, "Chiudi dati collisioni"}}) {
        Finestra f;
        f.form->resize(c.larghezza, c.altezza);
        f.Clic("Button4");
        EXPECT_EQ(f.form->size(), QSize(730, c.altezzaDopo)) << c.altezza;
        EXPECT_EQ(f.Testo("Button4"), QString::fromLatin1(c.didascalia)) << c.altezza;
    }
    Finestra f;
    f.Clic("Button4");
    f.Clic("Button4");
    EXPECT_EQ(f.form->size(), QSize(730, 500));
    EXPECT_EQ(f.Testo("Button4"), QStringLiteral("Vedi dati collisioni"));
}

// Edit1 is read first and Edit9 last, so a single start tells the locales apart. With a full stop
// as separator, 2.5 is accepted and the comma in Edit9 fails; with another separator, Edit1 fails
// at once and Edit9 is not reached. Either way there is one report.
TEST(Numeri, FieldsFollowTheUserLocaleSeparator)
{
    // Run under C, it_IT.UTF-8 and ar_EG.UTF-8 (see the test list): a full stop, a comma and
    // U+066B. Where the separator is not the full stop, a full stop is rejected.
    const bool puntoFermo = QLocale::system().decimalPoint() == QStringLiteral(".");
    Finestra f;
    f.Clic("Button1");
    f.Campo("Edit9").setText(QStringLiteral(" 0,5 "));
    f.Campo("Edit1").setText(QStringLiteral("2.5"));
    f.Clic("Button1");
    ASSERT_EQ(f.rapporti.size(), 1u);
    if (!puntoFermo) {
        EXPECT_EQ(f.rapporti[0], "'2.5' is not a valid floating point value.");
    } else {
        EXPECT_EQ(f.rapporti[0], "' 0,5 ' is not a valid floating point value.");
        EXPECT_EQ(f.Comportamento().GetPalla().GetVelocita().GetIntensita(), 2.5);
    }
    // The failed start left the system counted as in motion, so this click stops it and the one
    // after the edit reads the fields again.
    f.Clic("Button1");
    // Beyond the range of a double, about 1.8e308, and written without a separator, so it
    // overflows alike in every locale. Edit1 comes first, so this report precedes any from Edit9.
    f.Campo("Edit1").setText(QStringLiteral("1e400"));
    f.Clic("Button1");
    ASSERT_EQ(f.rapporti.size(), 2u);
    EXPECT_EQ(f.rapporti[1], "Floating point overflow.");
}

TEST(Numeri, ASeparatorBeyondAsciiIsAccepted)
{
    // Run under ar_EG.UTF-8 alone (see the test list), whose separator is U+066B.
    const QString punto = QLocale::system().decimalPoint();
    if (punto.size() == 1 && punto.at(0).unicode() < 0x80) {
        GTEST_SKIP() << "the locale's separator is ASCII: run it under ar_EG.UTF-8";
    }
    Finestra f;
    f.Clic("Button1");
    f.Campo("Edit1").setText(QStringLiteral("2") + punto + QStringLiteral("5"));
    // The full stop must still be refused here. As Edit9 is read last, its being the only report
    // also shows that Edit1 passed with the locale's own separator.
    f.Campo("Edit9").setText(QStringLiteral("0.5"));
    f.Clic("Button1");
    EXPECT_EQ(f.Comportamento().GetPalla().GetVelocita().GetIntensita(), 2.5);
    EXPECT_EQ(f.rapporti, std::vector<std::string>{"'0.5' is not a valid floating point value."});
}

} // namespace
