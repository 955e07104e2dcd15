// A table of frames drawn on the project's rasteriser, each pinned by the hash of its pixels at
// device-pixel ratios 1 and 2. The same source runs in the native suite, where the rasteriser is
// proven equal to the desktop's QImage canvas, and compiled to WebAssembly inside Chromium: equal
// hashes there mean the page shows the desktop's very pixels.

#include "disegno/scena.h"
#include "raster/canvas_pixel.h"
#include "simulation/costanti.h"
#include "simulation/muro.h"
#include "simulation/palla.h"
#include "vector/errori.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

struct Corpo {
    double distanza, direzione; // position from the scene's centre: px, degrees
    double velocita, angolo;    // px/s, degrees
    double raggio, massa;
};

struct Fotogramma {
    const char *nome;
    Corpo palla;
    Corpo muro;
    bool mostraPosizioni;
    bool mostraCM;
    std::uint64_t impronta1; // pixels at ratio 1
    std::uint64_t impronta2; // pixels at ratio 2
};

// The scene background the window gives the scene: clInactiveBorder.
constexpr TColor Sfondo = 0xF4F7FC;

std::uint64_t Impronta(const TCanvasPixel &canvas)
{
    std::uint64_t h = 14695981039346656037ULL;
    for (const std::uint32_t pixel : canvas.Pixel()) {
        for (int i = 0; i < 4; ++i) {
            h = (h ^ ((pixel >> (8 * i)) & 0xFFu)) * 1099511628211ULL;
        }
    }
    return h;
}

void Prepara(TCorpo &corpo, const Corpo &c)
{
    corpo.GetPosizione() = TVettore(c.distanza, c.direzione);
    corpo.SetVelocita(TVettore(c.velocita, c.angolo));
    corpo.SetRaggio(c.raggio);
    corpo.SetMassa(c.massa);
}

// Draws the frame; a fault ends it where it occurs, as in the window.
std::uint64_t Disegna(const Fotogramma &f, int rapporto)
{
    TPalla palla(30, 30);
    TMuro muro(palla, 30, 30);
    Prepara(palla, f.palla);
    Prepara(muro, f.muro);
    TCanvasPixel canvas(scena::Lato * rapporto, scena::Lato * rapporto, rapporto);
    canvas.SetBrushColor(Sfondo);
    try {
        DisegnaScena(canvas, palla, muro, f.mostraPosizioni, f.mostraCM);
    } catch (const EMathError &) {
        // The strokes drawn before the fault stay, and are part of the frame.
    }
    return Impronta(canvas);
}

constexpr Fotogramma Fotogrammi[] = {
    {"Partenza", {0, 0, 300, 30, 30, 3}, {0, 0, 300, 210, 60, 10}, false, false, 0, 0},
    {"DueSovrapposizioni",
     {120.5, 30, 300, 30, 30, 3},
     {150.25, 200, 300, 210, 60, 10},
     true,
     true,
     0,
     0},
    {"AngoliOltreIlGiro", {80, 400, 250, -45, 25, 2}, {90, 725, 410, 123.25, 40, 7}, true, true, 0,
     0},
    {"LineeLontane", {1e6, 45, 300, 30, 30, 3}, {3e5, 200, 1e7, 100, 60, 10}, true, true, 0, 0},
    {"LineeLontanissime", {1e15, 12, 300, 30, 30, 3}, {0, 0, 1e16, 190, 60, 10}, true, false, 0,
     0},
    {"CerchioEnorme", {0, 0, 300, 30, 30, 3}, {10, 10, 300, 210, 1e5, 10}, true, false, 0, 0},
    {"CerchioOltreIlQuadro", {0, 0, 300, 30, 2e4, 3}, {40, 90, 300, 210, 60, 10}, false, true, 0,
     0},
    {"CerchiMinuscoli", {5, 0, 1, 30, 0.4, 3}, {-5, 0, 0.5, 210, 0, 10}, true, true, 0, 0},
    {"RaggiNegativi", {20, 30, 300, 30, -30, 3}, {40, 210, 300, 210, -60, 10}, true, true, 0, 0},
    {"MasseASommaZero", {100, 10, 300, 30, 30, 3}, {100, 190, 300, 210, 60, -3}, true, true, 0, 0},
    {"FuoriDalTroncamento", {1e19, 0, 300, 30, 30, 3}, {0, 0, 300, 210, 60, 10}, true, false, 0, 0},
};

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

INSTANTIATE_TEST_SUITE_P(Tabella, Fotogrammi, testing::ValuesIn(Fotogrammi),
                         [](const testing::TestParamInfo<Fotogramma> &caso) {
                             return std::string(caso.param.nome);
                         });

} // namespace
