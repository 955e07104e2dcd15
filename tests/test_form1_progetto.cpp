// The Qt window as designed: controls, tab order, names; its place on the screen and Qt's own
// texts.

#include "finestra/colori_sistema.h"
#include "tests/finestra_qt.h"
#include "ui/avvio.h"
#include "ui/posizione.h"

#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// The expected figures for the window, the scene and the group box are written out here, while
// those of every other control come from the progetto::Controlli table. A change of layout
// therefore has to be made in one place or the other, according to the control.
TEST(Finestra, ControlsStandWhereAndAsDesigned)
{
    Finestra f;
    EXPECT_EQ(f.form->windowTitle(), QStringLiteral("Bilurna"));
    EXPECT_EQ(f.form->size(), QSize(730, 500));
    EXPECT_EQ(f.Controllo("Image3").geometry(), QRect(0, 0, 500, 500));
    // The box starts 3 pixels above the window and is 503 high, so it ends level with the scene's
    // lower edge: -3 + 503 = 500.
    EXPECT_EQ(f.Controllo("DatiIniziali").geometry(), QRect(500, -3, 229, 503));
    EXPECT_TRUE(f.Controllo<QGroupBox>("DatiIniziali").title().isEmpty());
    // Comparing addresses shows that the timer found by name under the form is the very one the
    // clock runs on, not a second timer with the same name.
    EXPECT_EQ(f.form->findChild<QTimer *>(QStringLiteral("TimerForm")), &f.TimerForm().GetTimer());

    for (const progetto::Controllo &c : progetto::Controlli) {
        QWidget &w = f.Controllo(c.nome);
        // The panel's labels stand in the panel's place, where the design puts them in the
        // window.
        QWidget &genitore = *w.parentWidget();
        EXPECT_EQ(genitore.objectName(),
                  c.nelGruppo ? QStringLiteral("DatiIniziali") : QStringLiteral("DatiCollisioni"))
            << c.nome;
        // For a control inside the group box, left and top count from the box's corner, which is
        // what pos() gives. The others sit one parent deeper than the table assumes, so their
        // position is mapped up to the form first.
        EXPECT_EQ(c.nelGruppo ? w.pos() : w.mapTo(f.form.get(), QPoint(0, 0)),
                  QPoint(c.left, c.top))
            << c.nome;
        const QString testo =
            c.tipo == progetto::Tipo::Campo ? f.Campo(c.nome).text() : f.Testo(c.nome);
        EXPECT_EQ(testo, Utf8(c.testo)) << c.nome;
        if (c.tipo != progetto::Tipo::Etichetta) {
            EXPECT_EQ(w.size(), QSize(c.width, c.height)) << c.nome;
        }
    }
    // Every designed text fits its control, the longest caption included.
    f.Comportamento().Button3Click();
    // sizeHint() follows the current caption, so the click on Button3 has to come before this loop
    // for its other caption to be the one measured.
    for (const char *nome : {"Button1", "Button2", "Button3", "Button4"}) {
        auto &pulsante = f.Controllo<QPushButton>(nome);
        EXPECT_LE(pulsante.sizeHint().width(), pulsante.width()) << nome;
    }
    for (const progetto::Controllo &c : progetto::Controlli) {
        if (c.tipo == progetto::Tipo::Etichetta && c.nelGruppo) {
            auto &etichetta = f.Controllo<QLabel>(c.nome);
            // The group box is 229 pixels wide and QRect::right() is left + width - 1, so 228 is
            // the last column a label may cover.
            EXPECT_LE(etichetta.geometry().right(), 228) << c.nome;
        }
    }
    // Label23 wraps within its designed width.
    EXPECT_EQ(f.Controllo("Label23").width(), 134);
}

