#include "finestra/colori_sistema.h"
#include "finestra/pannello.h"
#include "finestra/progetto.h"
#include "finestra/taglio.h"
#include "tests/finestra_qt.h"
#include "ui/carattere.h"
#include "ui/colore.h"
#include "ui/form1.h"
#include "ui/immagine.h"
#include "ui/posizione.h"
#include "ui/scala.h"
#include "ui/sonda_schermo.h"
#include "ui/tasto_tenuto.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The window's face on any screen: panel figures that never read as other numbers, the fields'
// names, the keyboard's Quit, and a report that a held Return does not dismiss.

namespace {

const QString Ellissi(QChar(0x2026));

TEST(Campi, EachFieldsAccessibleNameIsItsDesignedItalianText)
{
    Finestra f;
    struct Caso {
        const char *campo;
        const char *nome;
    };
    for (const Caso &c : {
             Caso{"Edit1", "Velocità Palla: intensità (px/sec)"},
             Caso{"Edit2", "Velocità Palla: angolo"},
             Caso{"Edit5", "Raggio Palla (px)"},
             Caso{"Edit8", "Massa Palla"},
             Caso{"Edit3", "Velocità Muro: intensità (px/sec)"},
             Caso{"Edit4", "Velocità Muro: angolo"},
             Caso{"Edit6", "Raggio Muro (px)"},
             Caso{"Edit7", "Massa Muro"},
             Caso{"Edit9", "Coefficiente elastico dell'urto (0<e<1)"},
         }) {
        EXPECT_EQ(f.Controllo<QLineEdit>(c.campo).accessibleName(), QString::fromUtf8(c.nome))
            << c.campo;
    }
}

// A figure too long for its room ends in "…" before the next label, with the whole text in the
// tooltip and the accessible name; a figure that fits is drawn exactly as a label sized to its
// text draws it.
TEST(Pannello, LongFiguresEndInAMarkBeforeTheNextLabelShortOnesAreUnchanged)
{
    struct Caso {
        const char *etichetta;
        const char *testo;
        bool taglia;
    };
    const Caso casi[] = {
        {"Label14", "Ek = 45000000000135040.0000", true},
        {"Label14", "Ek = 12345.6789", false},
        {"Label6", "Op. Massa1 = -461538461538461540000000000000.000", true},
        {"Label6", "Op. Massa1 =  799.408", false},
        {"Label15", "Int Qtot = 29999999998000.000", true},
        {"Label15", "Int Qtot = 3000.000", false},
        {"Label10", "Int Muro = 1234567890123456789.000", true},
        {"Label10", "Int Muro =  300.000", false},
        {"Label11", "Ang Muro =  262.411", false},
        {"Label12", "Int n = 123456789012345678901234.000", true},
    };
    for (const Caso &c : casi) {
        Finestra f;
        // Shown with the panel: a hidden label takes its name once it shows.
        f.form->resize(progetto::LarghezzaClient, progetto::AltezzaConPannello);
        f.form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
        auto &etichetta = f.Controllo<QLabel>(c.etichetta);
        const QString testo = QString::fromUtf8(c.testo);
        const int fine = f.Controllo(c.etichetta).x() + pannello::Stanza(c.etichetta);

        // As a label that only widens to its text shows it.
        etichetta.setText(testo);
        etichetta.adjustSize();
        const QRect libera = etichetta.geometry();
        const QImage comeTesto = etichetta.grab().toImage();

        f.Comportamento().MostraFigura(c.etichetta, c.testo);
        EXPECT_EQ(etichetta.accessibleName(),
                  QString::fromStdString(pannello::NomeAccessibile(c.etichetta, c.testo)))
            << c.etichetta;
        if (c.taglia) {
            EXPECT_TRUE(etichetta.text().endsWith(Ellissi)) << c.testo;
            EXPECT_TRUE(testo.startsWith(etichetta.text().chopped(1))) << c.testo;
            EXPECT_LE(etichetta.geometry().right() + 1, fine) << c.testo;
            EXPECT_LE(etichetta.fontMetrics().horizontalAdvance(etichetta.text()),
                      etichetta.contentsRect().width())
                << c.testo;
            // Cut at the last character that fits: one more would not.
            const QString unaInPiu = testo.left(etichetta.text().size()) + Ellissi;
            EXPECT_GT(etichetta.fontMetrics().horizontalAdvance(unaInPiu),
                      etichetta.contentsRect().width())
                << c.testo;
            EXPECT_EQ(etichetta.toolTip(), testo) << c.testo;
        } else {
            EXPECT_EQ(etichetta.text(), testo);
            EXPECT_EQ(etichetta.geometry(), libera) << c.testo;
            EXPECT_EQ(etichetta.grab().toImage(), comeTesto) << c.testo;
            EXPECT_TRUE(etichetta.toolTip().isEmpty()) << c.testo;
        }
    }
}

// A figure that fits again after a cut one shows as a label sized to it: no mark, no tooltip,
// and its own text as the accessible name.
TEST(Pannello, AFigureThatFitsAfterACutOneKeepsNothingOfTheCut)
{
    struct Caso {
        const char *etichetta;
        const char *lungo;
        const char *corto;
    };
    const Caso casi[] = {
        {"Label14", "Ek = 9000000000000000000.0000", "Ek = 12345.6789"},
        {"Label15", "Int Qtot = 299999999909.000", "Int Qtot = 3000.000"},
    };
    for (const Caso &c : casi) {
        Finestra f;
        // Shown with the panel: a hidden label takes its name once it shows.
        f.form->resize(progetto::LarghezzaClient, progetto::AltezzaConPannello);
        f.form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
        auto &etichetta = f.Controllo<QLabel>(c.etichetta);
        const QString corto = QString::fromUtf8(c.corto);
        etichetta.setText(corto);
        etichetta.adjustSize();
        const QRect libera = etichetta.geometry();

        f.Comportamento().MostraFigura(c.etichetta, c.lungo);
        ASSERT_TRUE(etichetta.text().endsWith(Ellissi)) << c.lungo;
        f.Comportamento().MostraFigura(c.etichetta, c.corto);
        EXPECT_EQ(etichetta.text(), corto);
        EXPECT_TRUE(etichetta.toolTip().isEmpty()) << c.corto;
        EXPECT_EQ(etichetta.accessibleName(),
                  QString::fromStdString(pannello::NomeAccessibile(c.etichetta, c.corto)));
        EXPECT_EQ(etichetta.geometry(), libera) << c.corto;
    }
}

// End to end: a huge mass, and the impact writes figures too long for their room.
TEST(Pannello, AHugeMassGivesFiguresCutWithAMark)
{
    Finestra f;
    f.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
    f.Controllo<QPushButton>("Button4").click(); // the panel shows
    f.Controllo<QPushButton>("Button1").click();
    f.Controllo<QLineEdit>("Edit7").setText(QStringLiteral("1e12"));
    f.Controllo<QPushButton>("Button1").click();
    ASSERT_TRUE(f.rapporti.empty());
    // Both discs start at the centre: the second disc's first tick is an impact.
    f.Comportamento().GetMuro().Evolvi();
    auto &ek = f.Controllo<QLabel>("Label14");
    EXPECT_TRUE(ek.toolTip().startsWith(QStringLiteral("Ek = 45000000000")))
        << ek.toolTip().toStdString();
    EXPECT_TRUE(ek.text().endsWith(Ellissi)) << ek.text().toStdString();
    // The whole figure, read in words.
    EXPECT_EQ(ek.accessibleName(), QString::fromStdString(pannello::NomeAccessibile(
                                       "Label14", ek.toolTip().toStdString())));
    EXPECT_LE(ek.geometry().right() + 1, f.Controllo("Label16").x());
}

TEST(Tastiera, TheQuitSequenceClosesTheWindowAsItsFrameDoes)
{
    Finestra f;
    f.form->show();
    QApplication::setActiveWindow(f.form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.form.get()));
    bool chiusa = false;
    struct Filtro : QObject {
        bool &chiusa;
        explicit Filtro(bool &c)
            : chiusa(c)
        {
        }
        bool eventFilter(QObject *, QEvent *evento) override
        {
            if (evento->type() == QEvent::Close) {
                chiusa = true;
            }
            return false;
        }
    } filtro(chiusa);
    f.form->installEventFilter(&filtro);
    // With the focus in a field, as the window opens.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(chiusa);
    EXPECT_FALSE(f.form->isVisible());
    f.form->removeEventFilter(&filtro);
}

