/*
 * Writes an impact's figures as label texts and turns those same texts back into words for a
 * screen reader. The prefix in the table joins the two directions: Testo puts it before the
 * number, and the spoken forms strip it again, so both have to use the same entry.
 */
#include "finestra/pannello.h"

#include "finestra/lettura.h"
#include "testo/testo.h"

#include <algorithm>

namespace pannello {

std::string Testo(TFigura figura, double valore)
{
    const Voce &voce = VoceDi(figura);
    return voce.prefisso + Fmt(valore, voce.larghezza, voce.decimali);
}

const Voce *VoceDellEtichetta(std::string_view etichetta)
{
    const auto voce = std::find_if(Voci.begin(), Voci.end(),
                                   [&](const Voce &v) { return etichetta == v.etichetta; });
    return voce != Voci.end() ? &*voce : nullptr;
}

std::string NomeAccessibile(std::string_view etichetta, std::string_view testo)
{
    const Voce *voce = VoceDellEtichetta(etichetta);
    if (voce == nullptr) {
        return std::string(testo);
    }
    const std::string nome = std::string(voce->significato) + ": ";
    if (!testo.starts_with(voce->prefisso)) {
        return nome + "nessun urto finora";
    }
    // The number is right-aligned in its field, so blanks may follow the prefix: "Ek =    12.5000"
    // leaves "   12.5000", which Numero trims and reads as "12,5".
    std::string numero = lettura::Numero(testo.substr(std::string_view(voce->prefisso).size()));
    if (*voce->unita != '\0') {
        numero += ' ';
        numero += voce->unita;
    }
    return nome + numero;
}

namespace {

// A figure's number as a voice reads it, after the label's prefix.
std::string Letto(const std::function<std::string_view(TFigura)> &testo, TFigura figura)
{
    const std::string_view scritto = testo(figura);
    const std::string_view prefisso = VoceDi(figura).prefisso;
    // A text without the prefix goes to Numero whole, and an empty one, for a figure not yet
    // shown, comes back empty.
    return lettura::Numero(scritto.starts_with(prefisso) ? scritto.substr(prefisso.size())
                                                         : scritto);
}

} // namespace

std::string AnnuncioUrto(const std::function<std::string_view(TFigura)> &testo)
{
    const auto disco = [&](const char *nome, TFigura intensita, TFigura angolo) {
        return std::string(nome) + ": " + Letto(testo, intensita) + ' ' + PixelAlSecondo
               + ", direzione " + Letto(testo, angolo) + ' ' + Gradi + '.';
    };
    return "Urto. " + disco("Palla", TFigura::IntPalla, TFigura::AngPalla) + ' '
           + disco("Muro", TFigura::IntMuro, TFigura::AngMuro);
}

} // namespace pannello