TEST(Finestra, TabOrderAndAccessibleNames)
{
    Finestra f;
    // The order is not that of the numbers: Edit4 comes before Edit3, and Edit9 stands between
    // Button3 and Button4.
    const char *ordine[] = {"Edit1", "Edit2",   "Edit4",   "Edit3",   "Edit5", "Edit6",  "Edit7",
                            "Edit8", "Button1", "Button2", "Button3", "Edit9", "Button4"};
    QWidget *w = &f.Controllo("Edit1");
    for (const char *nome : ordine) {
        EXPECT_EQ(w->objectName(), QString::fromLatin1(nome));
        // Qt's focus chain is a ring of all the window's widgets, labels and containers included.
        // Those that take no focus or are disabled are stepped over, and the do-while moves on at
        // least once, or the search would stay on the control just checked.
        do {
            w = w->nextInFocusChain();
        } while (w->focusPolicy() == Qt::NoFocus || !w->isEnabled());
    }
    QStringList nomi;
    for (const progetto::CampoNumerico &n : progetto::Campi) {
        const QString nome = f.Campo(n.nome).accessibleName();
        EXPECT_EQ(nome, QString::fromUtf8(n.nomeAccessibile)) << n.nome;
        // The name is looked up before it is appended, so a match means that an earlier field
        // already bears it and a listener could not tell the two apart.
        EXPECT_FALSE(nomi.contains(nome)) << n.nome;
        nomi << nome;
    }
}

TEST(Italiano, QtsOwnTextsAreItalianWhateverTheLocale)
{
    // The suite runs under LC_ALL=C too.
    ASSERT_TRUE(CaricaTraduzioni(*QCoreApplication::instance()));
    QLineEdit campo(QStringLiteral("300"));
    // createStandardContextMenu() leaves the menu to its caller, hence the unique_ptr.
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
    // The ampersand marks the mnemonic, whose presence depends on the platform's style, so it is
    // removed before comparing.
    EXPECT_EQ(dialogo.button(QMessageBox::Ok)->text().remove(QLatin1Char('&')),
              QStringLiteral("OK"));
    EXPECT_EQ(dialogo.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')),
              QStringLiteral("Annulla"));
}

TEST(Posizione, TheWindowIsMovedTheLeastToBeSeenWhole)
{
    // The size to place is 8 pixels wider and 30 taller than the form's 730 by 500.
    const QSize finestra(738, 530);
    struct Caso {
        QRect schermo;
        QPoint attesa;
    };
    // At 1920 nothing moves, since 1160 + 738 = 1898 fits. At 1366 x falls to 1366 - 738 = 628,
    // and at 800 by 600 the place becomes 62, 70. A 640 by 480 screen is too small, so its top
    // left corner wins. On a screen that starts at x 1920 the window moves right to that edge.
    for (const Caso &c :
         {Caso{QRect(0, 0, 1920, 1080), QPoint(1160, 193)},
          Caso{QRect(0, 0, 1366, 768), QPoint(628, 193)},
          Caso{QRect(0, 0, 800, 600), QPoint(62, 70)}, Caso{QRect(0, 0, 640, 480), QPoint(0, 0)},
          Caso{QRect(1920, 0, 1280, 1024), QPoint(1920, 193)}}) {
        EXPECT_EQ(PosizioneVisibile(QPoint(1160, 193), finestra, c.schermo), c.attesa)
            << c.schermo.width();
    }
}

