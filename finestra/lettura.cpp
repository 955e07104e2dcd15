/*
 * Rewrites a figure for the voice by editing its characters, so the digits it keeps are exactly
 * those the panel wrote. Only an integer part of more than 12 digits goes through a double, to
 * become a mantissa and a power of ten. The overload for a double formats first and then takes the
 * same path.
 */
#include "finestra/lettura.h"

#include "testo/decimali.h"
#include "testo/testo.h"

#include <algorithm>
#include <cmath>

namespace lettura {

namespace {

// Beyond this many integer digits a voice reads a figure digit by digit, or gives up.
constexpr std::size_t CifreIntereLette = 12;

std::string_view SenzaSpazi(std::string_view testo)
{
    const auto inizio = testo.find_first_not_of(' ');
    if (inizio == std::string_view::npos) {
        return {};
    }
    return testo.substr(inizio, testo.find_last_not_of(' ') - inizio + 1);
}

// Digits with at most one '.', not empty.
bool SoloCifre(std::string_view testo)
{
    return !testo.empty() && std::count(testo.begin(), testo.end(), '.') <= 1
           && std::all_of(testo.begin(), testo.end(), [](char c) { return Cifra(c) || c == '.'; })
           && std::any_of(testo.begin(), testo.end(), Cifra);
}

// "1234567890123456.000" as "1,23 per 10 elevato alla 15".
std::string Esponenziale(std::string_view cifre, std::size_t intere)
{
    double valore = 0;
    LeggiDecimale(cifre.data(), cifre.data() + cifre.size(), valore);
    // The caller counts the integer digits without leading zeros: 16 of them give exponent 15, and
    // a mantissa with one digit before the point.
    int esponente = static_cast<int>(intere) - 1;
    std::string mantissa = Fmt(valore / std::pow(10.0, esponente), 0, 2);
    // 9.996 is written "10.00"; dividing by one more power of ten gives "1.00", which Numero
    // shortens to "1".
    if (mantissa.starts_with("10")) { // 9.996 rounds up to the next power
        ++esponente;
        mantissa = Fmt(valore / std::pow(10.0, esponente), 0, 2);
    }
    return Numero(mantissa) + " per 10 elevato alla " + std::to_string(esponente);
}

} // namespace

std::string Numero(std::string_view scritto)
{
    const std::string_view testo = SenzaSpazi(scritto);
    const bool negativo = testo.starts_with('-');
    const std::string_view assoluto = negativo ? testo.substr(1) : testo;
    const std::string segno = negativo ? "meno " : "";
    if (assoluto == "inf") {
        return segno + "infinito";
    }
    if (assoluto == "nan") {
        return "non un numero";
    }
    if (!SoloCifre(assoluto)) {
        return std::string(scritto);
    }
    const std::size_t punto = std::min(assoluto.find('.'), assoluto.size());
    std::string_view intera = assoluto.substr(0, punto);
    std::string_view decimali = punto < assoluto.size() ? assoluto.substr(punto + 1) : "";
    // With only zeros the search finds nothing, and min turns npos into the size: an empty view,
    // where substr(npos) would throw.
    intera = intera.substr(std::min(intera.find_first_not_of('0'), intera.size()));
    // Here npos + 1 wraps to 0, so decimals that are all zeros vanish: "300.000" reads "300",
    // while "-0.500" reads "meno 0,5".
    decimali = decimali.substr(0, decimali.find_last_not_of('0') + 1);
    if (intera.empty() && decimali.empty()) {
        return "0"; // a zero has no sign
    }
    if (intera.size() > CifreIntereLette) {
        return segno + Esponenziale(assoluto, intera.size());
    }
    std::string letto = segno + (intera.empty() ? std::string("0") : std::string(intera));
    if (!decimali.empty()) {
        letto += ',';
        letto += decimali;
    }
    return letto;
}

std::string Numero(double x, int decimali)
{
    return Numero(Fmt(x, 0, decimali));
}

} // namespace lettura
