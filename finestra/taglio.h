#pragma once

#include <functional>
#include <string>
#include <string_view>

// The collision data panel's figures: a figure too long for its label's room is cut, with a
// visible "…", so that it never shows shortened, or covered by the next label, without a mark
// (it would read as another number). Each face measures texts in its own font; the rule is one.
namespace pannello {

inline constexpr std::string_view Ellissi = "\u2026";

// What a label shows of a figure.
struct TTaglio {
    std::string mostrato;  // the figure, or its longest head that fits followed by "…"
    bool tagliato = false; // then the whole figure is the label's tooltip
};

// The width of a text (UTF-8) in the face's font, in the same pixels as the room.
using TMisura = std::function<double(std::string_view testo)>;

// The whole figure when it fits in `stanza` pixels; otherwise the figure cut after its last
// whole character at which the head and "…" still fit ("…" alone when nothing does). Widths are
// taken to grow with the text, as a font's advances do.
TTaglio Taglia(std::string_view testo, double stanza, const TMisura &misura);

// The room of the panel label with this designer name, in pixels from its left edge; 0 for a
// control that is not a panel label.
int Stanza(std::string_view etichetta);

} // namespace pannello
