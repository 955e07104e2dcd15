// The project's rasteriser against Qt's own raster engine at a ratio of 1: the same calls on
// both, every pixel compared. Qt draws what it draws well (lines after the shared exact clip,
// ellipses in the midpoint rule's range, fills); the shared row-by-row ellipse stands for the
// boxes beyond. At a ratio of 2 what covers whole logical pixels is the ratio-1 drawing, doubled.

#include "canvas/canvas.h"
#include "disegno/scena.h"
#include "finestra/colori_sistema.h"
#include "prove_comuni/corpi_in_scena.h"
#include "raster/canvas_pixel.h"
#include "raster/ellisse.h"
#include "raster/ritaglio.h"
#include "simulation/muro.h"
#include "vector/funzvett.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs each drawing twice, once through a QPainter behind the TCanvas interface and once through
// TCanvasPixel, and requires the two images to be equal pixel by pixel. The tests build lists of
// Disegno, each a name and a repeatable drawing function; Confronta passes them one by one to
// Differenze, which renders both versions and counts the mismatches. Where both sides use the same
// clip or the same row-by-row ellipse, equality shows that the spans land on the same pixels, not
// that the shared geometry is right. FarLinesAreClippedOntoTheSamePixels therefore checks the clip
// against lines that Qt draws unclipped, and the last two tests look at chosen pixels of whole
// scenes.
constexpr long long Minimo = std::numeric_limits<long long>::min();
constexpr long long Massimo = std::numeric_limits<long long>::max();
constexpr int Lato = 500;
constexpr TColor Sfondo = 0xD4D0C8;

// Colours go through Opaco, the conversion the last tests also use to state the pixels they expect
// of TCanvasPixel, so a mismatch between the two sides comes from geometry and not from two
// readings of a TColor.
QColor Colore(TColor colore)
{
    return QColor::fromRgb(Opaco(colore));
}

// Qt's drawing of each call on a QImage at a ratio of 1: a 1-pixel cosmetic pen, no
// antialiasing, QPainter's box taking in the right and bottom edges that ours leaves out.
class TCanvasRiferimento : public TCanvas {
public:
    // The painter opens on the image here and stays active until the canvas is destroyed, so the
    // image must outlive the canvas and should be read only after it is gone.
    explicit TCanvasRiferimento(QImage &immagine)
        : m_immagine(immagine)
        , m_pittore(&immagine)
    {
        m_pittore.setRenderHint(QPainter::Antialiasing, false);
    }

