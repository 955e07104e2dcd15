#pragma once

#include <string>
#include <string_view>

// A typed text made safe to quote in a message, as valid UTF-8 that cannot cut, break or turn
// the message around: C0 control characters become their visible symbols (U+2400 to U+241F,
// DEL U+2421), C1 controls, line and paragraph separators and bidirectional formatting
// characters become escapes such as \u202E, and bytes that are not UTF-8 become escapes such
// as \xFF. Every other text, printable ASCII included, is returned unchanged.
std::string Citabile(std::string_view testo);