void Invia(QWidget *bersaglio, Qt::Key tasto, QEvent::Type tipo, bool ripetizione,
           unsigned long tempo)
{
    const QString testo = tasto == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    // The keypad's Enter comes with the keypad's modifier.
    const Qt::KeyboardModifiers modificatori =
        tasto == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QKeyEvent evento(tipo, tasto, modificatori, testo, ripetizione);
    evento.setTimestamp(tempo);
    QApplication::sendEvent(bersaglio, &evento);
}

// Return, the keypad's Enter or Space held on Button1 restarts the simulation with a bad field:
// the report opens under the held key (Return clicks on its press, Space on its release, the first
// half of a repeat when X11 sends one unmarked). The key's repeats, as Qt marks them and as X11
// sends them when Qt cannot tell (a release and a press at the same instant), leave the report
// open; a new press dismisses it.
TEST(Tastiera, AReportStaysOpenWhileReturnEnterOrSpaceIsHeldDown)
{
    ImpostaCarattere();
    for (const Qt::Key tasto : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        TForm1 form; // reports in a real message box
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        auto &button1 = *form.findChild<QPushButton *>(QStringLiteral("Button1"));
        button1.click(); // stopped
        form.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("abc"));
        button1.setFocus();

        std::vector<bool> aperto;
        QPointer<QWidget> dialogo;
        unsigned long tempo = 1000;
        // Acts once the report shows, inside its own event loop.
        QTimer attesa;
        attesa.setInterval(10);
        int controlli = 0;
        bool visto = false;
        QObject::connect(&attesa, &QTimer::timeout, [&] {
            if (++controlli > 200) {
                attesa.stop();
            }
            // Shown and focused: a key sent before the focus reaches its button is lost.
            dialogo = QApplication::activeModalWidget();
            if (dialogo == nullptr || !dialogo->isVisible() || dialogo->focusWidget() == nullptr) {
                return;
            }
            attesa.stop();
            visto = true;
            QWidget *bersaglio = dialogo->focusWidget();
            if (tasto == Qt::Key_Space) {
                // The press that pairs with the release that opened the report.
                Invia(bersaglio, tasto, QEvent::KeyPress, false, tempo);
                aperto.push_back(dialogo != nullptr && dialogo->isVisible());
            }
            for (const bool marcata : {true, false}) {
                for (int i = 0; i < 5; ++i) {
                    tempo += 33;
                    Invia(bersaglio, tasto, QEvent::KeyRelease, marcata, tempo);
                    Invia(bersaglio, tasto, QEvent::KeyPress, marcata, tempo);
                    aperto.push_back(dialogo != nullptr && dialogo->isVisible());
                }
            }
            // The key let go, then pressed again (and let go: Space clicks on its release).
            Invia(bersaglio, tasto, QEvent::KeyRelease, false, tempo + 40);
            Invia(bersaglio, tasto, QEvent::KeyPress, false, tempo + 200);
            Invia(bersaglio, tasto, QEvent::KeyRelease, false, tempo + 260);
            // Should it still be open, close it: the test must not hang.
            QTimer::singleShot(0, [&] {
                if (auto *rimasto = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                    aperto.push_back(true);
                    rimasto->reject();
                }
            });
        });
        attesa.start();
        Invia(&button1, tasto, QEvent::KeyPress, false, tempo);
        if (tasto == Qt::Key_Space) {
            tempo += 33; // held: the first repeat's release clicks
            Invia(&button1, tasto, QEvent::KeyRelease, false, tempo);
        }
        attesa.stop();
        ASSERT_TRUE(visto) << "no report opened, key " << tasto;
        const std::size_t ripetizioni = tasto == Qt::Key_Space ? 11 : 10;
        EXPECT_EQ(aperto, std::vector<bool>(ripetizioni, true)) << "key " << tasto;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "key " << tasto;
    }
}

