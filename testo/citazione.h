#pragma once

#include <string>
#include <string_view>

// A typed text made safe to quote in a message, as valid UTF-8 that cannot cut, break or turn
// the message around: C0 control characters become their visible symbols (U+2400 to U+241F,
// DEL U+2421), C1 controls, line and paragraph separators and bidirectional formatting
// characters become escapes such as \u202E, and bytes that are not UTF-8 become escapes such
// as \xFF. Every other text, printable ASCII included, is returned unchanged.
std::string Citabile(std::string_view testo);

// `testo` (valid UTF-8) as it fits in `massimo` UTF-16 units, the measure of a text on screen:
// unchanged when it fits, otherwise the whole characters that fit in massimo - 1 units and an
// ellipsis (U+2026). A character is never cut: neither its UTF-8 bytes nor, past U+FFFF, its
// pair of UTF-16 surrogates.
std::string Accorciata(std::string_view testo, std::size_t massimo);
