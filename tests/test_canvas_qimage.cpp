#include "canvas/canvas.h"
#include "disegno/scena.h"
#include "simulation/muro.h"
#include "ui/canvas_qimage.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace {

constexpr long long Minimo = std::numeric_limits<long long>::min();
constexpr long long Massimo = std::numeric_limits<long long>::max();

constexpr TColor Sfondo = 0xD4D0C8;
constexpr QRgb Bianco = 0xFFFFFFFF;

QImage Immagine()
{
    QImage immagine(500, 500, QImage::Format_RGB32);
    immagine.fill(Bianco);
    return immagine;
}

QRgb Rgb(TColor colore)
{
    return Opaco(colore);
}

// The smallest box holding every pixel that is not white, as (left, top, right, bottom) with
// right and bottom excluded; all zero for a white image.
QRect Ingombro(const QImage &immagine)
{
    QRect ingombro;
    for (int y = 0; y < immagine.height(); ++y) {
        for (int x = 0; x < immagine.width(); ++x) {
            if (immagine.pixel(x, y) != Bianco) {
                ingombro |= QRect(x, y, 1, 1);
            }
        }
    }
    return ingombro;
}

// The line as QPainter draws it with the same pen, for coordinates it handles well.
QImage LineaDiRiferimento(QLine linea)
{
    QImage immagine = Immagine();
    QPainter pittore(&immagine);
    QPen penna(QColor(Qt::red), 1);
    penna.setCosmetic(true);
    pittore.setPen(penna);
    pittore.drawLine(linea);
    return immagine;
}

TEST(Canvas, EllipseCoversItsBoxWithoutRightAndBottomEdges)
{
    const QRect scatole[] = {QRect(10, 20, 6, 10),   QRect(320, 220, 60, 60), QRect(3, 4, 2, 2),
                             QRect(40, 40, 1, 1),    QRect(50, 50, 1, 5),     QRect(60, 60, 4, 1),
                             QRect(490, 490, 20, 20)};
    for (const QRect &scatola : scatole) {
        QImage immagine = Immagine();
        TCanvasQImage canvas(immagine);
        canvas.SetPenColor(clGreen);
        canvas.SetBrushColor(Sfondo);
        // Given back to front on purpose: it is the same box.
        canvas.Ellipse(scatola.x() + scatola.width(), scatola.y(), scatola.x(),
                       scatola.y() + scatola.height());
        EXPECT_EQ(Ingombro(immagine), scatola & immagine.rect());
        EXPECT_EQ(immagine.pixel(scatola.x(), scatola.center().y()), Rgb(clGreen));
    }

    QImage immagine = Immagine();
    TCanvasQImage canvas(immagine);
    canvas.SetPenColor(clGreen);
    canvas.SetBrushColor(Sfondo);
    canvas.Ellipse(100, 100, 160, 160);
    EXPECT_EQ(immagine.pixel(130, 130), Rgb(Sfondo)); // filled with the brush
}

TEST(Canvas, FillRectCoversItsBoxAndClips)
{
    QImage immagine = Immagine();
    TCanvasQImage canvas(immagine);
    canvas.SetBrushColor(Sfondo);
    canvas.FillRect(10, 20, 16, 30);
    EXPECT_EQ(Ingombro(immagine), QRect(10, 20, 6, 10));

    canvas.FillRect(Minimo, Minimo, Massimo, Massimo);
    for (int y = 0; y < 500; y += 7) {
        for (int x = 0; x < 500; x += 7) {
            ASSERT_EQ(immagine.pixel(x, y), Rgb(Sfondo)) << x << ' ' << y;
        }
    }
}

TEST(Canvas, LinesPaintBothEndsAndKeepTheCurrentPosition)
{
    QImage immagine = Immagine();
    TCanvasQImage canvas(immagine);
    canvas.SetPenColor(clRed);
    canvas.MoveTo(250, 250);
    canvas.LineTo(348, 267);
    canvas.LineTo(348, 300); // from where the last line ended
    canvas.Termina();
    EXPECT_EQ(immagine, [] {
        QImage attesa = LineaDiRiferimento(QLine(250, 250, 348, 267));
        QPainter pittore(&attesa);
        pittore.setPen(QColor(Qt::red));
        pittore.drawLine(348, 267, 348, 300);
        return attesa;
    }());
    EXPECT_EQ(immagine.pixel(250, 250), Rgb(clRed));
    EXPECT_EQ(immagine.pixel(348, 267), Rgb(clRed));
}

