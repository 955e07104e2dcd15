#include "numerica/errori.h"
#include "simulation/muro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// One value from a mix of ordinary and extreme magnitudes, either sign.
double Valore(std::mt19937_64 &caso, double massimo)
{
    std::uniform_real_distribution<double> unita(0.0, 1.0);
    const double estremi[] = {0.0, -0.0, 1e-300, 1e300, -1e300, massimo, -massimo, 1.0, -1.0};
    switch (caso() % 4) {
    case 0:
        return estremi[caso() % std::size(estremi)];
    case 1:
        return (unita(caso) * 2 - 1) * std::pow(10.0, unita(caso) * std::log10(massimo));
    default:
        return (unita(caso) * 2 - 1) * 1000;
    }
}

// 10^5 ticks over random parameter sets with a fixed seed: every tick completes or raises an
// arithmetic fault, and no stored number ever becomes a NaN or an infinity.
TEST(Soak, ExtremeParametersNeverCorruptTheState)
{
    std::mt19937_64 caso(0xB11u);
    std::uniform_real_distribution<double> restituzione(-5.0, 5.0);
    constexpr int Insiemi = 200;
    constexpr int TickPerInsieme = 500;
    int guasti = 0;
    for (int insieme = 0; insieme < Insiemi; ++insieme) {
        TPalla palla(30, 30);
        TMuro muro(palla, 30, 30);
        palla.SetVelocita(TVettore(Valore(caso, 1e300), Valore(caso, 1e22)));
        palla.SetRaggio(Valore(caso, 1e300));
        palla.SetMassa(Valore(caso, 1e300));
        muro.SetVelocita(TVettore(Valore(caso, 1e300), Valore(caso, 1e22)));
        muro.SetRaggio(Valore(caso, 1e300));
        muro.SetMassa(caso() % 5 == 0 ? -palla.GetMassa() : Valore(caso, 1e300));
        muro.SetElasticita(restituzione(caso));
        muro.SetFigure([](TFigura, double) {});
        palla.Avvia(true);
        muro.Avvia(true);
        for (int tick = 0; tick < TickPerInsieme; ++tick) {
            try {
                if (caso() % 2 == 0) {
                    palla.Evolvi();
                } else {
                    muro.Evolvi();
                }
            } catch (const EMathError &) {
                ++guasti;
            }
            for (TVettore *v : {&palla.GetPosizione(), &palla.GetVelocita(), &muro.GetPosizione(),
                                &muro.GetVelocita()}) {
                ASSERT_TRUE(std::isfinite(v->GetIntensita()) && std::isfinite(v->GetAngolo()))
                    << "set " << insieme << " tick " << tick;
            }
        }
    }
    // The extremes do reach the fault paths.
    EXPECT_GT(guasti, 0);
}

} // namespace
