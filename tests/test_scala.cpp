#include "finestra/progetto.h"
#include "raster/canvas_pixel.h"
#include "tests/controllo_qt.h"
#include "ui/carattere.h"
#include "ui/form1.h"
#include "ui/immagine.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QtMath>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// The window at the device-pixel ratio this process was started with (QT_SCALE_FACTOR, one run
// per scale in the test list), with the design's bitmap font installed and without it.

namespace {

qreal Densita()
{
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

// Every caption a button can show, the designed ones and those its clicks set.
const char *const AltreDidascalie[] = {
    "Avvia il sistema",
    "Non visualizzare linee dei vettori posizione",
    "Visualizza linee dei vettori posizione",
    "Non visualizzare linee vettori sistema (c.m.)",
    "Chiudi dati collisioni",
};

class Caratteri : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        const bool bitmap = GetParam();
        if (bitmap && !carattere::CaricaBitmap()) {
            GTEST_SKIP() << "Wine's MS Sans Serif is not installed";
        }
        carattere::EscludiBitmap(!bitmap);
        QApplication::setFont(carattere::Controlli(Densita(), bitmap));
        form = std::make_unique<TForm1>([](const QString &) {});
    }

    void TearDown() override { carattere::EscludiBitmap(false); }

    std::unique_ptr<TForm1> form;
};

TEST_P(Caratteri, TheFontIsTheDesignsWhereItCanBeDrawnAsDesignedAndScalableElsewhere)
{
    const QFontInfo info(Controllo(*form, "Edit1").font());
    if (GetParam() && Densita() == 1.0) {
        EXPECT_EQ(info.family(), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(info.pixelSize(), carattere::PixelBitmap);
    } else {
        EXPECT_EQ(info.family(), QString::fromLatin1(progetto::FamigliaScalabile));
        // The size the captions' rule picks with Qt's metrics: the one the page picks too.
        EXPECT_EQ(info.pixelSize(), 10);
        EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(info.family(), info.styleName()));
    }
}

TEST_P(Caratteri, EveryCaptionFitsItsDesignedBoxWhole)
{
    for (const progetto::Controllo &c : progetto::Controlli) {
        if (c.tipo == progetto::Tipo::Etichetta) {
            const auto &etichetta = Controllo<QLabel>(*form, c.nome);
            // Labels size themselves to their text; Label23 keeps its width and wraps, and
            // stays on one line as designed.
            EXPECT_LE(etichetta.width(), c.width) << c.nome;
            EXPECT_LE(etichetta.height(), c.height) << c.nome;
            EXPECT_LE(etichetta.sizeHint().width(), c.width) << c.nome;
        } else if (c.tipo == progetto::Tipo::Pulsante) {
            auto &pulsante = Controllo<QPushButton>(*form, c.nome);
            std::vector<QString> didascalie{QString::fromUtf8(c.testo)};
            for (const char *altra : AltreDidascalie) {
                didascalie.push_back(QString::fromUtf8(altra));
            }
            for (const QString &didascalia : didascalie) {
                pulsante.setText(didascalia);
                EXPECT_LE(pulsante.sizeHint().width(), c.width)
                    << c.nome << ": " << didascalia.toStdString();
                EXPECT_LE(pulsante.fontMetrics().height(), c.height) << c.nome;
            }
        } else {
            // A field's text line fits inside its frame.
            const auto &campo = Controllo<QLineEdit>(*form, c.nome);
            const int bordo = 2 * campo.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            EXPECT_LE(campo.fontMetrics().height(), c.height - bordo) << c.nome;
            EXPECT_LT(campo.fontMetrics().horizontalAdvance(campo.text()), c.width - bordo)
                << c.nome;
        }
    }
}

TEST_P(Caratteri, NoControlOverlapsAnother)
{
    std::vector<const QWidget *> controlli;
    for (const progetto::Controllo &c : progetto::Controlli) {
        controlli.push_back(&Controllo(*form, c.nome));
    }
    for (std::size_t i = 0; i < controlli.size(); ++i) {
        for (std::size_t j = i + 1; j < controlli.size(); ++j) {
            const QWidget &a = *controlli[i];
            const QWidget &b = *controlli[j];
            if (a.parentWidget() == b.parentWidget()) {
                EXPECT_FALSE(a.geometry().intersects(b.geometry()))
                    << a.objectName().toStdString() << " over " << b.objectName().toStdString();
            }
        }
    }
}

TEST_P(Caratteri, EveryLabelPaintsItsOwnBackground)
{
    // Inside the group box, the colour it shows where no control stands (left of Label4);
    // below the scene, the button face.
    auto &gruppo = Controllo(*form, "DatiIniziali");
    const QImage vista = gruppo.grab().toImage();
    const QRgb coloreGruppo = vista.pixel(QPoint(40, 66) * vista.devicePixelRatio()) & 0xFFFFFFU;
    for (const progetto::Controllo &c : progetto::Controlli) {
        if (c.tipo == progetto::Tipo::Etichetta) {
            const auto &etichetta = Controllo<QLabel>(*form, c.nome);
            EXPECT_TRUE(etichetta.autoFillBackground()) << c.nome;
            EXPECT_EQ(etichetta.palette().color(QPalette::Window).rgb() & 0xFFFFFFU,
                      c.nelGruppo ? coloreGruppo : 0xF0F0F0U)
                << c.nome;
        }
    }
}

