/*
 * Prepares text for display in two independent ways, both walking it one character at a time
 * through DecodificaUtf8. Citabile replaces what would disturb a message and copies the rest;
 * Accorciata cuts at a character boundary.
 */
#include "testo/citazione.h"

#include "testo/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The value range sets the number of bytes: U+2421 takes the three-byte branch and gives E2 90 A1.
void AggiungiUtf8(std::string &uscita, char32_t c)
{
    if (c < 0x80) {
        uscita += static_cast<char>(c);
    } else if (c < 0x800) {
        uscita += static_cast<char>(0xC0 | (c >> 6));
        uscita += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        uscita += static_cast<char>(0xE0 | (c >> 12));
        uscita += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        uscita += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        uscita += static_cast<char>(0xF0 | (c >> 18));
        uscita += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        uscita += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        uscita += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AggiungiEsadecimale(std::string &uscita, std::uint32_t valore, int cifre)
{
    constexpr std::array<char, 16> simboli{'0', '1', '2', '3', '4', '5', '6', '7',
                                           '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    // The highest digit comes first and leading zeros are kept: U+0085 in four digits gives 0085.
    for (int i = cifre - 1; i >= 0; --i) {
        uscita += simboli[(valore >> (4 * i)) & 0xF];
    }
}

// Characters that change the direction or the lines of the text around them.
bool DaEscludere(char32_t c)
{
    return (c >= 0x80 && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F
           || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

std::string Citabile(std::string_view testo)
{
    std::string uscita;
    uscita.reserve(testo.size());
    for (std::size_t i = 0; i < testo.size();) {
        const auto [c, lunghezza] = DecodificaUtf8(testo, i);
        if (lunghezza == 0) {
            uscita += "\\x";
            AggiungiEsadecimale(uscita, static_cast<unsigned char>(testo[i]), 2);
            // Only one byte is skipped, so a valid character right after a stray byte is still
            // decoded whole.
            ++i;
            continue;
        }
        if (c < 0x20) {
            AggiungiUtf8(uscita, 0x2400 + c);
        } else if (c == 0x7F) {
            AggiungiUtf8(uscita, 0x2421);
        } else if (DaEscludere(c)) {
            uscita += "\\u";
            // Four digits are enough, since the highest character DaEscludere accepts is U+2069.
            AggiungiEsadecimale(uscita, c, 4);
        } else {
            uscita.append(testo.substr(i, lunghezza));
        }
        i += lunghezza;
    }
    return uscita;
}

std::string Accorciata(std::string_view testo, std::size_t massimo)
{
    std::size_t unita = 0;
    std::size_t taglio = 0; // bytes of the whole characters within massimo - 1 units
    for (std::size_t i = 0; i < testo.size();) {
        // The text is valid UTF-8: a stray byte, should one come, counts as one character.
        const std::size_t lunghezza = std::max<std::size_t>(DecodificaUtf8(testo, i).second, 1);
        // Four UTF-8 bytes mean a character past U+FFFF, which takes two UTF-16 units.
        unita += lunghezza == 4 ? 2 : 1;
        i += lunghezza;
        // One unit stays reserved for the ellipsis. With massimo 3 and "abcd", taglio stops at 2
        // after b; d brings unita to 4, and the result is "ab" plus the ellipsis.
        if (unita + 1 <= massimo) {
            taglio = i;
        }
        if (unita > massimo) {
            return std::string(testo.substr(0, taglio)) + "\u2026";
        }
    }
    return std::string(testo);
}
