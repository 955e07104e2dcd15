// The two discs driven through a few hundred ticks from arbitrary field values: the bytes give
// the nine fields (any finite double, extremes included, as the number entry can yield) and the
// order of the ticks, restarts with new fields and drawn frames. Only arithmetic faults may
// leave a tick or a frame, and no position or velocity may ever hold a NaN or an infinity.

#include "disegno/scena.h"
#include "finestra/campi.h"
#include "numerica/errori.h"
#include "prove_comuni/canvas_muto.h"
#include "simulation/muro.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fuzzer/FuzzedDataProvider.h>
#include <limits>

namespace {

using Limiti = std::numeric_limits<double>;

// Values that sit on the edges the arithmetic cares about: the range, the walls, the angles.
constexpr std::array<double, 20> Estremi = {
    0.0,
    -0.0,
    1.0,
    -1.0,
    30.0,
    250.0,
    500.0,
    360.0,
    180.0,
    -1e-9,
    1e300,
    1e154,
    9.2233720368547758e18,
    Limiti::max(),
    -Limiti::max(),
    Limiti::min(),
    Limiti::denorm_min(),
    Limiti::epsilon(),
    -360.0,
    1e-300,
};

// A field's value: an edge value, or eight raw bytes when they make a finite double (the
// number entry never yields anything else).
double Campo(FuzzedDataProvider &dati)
{
    if (dati.ConsumeBool()) {
        return dati.PickValueInArray(Estremi);
    }
    const double valore = dati.ConsumeFloatingPoint<double>();
    return std::isfinite(valore) ? valore : 0.0;
}

// The fields as the window reads them, in its order.
void LeggiCampi(FuzzedDataProvider &dati, TPalla &palla, TMuro &muro)
{
    campi::Leggi(palla, muro, [&dati](const campi::Campo &) { return Campo(dati); });
}

bool Finito(const TVettore &v)
{
    return std::isfinite(v.GetIntensita()) && std::isfinite(v.GetAngolo());
}

void ControllaStato(TPalla &palla, TMuro &muro, int passo)
{
    if (!Finito(palla.GetPosizione()) || !Finito(palla.GetVelocita())
        || !Finito(muro.GetPosizione()) || !Finito(muro.GetVelocita())) {
        std::fprintf(stderr, "step %d: a stored value is not finite\n", passo);
        std::abort();
    }
}

// Runs one action: an arithmetic fault is the system's own way out, anything else is a bug.
template<typename Azione>
void Consenti(Azione azione, int passo)
{
    try {
        azione();
    } catch (const EMathError &) {
    } catch (const std::exception &errore) {
        std::fprintf(stderr, "step %d: %s escaped\n", passo, errore.what());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t dimensione)
{
    FuzzedDataProvider dati(bytes, dimensione);
    // As the window builds them.
    TPalla palla(30.0, 30.0);
    TMuro muro(palla, 30.0, 30.0);
    TCanvasMuto canvas;

    Consenti([&] { LeggiCampi(dati, palla, muro); }, -1);
    ControllaStato(palla, muro, -1);

    constexpr int Passi = 300;
    for (int passo = 0; passo < Passi; ++passo) {
        // Once the bytes run out, the two clocks simply alternate.
        const unsigned scelta = dati.remaining_bytes() > 0 ? dati.ConsumeIntegral<std::uint8_t>()
                                                           : static_cast<unsigned>(passo % 2);
        switch (scelta % 16) {
        case 14: // stop, then start again with new fields
            palla.Avvia(false);
            muro.Avvia(false);
            Consenti([&] { LeggiCampi(dati, palla, muro); }, passo);
            break;
        case 15:
            Consenti(
                [&] { DisegnaScena(canvas, palla, muro, (scelta & 16) != 0, (scelta & 32) != 0); },
                passo);
            break;
        default:
            if (scelta % 2 == 0) {
                Consenti([&] { palla.Evolvi(); }, passo);
            } else {
                Consenti([&] { muro.Evolvi(); }, passo);
            }
        }
        ControllaStato(palla, muro, passo);
    }
    Consenti([&] { DisegnaScena(canvas, palla, muro, true, true); }, Passi);
    return 0;
}
