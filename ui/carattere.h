#pragma once

#include <QFont>

// The controls' font. The window was designed with "MS Sans Serif" at 96 dpi, whose Wine
// version is one bitmap strike: it can be drawn as designed only at a device-pixel ratio of 1.
// Anywhere else (another ratio, or the strike missing) the controls take a scalable font at
// the largest size at which every caption still fits its designed box.
namespace carattere {

inline constexpr int PixelBitmap = 13;    // the strike's line height: 8 pt at 96 dpi
inline constexpr int PixelScalabile = 10; // Liberation Sans: the largest whole size that fits
inline constexpr const char *FamigliaScalabile = "Liberation Sans";

// Loads Wine's "MS Sans Serif" once; true if it can be used.
bool CaricaBitmap();

// The controls' font for a screen of the given device-pixel ratio.
QFont Controlli(qreal rapporto, bool bitmapDisponibile);

} // namespace carattere

// Makes the controls' font the application's, for the given device-pixel ratio.
void ImpostaCarattere(qreal rapporto);

// As above, for the primary screen's ratio.
void ImpostaCarattere();