    // The brush is only remembered here: fills pass it to fillRect and Ellipse hands it to the
    // painter just before drawing. The pen goes to the painter at once, and is kept in m_penna as
    // well for the shapes painted as rectangles.
    void SetBrushColor(TColor colore) { m_pennello = Colore(colore); }
    void SetPenColor(TColor colore) override
    {
        m_penna = Colore(colore);
        QPen penna(m_penna, 1, Qt::SolidLine);
        penna.setCosmetic(true);
        m_pittore.setPen(penna);
    }
    void FillRect(long long left, long long top, long long right, long long bottom) override
    {
        Riempi(left, top, right, bottom, m_pennello);
    }
    void Ellipse(long long left, long long top, long long right, long long bottom) override
    {
        // The class of the box decides who draws. Only Mediana reaches Qt's own ellipse below the
        // switch; the other cases finish inside it, so a new case must either return or be fit for
        // drawEllipse.
        switch (FormaEllisse(left, top, right, bottom, Larghezza(), Altezza())) {
        case TFormaEllisse::Nessuna:
            return;
        case TFormaEllisse::Piena:
            // The whole box takes the pen's colour, not the brush's: in this class there is no
            // interior to fill.
            Riempi(left, top, right, bottom, m_penna);
            return;
        case TFormaEllisse::Grande:
            // Each span arrives with both ends included, hence the + 1 in its width: da = 10 and a
            // = 12 make 3 pixels. Spans are painted with fillRect, so neither the painter's pen
            // nor its brush affects them, and contorno alone picks the colour.
            EllisseGrande(left, top, right, bottom, Larghezza(), Altezza(),
                          [&](int y, int da, int a, bool contorno) {
                              m_pittore.fillRect(QRect(da, y, a - da + 1, 1),
                                                 contorno ? m_penna : m_pennello);
                          });
            return;
        case TFormaEllisse::Mediana:
            break;
        }
        m_pittore.setBrush(m_pennello);
        // QPainter's outline reaches one pixel past the width and height it is given, so both are
        // one short of the box. Left 320 and right 380 give a width of 59, and the outline then
        // covers columns 320 to 379. The casts to int rely on the switch having kept boxes beyond
        // the midpoint rule's range away from here.
        m_pittore.drawEllipse(QRect(static_cast<int>(left), static_cast<int>(top),
                                    static_cast<int>(right - left - 1),
                                    static_cast<int>(bottom - top - 1)));
    }
    void MoveTo(long long x, long long y) override
    {
        m_x = x;
        m_y = y;
    }
    void LineTo(long long x, long long y) override
    {
        // The clip needs the old position, so it runs before m_x and m_y are overwritten. They are
        // then updated even when nothing is left to draw, because the next LineTo starts from the
        // requested end, not from the clipped one.
        const std::optional<TSegmento> tratto =
            RitagliaNellImmagine(m_x, m_y, x, y, Larghezza(), Altezza());
        m_x = x;
        m_y = y;
        if (tratto) {
            m_pittore.drawLine(QLineF(tratto->x0, tratto->y0, tratto->x1, tratto->y1));
        }
    }

private:
    int Larghezza() const { return m_immagine.width(); }
    int Altezza() const { return m_immagine.height(); }
    // Edges are clamped as 64-bit values before any subtraction or cast, so extreme boxes cannot
    // overflow. On a 500-pixel image, Minimo to Massimo by 100 to 101 becomes 0 to 500 by 100 to
    // 101, a single full row. A box that is empty, back to front or wholly outside fails the test
    // below and paints nothing.
    void Riempi(long long left, long long top, long long right, long long bottom,
                const QColor &colore)
    {
        const long long l = std::clamp(left, 0LL, static_cast<long long>(Larghezza()));
        const long long t = std::clamp(top, 0LL, static_cast<long long>(Altezza()));
        const long long r = std::clamp(right, 0LL, static_cast<long long>(Larghezza()));
        const long long b = std::clamp(bottom, 0LL, static_cast<long long>(Altezza()));
        if (r > l && b > t) {
            m_pittore.fillRect(QRect(static_cast<int>(l), static_cast<int>(t),
                                     static_cast<int>(r - l), static_cast<int>(b - t)),
                               colore);
        }
    }

    QImage &m_immagine;
    QPainter m_pittore;
    QColor m_penna = Qt::black;
    QColor m_pennello = Qt::white;
    long long m_x = 0;
    long long m_y = 0;
};

// What the rasteriser and Qt's reference both offer: the seam and the brush.
struct Disegno {
    std::string nome;
    // Called once for each of the two canvases, so it must issue the same calls both times: random
    // values are drawn beforehand and captured by copy. The brush comes as a separate function
    // because the drawing sees only a TCanvas&, and each side binds its own SetBrushColor to it.
    std::function<void(TCanvas &canvas, const std::function<void(TColor)> &pennello)> disegna;
};

// Draws with Qt on a logical image of larghezza × altezza and with the rasteriser at the given
// ratio; returns how many device pixels differ from Qt's, each logical pixel taken densita
// times on each side (and where the first few are).
long long Differenze(const Disegno &disegno, int larghezza, int altezza, int densita,
                     std::string &dove)
{
    QImage immagine(larghezza, altezza, QImage::Format_RGB32);
    // White is also what an untouched TCanvasPixel holds, so pixels that neither side draws
    // compare equal.
    immagine.fill(0xFFFFFFFFU);
    {
        // The braces end the painter's life before the image's rows are read below.
        TCanvasRiferimento canvas(immagine);
        disegno.disegna(canvas, [&canvas](TColor c) { canvas.SetBrushColor(c); });
    }
    TCanvasPixel pixel(larghezza * densita, altezza * densita, densita);
    disegno.disegna(pixel, [&pixel](TColor c) { pixel.SetBrushColor(c); });

    long long diverse = 0;
    std::ostringstream testo;
    for (int y = 0; y < pixel.Altezza(); ++y) {
        // Integer division maps device pixels back to logical ones: at densita 2, device rows 6
        // and 7 are both compared with Qt's row 3, and columns likewise. The cast holds because
        // Format_RGB32 stores each pixel as one 32-bit word.
        const auto *riga =
            reinterpret_cast<const std::uint32_t *>(immagine.constScanLine(y / densita));
        for (int x = 0; x < pixel.Larghezza(); ++x) {
            if (riga[x / densita] != pixel.Pixel(x, y)) {
                // Only the first five mismatches are described, but the count goes on to the end.
                // The stream is put back to decimal after each one so that the next coordinates
                // are not printed in hexadecimal.
                if (++diverse <= 5) {
                    testo << " (" << x << ", " << y << ") Qt " << std::hex << riga[x / densita]
                          << " pixel " << pixel.Pixel(x, y) << std::dec;
                }
            }
        }
    }
    dove = testo.str();
    return diverse;
}

