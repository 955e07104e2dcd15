#pragma once

#include <string_view>

// Whether a UTF-8 text holds a letter written right to left (Hebrew, Arabic, Syriac, Thaana,
// N'Ko and the other scripts of strong bidirectional class R or AL). Such a letter inside a
// left-to-right message would set the direction of the whole message.
bool HaLettereDaDestra(std::string_view testo);
