/*
 * Drives the real TForm1 through its Qt widgets and checks what a user would see: captions,
 * figures, focus order, accessibility, clock periods and painted pixels. Finestra builds the form
 * with a reporter that stores texts, so a test types into fields, clicks buttons or fires a clock
 * by Scatta, then reads back the form and the list of reports. Conversion faults are in that list
 * as soon as the click returns, while clock faults are counted after the event loop has run. New
 * field values take effect at a restart, hence the usual sequence: stop with Button1, type, start
 * with Button1. A QApplication must exist before a form is built.
 */
#include "numerica/errori.h"
#include "testo/conversione.h"
#include "ui/avvio.h"
#include "ui/carattere.h"
#include "ui/colori_sistema.h"
#include "ui/form1.h"
#include "ui/immagine.h"
#include "ui/progetto_form1.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A window whose fault reports are recorded instead of shown.
struct Finestra {
    // In order of arrival, so that tests can check which report came first and that a repeating
    // fault adds just one entry.
    std::vector<std::string> rapporti;
    // What the event loop does while a report is open (ticks); runs once.
    std::function<void()> mentreAperto;
    // Declared last so that it is destroyed first: the reporter given to the form writes to the
    // two members above, which must outlive it.
    std::unique_ptr<TForm1> form;

    Finestra()
    {
        // Comes before the form is built, so that whatever it sets is in place when the widgets
        // are created.
        ImpostaCarattere();
        // The reporter captures this, so a Finestra has to stay at its address: a moved one would
        // leave its form writing to the old object.
        form = std::make_unique<TForm1>([this](const QString &testo) {
            rapporti.push_back(testo.toStdString());
            // The action is taken out before it is called. It may itself cause another report, and
            // that report then finds nothing to run instead of starting the action again.
            if (const auto azione = std::exchange(mentreAperto, nullptr)) {
                azione();
            }
        });
    }

    // findChild searches the whole tree, so controls inside the group box are found from the form
    // as well. T must be the widget's own class or a base of it: a right name with another class
    // gives nullptr and fails the expectation.
    template<typename T = QWidget>
    T &Controllo(const char *nome)
    {
        auto *widget = form->findChild<T *>(QString::fromLatin1(nome));
        EXPECT_NE(widget, nullptr) << nome;
        return *widget;
    }
    QLineEdit &Campo(const char *nome) { return Controllo<QLineEdit>(nome); }
    // Tries a button first and falls back to a label, because the two classes share no text
    // accessor. Fields are QLineEdits and are read through Campo instead.
    QString Testo(const char *nome)
    {
        if (auto *pulsante = form->findChild<QPushButton *>(QString::fromLatin1(nome))) {
            return pulsante->text();
        }
        return Controllo<QLabel>(nome).text();
    }
    TOrologioQt &OrologioPalla()
    {
        // A cast to a reference throws std::bad_cast if the body runs on another kind of clock, so
        // a test ends there rather than reading a wrong object.
        return dynamic_cast<TOrologioQt &>(form->GetPalla().GetOrologio());
    }
    TOrologioQt &OrologioMuro()
    {
        return dynamic_cast<TOrologioQt &>(form->GetMuro().GetOrologio());
    }

    // Start-up again with the fields as they are now, as the window's creation runs it.
    void RiCrea()
    {
        // The form's constructor has already run a start-up with the default fields, so that one
        // is undone before the next begins.
        form->FormDestroy();
        // The first start-up left 30 ms. Putting the designed period back lets a test tell a
        // start-up that failed before setting the period from one that finished.
        form->GetTimerForm().SetIntervallo(progetto::IntervalloTimerForm);
        try {
            form->FormCreate();
        } catch (const std::exception &errore) {
            // FormCreate is called directly here, so its exception reaches this function, which
            // records the text that TRapportoErrori makes of it.
            rapporti.push_back(TRapportoErrori::Testo(errore).toStdString());
        }
    }
    // A click as the user makes it, through the button's signal.
    void Clic(const char *nome) { Controllo<QPushButton>(nome).click(); }
};

// The design table's texts are UTF-8: read as Latin-1, a character beyond ASCII would turn into
// several and the comparison would fail.
QString Utf8(const char *testo)
{
    return QString::fromUtf8(testo);
}

