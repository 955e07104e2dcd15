// The Qt window from the keyboard and for assistive technology.

#include "finestra/pannello.h"
#include "tests/finestra_qt.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QScreen>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

TEST(Tastiera, TheWindowOpensWithTheFirstFieldSelected)
{
    Finestra f;
    f.form->show();
    f.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.form.get()));
    EXPECT_EQ(QApplication::focusWidget(), &f.Campo("Edit1"));
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_9); // to the focused widget
    EXPECT_EQ(f.Campo("Edit1").text(), QStringLiteral("9"));
}

TEST(Tastiera, ReturnAndEnterPressTheFocusedButtonAsSpaceDoes)
{
    struct Caso {
        const char *nome;
        Qt::Key tasto;
        Qt::KeyboardModifiers modificatori;
        bool preme;
    };
    for (const Caso &c : {Caso{"Space", Qt::Key_Space, Qt::NoModifier, true},
                          Caso{"Return", Qt::Key_Return, Qt::NoModifier, true},
                          Caso{"Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
                          Caso{"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, false},
                          Caso{"A", Qt::Key_A, Qt::NoModifier, false}}) {
        Finestra f;
        auto &pulsante = f.Controllo<QPushButton>("Button2");
        QTest::keyClick(&pulsante, c.tasto, c.modificatori);
        EXPECT_EQ(f.Comportamento().GetMostraPosizioni(), c.preme) << c.nome;
    }
    Finestra f;
    QTest::keyClick(&f.Controllo<QPushButton>("Button2"), Qt::Key_Return);
    // In a field Return presses nothing.
    QTest::keyClick(&f.Campo("Edit1"), Qt::Key_Return);
    EXPECT_TRUE(f.Comportamento().GetMostraPosizioni());
    EXPECT_TRUE(f.Comportamento().GetSistemaInMoto());
}

// A key held down on a button clicks it once, however its repeat reaches the window: marked as
// a repeat, or as X11 sends it, a release and a press at the same instant that Qt may fail to
// mark. Each new press clicks again.
TEST(Tastiera, AHeldKeyClicksAButtonOnce)
{
    struct Evento {
        QEvent::Type tipo;
        unsigned long istante; // ms
        bool ripetuto = false;
    };
    const auto premi = QEvent::KeyPress;
    const auto rilascia = QEvent::KeyRelease;
    struct Caso {
        const char *nome;
        std::vector<Evento> eventi;
        int clic;
    };
    const std::vector<Caso> casi{
        {"una pressione", {{premi, 100}, {rilascia, 180}}, 1},
        {"ripetizione segnata",
         {{premi, 100},
          {rilascia, 600, true},
          {premi, 600, true},
          {rilascia, 633, true},
          {premi, 633, true},
          {rilascia, 900}},
         1},
        {"ripetizione di X11 non segnata",
         {{premi, 100},
          {rilascia, 600},
          {premi, 600},
          {rilascia, 633},
          {premi, 633},
          {rilascia, 666},
          {premi, 666},
          {rilascia, 900}},
         1},
        {"due pressioni", {{premi, 100}, {rilascia, 180}, {premi, 400}, {rilascia, 480}}, 2},
        {"tenuto, poi premuto di nuovo",
         {{premi, 100},
          {rilascia, 600},
          {premi, 600},
          {rilascia, 900},
          {premi, 1200},
          {rilascia, 1280}},
         2},
    };
    for (const Qt::Key tasto : {Qt::Key_Space, Qt::Key_Return}) {
        for (const Caso &c : casi) {
            Finestra f;
            auto &pulsante = f.Controllo<QPushButton>("Button1");
            int clic = 0;
            QObject::connect(&pulsante, &QPushButton::clicked, [&clic] { ++clic; });
            for (const Evento &e : c.eventi) {
                QKeyEvent evento(e.tipo, tasto, Qt::NoModifier, QString(), e.ripetuto);
                evento.setTimestamp(e.istante);
                QApplication::sendEvent(&pulsante, &evento);
            }
            EXPECT_EQ(clic, c.clic) << c.nome << " " << tasto;
            EXPECT_EQ(f.Comportamento().GetSistemaInMoto(), c.clic % 2 == 0) << c.nome;
            EXPECT_FALSE(pulsante.isDown()) << c.nome;
        }
    }
}

// WCAG's relative luminance of a colour, and the contrast ratio of two.
double Luminanza(QRgb colore)
{
    const auto canale = [](int valore) {
        const double c = valore / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canale(qRed(colore)) + 0.7152 * canale(qGreen(colore))
           + 0.0722 * canale(qBlue(colore));
}

double Contrasto(QRgb a, QRgb b)
{
    const double la = Luminanza(a);
    const double lb = Luminanza(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The focused control has a ring 2 px wide around it, of 3:1 at least against the pixels it
// covers without the focus; nothing else of the window changes but the control itself (its
// style's own focus mark).
TEST(Tastiera, TheFocusIsARingOfClearContrastAroundTheControl)
{
    Finestra f;
    f.form->show();
    f.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.form.get()));
    QWidget &gruppo = f.Controllo("DatiIniziali");
    const auto immagine = [&] {
        return gruppo.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    for (const char *nome : {"Button2", "Edit1", "Edit9", "Button4"}) {
        QWidget &controllo = f.Controllo(nome);
        controllo.setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), &controllo) << nome;
        const QImage conFuoco = immagine();
        controllo.clearFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), nullptr) << nome;
        const QImage senza = immagine();
        const QRect dentro = controllo.geometry();
        const QRect anello = dentro.marginsAdded(QMargins(2, 2, 2, 2));
        int pixelAnello = 0;
        for (int y = 0; y < senza.height(); ++y) {
            for (int x = 0; x < senza.width(); ++x) {
                const QPoint p(x, y);
                const QRgb prima = senza.pixel(p);
                const QRgb dopo = conFuoco.pixel(p);
                if (anello.contains(p) && !dentro.contains(p)) {
                    ++pixelAnello;
                    EXPECT_GE(Contrasto(prima, dopo), 3.0) << nome << " " << x << ", " << y;
                } else if (!dentro.contains(p)) {
                    ASSERT_EQ(prima, dopo) << nome << " " << x << ", " << y;
                }
            }
        }
        EXPECT_EQ(pixelAnello, anello.width() * anello.height() - dentro.width() * dentro.height())
            << nome;
    }
}