// At a ratio of 1; at 2, only what covers whole logical pixels. Says how many frames and pixels
// it compared, for the record.
void Confronta(const std::vector<Disegno> &disegni, int larghezza = Lato, int altezza = Lato,
               int densita = 1)
{
    for (const Disegno &disegno : disegni) {
        std::string dove;
        // EXPECT rather than ASSERT lets the remaining drawings run after a failure. The message
        // is built only after Differenze has returned, so dove is already filled in.
        EXPECT_EQ(Differenze(disegno, larghezza, altezza, densita, dove), 0)
            << disegno.nome << ":" << dove;
    }
    // The product starts from a size_t, so long lists do not overflow an int: the 400 random
    // ellipses on 500 x 500 come to 100,000,000 pixels.
    std::cout << "[ compared ] " << disegni.size() << " frames of " << larghezza * densita << " x "
              << altezza * densita << ", "
              << disegni.size() * static_cast<std::size_t>(larghezza) * altezza * densita * densita
              << " pixels\n";
}

// The endpoints are copied into the closure, so the drawing stays valid after this function
// returns. The brush argument has no name because a line uses only the pen.
Disegno Linea(long long x0, long long y0, long long x1, long long y1)
{
    std::ostringstream nome;
    nome << "line " << x0 << "," << y0 << " → " << x1 << "," << y1;
    return {nome.str(), [=](TCanvas &canvas, const auto &) {
                canvas.SetPenColor(clRed);
                canvas.MoveTo(x0, y0);
                canvas.LineTo(x1, y1);
            }};
}

// r and b are the excluded edges, as in TCanvas::Ellipse: a box from 10 to 11 is one pixel wide.
Disegno Ellisse(long long l, long long t, long long r, long long b)
{
    std::ostringstream nome;
    nome << "ellipse " << l << "," << t << "," << r << "," << b;
    return {nome.str(), [=](TCanvas &canvas, const auto &pennello) {
                pennello(Sfondo);
                canvas.SetPenColor(clBlue);
                canvas.Ellipse(l, t, r, b);
            }};
}

// ------------------------------------------------------------------------------ scene frames

struct Fotogramma {
    const char *nome;
    CorpoInScena palla;
    CorpoInScena muro;
};

// Both discs in many places: centred, apart, overlapping, against each wall and in the
// corners, small and large, still and fast.
const Fotogramma Fotogrammi[] = {
    {"Default", {0, 0, 300, 30, 30, 3}, {0, 0, 300, 210, 60, 10}},
    {"Apart", {150, 180, 100, 30, 30, 30}, {150, 0, 80, 200, 30, 30}},
    {"Overlapping", {20, 180, 100, 30, 30, 30}, {20, 0, 80, 200, 30, 30}},
    {"RightWall", {219.99, 0, 500, 0, 30, 30}, {100, 180, 50, 90, 20, 5}},
    {"LeftWall", {219.5, 180, 500, 180, 30, 30}, {100, 0, 50, 270, 20, 5}},
    {"TopWall", {224.7, 270, 900, 270, 25, 1}, {190, 90, 10, 45, 40, 2}},
    {"BottomWall", {224.9, 90, 900, 90, 25, 1}, {190, 270, 10, 135, 40, 2}},
    {"Corners", {338, 45, 2000, 45, 10, 1}, {338, 225, 2000, 225, 10, 1}},
    {"OtherCorners", {330, 135, 1234.5, 135, 12, 4}, {330, 315, 77.7, 315, 12, 4}},
    {"Huge", {5, 33, 3000, 17, 240, 100}, {3, 213, 0.5, 300, 250, 1}},
    {"Tiny", {77, 12, 3, 99, 1, 1}, {55, 190, 7, 181, 0.5, 1}},
    {"Still", {50, 300, 0, 0, 30, 30}, {70, 120, 0, 0, 60, 60}},
    {"OutsideTheScene", {400, 20, 800, 200, 30, 30}, {1e6, 160, 1e4, 10, 30, 30}},
    {"FarAway", {1e12, 33, 1e9, 100, 30, 30}, {1e15, 200, 5, 20, 50, 30}},
};

