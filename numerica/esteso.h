#pragma once

// Esteso: the extended format (64-bit significand, 15-bit exponent, round to nearest even) in
// which every intermediate of the vector algebra, the motion and the drawing is computed. It is
// the compiler's long double where that is the format, and the integer emulation elsewhere
// (aarch64, where long double is quad precision; MSVC, where it is double). Both give the same
// bits, so the motion is the same on every processor. BILURNA_ESTESO_SOFTWARE forces the
// emulation, to test and measure it on x86.

#include "numerica/esteso_emulato.h"
#include "numerica/esteso_nativo.h"

namespace numerica {

#if defined(BILURNA_ESTESO_NATIVO_DISPONIBILE) && !defined(BILURNA_ESTESO_SOFTWARE)
using Esteso = EstesoNativo;
#else
using Esteso = EstesoEmulato;
#endif

} // namespace numerica
