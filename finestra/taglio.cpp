#include "finestra/taglio.h"

#include "finestra/progetto.h"

#include <cstddef>
#include <vector>

namespace pannello {

namespace {

// Where each UTF-8 character after the first begins, and the text's end: the places a head
// may end without splitting a character.
std::vector<std::size_t> FiniDeiCaratteri(std::string_view testo)
{
    std::vector<std::size_t> fini;
    for (std::size_t i = 1; i < testo.size(); ++i) {
        if ((static_cast<unsigned char>(testo[i]) & 0xC0) != 0x80) {
            fini.push_back(i);
        }
    }
    fini.push_back(testo.size());
    return fini;
}

} // namespace

TTaglio Taglia(std::string_view testo, double stanza, const TMisura &misura)
{
    if (misura(testo) <= stanza) {
        return {std::string(testo), false};
    }
    const auto conEllissi = [&](std::size_t fine) {
        return std::string(testo.substr(0, fine)) + std::string(Ellissi);
    };
    // Heads of 0 … n-1 characters: the longest that fits with the mark, found by halving.
    const std::vector<std::size_t> fini = FiniDeiCaratteri(testo);
    std::size_t entra = 0;           // characters in the longest head known to fit
    std::size_t oltre = fini.size(); // fewest characters known not to fit (the whole text)
    while (oltre - entra > 1) {
        const std::size_t mezzo = entra + (oltre - entra) / 2;
        if (misura(conEllissi(fini[mezzo - 1])) <= stanza) {
            entra = mezzo;
        } else {
            oltre = mezzo;
        }
    }
    return {conEllissi(entra == 0 ? 0 : fini[entra - 1]), true};
}

int Stanza(std::string_view etichetta)
{
    for (const progetto::Controllo &c : progetto::Controlli) {
        if (etichetta == c.nome) {
            return progetto::Stanza(c);
        }
    }
    return 0;
}

} // namespace pannello
