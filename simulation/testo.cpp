#include "simulation/testo.h"

#include <array>
#include <charconv>

std::string Fmt(double x, int larghezza, int decimali)
{
    // The largest double has 309 integer digits.
    std::array<char, 400> cifre{};
    // A zero is shown without a sign, whichever zero the arithmetic produced.
    if (x == 0.0) {
        x = 0.0;
    }
    const auto [fine, errore] = std::to_chars(cifre.data(), cifre.data() + cifre.size(), x,
                                              std::chars_format::fixed, decimali);
    std::string testo(cifre.data(), errore == std::errc{} ? fine : cifre.data());
    if (static_cast<int>(testo.size()) < larghezza) {
        testo.insert(0, static_cast<std::size_t>(larghezza) - testo.size(), ' ');
    }
    return testo;
}
