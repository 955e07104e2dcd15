/*
 * Decodes one code point by taking the length and top bits from the lead byte, then six bits from
 * each continuation byte. The caller must pass `i` below testo.size(), since the first byte is
 * read unchecked.
 */
#include "testo/utf8.h"

std::pair<char32_t, std::size_t> DecodificaUtf8(std::string_view testo, std::size_t i)
{
    const auto byte = [&](std::size_t k) {
        return static_cast<unsigned char>(testo[k]);
    };
    const unsigned char primo = byte(i);
    std::size_t lunghezza = 0;
    char32_t c = 0;
    char32_t minimo = 0;
    if (primo < 0x80) {
        return {primo, 1};
    }
    // C0 and C1 could only begin overlong forms, so they fall through to the failure.
    if (primo >= 0xC2 && primo <= 0xDF) {
        lunghezza = 2;
        c = primo & 0x1F;
        minimo = 0x80;
    } else if (primo >= 0xE0 && primo <= 0xEF) {
        lunghezza = 3;
        c = primo & 0x0F;
        minimo = 0x800;
    } else if (primo >= 0xF0 && primo <= 0xF4) {
        lunghezza = 4;
        c = primo & 0x07;
        minimo = 0x10000;
    } else {
        return {0, 0};
    }
    if (i + lunghezza > testo.size()) {
        return {0, 0};
    }
    for (std::size_t k = 1; k < lunghezza; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return {0, 0};
        }
        // E2 82 AC goes 0x2, 0x82, 0x20AC.
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // `minimo` catches overlong forms the lead byte lets through: E0 80 80 gives 0, below 0x800.
    if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return {0, 0};
    }
    return {c, lunghezza};
}
