#pragma once

// Where the measuring build (BILURNA_MISURE) looks in: the ticks of every clock, the first frame
// shown, the steps of start-up, the window's first exposure and the end. Its instruments are the
// measuring programs' (misure/strumenti.cpp); in every other build these calls are empty and cost
// nothing.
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
