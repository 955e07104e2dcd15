/*
 * Collects clock ticks and the time of the first frame in memory, and prints them to stderr at the
 * end. Tick keeps one record per clock name, Fotogramma keeps only its first call, and Riepilogo
 * reads both. Periods use the steady clock, which no change of the system time disturbs.
 */
#include "ui/misure.h"

#ifdef BILURNA_MISURE

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace misure {

namespace {

using Orologio = std::chrono::steady_clock;

struct Periodi {
    Orologio::time_point primo;
    Orologio::time_point ultimo;
    long tick = 0;
    double peggiore = 0; // ms
};

std::map<std::string, Periodi> &Tutti()
{
    static std::map<std::string, Periodi> periodi;
    return periodi;
}

long long PrimoFotogramma = 0; // ns since the epoch, 0 until the first frame

} // namespace

void Tick(const char *orologio)
{
    const auto adesso = Orologio::now();
    Periodi &p = Tutti()[orologio];
    // The first tick only opens the record: a period needs two.
    if (p.tick > 0) {
        const std::chrono::duration<double, std::milli> periodo = adesso - p.ultimo;
        p.peggiore = std::max(p.peggiore, periodo.count());
    } else {
        p.primo = adesso;
    }
    p.ultimo = adesso;
    ++p.tick;
}

void Fotogramma()
{
    if (PrimoFotogramma == 0) {
        PrimoFotogramma = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    }
}

void Riepilogo()
{
    std::fprintf(stderr, "first-frame-ns %lld\n", PrimoFotogramma);
    for (const auto &[nome, p] : Tutti()) {
        const std::chrono::duration<double, std::milli> durata = p.ultimo - p.primo;
        // Ticks enclose one period fewer than their number: 4 ticks over 30 ms give a mean of 10
        // ms. A single tick gives 0 rather than a division by zero.
        const double media = p.tick > 1 ? durata.count() / static_cast<double>(p.tick - 1) : 0.0;
        std::fprintf(stderr, "timer %s ticks %ld mean-ms %.3f worst-ms %.3f\n", nome.c_str(),
                     p.tick, media, p.peggiore);
    }
}

} // namespace misure

#endif