TEST_P(Caratteri, TheSceneBitmapFollowsTheScreensRatio)
{
    auto &image3 = Controllo<TImmagine>(*form, "Image3");
    const QImage &bitmap = image3.GetBitmap();
    // At the whole ratio next to the screen's, shrunk where that is fractional.
    const int intero = TCanvasPixel::DensitaPerSchermo(Densita());
    const int lato = 500 * intero;
    form->GetFinestra().TimerEvolution();
    EXPECT_EQ(bitmap.size(), QSize(lato, lato));
    EXPECT_EQ(image3.Densita(), intero);
    EXPECT_EQ(bitmap.devicePixelRatio(), intero);
    // Every device pixel is drawn: the corners hold the scene's background.
    EXPECT_EQ(bitmap.pixel(0, 0) & 0xFFFFFFU, 0xF4F7FCU);
    EXPECT_EQ(bitmap.pixel(lato - 1, lato - 1) & 0xFFFFFFU, 0xF4F7FCU);
    // What is shown is the canvas's own memory, after a frame and a paint alike: no copy.
    image3.repaint();
    form->GetFinestra().TimerEvolution();
    EXPECT_EQ(static_cast<const void *>(bitmap.constBits()),
              static_cast<const void *>(image3.GetCanvas().Pixel().data()));

    // As if the window came from a screen of ratio 3: the next frame goes back to the ratio of
    // the window's screen. The fonts are the window's for that ratio, and a frame never lays the
    // window out again: a font set since stays until the screen's ratio changes.
    const QFont atteso = carattere::Controlli(Densita(), carattere::BitmapUtilizzabile());
    EXPECT_EQ(Controllo(*form, "Edit1").font().family(), atteso.family());
    EXPECT_EQ(Controllo(*form, "Edit1").font().pixelSize(), atteso.pixelSize());
    EXPECT_LE(Controllo(*form, "Label1").width(), 82);
    const QFont altro(QStringLiteral("DejaVu Serif"), 20);
    form->setFont(altro);
    EXPECT_TRUE(image3.Adatta(3));
    EXPECT_FALSE(image3.Adatta(3));
    EXPECT_EQ(bitmap.size(), QSize(1500, 1500));
    form->GetFinestra().TimerEvolution();
    EXPECT_EQ(bitmap.size(), QSize(lato, lato));
    EXPECT_EQ(image3.Densita(), intero);
    EXPECT_EQ(Controllo(*form, "Edit1").font().family(), altro.family());
}

INSTANTIATE_TEST_SUITE_P(Tabella, Caratteri, testing::Bool(), [](const auto &caso) {
    return std::string(caso.param ? "ConBitmap" : "SenzaBitmap");
});

} // namespace

namespace {

// What the image shows is the scene as its bitmap holds it, whole, at every ratio: a disc near
// the bottom-right corner shows there too (a source rectangle taken in logical pixels would show
// the top-left part, enlarged).
TEST(Scena, TheImageShowsTheWholeSceneAsTheBitmapHoldsIt)
{
    carattere::EscludiBitmap(false);
    TForm1 form([](const QString &) {});
    TPalla &palla = form.GetFinestra().GetPalla();
    palla.Avvia(false);
    form.GetFinestra().GetMuro().Avvia(false);
    // At (200, 200) from the centre: image pixel (450, 450).
    palla.GetPosizione().SetIntensita(200 * std::sqrt(2.0));
    palla.GetPosizione().SetAngolo(45);
    form.GetFinestra().TimerEvolution();

    auto &image3 = *form.findChild<TImmagine *>(QStringLiteral("Image3"));
    const QImage &bitmap = image3.GetBitmap();
    const QImage vista = image3.grab().toImage().convertToFormat(bitmap.format());
    const qreal r = Densita();
    ASSERT_EQ(vista.size(), QSize(qRound(500 * r), qRound(500 * r)));
    if (image3.Densita() == r) {
        EXPECT_EQ(vista, bitmap);
    }

    // The ball's outline crosses its centre's row 30 px to the right: 480, inside the scene.
    int verdi = 0;
    for (int x = qRound(400 * r); x < vista.width(); ++x) {
        const QColor c = vista.pixelColor(x, qRound(450 * r));
        // Shrunk to a fractional ratio, the outline is mixed with the background.
        verdi += c.green() > c.red() + 40 && c.green() > c.blue() + 40 ? 1 : 0;
    }
    EXPECT_GT(verdi, 0) << "no green at the ball's row near the bottom-right corner";
}

} // namespace