// Wherever the designed place lies, the window is whole on the screen from its first mapping:
// placed before it shows, not moved there from afar afterwards. Only its frame, unknown until
// the window system maps it, may still nudge it by the frame's width.
TEST(Posizione, TheWindowShowsWholeFromItsFirstMapping)
{
    // Where the window's client area stands as it is first shown.
    struct Osservatore : QObject {
        std::optional<QRect> primo;
        bool eventFilter(QObject *oggetto, QEvent *evento) override
        {
            // A filter sees the event before the widget does, and only the first Show is kept, so
            // later moves cannot overwrite the place recorded. Returning false lets the event go
            // on to the window.
            if (evento->type() == QEvent::Show && !primo) {
                primo = static_cast<QWidget *>(oggetto)->geometry();
            }
            return false;
        }
    };
    // The places lie beyond the bottom right, far to the left, partly over an edge on smaller
    // screens, and above the top.
    for (const QPoint progettata :
         {QPoint(5000, 5000), QPoint(-4000, 300), QPoint(700, 700), QPoint(20, -900)}) {
        // Each place needs a new window, because a window has only one first mapping.
        Finestra f;
        Osservatore osservatore;
        f.form->installEventFilter(&osservatore);
        ApriIntera(*f.form, progettata);
        QCoreApplication::processEvents();
        const QRect schermo = f.form->screen()->availableGeometry();
        // The optional is dereferenced below, so the test must stop here if no Show event came.
        ASSERT_TRUE(osservatore.primo) << progettata.x();
        EXPECT_TRUE(schermo.contains(*osservatore.primo))
            << progettata.x() << " " << progettata.y();
        EXPECT_TRUE(schermo.contains(f.form->frameGeometry()))
            << progettata.x() << " " << progettata.y();
        const QPoint scarto = f.form->geometry().topLeft() - osservatore.primo->topLeft();
        // The frame's width on each side is the gap between the client area and the frame's
        // outline. Where the platform draws no frame all four are 0, and the window may not have
        // moved at all.
        const QMargins cornice(f.form->geometry().left() - f.form->frameGeometry().left(),
                               f.form->geometry().top() - f.form->frameGeometry().top(),
                               f.form->frameGeometry().right() - f.form->geometry().right(),
                               f.form->frameGeometry().bottom() - f.form->geometry().bottom());
        EXPECT_LE(std::abs(scarto.x()), std::max(cornice.left(), cornice.right()))
            << progettata.x();
        EXPECT_LE(std::abs(scarto.y()), std::max(cornice.top(), cornice.bottom()))
            << progettata.x();
    }
}

TEST(Finestra, TheLabelsInTheGroupBoxHaveItsColourBeforeTheWindowsFirstPaint)
{
    // The background of each label in the group box as the box's first paint finds it.
    struct Osservatore : QObject {
        // The filter dereferences this pointer, so it is set before the filter is installed.
        Finestra *f = nullptr;
        std::optional<std::vector<QColor>> alPrimoDisegno;
        bool eventFilter(QObject *, QEvent *evento) override
        {
            if (evento->type() == QEvent::Paint && !alPrimoDisegno) {
                alPrimoDisegno.emplace();
                for (const progetto::Controllo &c : progetto::Controlli) {
                    if (c.tipo == progetto::Tipo::Etichetta && c.nelGruppo) {
                        const auto &etichetta = f->Controllo(c.nome);
                        // An invalid colour stands for a label that does not fill its background.
                        // It equals no valid colour, so such a label fails the comparison below.
                        alPrimoDisegno->push_back(etichetta.autoFillBackground()
                                                      ? etichetta.palette().color(QPalette::Window)
                                                      : QColor());
                    }
                }
            }
            return false;
        }
    };
    Finestra f;
    Osservatore osservatore;
    osservatore.f = &f;
    // The filter goes in before show(), or the first paint could pass unseen.
    f.Controllo("DatiIniziali").installEventFilter(&osservatore);
    f.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
    QCoreApplication::processEvents();
    ASSERT_TRUE(osservatore.alPrimoDisegno);
    // The reference is read once the window has settled, so a label recoloured only after the
    // first paint would differ from it.
    const QColor colore = f.Controllo("Label4").palette().color(QPalette::Window);
    for (const QColor &alPrimo : *osservatore.alPrimoDisegno) {
        EXPECT_EQ(alPrimo, colore);
    }
    EXPECT_TRUE(f.Controllo("Label4").autoFillBackground());
}

} // namespace
