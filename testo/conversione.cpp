/*
 * Reads a typed number in one pass from left to right, which checks the grammar and builds a
 * normalised copy for LeggiDecimale. The decimal order and the exponent gathered on the way serve
 * only when that conversion reports a value out of range. Rejections quote the text as typed,
 * blanks included.
 */
#include "testo/conversione.h"

#include "numerica/errori.h"
#include "testo/citazione.h"
#include "testo/decimali.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace {

[[noreturn]] void NonValido(const std::string &testo)
{
    throw EConvertError(testo);
}

} // namespace

std::string MessaggioNonValido(const std::string &citazione)
{
    return "'" + citazione + "' is not a valid floating point value";
}

// The base is initialised before the member, so Citabile reads testo before it is moved from.
EConvertError::EConvertError(std::string testo)
    : std::runtime_error(MessaggioNonValido(Citabile(testo)))
    , Testo(std::move(testo))
{
}

double StrToFloat(const std::string &testo, std::string_view separatore)
{
    if (separatore.empty()) {
        separatore = ".";
    }
    std::string_view resto(testo);
    while (!resto.empty() && resto.front() == ' ') {
        resto.remove_prefix(1);
    }
    while (!resto.empty() && resto.back() == ' ') {
        resto.remove_suffix(1);
    }

    // The number rewritten with '.', for a conversion that no process locale can change.
    std::string normale;
    normale.reserve(resto.size());
    std::size_t i = 0;
    // Past the end this yields a NUL, which is no digit, sign or exponent letter, so the scans
    // stop there without a bounds test of their own.
    const auto leggi = [&] {
        return i < resto.size() ? resto[i] : '\0';
    };

    bool negativo = false;
    if (leggi() == '+' || leggi() == '-') {
        negativo = leggi() == '-';
        normale += resto[i++];
    }

    // Decimal position of the leading significant digit, to tell overflow from underflow.
    std::int64_t ordine = 0;
    bool significativa = false;
    bool separatoreVisto = false;
    std::size_t cifre = 0;
    for (;; ++i) {
        const char c = leggi();
        if (Cifra(c)) {
            ++cifre;
            significativa = significativa || c != '0';
            // The value is 0.d... times ten to the power ordine: "123.4" gives 3, "0.5" gives 0
            // and "0.05" gives -1.
            if (!separatoreVisto && significativa) {
                ++ordine;
            } else if (separatoreVisto && !significativa) {
                --ordine;
            }
            normale += c;
        } else if (!separatoreVisto && resto.substr(i).starts_with(separatore)) {
            separatoreVisto = true;
            normale += '.';
            // The loop's own increment covers the separator's last byte; a two-byte one such as
            // U+066B advances by one here.
            i += separatore.size() - 1;
        } else {
            break;
        }
    }
    // Rejects an empty text, a lone sign or a lone separator; "5." and ".5" pass this test.
    if (cifre == 0) {
        NonValido(testo);
    }

    std::int64_t esponente = 0;
    if (leggi() == 'e' || leggi() == 'E') {
        normale += resto[i++];
        bool esponenteNegativo = false;
        if (leggi() == '+' || leggi() == '-') {
            esponenteNegativo = leggi() == '-';
            normale += resto[i++];
        }
        std::size_t cifreEsponente = 0;
        constexpr std::int64_t saturazione = 1'000'000'000;
        for (; Cifra(leggi()); ++i, ++cifreEsponente) {
            esponente = esponente * 10 + (resto[i] - '0');
            // Capping at each digit keeps the arithmetic within 64 bits however long the exponent
            // is.
            if (esponente > saturazione) {
                esponente = saturazione;
            }
            normale += resto[i];
        }
        if (cifreEsponente == 0) {
            NonValido(testo);
        }
        if (esponenteNegativo) {
            esponente = -esponente;
        }
    }
    // Anything left over is an error, such as the second separator in "1.2.3" or the inner blank
    // in "1 2".
    if (i != resto.size()) {
        NonValido(testo);
    }

    double valore = 0.0;
    const char *inizio = normale.data();
    // The conversion takes no leading '+'.
    if (*inizio == '+') {
        ++inizio;
    }
    const auto [fine, errore] = LeggiDecimale(inizio, normale.data() + normale.size(), valore);
    if (errore == std::errc::result_out_of_range) {
        // "1e400" gives 1 + 400, above zero, hence an overflow; "1e-400" gives 1 - 400, hence a
        // zero that keeps its sign.
        if (ordine + esponente > 0) {
            throw EOverflow();
        }
        return negativo ? -0.0 : 0.0;
    }
    if (errore != std::errc{} || fine != normale.data() + normale.size()) {
        NonValido(testo);
    }
    return valore;
}
