#pragma once

// Sanitizers slow the emulated extended format tenfold: their build checks a tenth of the
// operands in the suites that draw millions of them.
#ifdef BILURNA_CONTEGGI_RIDOTTI
inline constexpr int Divisore = 10;
#else
inline constexpr int Divisore = 1;
#endif