// The platforms tried before the application exists are those Qt itself tries, in its order
// (measured with Debian's Qt 6.4: Wayland wherever WAYLAND_DISPLAY is set, even empty, or the
// session is Wayland's, whatever DISPLAY and the desktop say).
TEST(Avvio, ThePlatformsTriedAreQtsOwnInItsOrder)
{
    using Ambiente = std::map<std::string, std::optional<std::string>>;
    struct Caso {
        Ambiente ambiente;
        std::vector<std::string> attese;
    };
    const std::optional<std::string> assente;
    const Caso casi[] = {
        {{}, {"xcb"}},
        {{{"DISPLAY", ":0"}}, {"xcb"}},
        {{{"WAYLAND_DISPLAY", "wayland-1"}}, {"wayland", "xcb"}},
        {{{"WAYLAND_DISPLAY", ""}}, {"wayland", "xcb"}},
        {{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-1"}}, {"wayland", "xcb"}},
        {{{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "GNOME"}}, {"wayland", "xcb"}},
        {{{"XDG_SESSION_TYPE", "x11"}, {"WAYLAND_DISPLAY", "wayland-1"}}, {"wayland", "xcb"}},
        {{{"QT_QPA_PLATFORM", "xcb:nograb"}, {"WAYLAND_DISPLAY", "wayland-1"}}, {"xcb"}},
        {{{"QT_QPA_PLATFORM", "wayland-egl;xcb"}}, {"wayland-egl", "xcb"}},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, {"offscreen"}},
    };
    const char *variabili[] = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                               "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORM"};
    std::map<std::string, std::optional<std::string>> salvate;
    for (const char *v : variabili) {
        salvate[v] =
            qEnvironmentVariableIsSet(v) ? std::optional(qgetenv(v).toStdString()) : assente;
    }
    const auto imposta = [](const Ambiente &ambiente) {
        for (const auto &[nome, valore] : ambiente) {
            if (valore) {
                qputenv(nome.c_str(), QByteArray::fromStdString(*valore));
            } else {
                qunsetenv(nome.c_str());
            }
        }
    };
    for (const Caso &c : casi) {
        Ambiente vuoto;
        for (const char *v : variabili) {
            vuoto[v] = assente;
        }
        imposta(vuoto);
        imposta(c.ambiente);
        EXPECT_EQ(sonda::PiattaformeCandidate(), c.attese) << testing::PrintToString(c.attese);
    }
    imposta(salvate);
}

