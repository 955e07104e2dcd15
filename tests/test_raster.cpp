// The project's rasteriser on its own: the pixel facts the frames rely on, at ratios 1 and 2.

#include "prove_comuni/impronta.h"
#include "raster/canvas_pixel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr long long Minimo = std::numeric_limits<long long>::min();
constexpr long long Massimo = std::numeric_limits<long long>::max();
constexpr std::uint32_t Bianco = 0xFFFFFFFFU;
constexpr std::uint32_t Rosso = 0xFFFF0000U;
constexpr std::uint32_t Verde = 0xFF008000U;
constexpr std::uint32_t Sfondo = 0xFFD4D0C8U;
constexpr std::uint32_t Nero = 0xFF000000U;

// The smallest box (left, top, right, bottom; right and bottom excluded) holding every pixel that
// is not white, and how many such pixels there are.
struct Ingombro {
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::min();
    long long pixel = 0;

    bool operator==(const Ingombro &) const = default;
};

Ingombro Misura(const TCanvasPixel &canvas)
{
    Ingombro ingombro;
    for (int y = 0; y < canvas.Altezza(); ++y) {
        for (int x = 0; x < canvas.Larghezza(); ++x) {
            if (canvas.Pixel(x, y) != Bianco) {
                ingombro.left = std::min(ingombro.left, x);
                ingombro.top = std::min(ingombro.top, y);
                ingombro.right = std::max(ingombro.right, x + 1);
                ingombro.bottom = std::max(ingombro.bottom, y + 1);
                ++ingombro.pixel;
            }
        }
    }
    return ingombro;
}

TCanvasPixel Linea(long long x0, long long y0, long long x1, long long y1, int densita = 1)
{
    TCanvasPixel canvas(500 * densita, 500 * densita, densita);
    canvas.SetPenColor(0xFF0000);
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
    return canvas;
}

// ------------------------------------------------------------------------------------ lines

struct CasoLinea {
    const char *nome;
    long long x0, y0, x1, y1;
    Ingombro atteso;
};

class Linee : public testing::TestWithParam<CasoLinea> {};

TEST_P(Linee, PaintTheirEndsAndStayInside)
{
    const CasoLinea &caso = GetParam();
    EXPECT_EQ(Misura(Linea(caso.x0, caso.y0, caso.x1, caso.y1)), caso.atteso);
}

INSTANTIATE_TEST_SUITE_P(
    Raster, Linee,
    testing::Values(
        // One pixel per column, both ends painted.
        CasoLinea{"Worked", 250, 250, 348, 267, {250, 250, 349, 268, 99}},
        CasoLinea{"Backwards", 348, 267, 250, 250, {250, 250, 349, 268, 99}},
        CasoLinea{"Steep", 10, 10, 13, 40, {10, 10, 14, 41, 31}},
        CasoLinea{"Point", 7, 9, 7, 9, {7, 9, 8, 10, 1}},
        // Far ends are clipped exactly: the whole row or diagonal, nothing else.
        CasoLinea{"WholeRow", Minimo, 250, Massimo, 250, {0, 250, 500, 251, 500}},
        CasoLinea{"WholeColumn", 3, Massimo, 3, Minimo, {3, 0, 4, 500, 500}},
        CasoLinea{"Diagonal",
                  -1'000'000'000'000'000'000LL,
                  -1'000'000'000'000'000'000LL,
                  1'000'000'000'000'000'000LL,
                  1'000'000'000'000'000'000LL,
                  {0, 0, 500, 500, 500}},
        CasoLinea{"FromFarToCentre", Minimo, 250, 250, 250, {0, 250, 251, 251, 251}},
        CasoLinea{"AboveTheImage", Minimo, -1, Massimo, -1, {}},
        CasoLinea{"BelowTheImage", -5, 500, 600, 500, {}},
        CasoLinea{"FarPoint", Massimo, Minimo, Massimo, Minimo, {}}),
    [](const auto &prova) { return std::string(prova.param.nome); });

