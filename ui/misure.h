#pragma once

// Timings for the figures of the measuring build (BILURNA_MISURE): the period of every clock
// and the moment the first frame is shown, printed on standard error at the end. In every
// other build these calls are empty and cost nothing.
namespace misure {

#ifdef BILURNA_MISURE
// A tick of the named clock is being delivered.
void Tick(const char *orologio);
// A frame has just been shown.
void Fotogramma();
// Prints what was measured.
void Riepilogo();
#else
inline void Tick(const char *) {}
inline void Fotogramma() {}
inline void Riepilogo() {}
#endif

} // namespace misure
