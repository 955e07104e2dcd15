#include "finestra/direzione.h"

#include <algorithm>
#include <array>

namespace {

struct Intervallo {
    char32_t primo, ultimo;
};

// The code points of strong class R or AL, after the Unicode character database; the marks that
// sit among them (class NSM) and the Arabic digits (AN) are not letters and not listed.
constexpr std::array<Intervallo, 58> DaDestra{{
    {0x05BE, 0x05BE},   {0x05C0, 0x05C0},   {0x05C3, 0x05C3},   {0x05C6, 0x05C6},
    {0x05C8, 0x05FF},   {0x0608, 0x0608},   {0x060B, 0x060B},   {0x060D, 0x060D},
    {0x061B, 0x064A},   {0x066D, 0x066F},   {0x0671, 0x06D5},   {0x06E5, 0x06E6},
    {0x06EE, 0x06EF},   {0x06FA, 0x070D},   {0x070F, 0x0710},   {0x0712, 0x072F},
    {0x074B, 0x07A5},   {0x07B1, 0x07BF},   {0x07C0, 0x07EA},   {0x07F4, 0x07F5},
    {0x07FA, 0x07FC},   {0x07FE, 0x0815},   {0x081A, 0x081A},   {0x0824, 0x0824},
    {0x0828, 0x0828},   {0x082E, 0x0858},   {0x085C, 0x088F},   {0x0892, 0x0897},
    {0x08A0, 0x08C9},   {0xFB1D, 0xFB1D},   {0xFB1F, 0xFB28},   {0xFB2A, 0xFB4F},
    {0xFB50, 0xFD3D},   {0xFD40, 0xFDCF},   {0xFDF0, 0xFDFC},   {0xFDFE, 0xFDFF},
    {0xFE70, 0xFEFE},   {0x10800, 0x10A00}, {0x10A10, 0x10A37}, {0x10A3B, 0x10A3E},
    {0x10A40, 0x10AE4}, {0x10AE7, 0x10B38}, {0x10B40, 0x10D23}, {0x10D28, 0x10E5F},
    {0x10E7F, 0x10EAA}, {0x10EAD, 0x10EFC}, {0x10F00, 0x10F45}, {0x10F51, 0x10F81},
    {0x10F86, 0x10FFF}, {0x1E800, 0x1E8CF}, {0x1E8D7, 0x1E943}, {0x1E94B, 0x1EC70},
    {0x1EC71, 0x1ECBF}, {0x1ECC0, 0x1ECFF}, {0x1ED00, 0x1ED4F}, {0x1ED50, 0x1EDFF},
    {0x1EE00, 0x1EEEF}, {0x1EEF2, 0x1EEFF},
}};

bool DaDestraA(char32_t c)
{
    const auto *intervallo =
        std::lower_bound(DaDestra.begin(), DaDestra.end(), c,
                         [](const Intervallo &i, char32_t cercato) { return i.ultimo < cercato; });
    return intervallo != DaDestra.end() && intervallo->primo <= c;
}

} // namespace

bool HaLettereDaDestra(std::string_view testo)
{
    for (std::size_t i = 0; i < testo.size();) {
        const auto primo = static_cast<unsigned char>(testo[i]);
        // The length of the sequence by its first byte; a stray byte counts as one.
        const std::size_t lunghezza = primo >= 0xF0 ? 4 : primo >= 0xE0 ? 3 : primo >= 0xC0 ? 2 : 1;
        char32_t c = lunghezza == 1 ? primo : primo & (0x7F >> lunghezza);
        for (std::size_t k = 1; k < lunghezza && i + k < testo.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(testo[i + k]) & 0x3F);
        }
        if (DaDestraA(c)) {
            return true;
        }
        i += lunghezza;
    }
    return false;
}
