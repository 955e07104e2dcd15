#include "simulation/corpi.h"
#include "ui/canvas.h"
#include "ui/canvas_qimage.h"
#include "ui/scena.h"
#include "vector/errori.h"
#include "vector/funzvett.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr long long Minimo = std::numeric_limits<long long>::min();
constexpr long long Massimo = std::numeric_limits<long long>::max();

// Writes down every call, one line each, so that a frame reads as a list.
class TCanvasRegistro : public TCanvas {
public:
    std::vector<std::string> chiamate;

    void SetPenColor(TColor colore) override
    {
        char testo[16];
        std::snprintf(testo, sizeof testo, "Pen %06X", static_cast<unsigned>(colore));
        chiamate.emplace_back(testo);
    }
    void FillRect(long long l, long long t, long long r, long long b) override
    {
        Scrivi("Fill", {l, t, r, b});
    }
    void Ellipse(long long l, long long t, long long r, long long b) override
    {
        Scrivi("Ellipse", {l, t, r, b});
    }
    void MoveTo(long long x, long long y) override { Scrivi("Move", {x, y}); }
    void LineTo(long long x, long long y) override { Scrivi("Line", {x, y}); }

private:
    void Scrivi(const char *nome, std::initializer_list<long long> valori)
    {
        std::string testo = nome;
        for (const long long v : valori) {
            testo += ' ' + std::to_string(v);
        }
        chiamate.push_back(testo);
    }
};

using Chiamate = std::vector<std::string>;

// The arrow calls after the pen: shaft, then two strokes, each begun with a move.
Chiamate Freccia(long long sx, long long sy, long long tx, long long ty, long long x1, long long y1,
                 long long x2, long long y2)
{
    const std::string punta = std::to_string(tx) + ' ' + std::to_string(ty);
    return {"Move " + std::to_string(sx) + ' ' + std::to_string(sy),
            "Line " + punta,
            "Move " + punta,
            "Line " + std::to_string(x1) + ' ' + std::to_string(y1),
            "Move " + punta,
            "Line " + std::to_string(x2) + ' ' + std::to_string(y2)};
}

Chiamate Unisci(std::initializer_list<Chiamate> parti)
{
    Chiamate tutte;
    for (const Chiamate &parte : parti) {
        tutte.insert(tutte.end(), parte.begin(), parte.end());
    }
    return tutte;
}

// ---------------------------------------------------------------- arrows

struct CasoVettore {
    const char *nome;
    double intensita;
    double angolo;
    Chiamate attese;
};

void PrintTo(const CasoVettore &caso, std::ostream *uscita)
{
    *uscita << caso.nome;
}

class DisegnoVettore : public testing::TestWithParam<CasoVettore> {};

TEST_P(DisegnoVettore, DrawsShaftAndHeadFromTheRealTip)
{
    TVettore v(GetParam().intensita, GetParam().angolo);
    TCanvasRegistro canvas;
    TFunctionVett().DisegnaVettore(v, canvas, clBlue);
    EXPECT_EQ(canvas.chiamate, Unisci({{"Pen 0000FF"}, GetParam().attese}));
}

INSTANTIATE_TEST_SUITE_P(
    Disegno, DisegnoVettore,
    testing::Values(
        // Computed from the pixel tip (348, 267) the second stroke would end at (338, 270).
        CasoVettore{"Worked", 100, 10, Freccia(250, 250, 348, 267, 340, 260, 339, 270)},
        // No shaft, but a full head oriented by the angle.
        CasoVettore{"Zero", 0, 0, Freccia(250, 250, 250, 250, 241, 245, 241, 255)},
        // Shaft on the far side, head still oriented by the angle: the strokes run on beyond
        // the tip.
        CasoVettore{"NegativeMagnitude", -100, 10, Freccia(250, 250, 151, 232, 143, 226, 142, 236)},
        // Left of the image: truncation cuts toward zero, so -58.66 becomes -58, not -59.
        CasoVettore{"BeyondTheLeftEdge", -300, 0, Freccia(250, 250, -50, 250, -58, 245, -58, 255)}),
    [](const testing::TestParamInfo<CasoVettore> &caso) { return std::string(caso.param.nome); });

TEST(Disegno, ApplicatoTruncatesStartAndTipSeparately)
{
    TVettore a(10.6, 0);
    TVettore b(10.6, 0);
    const Chiamate attese =
        Unisci({{"Pen 00FF00"}, Freccia(260, 250, 271, 250, 262, 245, 262, 255)});

    TCanvasRegistro canvas;
    TFunctionVett().DisegnaApplicato(a, b, canvas, 0x00FF00);
    EXPECT_EQ(canvas.chiamate, attese); // the tip is 271, not 260 + 10

    // The same vector as both operands: its one shared tip point must not confuse the two.
    TCanvasRegistro stesso;
    TFunctionVett().DisegnaApplicato(a, a, stesso, 0x00FF00);
    EXPECT_EQ(stesso.chiamate, attese);
}

