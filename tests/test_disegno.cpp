#include "canvas/canvas.h"
#include "disegno/scena.h"
#include "numerica/errori.h"
#include "simulation/muro.h"
#include "vector/funzvett.h"
#include "vector/pixel.h"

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
    using numerica::Esteso;
    const Esteso DueAlla63 = Esteso::DaParti(false, std::uint64_t{1} << 63, 0);
    const struct {
        Esteso valore;
        long long atteso;
    } validi[] = {{Esteso(2.9), 2},
                  {Esteso(-2.9), -2},
                  {Esteso(-0.5), 0},
                  {Esteso(Massimo), Massimo},
                  {Esteso(Minimo), Minimo}};
    for (const auto &caso : validi) {
        EXPECT_EQ(Tronca(caso.valore), caso.atteso) << caso.valore.InDouble();
    }
    const Esteso invalidi[] = {DueAlla63,
                               Esteso::DaParti(true, (std::uint64_t{1} << 63) | 1, 0),
                               Esteso(std::numeric_limits<double>::infinity()),
                               Esteso(-std::numeric_limits<double>::infinity()),
                               Esteso(std::numeric_limits<double>::quiet_NaN()),
                               Esteso(1e300)};
    for (const Esteso valore : invalidi) {
        EXPECT_THROW(Tronca(valore), EInvalidOp) << valore.InDouble();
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

} // namespace