// A window's screen whose ratio the test changes. The native window keeps its device pixels
// through the change, so its logical size shrinks at once; the widget is told later, before or
// after the size check. From then on the native window follows every resize of the widget.
class SchermoFinto : public TSchermoFinestra {
public:
    using TSchermoFinestra::TSchermoFinestra;

    qreal densita = 1;
    std::optional<QSize> nativa; // while unset, the widget's own size

protected:
    qreal Densita() const override { return densita; }
    QSize Dimensione() const override { return nativa.value_or(Finestra().size()); }
    bool eventFilter(QObject *oggetto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Resize && nativa) {
            nativa = static_cast<const QResizeEvent *>(evento)->size();
        }
        return TSchermoFinestra::eventFilter(oggetto, evento);
    }

private:
    const QWidget &Finestra() const { return *static_cast<const QWidget *>(parent()); }
};

// After the scale doubles, the window gets back its designed logical size whichever comes
// first: the toolkit's resize to the shrunk size, or the check of the size.
TEST(Scala, AfterAChangeOfScaleTheWindowKeepsItsDesignedLogicalSize)
{
    const QSize progettata(730, 500);
    const QSize ridotta(365, 250);
    for (const bool ridimensionataPrima : {true, false}) {
        QWidget finestra;
        finestra.resize(progettata);
        // The contents are fitted again for each new ratio, and for nothing else.
        std::vector<qreal> adattate;
        auto *schermo =
            new SchermoFinto(finestra, [&adattate](qreal densita) { adattate.push_back(densita); });
        finestra.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(finestra.size(), progettata);
        EXPECT_TRUE(adattate.empty());

        schermo->densita = 2;
        schermo->nativa = ridotta;
        QEvent cambio(QEvent::ScreenChangeInternal);
        if (ridimensionataPrima) {
            finestra.resize(ridotta);
            QCoreApplication::sendEvent(&finestra, &cambio);
        } else {
            QCoreApplication::sendEvent(&finestra, &cambio);
            QCoreApplication::processEvents(); // the check runs first
            finestra.resize(ridotta);
        }
        const auto intera = [&] {
            return finestra.size() == progettata && schermo->nativa == progettata;
        };
        // The check runs again every 50 ms until the sizes agree.
        EXPECT_TRUE(QTest::qWaitFor(intera, 3000)) << ridimensionataPrima;
        QTest::qWait(300);
        EXPECT_TRUE(intera()) << ridimensionataPrima << " " << finestra.size().width();
        EXPECT_EQ(adattate, std::vector<qreal>{2}) << ridimensionataPrima;
    }
}

