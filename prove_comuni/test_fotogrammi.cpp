// A table of frames drawn on the project's rasteriser, each pinned by the hash of its pixels at
// device-pixel ratios 1 and 2. The same source runs in the native suite, beside the proof that the
// rasteriser paints Qt's own pixels at 100 %, and compiled to WebAssembly inside Chromium: equal
// hashes there mean the page shows the desktop's very pixels, both being drawn by it.

#include "canvas/quadro.h"
#include "disegno/scena.h"
#include "finestra/colori_sistema.h"
#include "numerica/errori.h"
#include "prove_comuni/corpi_in_scena.h"
#include "prove_comuni/impronta.h"
#include "raster/canvas_pixel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

namespace {

struct Fotogramma {
    const char *nome;
    CorpoInScena palla;
    CorpoInScena muro;
    bool mostraPosizioni;
    bool mostraCM;
    std::uint64_t impronta1; // pixels at ratio 1
    std::uint64_t impronta2; // pixels at ratio 2
};

// The background the window gives the scene.
constexpr TColor Sfondo = clInactiveBorder;

std::uint64_t Impronta(const TCanvasPixel &canvas)
{
    TImpronta impronta;
    impronta.AggiungiTutte(canvas.Pixel());
    return impronta.Valore();
}

// Draws the frame; a fault ends it where it occurs, as in the window.
std::uint64_t Disegna(const Fotogramma &f, int densita)
{
    TCorpiInScena corpi(f.palla, f.muro);
    TCanvasPixel canvas(quadro::Lato * densita, quadro::Lato * densita, densita);
    canvas.SetBrushColor(Sfondo);
    try {
        DisegnaScena(canvas, corpi.palla, corpi.muro, f.mostraPosizioni, f.mostraCM);
    } catch (const EMathError &) {
        // The strokes drawn before the fault stay, and are part of the frame.
    }
    return Impronta(canvas);
}

constexpr Fotogramma TabellaFotogrammi[] = {
    {"Partenza",
     {0, 0, 300, 30, 30, 3},
     {0, 0, 300, 210, 60, 10},
     false,
     false,
     0xA48AA6EF70160CDBULL,
     0xB8285A9E83438903ULL},
    {"DueSovrapposizioni",
     {120.5, 30, 300, 30, 30, 3},
     {150.25, 200, 300, 210, 60, 10},
     true,
     true,
     0x66DB28FACF4D8AE4ULL,
     0xC7584EB084A2840BULL},
    {"AngoliOltreIlGiro",
     {80, 400, 250, -45, 25, 2},
     {90, 725, 410, 123.25, 40, 7},
     true,
     true,
     0x8F01058FD9499E5CULL,
     0x32986500AAB92869ULL},
    {"LineeLontane",
     {1e6, 45, 300, 30, 30, 3},
     {3e5, 200, 1e7, 100, 60, 10},
     true,
     true,
     0x49D72CE396D3723EULL,
     0x0B97BBF04CCDCAC7ULL},
    {"LineeLontanissime",
     {1e15, 12, 300, 30, 30, 3},
     {0, 0, 1e16, 190, 60, 10},
     true,
     false,
     0xD7F772388F31B741ULL,
     0x0C7541B9225F8FD3ULL},
    {"CerchioEnorme",
     {0, 0, 300, 30, 30, 3},
     {10, 10, 300, 210, 1e5, 10},
     true,
     false,
     0xF70205370CA46D39ULL,
     0xA7312C7A56494FF0ULL},
    {"CerchioOltreIlQuadro",
     {0, 0, 300, 30, 2e4, 3},
     {40, 90, 300, 210, 60, 10},
     false,
     true,
     0x0A5B5EC28361116BULL,
     0x9853303CC4A62B67ULL},
    {"CerchiMinuscoli",
     {5, 0, 1, 30, 0.4, 3},
     {-5, 0, 0.5, 210, 0, 10},
     true,
     true,
     0x4F3171ED75A40A56ULL,
     0xC9100EE802B013DAULL},
    {"RaggiNegativi",
     {20, 30, 300, 30, -30, 3},
     {40, 210, 300, 210, -60, 10},
     true,
     true,
     0xC9E43988ACFE9C7FULL,
     0x54C4D0D475E47BD3ULL},
    {"MasseASommaZero",
     {100, 10, 300, 30, 30, 3},
     {100, 190, 300, 210, 60, -3},
     true,
     true,
     0x321B23B21F21BA19ULL,
     0x862BFE8DAF8997BCULL},
    {"FuoriDalTroncamento",
     {1e19, 0, 300, 30, 30, 3},
     {0, 0, 300, 210, 60, 10},
     true,
     false,
     0x9434A22E5A0932A5ULL,
     0x8ECD17919D5D0125ULL},
};

void PrintTo(const Fotogramma &f, std::ostream *uscita)
{
    *uscita << f.nome;
}

class Fotogrammi : public testing::TestWithParam<Fotogramma> {};

TEST_P(Fotogrammi, PixelsGiveThePinnedHash)
{
    const Fotogramma &f = GetParam();
    const std::uint64_t impronta1 = Disegna(f, 1);
    const std::uint64_t impronta2 = Disegna(f, 2);
    std::printf("fotogramma %s 0x%016llXULL 0x%016llXULL\n", f.nome,
                static_cast<unsigned long long>(impronta1),
                static_cast<unsigned long long>(impronta2));
    EXPECT_EQ(impronta1, f.impronta1);
    EXPECT_EQ(impronta2, f.impronta2);
}

INSTANTIATE_TEST_SUITE_P(Tabella, Fotogrammi, testing::ValuesIn(TabellaFotogrammi),
                         [](const testing::TestParamInfo<Fotogramma> &caso) {
                             return std::string(caso.param.nome);
                         });

} // namespace
