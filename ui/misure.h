#pragma once

// Timings for the figures of the measuring build (BILURNA_MISURE): the period of every clock
// and the moment the first frame is shown, printed on standard error at the end. In every
// other build these calls are empty and cost nothing.
class QWidget;

namespace misure {

#ifdef BILURNA_MISURE
// A tick of the named clock is being delivered.
void Tick(const char *orologio);
// A frame has just been shown.
void Fotogramma();
// A step of start-up has just ended (wall clock, to compare with the launch).
void Fase(const char *nome);
// Records the moment the window is first exposed (mapped and visible on the display) and the
// moment that exposure has been drawn. With BILURNA_MISURE_SOLO_AVVIO set, the program then
// ends.
void OsservaMappatura(QWidget &finestra);
// Prints what was measured.
void Riepilogo();
#else
inline void Tick(const char *) {}
inline void Fotogramma() {}
inline void Fase(const char *) {}
inline void OsservaMappatura(QWidget &) {}
inline void Riepilogo() {}
#endif

} // namespace misure
