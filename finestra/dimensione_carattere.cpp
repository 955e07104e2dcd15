/*
 * Finds the captions' pixel size by trying whole sizes from the designed one down and checking
 * each against the control table, with texts measured through the face's function.
 */
#include "finestra/dimensione_carattere.h"

#include "finestra/progetto.h"
#include "finestra/testi.h"

#include <algorithm>

namespace progetto {

namespace {

bool Entra(const LarghezzaTesto &larghezza, double cornicePulsante, int pixel)
{
    return std::all_of(Controlli.begin(), Controlli.end(), [&](const Controllo &c) {
        switch (c.tipo) {
        case Tipo::Campo:
            return true;
        case Tipo::Etichetta:
            return std::string_view(c.nome) == Titolo || larghezza(c.testo, pixel) <= c.width;
        case Tipo::Pulsante:
            return std::all_of(testi::Pulsanti.begin(), testi::Pulsanti.end(), [&](const char *t) {
                return larghezza(t, pixel) + cornicePulsante <= c.width;
            });
        }
        return true;
    });
}

} // namespace

int DimensioneCheEntra(const LarghezzaTesto &larghezza, double cornicePulsante)
{
    int pixel = DimensioneCarattere;
    // Sizes 11 to 7 are measured in turn; 6 is returned unmeasured, so the loop ends even when a
    // caption overflows there.
    while (pixel > DimensioneMinima && !Entra(larghezza, cornicePulsante, pixel)) {
        --pixel;
    }
    return pixel;
}

} // namespace progetto