QAccessibleInterface *Accessibile(QWidget &widget)
{
    return QAccessible::queryAccessibleInterface(&widget);
}

TEST(Accessibilita, TheWindowIsAFrameAndEachFieldIsReadByItsFullName)
{
    Finestra f;
    EXPECT_EQ(Accessibile(*f.form)->role(), QAccessible::Window);
    for (const progetto::CampoNumerico &n : progetto::Campi) {
        QAccessibleInterface *campo = Accessibile(f.Campo(n.nome));
        EXPECT_EQ(campo->role(), QAccessible::EditableText) << n.nome;
        EXPECT_EQ(campo->text(QAccessible::Name), Utf8(n.nomeAccessibile)) << n.nome;
        // A caption linked as the field's label would be read in place of the name.
        EXPECT_TRUE(campo->relations(QAccessible::Label).isEmpty()) << n.nome;
        // Each caption says it is the field's, and is read by its text.
        for (const char *e : n.etichette) {
            if (e != nullptr) {
                QAccessibleInterface *didascalia = Accessibile(f.Controllo(e));
                EXPECT_EQ(didascalia->role(), QAccessible::StaticText) << e;
                EXPECT_EQ(didascalia->text(QAccessible::Name), f.Testo(e)) << e;
                EXPECT_TRUE(didascalia->relations(QAccessible::Label).isEmpty()) << e;
                const auto relazioni = didascalia->relations(QAccessible::Labelled);
                ASSERT_EQ(relazioni.size(), 1) << e;
                EXPECT_EQ(relazioni[0].first->object(), &f.Campo(n.nome)) << e;
                EXPECT_EQ(relazioni[0].second, QAccessible::Labelled) << e;
            }
        }
    }
    QAccessibleInterface *titolo = Accessibile(f.Controllo("Label22"));
    EXPECT_EQ(titolo->role(), QAccessible::Heading);
    EXPECT_EQ(titolo->text(QAccessible::Name), QStringLiteral("Valori iniziali"));
    EXPECT_TRUE(Accessibile(f.Controllo("Label4"))->relations().isEmpty());
    QAccessibleInterface *gruppo = Accessibile(f.Controllo("DatiIniziali"));
    EXPECT_EQ(gruppo->role(), QAccessible::Grouping);
    EXPECT_EQ(gruppo->text(QAccessible::Name), QStringLiteral("Valori iniziali"));
}