std::vector<Disegno> Scene()
{
    std::vector<Disegno> disegni;
    for (const Fotogramma &f : Fotogrammi) {
        // The counter's two low bits are the two overlay switches: 0 neither, 1 positions, 2 cm, 3
        // both. With 14 layouts this makes 56 frames.
        for (int sovrapposizioni = 0; sovrapposizioni < 4; ++sovrapposizioni) {
            const bool posizioni = (sovrapposizioni & 1) != 0;
            const bool cm = (sovrapposizioni & 2) != 0;
            std::ostringstream nome;
            nome << "frame " << f.nome << (posizioni ? " +positions" : "") << (cm ? " +cm" : "");
            disegni.push_back(
                {nome.str(), [f, posizioni, cm](TCanvas &canvas, const auto &pennello) {
                     // The bodies are rebuilt at every call, so both canvases start from the same
                     // state whatever a drawing does to them.
                     TCorpiInScena corpi(f.palla, f.muro);
                     pennello(clInactiveBorder);
                     try {
                         DisegnaScena(canvas, corpi.palla, corpi.muro, posizioni, cm);
                     } catch (const std::exception &) {
                         // A frame that faults keeps what it drew: the same on both.
                     }
                 }});
        }
    }
    return disegni;
}

TEST(RasterUgualeAQt, SceneFrames)
{
    Confronta(Scene());
}

// Position vectors from the scene's centre, every few degrees and at lengths from none to far
// beyond the image.
TEST(RasterUgualeAQt, ArrowsOfAllDirectionsAndLengths)
{
    const double lunghezze[] = {0, 1, 7, 10, 33.3, 100, 249.5, 260, 1e4, 1e8, 1e15, 1e17};
    std::vector<Disegno> disegni;
    for (const double lunghezza : lunghezze) {
        disegni.push_back(
            {"arrows " + std::to_string(lunghezza), [lunghezza](TCanvas &canvas, const auto &) {
                 const TFunctionVett f;
                 for (int angolo = 0; angolo < 360; angolo += 7) {
                     // The added quarter degrees keep most directions off whole angles: 7 becomes
                     // 7.75, 14 becomes 14.5, 21 becomes 21.25, while 28 stays 28.
                     TVettore v(lunghezza, angolo + 0.25 * (angolo % 4));
                     // The second arrow is a third as long, turned 90 degrees from the unshifted
                     // angle, and is drawn applied to the first.
                     TVettore a(lunghezza / 3, angolo + 90.0);
                     // The try sits inside the loop, so a vector that cannot be drawn costs only
                     // its own angle. If the first call throws, the second is skipped too, in the
                     // same way on both canvases.
                     try {
                         f.DisegnaVettore(v, canvas, clGreen);
                         f.DisegnaApplicato(a, v, canvas, clRed);
                     } catch (const std::exception &) {
                     }
                 }
             }});
    }
    Confronta(disegni);
}

// ------------------------------------------------------------------------------------ lines

