/*
 * Converts doubles to fixed decimal text and back by two routes. Where the library defines
 * __cpp_lib_to_chars, the general pair calls <charconv> directly; elsewhere it forwards to the C
 * library pair, which is compiled in both cases. That pair asks the locale for its separator on
 * each call: the writer replaces it with '.' after snprintf, the reader puts it in place of '.'
 * before strtod.
 */
#include "testo/decimali.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <version>

namespace {

// The C library writes and reads numbers with the separator of the locale the process is in.
std::string_view SeparatoreLocale()
{
    const char *separatore = std::localeconv()->decimal_point;
    return separatore != nullptr && *separatore != '\0' ? separatore : ".";
}

} // namespace

char *ScriviDecimaleLibreriaC(char *inizio, char *fine, double x, int decimali)
{
    const auto spazio = static_cast<std::size_t>(fine - inizio);
    // The largest double has 309 integer digits: the text with the locale's separator, which may
    // be longer than '.', and the terminating zero.
    std::string testo(spazio + 16, '\0');
    // snprintf returns the length the whole text needs, even when it was cut, so a result that
    // reaches the buffer's size means truncation.
    const int scritti = std::snprintf(testo.data(), testo.size(), "%.*f", decimali, x);
    if (scritti < 0 || static_cast<std::size_t>(scritti) >= testo.size()) {
        return nullptr;
    }
    const std::string_view scritto(testo.data(), static_cast<std::size_t>(scritti));
    const std::string_view separatore = SeparatoreLocale();
    // With zero decimals there is no separator: find gives npos, `interi` takes the whole text,
    // and no '.' is written.
    const std::size_t dove = scritto.find(separatore);
    const std::string_view interi = scritto.substr(0, dove);
    const std::string_view frazione =
        dove == std::string_view::npos ? "" : scritto.substr(dove + separatore.size());
    // The separator counts as one character here however many bytes the locale's takes, since '.'
    // replaces it. Nothing is written to `inizio` until this length is known to fit.
    const std::size_t lunghezza = interi.size() + (frazione.empty() ? 0 : 1) + frazione.size();
    if (lunghezza > spazio) {
        return nullptr;
    }
    char *p = std::copy(interi.begin(), interi.end(), inizio);
    if (!frazione.empty()) {
        *p++ = '.';
    }
    return std::copy(frazione.begin(), frazione.end(), p);
}

std::from_chars_result LeggiDecimaleLibreriaC(const char *inizio, const char *fine, double &valore)
{
    // The longest prefix that is a decimal number, as from_chars takes it: strtod alone would
    // also take blanks, a '+', hexadecimal digits, infinities and NaNs.
    const char *p = inizio;
    if (p != fine && *p == '-') {
        ++p;
    }
    bool cifre = false;
    // Tells a true zero from an underflow later: "0e5" reads as zero, while "1e-400" also gives 0
    // but is out of range.
    bool nonZero = false;
    for (; p != fine && Cifra(*p); ++p) {
        cifre = true;
        nonZero = nonZero || *p != '0';
    }
    const char *punto = nullptr;
    if (p != fine && *p == '.') {
        punto = p++;
        for (; p != fine && Cifra(*p); ++p) {
            cifre = true;
            nonZero = nonZero || *p != '0';
        }
    }
    if (!cifre) {
        return {inizio, std::errc::invalid_argument};
    }
    if (p != fine && (*p == 'e' || *p == 'E')) {
        // The exponent is taken only if a digit follows: in "1e+" the number is "1" and `p` stays
        // on the 'e'.
        const char *q = p + 1;
        if (q != fine && (*q == '+' || *q == '-')) {
            ++q;
        }
        if (q != fine && Cifra(*q)) {
            for (; q != fine && Cifra(*q); ++q) {
            }
            p = q;
        }
    }

    // strtod needs a terminated string with the locale's separator: with a comma, "1.5e3" becomes
    // "1,5e3". The exponent comes along in the part after the point.
    std::string numero(inizio, punto != nullptr ? punto : p);
    if (punto != nullptr) {
        numero.append(SeparatoreLocale()).append(punto + 1, p);
    }
    char *letto = nullptr;
    const double risultato = std::strtod(numero.c_str(), &letto);
    if (letto != numero.data() + numero.size()) {
        return {inizio, std::errc::invalid_argument};
    }
    if (std::isinf(risultato) || (risultato == 0 && nonZero)) {
        return {p, std::errc::result_out_of_range};
    }
    // `valore` is assigned only on success; each error return above leaves it as it was.
    valore = risultato;
    return {p, std::errc{}};
}

#if defined(__cpp_lib_to_chars)

char *ScriviDecimale(char *inizio, char *fine, double x, int decimali)
{
    const auto [fineTesto, errore] =
        std::to_chars(inizio, fine, x, std::chars_format::fixed, decimali);
    return errore == std::errc{} ? fineTesto : nullptr;
}

std::from_chars_result LeggiDecimale(const char *inizio, const char *fine, double &valore)
{
    return std::from_chars(inizio, fine, valore);
}

#else

char *ScriviDecimale(char *inizio, char *fine, double x, int decimali)
{
    return ScriviDecimaleLibreriaC(inizio, fine, x, decimali);
}

std::from_chars_result LeggiDecimale(const char *inizio, const char *fine, double &valore)
{
    return LeggiDecimaleLibreriaC(inizio, fine, valore);
}

#endif
