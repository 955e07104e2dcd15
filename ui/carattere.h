#pragma once

#include <QFont>

class QWidget;

// The controls' font. The window was designed with "MS Sans Serif" at 96 dpi, whose Wine
// version is one bitmap strike: it can be drawn as designed only at a device-pixel ratio of 1,
// on a screen of 24 bits or more (at 16 bits Qt draws its glyphs shifted and doubled).
// Anywhere else (another ratio, a shallower screen, or the strike missing) the controls take a
// scalable font at the largest size at which every caption still fits its designed box.
namespace carattere {

inline constexpr int PixelBitmap = 13; // the strike's line height: 8 pt at 96 dpi

// The scalable font's size: the largest whole one at which every caption fits its designed box,
// measured once with Qt's metrics (10 px with Liberation Sans).
int PixelScalabile();

// Loads Wine's "MS Sans Serif" once; true if it can be used.
bool CaricaBitmap();

// Whether the window may use the strike: loaded, and not set aside by EscludiBitmap.
bool BitmapUtilizzabile();

// Sets the strike aside, as on a machine without it (or takes it back); for trying both.
void EscludiBitmap(bool escludi);

// Whether the bitmap strike is drawn correctly on a screen of this ratio and colour depth.
bool BitmapDisegnabile(qreal densita, int profondita);

// The controls' font for a screen of the given device-pixel ratio and colour depth.
QFont Controlli(qreal densita, bool bitmapDisponibile, int profondita = 24);

} // namespace carattere

// Makes the controls' font the application's, for the given device-pixel ratio.
void ImpostaCarattere(qreal densita);

// As above, for the primary screen.
void ImpostaCarattere();

// Gives the window the controls' font for its device-pixel ratio and the depth of the screen it
// stands on, as a font of its own, every property set: a platform theme (qt6ct, KDE, GNOME) may
// replace the application's font at any time, and none of that reaches the window.
void ImpostaCarattereFinestra(QWidget &finestra, qreal densita);
