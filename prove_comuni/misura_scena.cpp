// The cost of one tick of both bodies, and of a tick with its frame, the same source built natively
// (the x87 extended format in hardware) and for WebAssembly (run inside Chromium by prove.html),
// so that both figures come from one run of the benchmark script. Prints one line per figure, in
// nanoseconds.

#include "canvas/quadro.h"
#include "disegno/scena.h"
#include "finestra/colori_sistema.h"
#include "prove_comuni/sistema_predefinito.h"
#include "raster/canvas_pixel.h"

#include <chrono>
#include <cstdio>

namespace {

using Orologio = std::chrono::steady_clock;

double Nanosecondi(Orologio::duration durata, int volte)
{
    return std::chrono::duration<double, std::nano>(durata).count() / volte;
}

// Best of many short rounds, each the same work from the same start: on a busy machine the
// quietest round is the one least disturbed by whatever else runs.
template<typename Giro>
double Migliore(int volte, Giro giro)
{
    double migliore = 1e300;
    for (int i = 0; i < 41; ++i) {
        TSistemaPredefinito sistema;
        const auto inizio = Orologio::now();
        giro(sistema);
        const double ns = Nanosecondi(Orologio::now() - inizio, volte);
        migliore = ns < migliore ? ns : migliore;
    }
    return migliore;
}

} // namespace

int main()
{
    constexpr int Tick = 1000;
    const double nsTick = Migliore(Tick, [](TSistemaPredefinito &sistema) {
        for (int i = 0; i < Tick; ++i) {
            sistema.Tick();
        }
    });
    for (int densita = 1; densita <= 2; ++densita) {
        TCanvasPixel canvas(quadro::Lato * densita, quadro::Lato * densita, densita);
        canvas.SetBrushColor(clInactiveBorder);
        constexpr int Fotogrammi = 20;
        const double nsFotogramma = Migliore(Fotogrammi, [&](TSistemaPredefinito &sistema) {
            for (int i = 0; i < Fotogrammi; ++i) {
                DisegnaScena(canvas, sistema.palla, sistema.muro, true, true);
                sistema.Tick();
            }
        });
        std::printf("tick e fotogramma x%d %.0f ns\n", densita, nsFotogramma);
    }
    std::printf("tick %.0f ns\n", nsTick);
    return 0;
}
