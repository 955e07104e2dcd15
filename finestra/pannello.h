#pragma once

#include "finestra/progetto.h"
#include "simulation/figure.h"

#include <array>
#include <cstddef>
#include <string>

// The collision data panel: which label shows each figure of an impact, and in what words.
namespace pannello {

struct Voce {
    TFigura figura;
    const char *etichetta; // the label's designed name
    const char *prefisso;  // UTF-8, ends in a blank
    int larghezza;         // the number's field, right-aligned
    int decimali;
};

inline constexpr std::array Voci{
    Voce{TFigura::OpMassa1, "Label6", "Op. Massa1 = ", 8, 3},
    Voce{TFigura::OpMassa2, "Label7", "Op. Massa2 = ", 8, 3},
    Voce{TFigura::Ek, "Label14", "Ek = ", 10, 4},
    Voce{TFigura::IntQtot, "Label15", "Int Qtot = ", 8, 3},
    Voce{TFigura::AngQtot, "Label16", "Ang Qtot = ", 8, 3},
    Voce{TFigura::AngN, "Label13", "Ang n = ", 8, 3},
    Voce{TFigura::IntN, "Label12", "Int n = ", 8, 3},
    Voce{TFigura::IntPalla, "Label8", "Int Palla = ", 8, 3},
    Voce{TFigura::AngPalla, "Label9", "Ang Palla = ", 8, 3},
    Voce{TFigura::IntMuro, "Label10", "Int Muro = ", 8, 3},
    Voce{TFigura::AngMuro, "Label11", "Ang Muro = ", 8, 3},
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

} // namespace pannello
