// Micro-benchmarks of the hot paths of one 30 ms tick: the vector arithmetic, one tick of each
// body, the impact alone and one drawn frame at 100 % and 200 % on the project's own rasteriser,
// as the browser and the desktop draw it, beside the bare fill of the frame's bitmap at each.

#include "canvas/quadro.h"
#include "disegno/scena.h"
#include "finestra/colori_sistema.h"
#include "raster/canvas_pixel.h"
#include "simulation/muro.h"
#include "vector/funzvett.h"
#include "vector/vettore.h"

#ifdef BILURNA_BENCH_UI
#include "ui/immagine.h"

#include <QApplication>
#include <QImage>
#endif

#include <benchmark/benchmark.h>

namespace {

// One vector operation on two operands that the optimiser cannot see through.
template<typename Operazione>
void Vettori(benchmark::State &state, Operazione operazione)
{
    const TFunctionVett f;
    TVettore a(3.0, 30.0);
    TVettore b(4.0, 120.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        auto risultato = operazione(f, a, b);
        benchmark::DoNotOptimize(risultato);
    }
}
BENCHMARK_CAPTURE(Vettori, Somma, [](const TFunctionVett &f, const TVettore &a, const TVettore &b) {
    return f.Somma(a, b);
});
BENCHMARK_CAPTURE(Vettori, ProdottoScalare,
                  [](const TFunctionVett &f, const TVettore &a, const TVettore &b) {
                      return f.ProdottoScalare(a, b);
                  });

// Two running discs of radius 30 and mass 30, as the window builds them. Every case puts the state
// back at the start of each iteration (a handful of stores, next to nothing beside a tick), so
// every iteration measures the same tick instead of a drifting trajectory.
struct Scena {
    TPalla Palla{30.0, 30.0};
    TMuro Muro{Palla, 30.0, 30.0};
    TVettore PosizionePalla;
    TVettore PosizioneMuro;
    TVettore VelocitaPalla{100.0, 30.0};
    TVettore VelocitaMuro{80.0, 200.0};

    // centri: distance between the centres along x; below 60 the discs overlap.
    explicit Scena(double centri)
        : PosizionePalla(centri / 2.0, 180.0)
        , PosizioneMuro(centri / 2.0, 0.0)
    {
        Muro.SetElasticita(1.0);
        Palla.Avvia(true);
        Muro.Avvia(true);
        Riparti();
    }

    void Riparti()
    {
        Palla.GetPosizione() = PosizionePalla;
        Muro.GetPosizione() = PosizioneMuro;
        Palla.SetVelocita(VelocitaPalla);
        Muro.SetVelocita(VelocitaMuro);
    }
};

constexpr double Lontani = 300.0;
constexpr double Sovrapposti = 40.0;

// One tick of a body, from the same state at every iteration. The ball's tick never looks for
// the impact: only the second disc's does. With an impact no panel is attached, but the
// figures are still formatted: the texts are built before the sink is asked for.
void Tick(benchmark::State &state, double centri, bool muro)
{
    Scena scena(centri);
    TCorpo &corpo = muro ? static_cast<TCorpo &>(scena.Muro) : scena.Palla;
    for (auto _ : state) {
        scena.Riparti();
        if (muro) {
            scena.Muro.Evolvi();
        } else {
            scena.Palla.Evolvi();
        }
        benchmark::DoNotOptimize(corpo.GetPosizione());
    }
}
BENCHMARK_CAPTURE(Tick, Palla, Lontani, false);
BENCHMARK_CAPTURE(Tick, Muro, Lontani, true);
BENCHMARK_CAPTURE(Tick, MuroConUrto, Sovrapposti, true);

void Urto(benchmark::State &state)
{
    Scena scena(Sovrapposti);
    for (auto _ : state) {
        scena.Riparti();
        scena.Muro.Urto(scena.Palla.GetVelocita(), scena.Muro.GetVelocita(), scena.Palla.GetMassa(),
                        scena.Muro.GetMassa());
        benchmark::DoNotOptimize(scena.Palla.GetVelocita());
    }
}
BENCHMARK(Urto);

// One frame with the position vectors and the centre of mass on the project's own rasteriser,
// as the browser draws it: 500 x 500 at 1, 1000 x 1000 at 2.
void FotogrammaPixel(benchmark::State &state, int densita)
{
    Scena scena(Lontani);
    TCanvasPixel canvas(quadro::Lato * densita, quadro::Lato * densita, densita);
    canvas.SetBrushColor(clInactiveBorder);
    for (auto _ : state) {
        DisegnaScena(canvas, scena.Palla, scena.Muro, true, true);
        benchmark::DoNotOptimize(canvas.Pixel().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(FotogrammaPixel, 100, 1);
BENCHMARK_CAPTURE(FotogrammaPixel, 200, 2);

#ifdef BILURNA_BENCH_UI
// The widgets need an application; no window is shown, so no display is needed either.
QApplication &Applicazione()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char nome[] = "bench_bilurna";
    static char *argv[] = {nome, nullptr};
    static QApplication applicazione(argc, argv);
    return applicazione;
}

// One frame with the position vectors and the centre of mass, as the window draws it: into the
// scene image's canvas, whose pixels the image shows, for a screen of the given ratio.
void Fotogramma(benchmark::State &state, qreal densita)
{
    Applicazione();
    Scena scena(Lontani);
    TImmagine immagine(quadro::Lato, quadro::Lato, nullptr);
    immagine.Adatta(densita);
    immagine.SetPennello(clInactiveBorder);
    for (auto _ : state) {
        DisegnaScena(immagine.GetCanvas(), scena.Palla, scena.Muro, true, true);
        benchmark::DoNotOptimize(immagine.GetBitmap().constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(Fotogramma, 100, 1.0);
BENCHMARK_CAPTURE(Fotogramma, 200, 2.0);

// The yardstick of a frame: one fill of its whole bitmap.
void SoloRiempimento(benchmark::State &state, qreal densita)
{
    const int lato = static_cast<int>(quadro::Lato * densita);
    QImage immagine(lato, lato, QImage::Format_RGB32);
    for (auto _ : state) {
        immagine.fill(0xFF000000U | clInactiveBorder);
        benchmark::DoNotOptimize(immagine.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(SoloRiempimento, 100, 1.0);
BENCHMARK_CAPTURE(SoloRiempimento, 200, 2.0);
#endif

} // namespace

BENCHMARK_MAIN();