// The names of an interface's children, in their order.
QStringList Figli(QAccessibleInterface *interfaccia)
{
    QStringList nomi;
    for (int i = 0; i < interfaccia->childCount(); ++i) {
        QAccessibleInterface *figlio = interfaccia->child(i);
        EXPECT_EQ(interfaccia->indexOfChild(figlio), i);
        EXPECT_EQ(figlio->parent()->object(), interfaccia->object());
        nomi << figlio->object()->objectName();
    }
    return nomi;
}

// The panel is a named group of the labels the window shows, each speed followed by its
// direction; hidden, neither the group nor a label is in the tree.
TEST(Accessibilita, ThePanelIsANamedGroupOfTheLabelsItShowsInReadingOrder)
{
    Finestra f;
    f.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
    QAccessibleInterface *finestra = Accessibile(*f.form);
    QAccessibleInterface *dati = Accessibile(f.Controllo("DatiCollisioni"));
    EXPECT_EQ(dati->role(), QAccessible::Grouping);
    EXPECT_EQ(dati->text(QAccessible::Name), QStringLiteral("Dati delle collisioni"));
    EXPECT_EQ(Figli(finestra), (QStringList{"Image3", "DatiIniziali"}));
    EXPECT_EQ(dati->childCount(), 0);

    f.Clic("Button4");
    EXPECT_EQ(Figli(finestra), (QStringList{"Image3", "DatiIniziali", "DatiCollisioni"}));
    EXPECT_EQ(Figli(dati),
              (QStringList{"Label8", "Label9", "Label10", "Label11", "Label12", "Label13",
                           "Label15", "Label16", "Label6", "Label7", "Label14"}));
    // Enlarged with the frame, the window shows the first row only.
    f.form->resize(730, 510);
    EXPECT_EQ(Figli(dati), (QStringList{"Label8", "Label10", "Label12", "Label15", "Label6"}));
}

// The figures are read in words with their numbers as an Italian voice reads them right; the
// labels show them as designed.
TEST(Accessibilita, TheFiguresAreNamedInWords)
{
    struct Caso {
        const char *etichetta;
        const char *testo;
        const char *nome;
    };
    const Caso prima[] = {
        {"Label15", "Qtot", "Quantità di moto totale, intensità: nessun urto finora"},
        {"Label13", "Intercetta Angolo",
         "Velocità del Muro dopo l'urto (n), angolo: nessun urto finora"},
    };
    const Caso dopo[] = {
        {"Label15", "Int Qtot = 2100.000", "Quantità di moto totale, intensità: 2100"},
        {"Label13", "Ang n =  262.411", "Velocità del Muro dopo l'urto (n), angolo: 262,411 gradi"},
        {"Label8", "Int Palla =  560.061",
         "Velocità della Palla dopo l'urto, intensità: 560,061 pixel al secondo"},
        {"Label14", "Ek = 585000.0000", "Energia cinetica totale: 585000"},
    };
    Finestra f;
    f.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
    f.Clic("Button4");
    const auto controlla = [&f](const Caso &c) {
        EXPECT_EQ(f.Testo(c.etichetta), Utf8(c.testo)) << c.etichetta;
        QAccessibleInterface *etichetta = Accessibile(f.Controllo(c.etichetta));
        EXPECT_EQ(etichetta->role(), QAccessible::StaticText) << c.etichetta;
        EXPECT_EQ(etichetta->text(QAccessible::Name), Utf8(c.nome)) << c.etichetta;
    };
    for (const Caso &c : prima) {
        controlla(c);
    }
    // Both discs start at the centre: the second disc's first tick is an impact.
    f.Comportamento().GetMuro().Evolvi();
    for (const Caso &c : dopo) {
        controlla(c);
    }
}