TEST(Disegno, TruncationOfAnImpossiblePixelFaults)
{
    const struct {
        long double valore;
        long long atteso;
    } validi[] = {{2.9L, 2},
                  {-2.9L, -2},
                  {-0.5L, 0},
                  {9223372036854775807.0L, Massimo},
                  {-9223372036854775808.0L, Minimo}};
    for (const auto &caso : validi) {
        EXPECT_EQ(Tronca(caso.valore), caso.atteso) << static_cast<double>(caso.valore);
    }
    const long double invalidi[] = {9223372036854775808.0L,
                                    -9223372036854775809.0L,
                                    std::numeric_limits<long double>::infinity(),
                                    -std::numeric_limits<long double>::infinity(),
                                    std::numeric_limits<long double>::quiet_NaN(),
                                    1e300L};
    for (const long double valore : invalidi) {
        EXPECT_THROW(Tronca(valore), EInvalidOp) << static_cast<double>(valore);
    }
}

TEST(Disegno, AFaultEndsTheArrowWhereItOccurs)
{
    TVettore enorme(1e300, 0);
    TVettore piccolo(1, 0);

    TCanvasRegistro canvas;
    try {
        TFunctionVett().DisegnaVettore(enorme, canvas, clRed);
        ADD_FAILURE() << "no fault";
    } catch (const EInvalidOp &errore) {
        EXPECT_STREQ(errore.what(), "Invalid floating point operation");
    }
    EXPECT_EQ(canvas.chiamate, (Chiamate{"Pen FF0000", "Move 250 250"}));

    TCanvasRegistro applicato;
    EXPECT_THROW(TFunctionVett().DisegnaApplicato(enorme, piccolo, applicato, clRed), EInvalidOp);
    EXPECT_EQ(applicato.chiamate, Chiamate{"Pen FF0000"});
}

// ---------------------------------------------------------------- frames

// The default field values: both discs at the centre of the scene.
struct Scena : testing::Test {
    TPalla palla{30, 3};
    TMuro muro{palla, 60, 10};

    Scena()
    {
        palla.SetVelocita(TVettore(300, 30));
        muro.SetVelocita(TVettore(300, 210));
    }

    Chiamate Disegna(bool posizioni, bool cm)
    {
        TCanvasRegistro canvas;
        DisegnaScena(canvas, palla, muro, posizioni, cm);
        return canvas.chiamate;
    }
};

TEST_F(Scena, FrameWithBothOverlaysInOrder)
{
    const Chiamate attese = Unisci({
        {"Fill 0 0 500 500", "Pen 008000", "Ellipse 220 220 280 280", "Pen 008000"},
        Freccia(250, 250, 275, 265, 270, 256, 265, 265), // ball, 30 px at 30°
        {"Pen 0000FF", "Ellipse 190 190 310 310", "Pen 0000FF"},
        Freccia(250, 250, 198, 220, 203, 228, 208, 220), // second disc, 60 px at 210°
        {"Pen 008000"},
        Freccia(250, 250, 250, 250, 241, 245, 241, 255), // positions of no length: heads only
        {"Pen 0000FF"},
        Freccia(250, 250, 250, 250, 241, 245, 241, 255),
        {"Pen FFFF00", "Move 250 250", "Line 250 250"},
        // Centre of mass: the marker is not centred, and its arrow is not scaled:
        // 300 * 7 / 13 = 161.5 px at 210°.
        {"Pen FF0000", "Ellipse 248 248 254 254", "Pen FF0000"},
        Freccia(250, 250, 110, 169, 115, 177, 120, 169),
    });
    EXPECT_EQ(Disegna(true, true), attese);
}

TEST_F(Scena, PlainFrameHoldsDiscsAndVelocitiesOnly)
{
    palla.GetPosizione() = TVettore(100.5, 0);
    palla.SetVelocita(TVettore(300, 0));
    muro.SetVelocita(TVettore(300, 0));
    // The same speed gives 30 px at radius 30 and 60 px at radius 60.
    const Chiamate attese = Unisci({
        {"Fill 0 0 500 500", "Pen 008000", "Ellipse 320 220 380 280", "Pen 008000"},
        Freccia(350, 250, 380, 250, 371, 245, 371, 255),
        {"Pen 0000FF", "Ellipse 190 190 310 310", "Pen 0000FF"},
        Freccia(250, 250, 310, 250, 301, 245, 301, 255),
    });
    EXPECT_EQ(Disegna(false, false), attese);
}

TEST_F(Scena, MassesOfZeroSumFaultBeforeTheCentreOfMass)
{
    const struct {
        double massaPalla;
        double massaMuro;
        const char *messaggio;
    } casi[] = {{3, -3, "Floating point division by zero"},
                {0, 0, "Invalid floating point operation"}};
    for (const auto &caso : casi) {
        palla.SetMassa(caso.massaPalla);
        muro.SetMassa(caso.massaMuro);
        TCanvasRegistro canvas;
        try {
            DisegnaScena(canvas, palla, muro, true, true);
            ADD_FAILURE() << "no fault";
        } catch (const EMathError &errore) {
            EXPECT_STREQ(errore.what(), caso.messaggio);
        }
        // Steps up to the line of centres stay drawn; nothing of the centre of mass is.
        EXPECT_EQ(canvas.chiamate, Disegna(true, false)) << caso.messaggio;
    }
}

// ---------------------------------------------------------------- the QImage canvas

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
    return 0xFF000000U | colore;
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

} // namespace
