#include "testo/testo.h"

#include "testo/decimali.h"

#include <array>

std::string Fmt(double x, int larghezza, int decimali)
{
    // The largest double has 309 integer digits.
    std::array<char, 400> cifre{};
    char *fine = ScriviDecimale(cifre.data(), cifre.data() + cifre.size(), x, decimali);
    std::string testo(cifre.data(), fine != nullptr ? fine : cifre.data());
    // A figure that shows as zero shows without a sign, whether the arithmetic gave -0 or a
    // tiny negative value that rounds away at these decimals.
    if (!testo.empty() && testo.front() == '-'
        && testo.find_first_not_of("0.", 1) == std::string::npos) {
        testo.erase(0, 1);
    }
    if (static_cast<int>(testo.size()) < larghezza) {
        testo.insert(0, static_cast<std::size_t>(larghezza) - testo.size(), ' ');
    }
    return testo;
}
