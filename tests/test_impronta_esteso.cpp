// A long scripted run reduced to one 64-bit fingerprint. The constant is the same on x86 with the
// x87, on x86 with the emulated extended format, on aarch64 and on Windows: the motion does not
// depend on the processor or on its C library.

#include "simulation/muro.h"
#include "simulation/palla.h"
#include "vector/errori.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// FNV-1a, 64 bits.
class Impronta {
public:
    void Aggiungi(std::uint64_t parola)
    {
        for (int i = 0; i < 8; ++i) {
            Valore = (Valore ^ ((parola >> (8 * i)) & 0xFF)) * 0x100000001B3;
        }
    }
    void Aggiungi(double x) { Aggiungi(std::bit_cast<std::uint64_t>(x)); }
    void Aggiungi(const std::string &testo)
    {
        for (const char c : testo) {
            Aggiungi(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
        }
    }
    std::uint64_t Risultato() const { return Valore; }

private:
    std::uint64_t Valore = 0xCBF29CE484222325;
};

struct Parametri {
    double velocitaPalla, angoloPalla, raggioPalla, massaPalla;
    double velocitaMuro, angoloMuro, raggioMuro, massaMuro, elasticita;
};

// Eight sets of typed values, from the defaults to angles beyond a turn and lopsided masses.
constexpr Parametri Insiemi[] = {{100, 30, 20, 1, 150, 120, 30, 2, 1},
                                 {300, -45, 15, 1, 250, 200, 25, 1, 0.8},
                                 {500, 721, 40, 5, 80, -400, 10, 0.5, 1},
                                 {1000, 10, 5, 1, 999, 190, 5, 1, 0.3},
                                 {123.456, 89.9, 33, 3, 654.321, 270.1, 44, 7, 1.2},
                                 {50, 0, 60, 10, 60, 180, 60, 10, 1},
                                 {777, 333, 12, 0.1, 888, 555, 13, 100, 0.95},
                                 {2000, -1000, 8, 2, 1500, 1e6, 9, 3, 1}};

TEST(ImprontaEstesa, ALongRunGivesTheSameFingerprintEverywhere)
{
    constexpr int Tick = 5000; // 2.5 minutes of running per set
    Impronta impronta;
    int urti = 0;
    int guasti = 0;
    for (const Parametri &p : Insiemi) {
        TPalla palla(p.raggioPalla, p.massaPalla);
        TMuro muro(palla, p.raggioMuro, p.massaMuro);
        palla.SetVelocita(TVettore(p.velocitaPalla, 0));
        palla.GetVelocita().SetAngolo(p.angoloPalla);
        muro.SetVelocita(TVettore(p.velocitaMuro, 0));
        muro.GetVelocita().SetAngolo(p.angoloMuro);
        muro.SetElasticita(p.elasticita);
        muro.SetPannello([&](int etichetta, const std::string &testo) {
            urti += etichetta == 6 ? 1 : 0;
            impronta.Aggiungi(testo);
        });
        palla.Avvia(true);
        muro.Avvia(true);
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
                static_cast<unsigned long long>(impronta.Risultato()), urti, guasti);
    EXPECT_EQ(impronta.Risultato(), 0x5B4A27AA1CDBF6A2u);
}

} // namespace