TEST(RasterUgualeAQt, FarAwayLines)
{
    const long long lontani[] = {1'000'000LL, 1'000'000'000'000LL, 1'000'000'000'000'000'000LL,
                                 Massimo};
    std::vector<Disegno> disegni;
    for (const long long d : lontani) {
        // Negating Massimo gives Minimo + 1, one short of the lowest value, so the extreme case
        // names Minimo itself.
        const long long m = d == Massimo ? Minimo : -d;
        disegni.push_back(Linea(m, 250, d, 250));
        disegni.push_back(Linea(250, m, 250, d));
        disegni.push_back(Linea(m, m, d, d));
        disegni.push_back(Linea(m, d, d, m));
        disegni.push_back(Linea(250, 250, d, 250));
        disegni.push_back(Linea(250, 250, d, d / 3));
        disegni.push_back(Linea(250, 250, d / 7, m));
        disegni.push_back(Linea(m, 17, 250, 260));
        disegni.push_back(Linea(d, d - 1, 100, 100));
        // A nearly flat line that is hard to round: with d = 1'000'000 it is at y = 249.5 where x
        // = 0, halfway between two rows, and falls by only about an eighth of a pixel across the
        // image.
        disegni.push_back(Linea(m, 499, d, 0));
        disegni.push_back(Linea(d, 3, m, 497));
        disegni.push_back(Linea(m, m / 2 + 1, d, d / 2 - 3));
        disegni.push_back(Linea(m, 600, d, 600)); // below the image
        disegni.push_back(Linea(m, -1, d, -1));   // just above
        disegni.push_back(Linea(m, 0, d, 0));     // the first row
    }
    disegni.push_back(Linea(Minimo, Minimo, Massimo, Massimo));
    disegni.push_back(Linea(Massimo, Minimo, Minimo, Massimo));
    disegni.push_back(Linea(Minimo, Massimo, 250, 250));
    // This line and the next have zero length and lie far outside, so the clip has to cope with a
    // null direction.
    disegni.push_back(Linea(Massimo, Massimo, Massimo, Massimo));
    disegni.push_back(Linea(Minimo, 250, Minimo, 250));
    Confronta(disegni);
}

// Every octant and slope around a centre, and every short line on a small grid.
TEST(RasterUgualeAQt, LinesOfAllOctantsAndSlopes)
{
    std::vector<Disegno> disegni;
    disegni.push_back({"star", [](TCanvas &canvas, const auto &) {
                           for (int i = -120; i <= 120; ++i) {
                               // The factor runs from 1 to 241, so each step has its own colour
                               // and the product stays within 24 bits. Where strokes overlap near
                               // the centre, the colour shows which was painted last.
                               canvas.SetPenColor(static_cast<TColor>(0x010203 * (i + 121)));
                               // The tips run along the four sides of a square of half-side 120,
                               // which takes the slopes through all octants, including the exact
                               // horizontals, verticals and diagonals.
                               const long long punte[][2] = {{250 + 120, 250 + i},
                                                             {250 - 120, 250 + i},
                                                             {250 + i, 250 + 120},
                                                             {250 + i, 250 - 120}};
                               for (const auto &punta : punte) {
                                   canvas.MoveTo(250, 250);
                                   canvas.LineTo(punta[0], punta[1]);
                                   // The same stroke drawn backwards and shifted by (3, -2): it
                                   // ends at (253, 248), the shifted centre. This checks rounding
                                   // in the opposite direction too.
                                   canvas.MoveTo(punta[0] + 3, punta[1] - 2);
                                   canvas.LineTo(253, 248);
                               }
                           }
                       }});
    for (int dx = -6; dx <= 6; ++dx) {
        for (int dy = -6; dy <= 6; ++dy) {
            disegni.push_back(Linea(20, 20, 20 + dx, 20 + dy));
            // Starts on the bottom-left pixel, so a negative dx or a positive dy leaves the image
            // at once and the short line has to be clipped.
            disegni.push_back(Linea(0, 499, dx, 499 + dy));
        }
    }
    Confronta(disegni);
}

