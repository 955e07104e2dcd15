#include "finestra/campi.h"
#include "finestra/pannello.h"
#include "finestra/progetto.h"
#include "numerica/bit.h"
#include "numerica/errori.h"
#include "prove_comuni/impronta.h"
#include "simulation/muro.h"
#include "simulation/orologio.h"
#include "simulation/palla.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// Every stored number and panel text of a run.
class TImprontaCorsa : public TImpronta {
public:
    using TImpronta::Aggiungi;
    void Aggiungi(double x) { Aggiungi(numerica::BitCast<std::uint64_t>(x)); }
    // A panel text as the window shows it, with the number of the label that shows it.
    void Aggiungi(TFigura figura, double valore)
    {
        Aggiungi(static_cast<std::uint64_t>(pannello::NumeroEtichetta(figura)));
        Aggiungi(pannello::Testo(figura, valore));
    }
};

// How the two clocks take turns in one period.
enum class Turno { PallaPrima, MuroPrimo, Alterno };

// One scripted run: ticks in the given order, a stop and a restart in the middle, every stored
// number and every panel text folded in after every tick, and every fault by its message.
// Returns how many panel texts were written.
int Esegui(const campi::Valori &p, Turno turno, int tick, TImprontaCorsa &impronta)
{
    int testi = 0;
    auto orologioPalla = std::make_unique<TOrologioManuale>();
    auto orologioMuro = std::make_unique<TOrologioManuale>();
    TOrologioManuale &op = *orologioPalla;
    TOrologioManuale &om = *orologioMuro;
    // Made as the window makes them, before the fields are read into them.
    using progetto::MassaCreazione, progetto::RaggioCreazione;
    TPalla palla(RaggioCreazione, MassaCreazione, std::move(orologioPalla));
    TMuro muro(palla, RaggioCreazione, MassaCreazione, std::move(orologioMuro));
    muro.SetFigure([&impronta, &testi](TFigura figura, double valore) {
        ++testi;
        impronta.Aggiungi(figura, valore);
    });

    const auto leggi = [&] {
        campi::Leggi(palla, muro, p);
    };
    const auto scatta = [&impronta](TOrologioManuale &orologio) {
        try {
            orologio.Scatta();
        } catch (const EMathError &errore) {
            impronta.Aggiungi(std::string(errore.what()));
        }
    };

    leggi();
    for (int t = 0; t < tick; ++t) {
        const bool pallaPrima =
            turno == Turno::PallaPrima || (turno == Turno::Alterno && (t % 3) != 1);
        if (pallaPrima) {
            scatta(op);
            scatta(om);
        } else {
            scatta(om);
            scatta(op);
        }
        if (t == tick / 2) { // stop for two periods, then start again with the fields re-read
            palla.Avvia(false);
            muro.Avvia(false);
            scatta(op);
            scatta(om);
            scatta(op);
            scatta(om);
            leggi();
        }
        for (TVettore *v : {&palla.GetPosizione(), &palla.GetVelocita(), &muro.GetPosizione(),
                            &muro.GetVelocita()}) {
            impronta.Aggiungi(v->GetIntensita());
            impronta.Aggiungi(v->GetAngolo());
        }
    }
    return testi;
}

// Every bit of every tick of a long scripted run, pinned. A compiler flag, a library update
// or a rewrite that moves a single bit makes this fail, and the change must then be explained
// before the constant is updated. The arithmetic is the project's own down to the sine, so the
// constant is the same on every processor and C library.
TEST(Determinismo, ALongScriptedRunGivesThePinnedHash)
{
    // Each set in the window's order of the fields.
    const campi::Valori insiemi[] = {
        {300, 30, 30, 3, 300, 210, 60, 10, 1},          // the window's defaults
        {250, -17.5, 25, 2, 410, 123.25, 40, 7, 0.5},   // partly inelastic, a negative angle
        {520, 400, 45, 1, 80, 725, 15, 1, 0},           // angles beyond 360, perfectly inelastic
        {333.3, 89.9, 70, 5, 333.3, 269.9, 70, 5, 1.2}, // equal discs, energy gained
        {150, 0.1, 20, 0, 600, 181, 35, 4, 0.8},        // a massless ball
        {300, 30, 30, 3, 300, 210, 60, -3, 1},          // masses summing to zero: faults
    };
    TImprontaCorsa impronta;
    int testi = 0;
    for (const campi::Valori &p : insiemi) {
        for (const Turno turno : {Turno::PallaPrima, Turno::MuroPrimo, Turno::Alterno}) {
            testi += Esegui(p, turno, 2000, impronta);
        }
    }
    EXPECT_GT(testi, 18 * 11); // every run has impacts
    EXPECT_EQ(impronta.Valore(), 0x217695b37730af18ULL);
}

// Eight sets of typed values, from the defaults to angles beyond a turn and lopsided masses.
constexpr campi::Valori Insiemi[] = {{100, 30, 20, 1, 150, 120, 30, 2, 1},
                                     {300, -45, 15, 1, 250, 200, 25, 1, 0.8},
                                     {500, 721, 40, 5, 80, -400, 10, 0.5, 1},
                                     {1000, 10, 5, 1, 999, 190, 5, 1, 0.3},
                                     {123.456, 89.9, 33, 3, 654.321, 270.1, 44, 7, 1.2},
                                     {50, 0, 60, 10, 60, 180, 60, 10, 1},
                                     {777, 333, 12, 0.1, 888, 555, 13, 100, 0.95},
                                     {2000, -1000, 8, 2, 1500, 1e6, 9, 3, 1}};

// Longer runs of other values, the end state of each and every panel text folded in: the
// fingerprint the cross-target runs (aarch64 under qemu, Windows under Wine, the emulated
// format on x86) must give too.
TEST(Determinismo, LongRunsGiveTheSameFingerprintEverywhere)
{
    constexpr int Tick = 5000; // 2.5 minutes of running per set
    TImprontaCorsa impronta;
    int urti = 0;
    int guasti = 0;
    for (const campi::Valori &p : Insiemi) {
        TPalla palla(progetto::RaggioCreazione, progetto::MassaCreazione);
        TMuro muro(palla, progetto::RaggioCreazione, progetto::MassaCreazione);
        muro.SetFigure([&](TFigura figura, double valore) {
            urti += figura == TFigura::OpMassa1 ? 1 : 0;
            impronta.Aggiungi(pannello::Testo(figura, valore));
        });
        campi::Leggi(palla, muro, p);
        for (int tick = 0; tick < Tick; ++tick) {
            try {
                palla.Evolvi();
                muro.Evolvi();
            } catch (const EMathError &) {
                ++guasti;
            }
        }
        for (TVettore *v : {&palla.GetPosizione(), &palla.GetVelocita(), &muro.GetPosizione(),
                            &muro.GetVelocita()}) {
            impronta.Aggiungi(v->GetIntensita());
            impronta.Aggiungi(v->GetAngolo());
        }
    }
    std::printf("impronta %016llX, %d impacts, %d faults\n",
                static_cast<unsigned long long>(impronta.Valore()), urti, guasti);
    EXPECT_EQ(impronta.Valore(), 0xF0B22515C829EF26u);
}

} // namespace
