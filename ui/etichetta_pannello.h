#pragma once

#include <string_view>

class QLabel;
class QString;

// The figures of the collision data panel on Qt labels. A label widens to the right as its text
// grows, up to the end of its room in the design; the window's behaviour cuts a figure that would
// run further (finestra/taglio.h), measured here in the label's font, and the label then fills
// its room with the whole figure as its tooltip. A figure that fits is shown as it is, with no
// tooltip. The accessible name, the figure in words, is the window's (TFaccia::SetNomeAccessibile).
namespace pannello {

// The width the label takes to show a text (UTF-8) in its font: the text's advance and the
// margins around it.
double Larghezza(const QLabel &etichetta, std::string_view testo);

// Shows a figure, whole or cut, in its panel label.
void Mostra(QLabel &etichetta, const QString &mostrato, const QString &intera, bool tagliato);

} // namespace pannello