// Random lines with ends in and around the image, a few far off, from a fixed seed.
TEST(RasterUgualeAQt, RandomLines)
{
    // The standard fixes this engine's sequence but not the distributions' algorithm, so another
    // standard library may produce other lines. The comparison does not mind, since both canvases
    // receive the same stored numbers.
    std::mt19937_64 caso(20260915);
    std::uniform_int_distribution<long long> vicino(-40, 540);
    std::uniform_int_distribution<long long> lontano(-5'000'000, 5'000'000);
    std::uniform_int_distribution<int> dado(0, 9);
    std::vector<Disegno> disegni;
    for (int i = 0; i < 600; ++i) {
        std::vector<long long> estremi;
        // Twenty coordinates make five lines per drawing; each coordinate has one chance in ten of
        // being far off, so many lines have one far end and one near.
        for (int j = 0; j < 5 * 4; ++j) {
            estremi.push_back(dado(caso) == 0 ? lontano(caso) : vicino(caso));
        }
        disegni.push_back(
            {"random lines " + std::to_string(i), [estremi](TCanvas &canvas, const auto &) {
                 for (std::size_t k = 0; k < estremi.size(); k += 4) {
                     canvas.SetPenColor(static_cast<TColor>(0x203040 * (k + 1)));
                     canvas.MoveTo(estremi[k], estremi[k + 1]);
                     canvas.LineTo(estremi[k + 2], estremi[k + 3]);
                 }
             }});
    }
    Confronta(disegni);
}

// ---------------------------------------------------------------------------------- ellipses

TEST(RasterUgualeAQt, TinyEllipses)
{
    std::vector<Disegno> disegni;
    for (int w = 1; w <= 14; ++w) {
        for (int h = 1; h <= 14; ++h) {
            disegni.push_back(Ellisse(10, 10, 10 + w, 10 + h));
            // Boxes across the left edge, of even and odd widths: -w / 2 truncates towards zero,
            // so w = 5 spans -2 to 3 and w = 1 stays at 0 to 1.
            disegni.push_back(Ellisse(-w / 2, 490 - h / 2, -w / 2 + w, 490 - h / 2 + h));
        }
    }
    // 30 columns are enough, as the widest box ends at 24; the full height is needed for the boxes
    // around row 490.
    Confronta(disegni, 30, 500);
}

TEST(RasterUgualeAQt, RandomEllipses)
{
    std::mt19937_64 caso(15102026);
    std::uniform_int_distribution<long long> posizione(-600, 600);
    std::uniform_int_distribution<long long> dimensione(1, 2000);
    std::uniform_int_distribution<long long> piccola(1, 40);
    std::vector<Disegno> disegni;
    for (int i = 0; i < 400; ++i) {
        const long long l = posizione(caso);
        const long long t = posizione(caso);
        // Even turns give boxes up to 40 pixels wide, with the corner squeezed into -50 to 550 so
        // that many meet the image. Odd turns give sizes up to 2000 with the corner anywhere from
        // -600 to 600. Sizes start at 1, so no box is empty.
        const bool piccole = i % 2 == 0;
        const long long w = piccole ? piccola(caso) : dimensione(caso);
        const long long h = piccole ? piccola(caso) : dimensione(caso);
        disegni.push_back(Ellisse(piccole ? l / 2 + 250 : l, piccole ? t / 2 + 250 : t,
                                  (piccole ? l / 2 + 250 : l) + w,
                                  (piccole ? t / 2 + 250 : t) + h));
    }
    Confronta(disegni);
}

// The largest boxes the midpoint rule takes, and the boxes beyond, drawn row by row.
TEST(RasterUgualeAQt, HugeAndFarEllipses)
{
    // The first four boxes stay within ±16384, and the fifth goes one step past it on every side.
    // Later ones add edges at the 64-bit limits, a box one row high, one given back to front and
    // one wholly outside the image.
    const std::vector<Disegno> disegni = {
        Ellisse(-16384, -16384, 16384, 16384),
        Ellisse(-16384, 200, 16384, 300),
        Ellisse(-16000, -9000, 600, 16384),
        Ellisse(100, -16384, 400, 16384),
        Ellisse(-16385, -16385, 16385, 16385),
        Ellisse(-1'000'000, 100, 1'000'000, 400),
        Ellisse(-1'000'000, -1'000'000, 251, 251),
        Ellisse(249, 249, 1'000'000'000'000LL, 1'000'000'000'000LL),
        Ellisse(-1'000'000'000'000'000'000LL, 0, 1'000'000'000'000'000'000LL, 500),
        Ellisse(Minimo, Minimo, Massimo, Massimo),
        Ellisse(Minimo, 100, 300, 101),
        Ellisse(Massimo, Massimo, Minimo, Minimo),
        Ellisse(20000, 20000, 30000, 30000),
        Ellisse(-30000, 250, 250, 260),
    };
    Confronta(disegni);
}

