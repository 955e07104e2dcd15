// The number parser against a small reference of the same grammar written apart from it. The
// first byte picks the separator ('.' or ','), the rest is the text. Every text either parses
// or raises EConvertError or EOverflow; the two readers agree on which texts are numbers, and
// on the value of each, bit for bit, with EOverflow exactly where the value is beyond range.

#include "numerica/errori.h"
#include "testo/conversione.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

bool Cifra(char c)
{
    return c >= '0' && c <= '9';
}

// The text rewritten for strtod ('.' as the separator), or nothing if it is not a number.
std::optional<std::string> Normalizza(const std::string &testo, char separatore)
{
    std::size_t inizio = 0;
    std::size_t fine = testo.size();
    while (inizio < fine && testo[inizio] == ' ') {
        ++inizio;
    }
    while (fine > inizio && testo[fine - 1] == ' ') {
        --fine;
    }
    std::string normale;
    std::size_t i = inizio;
    if (i < fine && (testo[i] == '+' || testo[i] == '-')) {
        normale += testo[i++];
    }
    int cifre = 0;
    bool separatoreVisto = false;
    for (; i < fine; ++i) {
        if (Cifra(testo[i])) {
            ++cifre;
            normale += testo[i];
        } else if (testo[i] == separatore && !separatoreVisto) {
            separatoreVisto = true;
            normale += '.';
        } else {
            break;
        }
    }
    if (cifre == 0) {
        return std::nullopt;
    }
    if (i < fine && (testo[i] == 'e' || testo[i] == 'E')) {
        normale += testo[i++];
        if (i < fine && (testo[i] == '+' || testo[i] == '-')) {
            normale += testo[i++];
        }
        int cifreEsponente = 0;
        for (; i < fine && Cifra(testo[i]); ++i) {
            ++cifreEsponente;
            normale += testo[i];
        }
        if (cifreEsponente == 0) {
            return std::nullopt;
        }
    }
    if (i != fine) {
        return std::nullopt;
    }
    return normale;
}

[[noreturn]] void Diverge(const std::string &testo, char separatore, const char *cosa)
{
    std::fprintf(stderr, "separator '%c', text [%s]: %s\n", separatore, testo.c_str(), cosa);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // strtod reads '.' only under the C locale.
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dati, std::size_t dimensione)
{
    if (dimensione == 0) {
        return 0;
    }
    const char separatore = (dati[0] & 1) != 0 ? ',' : '.';
    const std::string testo(reinterpret_cast<const char *>(dati) + 1, dimensione - 1);

    const std::optional<std::string> normale = Normalizza(testo, separatore);
    std::optional<double> atteso;
    bool oltre = false;
    if (normale) {
        errno = 0;
        atteso = std::strtod(normale->c_str(), nullptr);
        oltre = errno == ERANGE && std::isinf(*atteso);
    }

    try {
        const double valore = StrToFloat(testo, std::string(1, separatore));
        if (!normale) {
            Diverge(testo, separatore, "accepted, the reference rejects it");
        }
        if (oltre) {
            Diverge(testo, separatore, "accepted, the reference overflows");
        }
        if (std::memcmp(&valore, &*atteso, sizeof valore) != 0) {
            std::fprintf(stderr, "got %a, reference %a\n", valore, *atteso);
            Diverge(testo, separatore, "values differ");
        }
    } catch (const EOverflow &) {
        if (!normale || !oltre) {
            Diverge(testo, separatore, "EOverflow, the reference does not overflow");
        }
    } catch (const EConvertError &) {
        if (normale) {
            Diverge(testo, separatore, "rejected, the reference accepts it");
        }
    }
    return 0;
}