// Narrowed by hand, the window hides the panel labels past its right edge (a screen reader would
// read them as shown), and shows them again once it is wide enough.
TEST(Pannello, ANarrowedWindowHidesThePanelLabelsPastItsRightEdge)
{
    Finestra f;
    f.form->resize(progetto::LarghezzaClient, progetto::AltezzaConPannello);
    f.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
    const auto mostrata = [&](const char *nome) {
        return f.Controllo(nome).isVisibleTo(f.form.get());
    };
    ASSERT_TRUE(mostrata("Label10") && mostrata("Label11"));

    f.form->resize(600, progetto::AltezzaConPannello); // Label10 and Label11 begin at 616
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mostrata("Label10") && !mostrata("Label11"); }));
    EXPECT_TRUE(mostrata("Label8") && mostrata("Label9") && mostrata("Label14"));

    f.form->resize(progetto::LarghezzaClient, progetto::AltezzaConPannello);
    EXPECT_TRUE(QTest::qWaitFor([&] { return mostrata("Label10") && mostrata("Label11"); }));
}

// On a desktop of two monitors (tests/due_schermi.json), the window is placed before its first
// show on the screen its designed place lies on, not on the one it happens to stand on.
TEST(DueSchermi, TheWindowOpensAtItsDesignedPlaceOnTheScreenThatHoldsIt)
{
    const QPoint progettata(progetto::PosizioneX, progetto::PosizioneY);
    const QScreen *schermoProgettato = QGuiApplication::screenAt(progettata);
    if (QGuiApplication::screens().size() < 2 || schermoProgettato == nullptr) {
        GTEST_SKIP() << "needs the two screens of tests/due_schermi.json";
    }
    Finestra f;
    // Not yet shown, it stands on the primary screen, where its designed place is not.
    ASSERT_NE(f.form->screen(), schermoProgettato);
    ApriIntera(*f.form, progettata);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
    EXPECT_EQ(f.form->frameGeometry().topLeft(), progettata);
    EXPECT_EQ(f.form->screen(), schermoProgettato);
}

// After a change of the screen's ratio the new bitmap keeps the scene's brush: the next frame
// fills it in the scene's colour, as every frame before.
TEST(Scena, ABitmapForANewRatioIsFilledInTheScenesColour)
{
    QWidget finestra;
    TImmagine immagine(progetto::Image3.width, progetto::Image3.height, &finestra);
    immagine.SetPennello(clInactiveBorder);
    ASSERT_TRUE(immagine.Adatta(immagine.Densita() == 2 ? 1.0 : 2.0));
    immagine.GetCanvas().FillRect(0, 0, progetto::Image3.width, progetto::Image3.height);
    const QImage &bitmap = immagine.GetBitmap();
    EXPECT_EQ(bitmap.pixelColor(0, 0), Colore(clInactiveBorder));
    EXPECT_EQ(bitmap.pixelColor(bitmap.width() - 1, bitmap.height() - 1), Colore(clInactiveBorder));
}

} // namespace