// A hidden label's name waits until it shows: nothing is announced from it meanwhile.
TEST(Accessibilita, AHiddenPanelLabelAnnouncesNothing)
{
    Finestra f;
    f.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
    // A label is named from the start: Qt announces a new text of a label named by its text,
    // and a new accessible name. So a name that stays is a label that announces nothing.
    const auto nomi = [&f] {
        QStringList tutti;
        for (const pannello::Voce &voce : pannello::Voci) {
            tutti << f.Controllo(voce.etichetta).accessibleName();
            EXPECT_FALSE(tutti.back().isEmpty()) << voce.etichetta;
        }
        return tutti;
    };
    const QStringList prima = nomi();
    QWidget &qtot = f.Controllo("Label15");
    f.Comportamento().GetMuro().Evolvi(); // an impact
    EXPECT_EQ(f.Testo("Label15"), QStringLiteral("Int Qtot = 2100.000"));
    EXPECT_EQ(nomi(), prima);
    EXPECT_EQ(qtot.accessibleName(),
              Utf8("Quantità di moto totale, intensità: nessun urto finora"));

    // Shown, each label takes the name of its figure, and each new figure at once.
    f.Clic("Button4");
    EXPECT_EQ(qtot.accessibleName(), Utf8("Quantità di moto totale, intensità: 2100"));
    f.Comportamento().MostraFigura("Label15", "Int Qtot = 2500.206");
    EXPECT_EQ(qtot.accessibleName(), Utf8("Quantità di moto totale, intensità: 2500,206"));
    // Hidden again, the names stay until the panel shows again.
    f.Clic("Button4");
    const QStringList nascosti = nomi();
    f.Comportamento().MostraFigura("Label15", "Int Qtot = -830.797");
    f.Comportamento().GetMuro().Evolvi();
    EXPECT_EQ(nomi(), nascosti);
    f.form->resize(730, 510); // the first row shows
    EXPECT_EQ(qtot.accessibleName(), Utf8("Quantità di moto totale, intensità: meno 830,797"));
    EXPECT_EQ(f.Controllo("Label16").accessibleName(), nascosti.at(4));
}

// The scene is described in words: at once at the start and after a click, and while it runs
// no more than once a second, however many frames.
TEST(Accessibilita, TheSceneIsDescribedInWordsAtACalmRate)
{
    QElapsedTimer cronometro;
    cronometro.start();
    Finestra f;
    QWidget &scena = f.Controllo("Image3");
    QAccessibleInterface *immagine = Accessibile(scena);
    EXPECT_EQ(immagine->role(), QAccessible::Graphic);
    EXPECT_EQ(immagine->text(QAccessible::Name), QStringLiteral("Scena"));
    EXPECT_TRUE(immagine->text(QAccessible::Description)
                    .startsWith(Utf8("Sistema in moto. Palla, verde, raggio 30 pixel: al centro, "
                                     "x 0, y 0; velocità 300 pixel al secondo, direzione 30 "
                                     "gradi, verso destra e in basso.")))
        << immagine->text(QAccessible::Description).toStdString();

    // Each change of the description is announced: count them.
    QString descrizione = scena.accessibleDescription();
    int cambi = 0;
    const auto fotogramma = [&] {
        f.OrologioPalla().Scatta();
        f.OrologioMuro().Scatta();
        f.TimerForm().Scatta();
        cambi += std::exchange(descrizione, scena.accessibleDescription()) != descrizione ? 1 : 0;
    };
    for (int i = 0; i < 100; ++i) {
        fotogramma();
    }
    // The discs moved; a loaded machine makes the frames slower and may let a second pass:
    // never more than one description for each second gone by, and none for each frame.
    EXPECT_LE(cambi, cronometro.elapsed() / 1000);
    EXPECT_NE(f.Comportamento().GetPalla().GetPosizione().GetIntensita(), 0);

    // A click is told at once, whatever the time.
    f.Clic("Button2");
    EXPECT_TRUE(scena.accessibleDescription().contains(Utf8("Vettori posizione")));
    f.Clic("Button1");
    EXPECT_TRUE(scena.accessibleDescription().startsWith(Utf8("Sistema fermo. ")));
    // Stopped, nothing moves: frames tell nothing new.
    descrizione = scena.accessibleDescription();
    cambi = 0;
    for (int i = 0; i < 10; ++i) {
        fotogramma();
    }
    EXPECT_EQ(cambi, 0);
}

TEST(Accessibilita, ThePanelLabelsAreShownOnlyWhileTheClientAreaShowsThem)
{
    Finestra f;
    f.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
    const auto nascoste = [&f](int riga) {
        int n = 0;
        for (const progetto::Controllo &c : progetto::Controlli) {
            if (!c.nelGruppo && c.top == riga) {
                n += Accessibile(f.Controllo(c.nome))->state().invisible ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_EQ(nascoste(504), 5);
    EXPECT_EQ(nascoste(520), 6);
    EXPECT_FALSE(Accessibile(f.Controllo("Label4"))->state().invisible);
    f.Clic("Button4");
    EXPECT_EQ(f.form->height(), 540);
    EXPECT_EQ(nascoste(504), 0);
    EXPECT_EQ(nascoste(520), 0);
    // Enlarged with the frame, the window shows the first row only.
    f.form->resize(730, 510);
    EXPECT_EQ(nascoste(504), 0);
    EXPECT_EQ(nascoste(520), 6);
    f.form->resize(730, 500);
    EXPECT_EQ(nascoste(504), 5);
}

} // namespace