// Boxes reaching beyond the midpoint rule's range on at least one side, crossing the image.
TEST(RasterUgualeAQt, RandomFarEllipses)
{
    std::mt19937_64 caso(4242);
    std::uniform_int_distribution<long long> lontano(16385, 50'000'000);
    std::uniform_int_distribution<long long> vicino(-100, 600);
    std::uniform_int_distribution<int> dado(0, 3);
    std::vector<Disegno> disegni;
    for (int i = 0; i < 150; ++i) {
        long long c[4];
        for (long long &v : c) {
            v = vicino(caso);
        }
        // (left, top, right, bottom): one side surely far, the others now and then.
        const int lato = dado(caso);
        // Left and top move down and right and bottom move up, so a far side always moves
        // outwards. The side chosen by lato moves without a throw of the die, the others one time
        // in four. Two opposite sides that both stay near may come out back to front, for instance
        // left 500 and right 20.
        for (int k = 0; k < 4; ++k) {
            if (k == lato || dado(caso) == 0) {
                c[k] += (k < 2 ? -1 : 1) * lontano(caso);
            }
        }
        disegni.push_back(Ellisse(c[0], c[1], c[2], c[3]));
    }
    Confronta(disegni);
}

TEST(RasterUgualeAQt, Fills)
{
    const std::vector<Disegno> disegni = {
        {"fills",
         [](TCanvas &canvas, const auto &pennello) {
             // The first box paints the whole image, and the rest are seen against it. (-5, -5, 3,
             // 3) is cut to 3 x 3 pixels and (490, 7, 700, 9) to 10 x 2; the box of zero width and
             // the one given back to front must leave no trace.
             const long long scatole[][4] = {{0, 0, 500, 500},
                                             {10, 10, 20, 20},
                                             {-5, -5, 3, 3},
                                             {490, 7, 700, 9},
                                             {Minimo, 100, Massimo, 101},
                                             {30, 30, 30, 60},
                                             {60, 60, 40, 40},
                                             {200, Minimo, 201, Massimo}};
             TColor colore = 0x102030;
             for (const auto &s : scatole) {
                 pennello(colore);
                 // A new colour for each box, so that a fill in the wrong place or order shows
                 // even where boxes overlap.
                 colore += 0x0A1B2C;
                 canvas.FillRect(s[0], s[1], s[2], s[3]);
             }
         }},
    };
    Confronta(disegni);
}

// At a ratio of 2 slanted strokes and curves step at device pixels; fills, straight lines (far
// ones too) and the huge ellipses drawn row by row are Qt's ratio-1 pixels, each doubled.
TEST(RasterUgualeAQt, AtRatioTwoWholeLogicalPixels)
{
    // Only shapes whose edges fall on logical pixel borders belong in this list. The ellipse one
    // column wide, 40 to 41 by 40 to 90, must become 2 x 100 device pixels; a slanted line would
    // step at single device pixels and differ from Qt's doubled ones.
    std::vector<Disegno> disegni = {
        Linea(Minimo, 250, Massimo, 250),
        Linea(3, Massimo, 3, Minimo),
        Linea(10, 10, 480, 10),
        Linea(499, 499, 499, 0),
        Linea(-1'000'000, 0, 1'000'000, 0),
        Ellisse(-1'000'000, 100, 1'000'000, 400),
        Ellisse(249, 249, 1'000'000'000'000LL, 1'000'000'000'000LL),
        Ellisse(40, 40, 41, 90),
        Ellisse(60, 60, 90, 61),
        {"fills",
         [](TCanvas &canvas, const auto &pennello) {
             pennello(0x102030);
             canvas.FillRect(0, 0, 500, 500);
             pennello(0xA0B0C0);
             canvas.FillRect(-5, 17, 33, 480);
             canvas.FillRect(Minimo, 100, Massimo, 101);
         }},
    };
    Confronta(disegni, Lato, Lato, 2);
}

