// A fixed amount of work for valgrind --tool=callgrind, whose instruction counts do not depend on
// how loaded the machine is: ticks of both bodies, or one operation of the extended format
// repeated, so that the difference between two counts gives the instructions of one tick or of
// one operation (docs/performance.md).
//   conta_esteso tick N          N ticks of both bodies, the window's defaults (impacts included)
//   conta_esteso OPERAZIONE N    N operations on bench_esteso's operands: + - * / sqrt sincos
//                                atan2 double (rounding to double) trunc
// With a third argument, tempo, the same work is timed instead (median of 5 runs, nanoseconds per
// tick or per operation, loop included): for an emulator such as qemu, where callgrind and
// Google Benchmark are not at hand.

#include "numerica/esteso.h"
#include "numerica/trigonometria.h"
#include "prove_comuni/sistema_predefinito.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using numerica::Esteso;

// quanti ticks from the window's defaults, impacts included; prints where they left the bodies.
void Tick(int quanti)
{
    TSistemaPredefinito sistema;
    for (int i = 0; i < quanti; ++i) {
        sistema.Tick();
    }
    std::printf("%.17g %.17g\n", sistema.palla.GetPosizione().GetIntensita(),
                sistema.muro.GetPosizione().GetAngolo());
}

template<class Operazione>
void Ripeti(int quanti, Operazione operazione)
{
    std::mt19937_64 caso(42);
    std::uniform_real_distribution<double> valori(-1000.0, 1000.0);
    std::vector<Esteso> v;
    for (int i = 0; i < 1024; ++i) {
        v.emplace_back(valori(caso));
    }
    Esteso somma = 0;
    for (int i = 0; i < quanti; ++i) {
        const Esteso r = operazione(v[i % 1024], v[(i + 1) % 1024]);
        somma = somma == r ? somma : r; // keeps every result alive at the cost of a comparison
    }
    std::printf("%.17g\n", somma.InDouble());
}

int Esegui(const std::string &op, int n);

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "tempo")) {
        std::fprintf(stderr,
                     "usage: conta_esteso tick|+|-|*|/|sqrt|sincos|atan2|double|trunc N [tempo]\n");
        return 2;
    }
    const std::string op = argv[1];
    const int n = std::atoi(argv[2]);
    if (argc == 3) {
        return Esegui(op, n);
    }
    double tempi[5];
    for (double &tempo : tempi) {
        const auto inizio = std::chrono::steady_clock::now();
        if (Esegui(op, n) != 0) {
            return 2;
        }
        const std::chrono::duration<double, std::nano> durata =
            std::chrono::steady_clock::now() - inizio;
        tempo = durata.count() / n;
    }
    std::sort(std::begin(tempi), std::end(tempi));
    std::fprintf(stderr, "%s %.1f ns\n", op.c_str(), tempi[2]);
    return 0;
}

namespace {

int Esegui(const std::string &op, int n)
{
    namespace t = numerica::trigonometria;
    if (op == "tick") {
        Tick(n);
    } else if (op == "+") {
        Ripeti(n, [](Esteso a, Esteso b) { return a + b; });
    } else if (op == "-") {
        Ripeti(n, [](Esteso a, Esteso b) { return a - b; });
    } else if (op == "*") {
        Ripeti(n, [](Esteso a, Esteso b) { return a * b; });
    } else if (op == "/") {
        Ripeti(n, [](Esteso a, Esteso b) { return a / b; });
    } else if (op == "sqrt") {
        Ripeti(n, [](Esteso a, Esteso) { return RadiceQuadrata(Assoluto(a)); });
    } else if (op == "sincos") {
        Ripeti(n, [](Esteso a, Esteso) { return t::SenoECoseno(a / 100).seno; });
    } else if (op == "atan2") {
        Ripeti(n, [](Esteso a, Esteso b) { return t::Arcotangente2(a, b); });
    } else if (op == "double") {
        Ripeti(n, [](Esteso a, Esteso b) { return Esteso((a / b).InDouble()); });
    } else if (op == "trunc") {
        Ripeti(n, [](Esteso a, Esteso) { return Troncato(a); });
    } else {
        std::fprintf(stderr, "unknown operation: %s\n", op.c_str());
        return 2;
    }
    return 0;
}

} // namespace
