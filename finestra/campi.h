#pragma once

#include "simulation/muro.h"
#include "simulation/palla.h"

#include <array>
#include <functional>

// The nine numeric fields in the order the window reads them, and what each one feeds.
namespace campi {

enum class Bersaglio {
    IntensitaPalla, // px/s, into the ball's own velocity vector
    AngoloPalla,    // degrees, likewise
    RaggioPalla,    // px
    MassaPalla,
    IntensitaMuro,
    AngoloMuro,
    RaggioMuro,
    MassaMuro,
    Elasticita, // the second disc's coefficient of restitution
};

struct Campo {
    const char *nome; // the field's designed name
    Bersaglio bersaglio;
};

inline constexpr std::array<Campo, 9> Ordine{
    Campo{"Edit1", Bersaglio::IntensitaPalla}, Campo{"Edit2", Bersaglio::AngoloPalla},
    Campo{"Edit5", Bersaglio::RaggioPalla},    Campo{"Edit8", Bersaglio::MassaPalla},
    Campo{"Edit3", Bersaglio::IntensitaMuro},  Campo{"Edit4", Bersaglio::AngoloMuro},
    Campo{"Edit6", Bersaglio::RaggioMuro},     Campo{"Edit7", Bersaglio::MassaMuro},
    Campo{"Edit9", Bersaglio::Elasticita},
};

// The nine values in the window's order, as the tests and the fuzzer give them.
using Valori = std::array<double, Ordine.size()>;

// Stores one value where its field goes.
void Assegna(Bersaglio bersaglio, double valore, TPalla &palla, TMuro &muro);

// Reads the nine fields in order through `valore`, which may raise: the ball starts right after
// its four fields, the second disc right after the ninth. A fault leaves everything before the
// failing field done and nothing after it.
void Leggi(TPalla &palla, TMuro &muro, const std::function<double(const Campo &)> &valore);
void Leggi(TPalla &palla, TMuro &muro, const Valori &valori);

} // namespace campi