// A far line lies on the pixels of a short line on the same straight line, which Qt draws
// unclipped; drawn the other way round it is the same.
TEST(RasterUgualeAQt, FarLinesAreClippedOntoTheSamePixels)
{
    const struct {
        const char *nome;
        long long x0, y0, x1, y1;
        // A line short enough for Qt to draw without our clip. For slope 1/3 both lines pass
        // through (250, 250) and rise 1 in 3; the nearly flat one rises 500 rows over the whole
        // 64-bit range, so within the image it cannot be told from row 250.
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
        QImage attesa(Lato, Lato, QImage::Format_RGB32);
        attesa.fill(0xFFFFFFFFU);
        {
            // Drawn with a plain QPainter rather than TCanvasRiferimento, which would bring in the
            // clip under test. The scope closes the painter before the image is compared.
            QPainter pittore(&attesa);
            QPen penna(QColor(Qt::red), 1);
            penna.setCosmetic(true);
            pittore.setPen(penna);
            pittore.drawLine(caso.riferimento);
        }
        // Swapping the ends must not change a pixel, so both directions are held to the same
        // expected image.
        for (const bool inversa : {false, true}) {
            TCanvasPixel canvas(Lato, Lato);
            canvas.SetPenColor(clRed);
            canvas.MoveTo(inversa ? caso.x1 : caso.x0, inversa ? caso.y1 : caso.y0);
            canvas.LineTo(inversa ? caso.x0 : caso.x1, inversa ? caso.y0 : caso.y1);
            // Wraps the canvas's own buffer without copying it, so the canvas must stay alive
            // until the comparison is done. Each row is Lato * 4 = 2000 bytes, with no padding.
            const QImage disegnata(reinterpret_cast<const uchar *>(canvas.Pixel().data()), Lato,
                                   Lato, Lato * 4, QImage::Format_RGB32);
            EXPECT_EQ(disegnata, attesa) << caso.nome << (inversa ? ", the other way" : "");
        }
    }
}

// ------------------------------------------------------------------------ frames on the canvas

TEST(Fotogramma, HidesTheBallInsideTheSecondDisc)
{
    TPalla palla(30, 3);
    TMuro muro(palla, 60, 10);
    palla.GetPosizione() = TVettore(50, 0); // box (270, 220)-(330, 280), half inside the disc
    palla.SetVelocita(TVettore(300, 90));
    muro.SetVelocita(TVettore(300, 270));

    TCanvasPixel canvas(Lato, Lato);
    canvas.SetBrushColor(Sfondo);
    DisegnaScena(canvas, palla, muro, false, false);

    // The ball's box ends at 330, excluded, so 329 is its last column. The disc's box runs from
    // 190 to 310, which puts its outline at 190 and 309 on this row; column 309 also lies within
    // the ball, so blue there means the disc was painted over it.
    EXPECT_EQ(canvas.Pixel(329, 250), Opaco(clGreen)); // the ball's outline outside the disc
    EXPECT_EQ(canvas.Pixel(270, 250), Opaco(Sfondo));  // and where the disc covers it
    EXPECT_EQ(canvas.Pixel(190, 250), Opaco(clBlue));  // the disc is shown whole
    EXPECT_EQ(canvas.Pixel(309, 250), Opaco(clBlue));
    EXPECT_EQ(canvas.Pixel(5, 5), Opaco(Sfondo));
}

TEST(Fotogramma, AtRatioTwoFillsTheWholeBitmap)
{
    TPalla palla(30, 3);
    TMuro muro(palla, 60, 10);
    palla.GetPosizione() = TVettore(120, 30);
    TCanvasPixel canvas(2 * Lato, 2 * Lato, 2);
    canvas.SetBrushColor(Sfondo);
    DisegnaScena(canvas, palla, muro, true, true);
    // The corners show that the background reaches the edge of the bitmap: a fill taken as 500 x
    // 500 device pixels would leave (999, 999) and (999, 0) white.
    EXPECT_EQ(canvas.Pixel(0, 0), Opaco(Sfondo));
    EXPECT_EQ(canvas.Pixel(999, 999), Opaco(Sfondo));
    EXPECT_EQ(canvas.Pixel(999, 0), Opaco(Sfondo));
}

} // namespace
