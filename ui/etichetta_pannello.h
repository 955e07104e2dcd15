#pragma once

class QLabel;
class QString;

// The figures of the collision data panel on Qt labels. A label widens to the right as its text
// grows, up to the end of its room in the design; a figure that would run further is cut by the
// panel's rule (finestra/taglio.h), measured in the label's font, and the label then fills its
// room. The whole figure is then the label's tooltip; the accessible name always holds the whole
// figure. A figure that fits is shown as it is, with no tooltip.
namespace pannello {

// Writes the figure into the panel label (found in the design by its object name).
void Scrivi(QLabel &etichetta, const QString &testo);

// Lays the label's whole figure out again in its current font (after a change of font).
void Riscrivi(QLabel &etichetta);

} // namespace pannello
