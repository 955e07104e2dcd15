#pragma once

#include "finestra/progetto.h"
#include "simulation/figure.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// The collision data panel: which label shows each figure of an impact, and in what words.
namespace pannello {

struct Voce {
    TFigura figura;
    const char *etichetta; // the label's designed name
    const char *prefisso;  // UTF-8, ends in a blank
    int larghezza;         // the number's field, right-aligned
    int decimali;
    // What the figure is, in words a screen reader says in its place (UTF-8), and the unit
    // spoken after the number ("" for none).
    const char *significato;
    const char *unita;
};

inline constexpr const char *PixelAlSecondo = "pixel al secondo";
inline constexpr const char *Gradi = "gradi";

inline constexpr std::array Voci{
    Voce{TFigura::OpMassa1, "Label6", "Op. Massa1 = ", 8, 3, "Fattore d'impulso sulla Palla", ""},
    Voce{TFigura::OpMassa2, "Label7", "Op. Massa2 = ", 8, 3, "Fattore d'impulso sul Muro", ""},
    Voce{TFigura::Ek, "Label14", "Ek = ", 10, 4, "Energia cinetica totale", ""},
    Voce{TFigura::IntQtot, "Label15", "Int Qtot = ", 8, 3, "Quantità di moto totale, intensità",
         ""},
    Voce{TFigura::AngQtot, "Label16", "Ang Qtot = ", 8, 3, "Quantità di moto totale, angolo",
         Gradi},
    // "n" stands for the second disc here, as "Muro" does: not for the normal of the impact.
    Voce{TFigura::AngN, "Label13", "Ang n = ", 8, 3, "Velocità del Muro dopo l'urto (n), angolo",
         Gradi},
    Voce{TFigura::IntN, "Label12", "Int n = ", 8, 3, "Velocità del Muro dopo l'urto (n), intensità",
         PixelAlSecondo},
    Voce{TFigura::IntPalla, "Label8", "Int Palla = ", 8, 3,
         "Velocità della Palla dopo l'urto, intensità", PixelAlSecondo},
    Voce{TFigura::AngPalla, "Label9", "Ang Palla = ", 8, 3,
         "Velocità della Palla dopo l'urto, angolo", Gradi},
    Voce{TFigura::IntMuro, "Label10", "Int Muro = ", 8, 3,
         "Velocità del Muro dopo l'urto, intensità", PixelAlSecondo},
    Voce{TFigura::AngMuro, "Label11", "Ang Muro = ", 8, 3, "Velocità del Muro dopo l'urto, angolo",
         Gradi},
};

// The table follows the enumeration: a figure's entry is found by its value.
constexpr bool InOrdine()
{
    for (std::size_t i = 0; i < Voci.size(); ++i) {
        if (Voci[i].figura != static_cast<TFigura>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(InOrdine() && Voci.size() == static_cast<std::size_t>(TFigura::AngMuro) + 1);

constexpr const Voce &VoceDi(TFigura figura)
{
    return Voci.at(static_cast<std::size_t>(figura));
}

// The number in the name of the label that shows a figure: 6 for "Label6".
constexpr int NumeroEtichetta(TFigura figura)
{
    return progetto::NumeroNelNome(VoceDi(figura).etichetta);
}

// The label's text for a figure's value: its prefix and the fixed-point number.
std::string Testo(TFigura figura, double valore);

// The order a screen reader reads the panel in: each speed followed by its direction, the ball's
// first, then the total momentum, the impulse factors and the energy.
inline constexpr std::array OrdineDiLettura{
    TFigura::IntPalla, TFigura::AngPalla, TFigura::IntMuro, TFigura::AngMuro,
    TFigura::IntN,     TFigura::AngN,     TFigura::IntQtot, TFigura::AngQtot,
    TFigura::OpMassa1, TFigura::OpMassa2, TFigura::Ek,
};

// The figure a panel label shows ("Label6"), or nullptr for any other control.
const Voce *VoceDellEtichetta(std::string_view etichetta);

// A panel label's accessible name for the text it shows: what the figure is, then its number as
// an Italian voice reads it and its unit ("Quantità di moto totale, intensità: 2500,206"); while
// it still shows its designed caption, that no impact has come yet. The label shows the text
// as it is.
std::string NomeAccessibile(std::string_view etichetta, std::string_view testo);

// What a screen reader is told once an impact has written its figures: each disc's new speed and
// direction as the panel shows them, read for an Italian voice ("Urto. Palla: 312,5 pixel al
// secondo, direzione 45 gradi. Muro: …"). `testo` gives the whole text a label shows.
std::string AnnuncioUrto(const std::function<std::string_view(TFigura)> &testo);

} // namespace pannello
