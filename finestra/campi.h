#pragma once

#include "finestra/progetto.h"
#include "simulation/muro.h"
#include "simulation/palla.h"

#include <array>
#include <functional>

// The nine numeric fields as the window reads them (their order and targets are the design
// table's, progetto::Campi) into the two bodies.
namespace campi {

using Bersaglio = progetto::Bersaglio;
using Campo = progetto::CampoNumerico;

// The nine values in the window's order, as the tests and the fuzzer give them.
using Valori = std::array<double, progetto::Campi.size()>;

// Stores one value where its field goes.
void Assegna(Bersaglio bersaglio, double valore, TPalla &palla, TMuro &muro);

// Reads the nine fields in order through `valore`, which may raise: the ball starts right after
// its four fields, the second disc right after the ninth. A fault leaves everything before the
// failing field done and nothing after it.
void Leggi(TPalla &palla, TMuro &muro, const std::function<double(const Campo &)> &valore);
void Leggi(TPalla &palla, TMuro &muro, const Valori &valori);

} // namespace campi