TEST(Canvas, FarLinesAreClippedOntoTheSamePixels)
{
    // Each far line lies on the same straight line as a short one that QPainter draws well.
    const struct {
        const char *nome;
        long long x0, y0, x1, y1;
        QLine riferimento;
    } casi[] = {
        {"horizontal, both ends far", Minimo, 100, Massimo, 100, QLine(-1000, 100, 1000, 100)},
        {"diagonal, extremes", Minimo, Minimo, Massimo, Massimo, QLine(-1000, -1000, 1000, 1000)},
        {"inside to the far corner", 250, 250, Massimo, Massimo, QLine(250, 250, 1250, 1250)},
        {"inside to 1e12, slope 1/3", 250, 250, 250 + 3'000'000'000'000, 250 + 1'000'000'000'000,
         QLine(250, 250, 3250, 1250)},
        {"far to far, slope 1/3", 250 - 300'000'000'000'000'000, 250 - 100'000'000'000'000'000,
         250 + 300'000'000'000'000'000, 250 + 100'000'000'000'000'000,
         QLine(-2750, -750, 3250, 1250)},
        {"far to far, nearly flat", Minimo, 0, Massimo, 500, QLine(-1000, 250, 1000, 250)},
        {"misses the image", Minimo, -10, Massimo, -10, QLine(0, -10, 10, -10)},
    };
    for (const auto &caso : casi) {
        QImage immagine = Immagine();
        TCanvasQImage canvas(immagine);
        canvas.SetPenColor(clRed);
        canvas.MoveTo(caso.x0, caso.y0);
        canvas.LineTo(caso.x1, caso.y1);
        canvas.Termina();
        EXPECT_EQ(immagine, LineaDiRiferimento(caso.riferimento)) << caso.nome;
        // The same line drawn the other way round.
        QImage inversa = Immagine();
        TCanvasQImage altro(inversa);
        altro.SetPenColor(clRed);
        altro.MoveTo(caso.x1, caso.y1);
        altro.LineTo(caso.x0, caso.y0);
        altro.Termina();
        EXPECT_EQ(inversa, immagine) << caso.nome;
    }
}