// The current position moves to the line's end, drawn or not.
TEST(Raster, LineToMovesTheCurrentPosition)
{
    TCanvasPixel canvas(50, 50);
    canvas.MoveTo(10, 10);
    canvas.LineTo(Massimo, 10);
    canvas.MoveTo(20, 20);
    canvas.LineTo(20, 30);
    canvas.LineTo(30, 30);
    EXPECT_EQ(Misura(canvas), (Ingombro{10, 10, 50, 31, 40 + 11 + 10}));
}

// ---------------------------------------------------------------------------------- ellipses

struct CasoEllisse {
    const char *nome;
    long long left, top, right, bottom;
    Ingombro atteso;
};

class Ellissi : public testing::TestWithParam<CasoEllisse> {};

// The box takes in its left and top edges and stops one short of its right and bottom ones.
TEST_P(Ellissi, CoverTheirBoxWithoutRightAndBottomEdges)
{
    const CasoEllisse &caso = GetParam();
    TCanvasPixel canvas(500, 500);
    canvas.SetPenColor(0x008000);
    canvas.SetBrushColor(0xD4D0C8);
    canvas.Ellipse(caso.left, caso.top, caso.right, caso.bottom);
    const Ingombro ingombro = Misura(canvas);
    EXPECT_EQ(ingombro.left, caso.atteso.left);
    EXPECT_EQ(ingombro.top, caso.atteso.top);
    EXPECT_EQ(ingombro.right, caso.atteso.right);
    EXPECT_EQ(ingombro.bottom, caso.atteso.bottom);
    if (caso.atteso.pixel > 0) {
        EXPECT_EQ(ingombro.pixel, caso.atteso.pixel);
    }
    // The outline where the box's middle row meets its left edge, wherever that is drawn.
    const long long left = std::min(caso.left, caso.right);
    const long long riga =
        (std::min(caso.top, caso.bottom) + std::max(caso.top, caso.bottom) - 1) / 2;
    if (caso.atteso.right > caso.atteso.left && left >= 0 && riga < 500) {
        EXPECT_EQ(canvas.Pixel(static_cast<int>(left), static_cast<int>(riga)), Verde);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Raster, Ellissi,
    testing::Values(
        CasoEllisse{"Disc", 320, 220, 380, 280, {320, 220, 380, 280, 0}},
        CasoEllisse{"Small", 10, 20, 16, 30, {10, 20, 16, 30, 0}},
        CasoEllisse{"BackToFront", 380, 280, 320, 220, {320, 220, 380, 280, 0}},
        CasoEllisse{"TwoByTwo", 3, 4, 5, 6, {3, 4, 5, 6, 4}},
        CasoEllisse{"OneByOne", 40, 40, 41, 41, {40, 40, 41, 41, 1}},
        CasoEllisse{"OneWide", 50, 50, 51, 55, {50, 50, 51, 55, 5}},
        CasoEllisse{"OneHigh", 60, 60, 64, 61, {60, 60, 64, 61, 4}},
        CasoEllisse{"Empty", 70, 70, 70, 90, {}},
        CasoEllisse{"PastTheCorner", 490, 490, 510, 510, {490, 490, 500, 500, 0}},
        CasoEllisse{"Everything", Minimo, Minimo, Massimo, Massimo, {0, 0, 500, 500, 500 * 500}}),
    [](const auto &prova) { return std::string(prova.param.nome); });

// Outlined with the pen, filled with the brush.
TEST(Raster, EllipseOutlineAndInterior)
{
    TCanvasPixel canvas(100, 100);
    canvas.SetPenColor(0x008000);
    canvas.SetBrushColor(0xD4D0C8);
    canvas.Ellipse(10, 20, 31, 41); // columns 10 … 30, rows 20 … 40, centre (20, 30)
    EXPECT_EQ(canvas.Pixel(10, 30), Verde);
    EXPECT_EQ(canvas.Pixel(30, 30), Verde);
    EXPECT_EQ(canvas.Pixel(20, 20), Verde);
    EXPECT_EQ(canvas.Pixel(20, 40), Verde);
    EXPECT_EQ(canvas.Pixel(20, 30), Sfondo);
    EXPECT_EQ(canvas.Pixel(11, 30), Sfondo);
    EXPECT_EQ(canvas.Pixel(10, 20), Bianco);
}

// A box far beyond 32-bit pixels: the bottom of a disc 1e12 pixels wide crosses the image as
// a straight edge, outline and all.
TEST(Raster, FarEllipseShowsItsArc)
{
    constexpr long long Lontano = 1'000'000'000'000LL;
    TCanvasPixel canvas(100, 100);
    canvas.SetPenColor(0x008000);
    canvas.SetBrushColor(0xD4D0C8);
    canvas.Ellipse(-Lontano, -Lontano, Lontano, 60);
    for (const int x : {0, 50, 99}) {
        EXPECT_EQ(canvas.Pixel(x, 0), Sfondo) << x;
        EXPECT_EQ(canvas.Pixel(x, 58), Sfondo) << x;
        EXPECT_EQ(canvas.Pixel(x, 59), Verde) << x;
        EXPECT_EQ(canvas.Pixel(x, 60), Bianco) << x;
    }
}

// Ellipses whose box reaches far beyond the image show only what lies inside: left of the
// outline's column the brush, right of it nothing.
TEST(Raster, FarEllipsesDrawOnlyWhatLiesInside)
{
    const long long grande = 1'000'000'000'000;
    const struct {
        const char *nome;
        long long l, t, r, b;
        int bordo; // column of the outline
    } casi[] = {
        {"far outside", grande, grande, grande + 60, grande + 60, -1},
        {"covers the image", Minimo, Minimo, Massimo, Massimo, 500},
        // Edge through column 249, from a box far beyond the midpoint rule's range.
        {"edge through the image", 250 - 2 * grande, 250 - grande, 250, 250 + grande, 249},
        {"edge through the image, 2e5", 250 - 200'000, 250 - 100'000, 250, 250 + 100'000, 249},
    };
    for (const auto &caso : casi) {
        TCanvasPixel canvas(500, 500);
        canvas.SetPenColor(0x008000);
        canvas.SetBrushColor(0xD4D0C8);
        canvas.Ellipse(caso.l, caso.t, caso.r, caso.b);
        int sbagliati = 0;
        for (int y = 0; y < 500; ++y) {
            for (int x = 0; x < 500; ++x) {
                const std::uint32_t atteso = x < caso.bordo    ? Sfondo
                                             : x == caso.bordo ? Verde
                                                               : Bianco;
                sbagliati += canvas.Pixel(x, y) != atteso;
            }
        }
        EXPECT_EQ(sbagliati, 0) << caso.nome;
    }
}

TEST(Raster, FillRectCoversItsBoxAndClipsToTheImage)
{
    TCanvasPixel canvas(40, 30);
    canvas.SetBrushColor(0xFF0000);
    canvas.FillRect(10, 20, 16, 30);
    EXPECT_EQ(Misura(canvas), (Ingombro{10, 20, 16, 30, 60}));
    canvas.FillRect(Minimo, 10, Massimo, 12);
    canvas.FillRect(5, 5, 5, 25);   // empty
    canvas.FillRect(30, 5, 20, 25); // back to front: empty
    EXPECT_EQ(Misura(canvas), (Ingombro{0, 10, 40, 30, 60 + 80}));
    canvas.FillRect(Minimo, Minimo, Massimo, Massimo);
    EXPECT_EQ(Misura(canvas).pixel, 40 * 30);
    // At a ratio of 2, whole logical pixels, cut where the device pixels end.
    TCanvasPixel doppia(41, 31, 2);
    doppia.SetBrushColor(0xFF0000);
    doppia.FillRect(Minimo, Minimo, Massimo, Massimo);
    EXPECT_EQ(Misura(doppia).pixel, 41 * 31);
}

// ----------------------------------------------------------------------------------- ratio 2

// Each logical pixel of a straight stroke is a 2 × 2 block of device pixels.
TEST(Raster, AtRatioTwoStraightStrokesAreLogicalPixelsWide)
{
    EXPECT_EQ(Misura(Linea(10, 10, 20, 10, 2)), (Ingombro{20, 20, 42, 22, 11 * 4}));
    EXPECT_EQ(Misura(Linea(499, Minimo, 499, Massimo, 2)), (Ingombro{998, 0, 1000, 1000, 2000}));
    EXPECT_EQ(Misura(Linea(Minimo, -1, Massimo, -1, 2)), Ingombro{});
}

// A diagonal steps at device pixels: a staircase two pixels thick, finer than doubled pixels.
TEST(Raster, AtRatioTwoDiagonalsStepAtDevicePixels)
{
    const TCanvasPixel canvas = Linea(10, 10, 20, 20, 2);
    const Ingombro ingombro = Misura(canvas);
    EXPECT_EQ((Ingombro{ingombro.left, ingombro.top, ingombro.right, ingombro.bottom, 0}),
              (Ingombro{20, 20, 42, 42, 0}));
    for (int d = 20; d <= 41; ++d) {
        EXPECT_EQ(canvas.Pixel(d, d), Rosso) << d;
        EXPECT_EQ(canvas.Pixel(d + 2, d), Bianco) << d;
    }
    EXPECT_EQ(canvas.Pixel(21, 20), Rosso);
    EXPECT_EQ(canvas.Pixel(20, 21), Rosso);
    EXPECT_EQ(canvas.Pixel(23, 20), Bianco);
}

// The ellipse covers its box's device pixels, outlined two device pixels deep, in the pen and
// brush colours only.
TEST(Raster, AtRatioTwoEllipsesAreCrispAndThick)
{
    TCanvasPixel canvas(200, 200, 2);
    canvas.SetPenColor(0x008000);
    canvas.SetBrushColor(0xD4D0C8);
    canvas.Ellipse(10, 20, 31, 41); // device columns 20 … 61, rows 40 … 81
    const Ingombro ingombro = Misura(canvas);
    EXPECT_EQ((std::pair{ingombro.left, ingombro.top}), (std::pair{20, 40}));
    EXPECT_EQ((std::pair{ingombro.right, ingombro.bottom}), (std::pair{62, 82}));
    std::set<std::uint32_t> colori;
    for (int y = 0; y < canvas.Altezza(); ++y) {
        for (int x = 0; x < canvas.Larghezza(); ++x) {
            colori.insert(canvas.Pixel(x, y));
        }
    }
    EXPECT_EQ(colori, (std::set<std::uint32_t>{Bianco, Verde, Sfondo}));
    for (const int riga : {60, 61}) {
        EXPECT_EQ(canvas.Pixel(20, riga), Verde);
        EXPECT_EQ(canvas.Pixel(21, riga), Verde);
        EXPECT_EQ(canvas.Pixel(22, riga), Sfondo);
        EXPECT_EQ(canvas.Pixel(61, riga), Verde);
        EXPECT_EQ(canvas.Pixel(60, riga), Verde);
        EXPECT_EQ(canvas.Pixel(59, riga), Sfondo);
    }
}

// The same strokes at ratios 1 and 2.
template<typename Tratti>
std::pair<TCanvasPixel, TCanvasPixel> AlleDueDensita(Tratti tratti)
{
    std::pair<TCanvasPixel, TCanvasPixel> canvas{TCanvasPixel(500, 500),
                                                 TCanvasPixel(1000, 1000, 2)};
    tratti(canvas.first);
    tratti(canvas.second);
    return canvas;
}

// The logical pixels of a ratio-2 canvas whose 2 × 2 device pixels are all of one colour, that
// colour; the others black.
std::vector<std::uint32_t> Blocchi(const TCanvasPixel &doppia)
{
    std::vector<std::uint32_t> logici;
    for (int y = 0; y < doppia.Altezza() / 2; ++y) {
        for (int x = 0; x < doppia.Larghezza() / 2; ++x) {
            const std::uint32_t c = doppia.Pixel(2 * x, 2 * y);
            const bool uniforme = doppia.Pixel(2 * x + 1, 2 * y) == c
                                  && doppia.Pixel(2 * x, 2 * y + 1) == c
                                  && doppia.Pixel(2 * x + 1, 2 * y + 1) == c;
            logici.push_back(uniforme ? c : Nero);
        }
    }
    return logici;
}

// Fills and straight lines cover the ratio-1 pixels whole; ellipse outlines and slanted lines
// step at device pixels.
TEST(Raster, AtRatioTwoFillsAndStraightLinesAreTheRatioOnePixelsDoubled)
{
    const auto [semplice, doppia] = AlleDueDensita([](TCanvasPixel &canvas) {
        canvas.SetBrushColor(0xD4D0C8);
        canvas.FillRect(10, 20, 16, 30);
        canvas.SetPenColor(0xFF0000);
        canvas.MoveTo(250, 250);
        canvas.LineTo(348, 250);
        canvas.LineTo(348, 300);
        canvas.SetPenColor(0x0000FF);
        canvas.MoveTo(Minimo, 499);
        canvas.LineTo(Massimo, 499);
    });
    EXPECT_EQ(Blocchi(doppia), semplice.Pixel());
}

TEST(Raster, AtRatioTwoEllipsesKeepTheirBoxAndFollowTheDeviceGrid)
{
    const auto [semplice, doppia] = AlleDueDensita([](TCanvasPixel &canvas) {
        canvas.SetPenColor(0x008000);
        canvas.SetBrushColor(0xD4D0C8);
        canvas.Ellipse(320, 220, 380, 280);
    });
    const Ingombro a1 = Misura(semplice);
    const Ingombro a2 = Misura(doppia);
    EXPECT_EQ((Ingombro{a1.left, a1.top, a1.right, a1.bottom, 0}),
              (Ingombro{320, 220, 380, 280, 0}));
    EXPECT_EQ((Ingombro{a2.left, a2.top, a2.right, a2.bottom, 0}),
              (Ingombro{640, 440, 760, 560, 0}));
    // The outline is one logical pixel wide across the middle row and column...
    for (int i : {0, 1}) {
        EXPECT_EQ(doppia.Pixel(640 + i, 500), Verde);
        EXPECT_EQ(doppia.Pixel(758 + i, 500), Verde);
        EXPECT_EQ(doppia.Pixel(700, 440 + i), Verde);
        EXPECT_EQ(doppia.Pixel(700, 558 + i), Verde);
    }
    EXPECT_EQ(doppia.Pixel(642, 500), Sfondo);
    // ...and steps at device pixels along the curve: not every block is one colour.
    const std::vector<std::uint32_t> blocchi = Blocchi(doppia);
    EXPECT_GT(std::count(blocchi.begin(), blocchi.end(), Nero), 20);
}

TEST(Raster, AtRatioTwoASlantedLineIsOneLogicalPixelThickAndPaintsBothEnds)
{
    const auto [semplice, doppia] = AlleDueDensita([](TCanvasPixel &canvas) {
        canvas.SetPenColor(0xFF0000);
        canvas.MoveTo(250, 250);
        canvas.LineTo(348, 267);
    });
    const Ingombro ingombro = Misura(doppia);
    EXPECT_EQ((Ingombro{ingombro.left, ingombro.top, ingombro.right, ingombro.bottom, 0}),
              (Ingombro{500, 500, 698, 536, 0}));
    EXPECT_EQ(doppia.Pixel(500, 500), Rosso);
    EXPECT_EQ(doppia.Pixel(697, 535), Rosso);
    // As thick as one logical pixel: two or three device pixels in each device column of this
    // gentle slope...
    for (int x = 500; x < 698; ++x) {
        int rossi = 0;
        for (int y = 490; y < 550; ++y) {
            rossi += doppia.Pixel(x, y) == Rosso;
        }
        ASSERT_GE(rossi, 2) << x;
        ASSERT_LE(rossi, 3) << x;
    }
    // ...stepped at device pixels, not the ratio-1 line's 2 × 2 staircase.
    EXPECT_NE(Blocchi(doppia), semplice.Pixel());
}

// ------------------------------------------------------------------------- the same bits anywhere

// xorshift64 from a fixed seed: the same numbers on every processor.
class Casuale {
public:
    // A number in [0, modulo).
    long long operator()(long long modulo)
    {
        m_stato ^= m_stato << 13;
        m_stato ^= m_stato >> 7;
        m_stato ^= m_stato << 17;
        return static_cast<long long>(m_stato % static_cast<std::uint64_t>(modulo));
    }

private:
    std::uint64_t m_stato = 88172645463325252ULL;
};

// Far lines and huge ellipses, whose pixels rest on extended arithmetic, and random near ones,
// from a fixed seed: every processor and the browser must give these very pixels.
std::uint64_t ImprontaDiTratti(int densita)
{
    Casuale caso;
    TImpronta impronta;
    // Edges that cross the image from boxes near the 64-bit limits: their places are the
    // rounding of huge differences, the same only where the format is.
    const long long scatole[][4] = {{Minimo, -1'000'000'000, 300, 1'000'000'200},
                                    {-9'000'000'000'000'000'000LL, -99'999'900, 250, 100'000'100},
                                    {-50, -10'000'000'000LL, Massimo, 10'000'000'100LL},
                                    {-9'999'999'850, Minimo, 10'000'000'150, 150}};
    for (const auto &scatola : scatole) {
        TCanvasPixel canvas(300 * densita, 200 * densita, densita);
        canvas.SetPenColor(0x008000);
        canvas.SetBrushColor(0xD4D0C8);
        canvas.Ellipse(scatola[0], scatola[1], scatola[2], scatola[3]);
        impronta.AggiungiTutte(canvas.Pixel());
    }
    for (int fotogramma = 0; fotogramma < 40; ++fotogramma) {
        TCanvasPixel canvas(300 * densita, 200 * densita, densita);
        for (int k = 0; k < 12; ++k) {
            long long scala = 1;
            for (long long e = caso(19); e > 0; --e) {
                scala *= 10;
            }
            // Near the image, or far before (verso −1) or after (+1) it.
            const auto coordinata = [&](long long verso) {
                const long long vicino = caso(340) - 20;
                return caso(2) == 0 ? vicino : vicino + verso * caso(scala);
            };
            canvas.SetPenColor(static_cast<TColor>(caso(0x1000000)));
            canvas.SetBrushColor(static_cast<TColor>(caso(0x1000000)));
            // One at a time: the order of a call's arguments is the compiler's choice.
            const long long a = coordinata(-1);
            const long long b = coordinata(k % 2 == 0 ? -1 : 1);
            const long long c = coordinata(1);
            const long long d = coordinata(k % 2 == 0 ? 1 : -1);
            if (k % 2 == 0) {
                canvas.Ellipse(a, b, c, d);
            } else {
                canvas.MoveTo(a, b);
                canvas.LineTo(c, d);
            }
        }
        impronta.AggiungiTutte(canvas.Pixel());
    }
    return impronta.Valore();
}

TEST(Raster, PinnedPixelsOfFarAndRandomStrokes)
{
    EXPECT_EQ(ImprontaDiTratti(1), 4196383094238446921ULL);
    EXPECT_EQ(ImprontaDiTratti(2), 14236008602895674197ULL);
}

// ------------------------------------------------------------------------- frame after frame

// One call on a canvas, with the colours it is drawn in.
struct Comando {
    enum { Linea, Ellisse, Rettangolo } tipo;
    long long a, b, c, d;
    TColor penna;
    TColor pennello;

    void Esegui(TCanvasPixel &canvas) const
    {
        canvas.SetPenColor(penna);
        canvas.SetBrushColor(pennello);
        switch (tipo) {
        case Linea:
            canvas.MoveTo(a, b);
            canvas.LineTo(c, d);
            break;
        case Ellisse:
            canvas.Ellipse(a, b, c, d);
            break;
        case Rettangolo:
            canvas.FillRect(a, b, c, d);
            break;
        }
    }
};

long long PixelDiversi(const TCanvasPixel &a, const TCanvasPixel &b)
{
    long long diversi = 0;
    for (std::size_t i = 0; i < a.Pixel().size(); ++i) {
        diversi += a.Pixel()[i] != b.Pixel()[i] ? 1 : 0;
    }
    return diversi;
}

// A canvas that draws frame after frame repaints only what the frames before drew: each frame,
// begun with a fill of the whole image, must come out as on a fresh canvas, at every ratio and
// whatever came before it: strokes near and far, in the background's colour or not, the
// background changed, rectangles that cover whole rows but not the image.
TEST(Raster, EachFrameIsWhatAFreshCanvasDraws)
{
    constexpr int Larghezza = 300;
    constexpr int Altezza = 200;
    for (const int densita : {1, 2, 3}) {
        Casuale caso;
        TCanvasPixel riusato(Larghezza * densita, Altezza * densita, densita);
        for (int fotogramma = 0; fotogramma < 60; ++fotogramma) {
            const TColor fondo = caso(4) == 0 ? 0xFFFFFF : 0xD4D0C8;
            // The whole image, from its edges or from beyond them.
            std::vector<Comando> comandi{{Comando::Rettangolo, -caso(3), -caso(3),
                                          Larghezza + caso(3), Altezza + caso(3), 0, fondo}};
            for (int k = 0; k < 10; ++k) {
                const auto lontano = [&caso] {
                    return caso(2) == 0 ? 0 : caso(2'000'000'000) - 1'000'000'000;
                };
                const long long x0 = caso(Larghezza + 40) - 20 + lontano();
                const long long y0 = caso(Altezza + 40) - 20;
                const long long x1 = caso(Larghezza + 40) - 20;
                const long long y1 = caso(Altezza + 40) - 20 + lontano();
                const auto tipo = static_cast<decltype(Comando::tipo)>(caso(3));
                const bool righeIntere = tipo == Comando::Rettangolo && caso(2) == 0;
                // Often in the background's colour, as a disc's interior is.
                const auto colore = [&](long long volte) {
                    return caso(volte) == 0 ? fondo : static_cast<TColor>(caso(0x1000000));
                };
                const TColor penna = colore(4);
                const TColor pennello = colore(2);
                comandi.push_back({tipo, righeIntere ? -5 : x0, y0,
                                   righeIntere ? Larghezza + 5 : x1, y1, penna, pennello});
            }
            TCanvasPixel fresco(Larghezza * densita, Altezza * densita, densita);
            for (const Comando &comando : comandi) {
                comando.Esegui(riusato);
                comando.Esegui(fresco);
            }
            ASSERT_EQ(PixelDiversi(riusato, fresco), 0)
                << "ratio " << densita << ", frame " << fotogramma;
        }
    }
}

// The whole ratio a screen's ratio is drawn at.
TEST(Raster, AScreensRatioIsDrawnAtTheNextWholeOne)
{
    const struct {
        double schermo;
        int intero;
    } casi[] = {
        {1, 1},
        {1.25, 2},
        {1.5, 2},
        {2, 2},
        {2.0000000001, 2},
        {2.01, 3},
        {3, 3},
        {0.5, 1},
        {0, 1},
        {-2, 1},
        {16, 16},
        {15.5, 16},
        {16.5, 16},
        {1e300, 16},
        {std::numeric_limits<double>::infinity(), 16},
        {std::nan(""), 1},
        {-std::numeric_limits<double>::infinity(), 1},
    };
    for (const auto &caso : casi) {
        EXPECT_EQ(TCanvasPixel::DensitaPerSchermo(caso.schermo), caso.intero) << caso.schermo;
    }
}

TEST(Raster, RejectsImpossibleSizes)
{
    EXPECT_THROW(TCanvasPixel(10, 10, 0), std::invalid_argument);
    EXPECT_THROW(TCanvasPixel(10, 10, 17), std::invalid_argument);
    EXPECT_THROW(TCanvasPixel(-1, 10), std::invalid_argument);
    EXPECT_NO_THROW(TCanvasPixel(0, 0, 2));
}

} // namespace
