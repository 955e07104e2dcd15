// The Qt window from the keyboard and for assistive technology.

#include "tests/finestra_qt.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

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
    // A held key presses the button once.
    Finestra f;
    auto &pulsante = f.Controllo<QPushButton>("Button2");
    QKeyEvent primo(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent ripetuto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&pulsante, &primo);
    QApplication::sendEvent(&pulsante, &ripetuto);
    EXPECT_TRUE(f.Comportamento().GetMostraPosizioni());
    // In a field Return presses nothing.
    QTest::keyClick(&f.Campo("Edit1"), Qt::Key_Return);
    EXPECT_TRUE(f.Comportamento().GetMostraPosizioni());
    EXPECT_TRUE(f.Comportamento().GetSistemaInMoto());
}

QAccessibleInterface *Accessibile(QWidget &widget)
{
    return QAccessible::queryAccessibleInterface(&widget);
}

TEST(Accessibilita, TheWindowIsAFrameAndEachFieldIsLabelledByItsLabels)
{
    Finestra f;
    EXPECT_EQ(Accessibile(*f.form)->role(), QAccessible::Window);
    for (const progetto::CampoNumerico &n : progetto::Campi) {
        QStringList etichette;
        for (const auto &[interfaccia, relazione] :
             Accessibile(f.Campo(n.nome))->relations(QAccessible::Label)) {
            EXPECT_EQ(relazione, QAccessible::Label);
            etichette << interfaccia->object()->objectName();
        }
        QStringList attese;
        for (const char *e : n.etichette) {
            if (e != nullptr) {
                attese << QString::fromLatin1(e);
            }
        }
        etichette.sort();
        attese.sort();
        EXPECT_FALSE(attese.isEmpty()) << n.nome;
        EXPECT_EQ(etichette, attese) << n.nome;
    }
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