TEST(Canvas, FarEllipsesDrawOnlyWhatLiesInside)
{
    const long long grande = 1'000'000'000'000;
    const struct {
        const char *nome;
        long long l, t, r, b;
        int bordo; // column of the outline; left of it the brush, right of it nothing
    } casi[] = {
        {"far outside", grande, grande, grande + 60, grande + 60, -1},
        {"covers the image", Minimo, Minimo, Massimo, Massimo, 500},
        // Edge through column 249, from a box far too big for QPainter.
        {"edge through the image", 250 - 2 * grande, 250 - grande, 250, 250 + grande, 249},
        {"edge through the image, 2e5", 250 - 200'000, 250 - 100'000, 250, 250 + 100'000, 249},
    };
    for (const auto &caso : casi) {
        QImage immagine = Immagine();
        TCanvasQImage canvas(immagine);
        canvas.SetPenColor(clGreen);
        canvas.SetBrushColor(Sfondo);
        canvas.Ellipse(caso.l, caso.t, caso.r, caso.b);
        canvas.Termina();
        int sbagliati = 0;
        for (int y = 0; y < 500; ++y) {
            for (int x = 0; x < 500; ++x) {
                const QRgb atteso = x < caso.bordo    ? Rgb(Sfondo)
                                    : x == caso.bordo ? Rgb(clGreen)
                                                      : Bianco;
                sbagliati += immagine.pixel(x, y) != atteso;
            }
        }
        EXPECT_EQ(sbagliati, 0) << caso.nome;
    }
}

TEST(Canvas, FrameHidesTheBallInsideTheSecondDisc)
{
    TPalla palla(30, 3);
    TMuro muro(palla, 60, 10);
    palla.GetPosizione() = TVettore(50, 0); // box (270, 220)-(330, 280), half inside the disc
    palla.SetVelocita(TVettore(300, 90));
    muro.SetVelocita(TVettore(300, 270));

    QImage immagine = Immagine();
    TCanvasQImage canvas(immagine);
    canvas.SetBrushColor(Sfondo);
    DisegnaScena(canvas, palla, muro, false, false);
    canvas.Termina();

    EXPECT_EQ(immagine.pixel(329, 250), Rgb(clGreen)); // the ball's outline outside the disc
    EXPECT_EQ(immagine.pixel(270, 250), Rgb(Sfondo));  // and where the disc covers it
    EXPECT_EQ(immagine.pixel(190, 250), Rgb(clBlue));  // the disc is shown whole
    EXPECT_EQ(immagine.pixel(309, 250), Rgb(clBlue));
    EXPECT_EQ(immagine.pixel(5, 5), Rgb(Sfondo));
}

// An image held at a device-pixel ratio of 2: 1000 x 1000 pixels for a 500 x 500 scene.
QImage ImmagineDoppia()
{
    QImage immagine(1000, 1000, QImage::Format_RGB32);
    immagine.setDevicePixelRatio(2);
    immagine.fill(Bianco);
    return immagine;
}

// The logical pixels of a ratio-2 image whose 2 x 2 device pixels are all of one colour, that
// colour; the others black.
QImage Blocchi(const QImage &doppia)
{
    QImage logica = Immagine();
    for (int y = 0; y < 500; ++y) {
        for (int x = 0; x < 500; ++x) {
            const QRgb c = doppia.pixel(2 * x, 2 * y);
            const bool uniforme = doppia.pixel(2 * x + 1, 2 * y) == c
                                  && doppia.pixel(2 * x, 2 * y + 1) == c
                                  && doppia.pixel(2 * x + 1, 2 * y + 1) == c;
            logica.setPixel(x, y, uniforme ? c : 0xFF000000U);
        }
    }
    return logica;
}

// Draws the same strokes on a ratio-1 and a ratio-2 image.
template<typename Tratti>
std::pair<QImage, QImage> AiDueRapporti(Tratti tratti)
{
    std::pair<QImage, QImage> immagini{Immagine(), ImmagineDoppia()};
    for (QImage *immagine : {&immagini.first, &immagini.second}) {
        TCanvasQImage canvas(*immagine);
        tratti(canvas);
        canvas.Termina();
    }
    return immagini;
}

// Ellipse outlines and slanted lines are what steps at device pixels; everything else covers
// whole logical pixels.
TEST(CanvasDoppio, FillsAndStraightLinesCoverTheSameLogicalPixelsWhole)
{
    const auto [semplice, doppia] = AiDueRapporti([](TCanvasQImage &canvas) {
        canvas.SetBrushColor(Sfondo);
        canvas.FillRect(10, 20, 16, 30);
        canvas.SetPenColor(clRed);
        canvas.MoveTo(250, 250);
        canvas.LineTo(348, 250);
        canvas.LineTo(348, 300);
        canvas.SetPenColor(clBlue);
        canvas.MoveTo(Minimo, 499);
        canvas.LineTo(Massimo, 499);
    });
    EXPECT_EQ(Blocchi(doppia), semplice);
}

TEST(CanvasDoppio, EllipsesKeepTheirBoxAndFollowTheDeviceGrid)
{
    const auto [semplice, doppia] = AiDueRapporti([](TCanvasQImage &canvas) {
        canvas.SetPenColor(clGreen);
        canvas.SetBrushColor(Sfondo);
        canvas.Ellipse(320, 220, 380, 280);
    });
    const QRect scatola(320, 220, 60, 60);
    EXPECT_EQ(Ingombro(semplice), scatola);
    EXPECT_EQ(Ingombro(doppia), QRect(640, 440, 120, 120));
    // The outline is one logical pixel wide across the middle row and column...
    for (int i : {0, 1}) {
        EXPECT_EQ(doppia.pixel(640 + i, 500), Rgb(clGreen));
        EXPECT_EQ(doppia.pixel(758 + i, 500), Rgb(clGreen));
        EXPECT_EQ(doppia.pixel(700, 440 + i), Rgb(clGreen));
        EXPECT_EQ(doppia.pixel(700, 558 + i), Rgb(clGreen));
    }
    EXPECT_EQ(doppia.pixel(642, 500), Rgb(Sfondo));
    // ...and steps at device pixels along the curve: not every block is one colour.
    const QImage blocchi = Blocchi(doppia);
    int misti = 0;
    for (int y = scatola.top(); y <= scatola.bottom(); ++y) {
        for (int x = scatola.left(); x <= scatola.right(); ++x) {
            misti += blocchi.pixel(x, y) == 0xFF000000U;
        }
    }
    EXPECT_GT(misti, 20);
}

TEST(CanvasDoppio, ASlantedLineIsOneLogicalPixelThickAndPaintsBothEnds)
{
    const auto [semplice, doppia] = AiDueRapporti([](TCanvasQImage &canvas) {
        canvas.SetPenColor(clRed);
        canvas.MoveTo(250, 250);
        canvas.LineTo(348, 267);
    });
    EXPECT_EQ(Ingombro(doppia), QRect(500, 500, 198, 36));
    EXPECT_EQ(doppia.pixel(500, 500), Rgb(clRed));
    EXPECT_EQ(doppia.pixel(697, 535), Rgb(clRed));
    // As thick as one logical pixel: a band two device pixels high, two or three pixels in
    // each device column of this gentle slope...
    for (int x = 500; x < 698; ++x) {
        int rossi = 0;
        for (int y = 490; y < 550; ++y) {
            rossi += doppia.pixel(x, y) == Rgb(clRed);
        }
        ASSERT_GE(rossi, 2) << x;
        ASSERT_LE(rossi, 3) << x;
    }
    // ...stepped at device pixels, not the ratio-1 line's 2 x 2 staircase.
    EXPECT_NE(Blocchi(doppia), semplice);
}

TEST(CanvasDoppio, AFrameFillsTheWholeBitmap)
{
    TPalla palla(30, 3);
    TMuro muro(palla, 60, 10);
    palla.GetPosizione() = TVettore(120, 30);
    QImage immagine = ImmagineDoppia();
    TCanvasQImage canvas(immagine);
    canvas.SetBrushColor(Sfondo);
    DisegnaScena(canvas, palla, muro, true, true);
    canvas.Termina();
    EXPECT_EQ(immagine.pixel(0, 0), Rgb(Sfondo));
    EXPECT_EQ(immagine.pixel(999, 999), Rgb(Sfondo));
    EXPECT_EQ(immagine.pixel(999, 0), Rgb(Sfondo));
}

} // namespace
