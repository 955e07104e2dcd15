#pragma once

class QLabel;
class QString;

// The figures of the collision data panel. A label widens to the right as its text grows, up to
// its right-hand neighbour in the panel's row (the client's right edge for the last one). A text
// that would run further is cut with a visible "…" before that edge, so that no digit string
// ever shows shortened without a mark; the whole text is then in the label's tooltip. The
// accessible name always holds the whole text. A text that fits is shown as it is.
namespace pannello {

// The client x at which the room of the panel label with the given designer number ends.
int MargineDestro(int numero);

// Writes the text into the panel label with the given designer number.
void Scrivi(QLabel &etichetta, int numero, const QString &testo);

// Lays the label's whole text out again in its current font (after a change of font).
void Riscrivi(QLabel &etichetta, int numero);

} // namespace pannello
