// The extended format's operations, x87 against the integer emulation, in one binary: what the
// emulation costs per operation, beside the cost of a whole tick (bench_bilurna).

#include "numerica/esteso.h"
#include "numerica/trigonometria.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// The fixed seed makes every instantiation draw the same 1024 doubles, so the emulated and native
// rows, and the C library ones, work on equal inputs and their times can be set side by side.
template<class T>
std::vector<T> Operandi()
{
    std::mt19937_64 caso(42);
    std::uniform_real_distribution<double> valori(-1000.0, 1000.0);
    std::vector<T> v;
    for (int i = 0; i < 1024; ++i) {
        v.emplace_back(valori(caso));
    }
    return v;
}

// Each operation on operands from the motion's range, cycling through 1024 of them.
template<class T, class Operazione>
void Esegui(benchmark::State &state)
{
    // Built before the timed loop, so drawing and converting the operands costs the measurement
    // nothing.
    const std::vector<T> v = Operandi<T>();
    const Operazione operazione;
    std::size_t i = 0;
    for (auto _ : state) {
        // Neighbours form the pair and the index wraps: at i = 1023 the operands are v[1023] and
        // v[0]. The two remainders are timed along with the operation, equally in every row.
        benchmark::DoNotOptimize(operazione(v[i % 1024], v[(i + 1) % 1024]));
        ++i;
    }
}

struct Somma {
    auto operator()(auto a, auto b) const { return a + b; }
};
struct Differenza {
    auto operator()(auto a, auto b) const { return a - b; }
};
struct Prodotto {
    auto operator()(auto a, auto b) const { return a * b; }
};
struct Quoziente {
    auto operator()(auto a, auto b) const { return a / b; }
};
struct Radice {
    // About half the operands are negative, hence the absolute value before the root. The unnamed
    // second parameter lets a one-operand function fit the two-operand call in Esegui.
    auto operator()(auto a, auto) const { return RadiceQuadrata(Assoluto(a)); }
};
struct SenoECoseno {
    // Dividing by 100 brings the angle within -10 to 10; that division is part of the measured
    // time.
    auto operator()(auto a, auto) const { return numerica::trigonometria::SenoECoseno(a / 100); }
};
struct Arcotangente2 {
    auto operator()(auto a, auto b) const { return numerica::trigonometria::Arcotangente2(a, b); }
};
// The C library's functions that the core used before, for scale.
struct SenoECosenoLibreriaC {
    long double operator()(long double a, long double) const
    {
        long double s = 0;
        long double c = 0;
        ::sincosl(a / 100, &s, &c);
        // Adding the two results keeps both in use, at the price of one extra addition in the
        // timing.
        return s + c;
    }
};
struct Arcotangente2LibreriaC {
    long double operator()(long double a, long double b) const { return std::atan2(a, b); }
};

using numerica::EstesoEmulato;
BENCHMARK_TEMPLATE2(Esegui, EstesoEmulato, Somma);
BENCHMARK_TEMPLATE2(Esegui, EstesoEmulato, Differenza);
BENCHMARK_TEMPLATE2(Esegui, EstesoEmulato, Prodotto);
BENCHMARK_TEMPLATE2(Esegui, EstesoEmulato, Quoziente);
BENCHMARK_TEMPLATE2(Esegui, EstesoEmulato, Radice);
BENCHMARK_TEMPLATE2(Esegui, EstesoEmulato, SenoECoseno);
BENCHMARK_TEMPLATE2(Esegui, EstesoEmulato, Arcotangente2);
#ifdef BILURNA_ESTESO_NATIVO_DISPONIBILE
using numerica::EstesoNativo;
BENCHMARK_TEMPLATE2(Esegui, EstesoNativo, Somma);
BENCHMARK_TEMPLATE2(Esegui, EstesoNativo, Differenza);
BENCHMARK_TEMPLATE2(Esegui, EstesoNativo, Prodotto);
BENCHMARK_TEMPLATE2(Esegui, EstesoNativo, Quoziente);
BENCHMARK_TEMPLATE2(Esegui, EstesoNativo, Radice);
BENCHMARK_TEMPLATE2(Esegui, EstesoNativo, SenoECoseno);
BENCHMARK_TEMPLATE2(Esegui, EstesoNativo, Arcotangente2);
// The operand type is long double itself, so no conversion from the wrapper class enters these two
// timings.
BENCHMARK_TEMPLATE2(Esegui, long double, SenoECosenoLibreriaC);
BENCHMARK_TEMPLATE2(Esegui, long double, Arcotangente2LibreriaC);
#endif

} // namespace
