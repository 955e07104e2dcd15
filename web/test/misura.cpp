// The cost of one tick of both bodies and of one frame, the same source built natively (the x87
// extended format in hardware) and for WebAssembly (run inside Chromium by misura.html), so
// that both figures come from one run of the benchmark script. Prints one line per figure,
// in nanoseconds.

#include "disegno/scena.h"
#include "raster/canvas_pixel.h"
#include "simulation/costanti.h"
#include "simulation/muro.h"
#include "simulation/palla.h"

#include <chrono>
#include <cstdio>

namespace {

using Orologio = std::chrono::steady_clock;

double Nanosecondi(Orologio::duration durata, int volte)
{
    return std::chrono::duration<double, std::nano>(durata).count() / volte;
}

// The window's defaults: the discs collide, bounce off the walls and collide again.
struct Sistema {
    TPalla palla{30, 30};
    TMuro muro{palla, 30, 30};

    Sistema()
    {
        palla.SetVelocita(TVettore(300, 30));
        palla.SetRaggio(30);
        palla.SetMassa(3);
        muro.SetVelocita(TVettore(300, 210));
        muro.SetRaggio(60);
        muro.SetMassa(10);
        muro.SetElasticita(1);
        palla.Avvia(true);
        muro.Avvia(true);
    }

    void Tick()
    {
        palla.Evolvi();
        muro.Evolvi();
    }
};

// Best of several rounds: the least disturbed by whatever else the machine does.
template<typename Passo>
double Migliore(int volte, Passo passo)
{
    double migliore = 1e300;
    for (int giro = 0; giro < 7; ++giro) {
        const auto inizio = Orologio::now();
        for (int i = 0; i < volte; ++i) {
            passo(i);
        }
        const double ns = Nanosecondi(Orologio::now() - inizio, volte);
        migliore = ns < migliore ? ns : migliore;
    }
    return migliore;
}

} // namespace

int main()
{
    Sistema tick;
    const double nsTick = Migliore(20000, [&](int) { tick.Tick(); });

    Sistema fotogramma;
    for (int rapporto = 1; rapporto <= 2; ++rapporto) {
        TCanvasPixel canvas(scena::Lato * rapporto, scena::Lato * rapporto, rapporto);
        canvas.SetBrushColor(0xF4F7FC);
        const double nsFotogramma = Migliore(200, [&](int i) {
            if (i % 4 == 0) {
                fotogramma.Tick();
            }
            DisegnaScena(canvas, fotogramma.palla, fotogramma.muro, true, true);
        });
        std::printf("fotogramma x%d %.0f ns\n", rapporto, nsFotogramma);
    }
    std::printf("tick %.0f ns\n", nsTick);
    return 0;
}