TEST(Finestra, ControlsStandWhereAndAsDesigned)
{
    Finestra f;
    EXPECT_EQ(f.form->windowTitle(), QStringLiteral("Bilurna"));
    EXPECT_EQ(f.form->size(), QSize(730, 500));
    EXPECT_EQ(f.Controllo("Image3").geometry(), QRect(0, 0, 500, 500));
    // The box starts 3 px above the client area and is 503 px high, so its bottom falls on the
    // window's lower edge: -3 + 503 = 500.
    EXPECT_EQ(f.Controllo("DatiIniziali").geometry(), QRect(500, -3, 229, 503));
    EXPECT_TRUE(f.Controllo<QGroupBox>("DatiIniziali").title().isEmpty());
    // Compares addresses: the timer found by name must be the very one that the form's clock
    // drives, not a second timer.
    EXPECT_EQ(f.form->findChild<QTimer *>(QStringLiteral("TimerForm")),
              &f.form->GetTimerForm().GetTimer());

    for (const progetto::Controllo &c : progetto::Controlli) {
        QWidget &w = f.Controllo(c.nome);
        EXPECT_EQ(w.pos(), QPoint(c.left, c.top)) << c.nome;
        EXPECT_EQ(w.parentWidget()->objectName(),
                  c.nelGruppo ? QStringLiteral("DatiIniziali") : QStringLiteral("Form1"))
            << c.nome;
        const QString testo =
            c.tipo == progetto::Tipo::Campo ? f.Campo(c.nome).text() : f.Testo(c.nome);
        EXPECT_EQ(testo, Utf8(c.testo)) << c.nome;
        // Labels are held to their position alone here; those in the group are checked by their
        // right edge further down.
        if (c.tipo != progetto::Tipo::Etichetta) {
            EXPECT_EQ(w.size(), QSize(c.width, c.height)) << c.nome;
        }
    }
    // Every designed text fits its control, the longest caption included.
    f.form->Button3Click();
    // Button3 now carries its 45-character caption, the longest of them. sizeHint is the width a
    // button asks for with its text and frame, so a hint above the real width means a caption cut
    // short.
    for (const char *nome : {"Button1", "Button2", "Button3", "Button4"}) {
        auto &pulsante = f.Controllo<QPushButton>(nome);
        EXPECT_LE(pulsante.sizeHint().width(), pulsante.width()) << nome;
    }
    for (const progetto::Controllo &c : progetto::Controlli) {
        if (c.tipo == progetto::Tipo::Etichetta && c.nelGruppo) {
            auto &etichetta = f.Controllo<QLabel>(c.nome);
            // QRect::right() is left + width - 1. In a box 229 px wide the last column is
            // therefore 228, and a label may reach it but not pass it.
            EXPECT_LE(etichetta.geometry().right(), 228) << c.nome;
        }
    }
    // Label23 wraps within its designed width.
    EXPECT_EQ(f.Controllo("Label23").width(), 134);
}

TEST(Finestra, TabOrderAndAccessibleNames)
{
    Finestra f;
    // Edit4 comes before Edit3, and Edit9 stands between two buttons, so the order follows neither
    // the numbers nor the kinds of control.
    const char *ordine[] = {"Edit1", "Edit2",   "Edit4",   "Edit3",   "Edit5", "Edit6",  "Edit7",
                            "Edit8", "Button1", "Button2", "Button3", "Edit9", "Button4"};
    QWidget *w = &f.Controllo("Edit1");
    for (const char *nome : ordine) {
        EXPECT_EQ(w->objectName(), QString::fromLatin1(nome));
        // The focus chain also holds widgets that take no focus, such as labels, so the walk steps
        // over these and over disabled ones. An unexpected focusable widget is not skipped and
        // fails the next comparison.
        do {
            w = w->nextInFocusChain();
        } while (w->focusPolicy() == Qt::NoFocus || !w->isEnabled());
    }
    QStringList nomi;
    for (const progetto::NomeAccessibile &n : progetto::NomiAccessibili) {
        const QString nome = f.Campo(n.campo).accessibleName();
        EXPECT_FALSE(nome.isEmpty()) << n.campo;
        // Two fields with the same name could not be told apart by ear, so a name already
        // collected is a failure.
        EXPECT_FALSE(nomi.contains(nome)) << n.campo;
        nomi << nome;
    }
}

TEST(Tastiera, TheWindowOpensWithTheFirstFieldSelected)
{
    Finestra f;
    f.form->show();
    f.form->activateWindow();
    // Keyboard focus exists only in an active window: without this wait focusWidget() could still
    // be null and the key would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.form.get()));
    EXPECT_EQ(QApplication::focusWidget(), &f.Campo("Edit1"));
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_9); // to the focused widget
    // The field opens with 300. The typed digit stands alone only if the whole text was selected;
    // otherwise it would have been inserted beside the old digits.
    EXPECT_EQ(f.Campo("Edit1").text(), QStringLiteral("9"));
}

// A QPushButton outside a dialog answers to Space but not to Return, so the form has to add that
// itself. Button2 serves as the probe because its click flips a flag that starts false.
TEST(Tastiera, ReturnAndEnterPressTheFocusedButtonAsSpaceDoes)
{
    struct Caso {
        const char *nome;
        Qt::Key tasto;
        Qt::KeyboardModifiers modificatori;
        bool preme;
    };
    // The keypad's Enter arrives with KeypadModifier set, so the form can't simply demand that no
    // modifier be present; Ctrl must still keep the button from being pressed.
    for (const Caso &c : {Caso{"Space", Qt::Key_Space, Qt::NoModifier, true},
                          Caso{"Return", Qt::Key_Return, Qt::NoModifier, true},
                          Caso{"Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
                          Caso{"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, false},
                          Caso{"A", Qt::Key_A, Qt::NoModifier, false}}) {
        // A new window for each case, since the flag is a toggle and a press left over from an
        // earlier case would invert the result.
        Finestra f;
        auto &pulsante = f.Controllo<QPushButton>("Button2");
        QTest::keyClick(&pulsante, c.tasto, c.modificatori);
        EXPECT_EQ(f.form->GetMostraPosizioni(), c.preme) << c.nome;
    }
    // A held key presses the button once.
    Finestra f;
    auto &pulsante = f.Controllo<QPushButton>("Button2");
    QKeyEvent primo(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The last argument marks the event as an auto-repeat. If it pressed the button too, the
    // second toggle would bring the flag back to false.
    QKeyEvent ripetuto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&pulsante, &primo);
    QApplication::sendEvent(&pulsante, &ripetuto);
    EXPECT_TRUE(f.form->GetMostraPosizioni());
    // In a field Return presses nothing.
    QTest::keyClick(&f.Campo("Edit1"), Qt::Key_Return);
    EXPECT_TRUE(f.form->GetMostraPosizioni());
    // Still in motion, so Return in the field did not press Button1 either.
    EXPECT_TRUE(f.form->GetSistemaInMoto());
}

// Qt keeps the returned interface in its own cache, so callers must not delete it.
QAccessibleInterface *Accessibile(QWidget &widget)
{
    return QAccessible::queryAccessibleInterface(&widget);
}

TEST(Accessibilita, TheWindowIsAFrameAndEachFieldIsLabelledByItsLabels)
{
    Finestra f;
    EXPECT_EQ(Accessibile(*f.form)->role(), QAccessible::Window);
    for (const progetto::NomeAccessibile &n : progetto::NomiAccessibili) {
        QStringList etichette;
        for (const auto &[interfaccia, relazione] :
             Accessibile(f.Campo(n.campo))->relations(QAccessible::Label)) {
            EXPECT_EQ(relazione, QAccessible::Label);
            etichette << interfaccia->object()->objectName();
        }
        QStringList attese;
        for (const progetto::EtichettaDi &e : progetto::EtichetteDeiCampi) {
            // Converted to QString so that the names are compared by content; comparing the C
            // strings themselves would compare pointers.
            if (QString::fromLatin1(e.campo) == QString::fromLatin1(n.campo)) {
                attese << QString::fromLatin1(e.etichetta);
            }
        }
        // The order in which Qt lists the relations does not matter, so both lists are sorted
        // before they are compared.
        etichette.sort();
        attese.sort();
        // Guards against an empty match: a field missing from the table and without labels would
        // otherwise pass as two equal empty lists.
        EXPECT_FALSE(attese.isEmpty()) << n.campo;
        EXPECT_EQ(etichette, attese) << n.campo;
    }
}

TEST(Accessibilita, ThePanelLabelsAreShownOnlyWhileTheClientAreaShowsThem)
{
    Finestra f;
    f.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
    // Counts the labels outside the group, designed at the given top, that accessibility calls
    // invisible. They are children of the window that lie below its client area while the panel is
    // closed.
    const auto nascoste = [&f](int riga) {
        int n = 0;
        for (const progetto::Controllo &c : progetto::Controlli) {
            if (!c.nelGruppo && c.top == riga) {
                n += Accessibile(f.Controllo(c.nome))->state().invisible ? 1 : 0;
            }
        }
        return n;
    };
    // With a client height of 500 both rows, at 504 and 520, start below the visible area, so all
    // 5 + 6 labels count as hidden.
    EXPECT_EQ(nascoste(504), 5);
    EXPECT_EQ(nascoste(520), 6);
    EXPECT_FALSE(Accessibile(f.Controllo("Label4"))->state().invisible);
    f.Clic("Button4");
    EXPECT_EQ(f.form->height(), 540);
    EXPECT_EQ(nascoste(504), 0);
    EXPECT_EQ(nascoste(520), 0);
    // Enlarged with the frame, the window shows the first row only.
    f.form->resize(730, 510);
    // 510 lies between the two rows: the one at 504 is partly in view, the one at 520 is not. No
    // button was clicked, so the state has to follow the resize itself.
    EXPECT_EQ(nascoste(504), 0);
    EXPECT_EQ(nascoste(520), 6);
    f.form->resize(730, 500);
    EXPECT_EQ(nascoste(504), 5);
}

TEST(Avvio, DefaultFieldsSetEverythingInMotion)
{
    Finestra f;
    EXPECT_TRUE(f.rapporti.empty());
    TPalla &palla = f.form->GetPalla();
    TMuro &muro = f.form->GetMuro();
    EXPECT_EQ(palla.GetVelocita().GetIntensita(), 300);
    EXPECT_EQ(palla.GetVelocita().GetAngolo(), 30);
    EXPECT_EQ(palla.GetRaggio(), 30);
    EXPECT_EQ(palla.GetMassa(), 3);
    EXPECT_EQ(muro.GetVelocita().GetIntensita(), 300);
    EXPECT_EQ(muro.GetVelocita().GetAngolo(), 210);
    EXPECT_EQ(muro.GetRaggio(), 60);
    EXPECT_EQ(muro.GetMassa(), 10);
    // Checks two separate states: that the body counts itself in motion, and that its clock is
    // running.
    EXPECT_TRUE(palla.GetInMoto() && f.OrologioPalla().GetAttivo());
    EXPECT_TRUE(muro.GetInMoto() && f.OrologioMuro().GetAttivo());
    EXPECT_EQ(f.form->GetTimerForm().GetIntervallo(), 30);
    EXPECT_TRUE(f.form->GetSistemaInMoto());
    EXPECT_FALSE(f.form->GetMostraPosizioni());
    EXPECT_FALSE(f.form->GetMostraCM());
    // QColor::rgb() sets the alpha byte to FF. The mask drops it, as the colour constants hold
    // just 24 bits.
    EXPECT_EQ(f.form->palette().color(QPalette::Window).rgb() & 0xFFFFFF, clInactiveBorder);
    EXPECT_EQ(f.Controllo("DatiIniziali").palette().color(QPalette::Window).rgb() & 0xFFFFFF,
              clBtnFace);

    // The second disc's first tick resolves the start-up impact and fills the panel.
    f.form->GetMuro().Evolvi();
    EXPECT_EQ(f.Testo("Label6"), QStringLiteral("Op. Massa1 =  799.408"));
    EXPECT_EQ(f.Testo("Label11"), QStringLiteral("Ang Muro =  262.411"));
}

struct CasoAvvio {
    const char *campo;
    // Also the field's index in the reading order, which the test compares with each value's place
    // to tell what was read.
    int lette; // fields read before the failing one
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoAvvio. Failure messages then show the field's name instead of raw bytes.
void PrintTo(const CasoAvvio &caso, std::ostream *uscita)
{
    *uscita << caso.campo;
}

class AvvioFallito : public testing::TestWithParam<CasoAvvio> {};

// Start-up reads the first disc's four fields and starts it, then the second disc's four, then
// Edit9. A bad field stops this at its place, and what came before stays in effect.
TEST_P(AvvioFallito, LeavesTheStateOfTheFieldsReadSoFar)
{
    const CasoAvvio &c = GetParam();
    Finestra f;
    // Values that differ from the constructors' 30, 30 and from zero.
    const char *ordine[] = {"Edit1", "Edit2", "Edit5", "Edit8", "Edit3",
                            "Edit4", "Edit6", "Edit7", "Edit9"};
    // Paired by index with the fields above, which stand in reading order: the first four belong
    // to palla, the next four to muro, and Edit9 comes last.
    const char *valori[] = {"111", "22", "33", "4", "555", "66", "77", "8", "0.5"};
    for (int i = 0; i < 9; ++i) {
        f.Campo(ordine[i]).setText(QString::fromLatin1(valori[i]));
    }
    f.Campo(c.campo).setText(QStringLiteral("x1"));
    f.RiCrea();

    // An ASSERT, because the next line indexes the list.
    ASSERT_EQ(f.rapporti.size(), 1u);
    EXPECT_EQ(f.rapporti[0], "'x1' is not a valid floating point value.");
    EXPECT_TRUE(f.form->GetSistemaInMoto());
    EXPECT_EQ(f.Testo("Button1"), QStringLiteral("Ferma il sistema"));
    // 30 ms is set only once the last field has been read, so even a bad Edit9 leaves the designed
    // 50.
    EXPECT_EQ(f.form->GetTimerForm().GetIntervallo(), 50);

    TPalla &palla = f.form->GetPalla();
    TMuro &muro = f.form->GetMuro();
    // With Edit8 bad, n is 3: speed 111, angle 22 and radius 33 have been read, while the mass
    // keeps the constructor's 30 and the disc stays still.
    const int n = c.lette;
    EXPECT_EQ(palla.GetVelocita().GetIntensita(), n > 0 ? 111 : 0);
    EXPECT_EQ(palla.GetVelocita().GetAngolo(), n > 1 ? 22 : 0);
    EXPECT_EQ(palla.GetRaggio(), n > 2 ? 33 : 30);
    EXPECT_EQ(palla.GetMassa(), n > 3 ? 4 : 30);
    EXPECT_EQ(palla.GetInMoto(), n > 3);
    EXPECT_EQ(f.OrologioPalla().GetAttivo(), n > 3);
    EXPECT_EQ(muro.GetVelocita().GetIntensita(), n > 4 ? 555 : 0);
    EXPECT_EQ(muro.GetVelocita().GetAngolo(), n > 5 ? 66 : 0);
    EXPECT_EQ(muro.GetRaggio(), n > 6 ? 77 : 30);
    EXPECT_EQ(muro.GetMassa(), n > 7 ? 8 : 30);
    // Holds even for Edit9, where n is 8: the second disc has its four values by then, but it
    // starts only after Edit9 has been read.
    EXPECT_FALSE(muro.GetInMoto());
    EXPECT_FALSE(f.OrologioMuro().GetAttivo());

    // The first click stops both and sets 500 ms; the next starts with every field read again.
    f.Clic("Button1");
    // The failed start-up still counts as in motion, so the first click takes the stop branch
    // although the second disc never moved.
    EXPECT_FALSE(f.form->GetSistemaInMoto());
    EXPECT_EQ(f.form->GetTimerForm().GetIntervallo(), 500);
    f.Campo(c.campo).setText(QStringLiteral("1"));
    f.Clic("Button1");
    // Still the one report from start-up: the restart read the fields without a new fault.
    EXPECT_EQ(f.rapporti.size(), 1u);
    EXPECT_TRUE(palla.GetInMoto() && muro.GetInMoto());
    EXPECT_EQ(f.form->GetTimerForm().GetIntervallo(), 30);
}

// The lambda turns each field's name into the test's suffix. GoogleTest needs these to be unique
// and made of letters, digits or underscores.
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
    // Moves the ball off its starting point, so that a restart which reset the position would show
    // in the comparison with x.
    f.form->GetPalla().Evolvi();
    const double x = f.form->GetPalla().GetPosizione().GetIntensita();

    f.Clic("Button1");
    EXPECT_EQ(f.Testo("Button1"), QStringLiteral("Avvia il sistema"));
    EXPECT_FALSE(f.form->GetPalla().GetInMoto());
    EXPECT_EQ(f.form->GetTimerForm().GetIntervallo(), 500);
    f.form->GetPalla().Evolvi(); // Stopping: no move, clock disabled
    EXPECT_FALSE(f.OrologioPalla().GetAbilitato());

    f.Campo("Edit2").setText(QStringLiteral("-30"));
    f.Clic("Button1");
    EXPECT_EQ(f.Testo("Button1"), QStringLiteral("Ferma il sistema"));
    // Angles are brought into one full turn: -30 + 360 = 330.
    EXPECT_EQ(f.form->GetPalla().GetVelocita().GetAngolo(), 330);
    EXPECT_EQ(f.form->GetPalla().GetPosizione().GetIntensita(), x); // not reset
    EXPECT_TRUE(f.OrologioPalla().GetAttivo());
    EXPECT_EQ(f.form->GetTimerForm().GetIntervallo(), 30);
}

// A stop takes effect at a body's next tick, which disables its clock. With no tick between the
// two clicks that stop is still pending, and the restart has to cancel it.
TEST(Pulsante1, StopAndStartWithinOneIntervalLeaveTheBodiesMoving)
{
    Finestra f;
    f.Clic("Button1");
    f.Clic("Button1");
    EXPECT_TRUE(f.form->GetPalla().GetInMoto());
    EXPECT_TRUE(f.form->GetMuro().GetInMoto());
    EXPECT_TRUE(f.OrologioPalla().GetAttivo());
    EXPECT_TRUE(f.OrologioMuro().GetAttivo());
}

TEST(Pulsante1, ARestartThatFailsKeepsWhatWasRead)
{
    struct Caso {
        const char *campo;
        bool pallaInMoto;
    };
    // Edit2 is read second, before the ball may start; Edit4 is read sixth, after the ball has
    // started but before the second disc is complete.
    for (const Caso &c : {Caso{"Edit2", false}, Caso{"Edit4", true}}) {
        Finestra f;
        f.Clic("Button1");
        f.Campo("Edit1").setText(QStringLiteral("120"));
        f.Campo(c.campo).setText(QString());
        f.Clic("Button1");
        ASSERT_EQ(f.rapporti.size(), 1u) << c.campo;
        EXPECT_EQ(f.rapporti[0], "'' is not a valid floating point value.");
        EXPECT_TRUE(f.form->GetSistemaInMoto());
        EXPECT_EQ(f.Testo("Button1"), QStringLiteral("Ferma il sistema"));
        // The period returns to 30 ms only after a complete read, so a failed restart keeps the
        // stopped one.
        EXPECT_EQ(f.form->GetTimerForm().GetIntervallo(), 500);
        // Edit1 is read before either failing field, so its new value has already reached the
        // ball.
        EXPECT_EQ(f.form->GetPalla().GetVelocita().GetIntensita(), 120);
        EXPECT_EQ(f.form->GetPalla().GetInMoto(), c.pallaInMoto) << c.campo;
        EXPECT_FALSE(f.form->GetMuro().GetInMoto());
        // The next click takes the stop branch.
        f.Clic("Button1");
        EXPECT_FALSE(f.form->GetSistemaInMoto());
    }
}

TEST(Pulsanti, OverlayTogglesNameTheNextAction)
{
    Finestra f;
    f.Clic("Button2");
    EXPECT_TRUE(f.form->GetMostraPosizioni());
    EXPECT_EQ(f.Testo("Button2"), QStringLiteral("Non visualizzare linee dei vettori posizione"));
    f.Clic("Button2");
    EXPECT_FALSE(f.form->GetMostraPosizioni());
    EXPECT_EQ(f.Testo("Button2"), QStringLiteral("Visualizza linee dei vettori posizione"));

    f.Clic("Button3");
    EXPECT_TRUE(f.form->GetMostraCM());
    EXPECT_EQ(f.Testo("Button3"), QStringLiteral("Non visualizzare linee vettori sistema (c.m.)"));
    f.Clic("Button3");
    EXPECT_FALSE(f.form->GetMostraCM());
    EXPECT_EQ(f.Testo("Button3"), QStringLiteral("Visualizza linee vettori sistema (c.m.)"));
}

// A height of 500 or less opens the panel to 540, a greater one closes it to 500: 450 becomes 540,
// and 600 becomes 500. The width goes back to 730 in both cases, as the 900 px row shows.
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

TEST(Numeri, FieldsFollowTheUserLocaleSeparator)
{
    // Run under C, it_IT.UTF-8 and ar_EG.UTF-8 (see the test list): a full stop, a comma and
    // U+066B. Where the separator is not the full stop, a full stop is rejected.
    const bool puntoFermo = QLocale::system().decimalPoint() == QStringLiteral(".");
    Finestra f;
    f.Clic("Button1");
    // Edit9 is read last and Edit1 first, so one restart reports once under either separator. With
    // a full stop, 2.5 is accepted and the comma in Edit9 fails; otherwise 2.5 fails first and
    // Edit9 is not reached.
    f.Campo("Edit9").setText(QStringLiteral(" 0,5 "));
    f.Campo("Edit1").setText(QStringLiteral("2.5"));
    f.Clic("Button1");
    ASSERT_EQ(f.rapporti.size(), 1u);
    if (!puntoFermo) {
        EXPECT_EQ(f.rapporti[0], "'2.5' is not a valid floating point value.");
    } else {
        // The report quotes the field as typed, spaces included.
        EXPECT_EQ(f.rapporti[0], "' 0,5 ' is not a valid floating point value.");
        EXPECT_EQ(f.form->GetPalla().GetVelocita().GetIntensita(), 2.5);
    }
    // The failed restart left the system counted as in motion, so this click stops it and the one
    // after the typing reads the fields.
    f.Clic("Button1");
    f.Campo("Edit1").setText(QStringLiteral("1e400"));
    f.Clic("Button1");
    ASSERT_EQ(f.rapporti.size(), 2u);
    // 1e400 is a well-formed number above the largest double, about 1.8e308, so it gets its own
    // message instead of the conversion one. It has no separator, so the locale makes no
    // difference.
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
    // A full stop is wrong in this locale. Placed in the last field read, it shows the rejection
    // without keeping Edit1 from being stored first.
    f.Campo("Edit9").setText(QStringLiteral("0.5"));
    f.Clic("Button1");
    EXPECT_EQ(f.form->GetPalla().GetVelocita().GetIntensita(), 2.5);
    EXPECT_EQ(f.rapporti, std::vector<std::string>{"'0.5' is not a valid floating point value."});
}

TEST(Rapporto, ATextWithANulIsReportedWhole)
{
    Finestra f;
    f.Clic("Button1");
    // The length is given because fromUtf8 would otherwise end at the NUL. The six bytes are 1, 2,
    // NUL, space, 3 and 4.
    f.Campo("Edit1").setText(QString::fromUtf8("12\0 34", 6));
    f.Clic("Button1");
    // The NUL appears as U+2400, its visible symbol, and the text after it is kept.
    EXPECT_EQ(f.rapporti,
              std::vector<std::string>{"'12\u2400 34' is not a valid floating point value."});
}

TEST(Rapporto, MassesSummingToZeroWhileOverlappingAreReportedOnce)
{
    Finestra f;
    f.Clic("Button1");
    // The first disc's mass is 3 by default, so this brings the sum to zero. The discs overlap
    // from the start, so the second disc's tick has an impact to resolve and divides by that sum.
    f.Campo("Edit7").setText(QStringLiteral("-3"));
    f.Clic("Button1");
    for (int i = 0; i < 20; ++i) {
        f.OrologioMuro().Scatta();
        // Lets a report that was put off to the event loop come out, so that a repeated one would
        // be counted.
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
    // Turns on the overlay, whose centre of mass divides by the sum of the masses, 3 - 3 = 0. The
    // fault now comes from the frames rather than from a disc's tick.
    f.Clic("Button3");
    for (int i = 0; i < 20; ++i) {
        f.form->GetTimerForm().Scatta();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(f.rapporti.size(), 1u);
    EXPECT_EQ(f.rapporti[0], "Floating point division by zero.");
    // Without the overlay the frames draw again, and the fault is gone.
    f.Clic("Button3");
    f.form->GetTimerForm().Scatta();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.rapporti.size(), 1u);
}

TEST(Rapporto, AFrameFaultThatStartsUnderAConversionReportIsShownAfterIt)
{
    Finestra f;
    f.Clic("Button1");
    f.Campo("Edit8").setText(QStringLiteral("3"));
    f.Campo("Edit7").setText(QStringLiteral("-3"));
    // The last field to be read: by the time its report opens, the masses 3 and -3 are already in
    // the bodies, so the frames drawn meanwhile can fault.
    f.Campo("Edit9").setText(QStringLiteral("abc"));
    f.Clic("Button3");
    // While the conversion report is open, the frames divide by zero.
    f.mentreAperto = [&] {
        // Runs inside the reporter's call, as if a dialog were open. These faults must wait for it
        // to return, and five of them must still give a single report.
        for (int i = 0; i < 5; ++i) {
            f.form->GetTimerForm().Scatta();
            QCoreApplication::processEvents();
        }
    };
    f.Clic("Button1");
    EXPECT_EQ(f.rapporti, (std::vector<std::string>{"'abc' is not a valid floating point value.",
                                                    "Floating point division by zero."}));
    // The fault goes on after both reports are closed, and must not be reported anew.
    for (int i = 0; i < 5; ++i) {
        f.form->GetTimerForm().Scatta();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(f.rapporti.size(), 2u);
}

// Counts the paint events of the widget it filters.
struct ContaPitture : QObject {
    // Running total; the test sets it to zero before the frame it wants to measure.
    int n = 0;
    bool eventFilter(QObject *, QEvent *evento) override
    {
        n += evento->type() == QEvent::Paint ? 1 : 0;
        // False passes the event on, so the widget still paints as usual.
        return false;
    }
};

TEST(Scena, AFrameThatFaultsStillShowsItsStrokesAtTheNextPaint)
{
    Finestra f;
    f.form->show();
    QCoreApplication::processEvents();
    // An unchecked cast: it holds as long as the control named Image3 is created as a TImmagine.
    auto &immagine = static_cast<TImmagine &>(f.Controllo("Image3"));
    // What the window shows of the scene, as the platform composed it.
    const auto schermo = [&] {
        // Takes the 500 x 500 px that Image3 covers. QImage's comparison also looks at the format,
        // so the grab is converted before it is set against the bitmap.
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
        // Moves the ball between frames, so that a window still showing the previous frame would
        // differ from the bitmap.
        for (int tick = 0; tick < 5; ++tick) {
            f.OrologioPalla().Scatta();
        }
        pitture.n = 0;
        f.form->GetTimerForm().Scatta();
        // The painter must be closed although the drawing threw: one left active would keep the
        // next frame from painting on the bitmap.
        EXPECT_FALSE(immagine.GetBitmap().paintingActive()) << frame;
        EXPECT_EQ(pitture.n, 0) << frame; // no immediate repaint
        // Delivers what has been posted, the paint request included, without handling timers as
        // processEvents would.
        QCoreApplication::sendPostedEvents();
        EXPECT_GT(pitture.n, 0) << frame; // but a paint at the next round
        EXPECT_EQ(schermo(), immagine.GetBitmap()) << frame;
    }
    // Three faulting frames, one report.
    EXPECT_EQ(f.rapporti, std::vector<std::string>{"Floating point division by zero."});
}

TEST(Clock, QtClockHonoursTheRulesQTimerLacks)
{
    TRapportoErrori rapporto([](const QString &) {});
    TOrologioQt orologio(rapporto, 30);
    EXPECT_FALSE(orologio.GetAttivo()); // enabled, but no handler
    int tick = 0;
    orologio.SetGestore([&] { ++tick; });
    EXPECT_TRUE(orologio.GetAttivo());
    orologio.SetAbilitato(false);
    EXPECT_FALSE(orologio.GetAttivo());
    // Scatta obeys the same rule as the timer: on a disabled clock it does not call the handler.
    orologio.Scatta();
    EXPECT_EQ(tick, 0);
    orologio.SetAbilitato(true);
    // Zero stops this clock, whereas a QTimer with interval 0 fires at each pass of the event
    // loop.
    orologio.SetIntervallo(0);
    EXPECT_FALSE(orologio.GetAttivo());
    orologio.SetIntervallo(500);
    EXPECT_TRUE(orologio.GetAttivo());
    orologio.Scatta();
    // One and not two: the tick forced while the clock was disabled did not count.
    EXPECT_EQ(tick, 1);

    // Setting a value it already has does nothing: the period goes on.
    const int riavvii = orologio.GetRiavvii();
    orologio.SetIntervallo(500);
    orologio.SetAbilitato(true);
    EXPECT_EQ(orologio.GetRiavvii(), riavvii);
    orologio.SetIntervallo(30);
    // A real change restarts the period exactly once; the next check shows that it has reached the
    // QTimer underneath.
    EXPECT_EQ(orologio.GetRiavvii(), riavvii + 1);
    EXPECT_EQ(orologio.GetTimer().interval(), 30);
}

TEST(Italiano, QtsOwnTextsAreItalianWhateverTheLocale)
{
    // The suite runs under LC_ALL=C too.
    ASSERT_TRUE(CaricaTraduzioni(*QCoreApplication::instance()));
    QLineEdit campo(QStringLiteral("300"));
    // The caller owns the menu that Qt creates here, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
    std::vector<std::string> voci;
    for (const QAction *azione : menu->actions()) {
        if (!azione->isSeparator()) {
            // The shortcut follows a tab.
            voci.push_back(azione->text().section(QLatin1Char('\t'), 0, 0).toStdString());
        }
    }
    EXPECT_EQ(voci, (std::vector<std::string>{"Ann&ulla", "&Rifai", "&Taglia", "&Copia", "&Incolla",
                                              "Elimina", "Seleziona tutto"}));
    // Dialog buttons: "OK" reads the same in Italian; "Cancel" does not.
    QMessageBox dialogo(QMessageBox::Critical, QStringLiteral("Bilurna"), QStringLiteral("x"),
                        QMessageBox::Ok | QMessageBox::Cancel);
    // The ampersand marks the shortcut letter, which is not what is being checked, so it is
    // removed first.
    EXPECT_EQ(dialogo.button(QMessageBox::Ok)->text().remove(QLatin1Char('&')),
              QStringLiteral("OK"));
    EXPECT_EQ(dialogo.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')),
              QStringLiteral("Annulla"));
}

// On each axis the wanted position is pulled back from the far edge, then held at the near one. At
// 1366 px wide, x becomes 1366 - 738 = 628; at 800 x 600 the point is (62, 70).
TEST(Posizione, TheWindowIsMovedTheLeastToBeSeenWhole)
{
    const QSize finestra(738, 530);
    struct Caso {
        QRect schermo;
        QPoint attesa;
    };
    // 640 x 480 is smaller than the window: 640 - 738 would be negative, so the top left corner
    // wins. The last screen begins at x = 1920, so 1160 is raised to that edge rather than to
    // zero.
    for (const Caso &c :
         {Caso{QRect(0, 0, 1920, 1080), QPoint(1160, 193)},
          Caso{QRect(0, 0, 1366, 768), QPoint(628, 193)},
          Caso{QRect(0, 0, 800, 600), QPoint(62, 70)}, Caso{QRect(0, 0, 640, 480), QPoint(0, 0)},
          Caso{QRect(1920, 0, 1280, 1024), QPoint(1920, 193)}}) {
        EXPECT_EQ(PosizioneVisibile(QPoint(1160, 193), finestra, c.schermo), c.attesa)
            << c.schermo.width();
    }
}

} // namespace
