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
    std::string numero = lettura::Numero(testo.substr(std::string_view(voce->prefisso).size()));
    if (*voce->unita != '\0') {
        numero += ' ';
        numero += voce->unita;
    }
    return nome + numero;
}

} // namespace pannello
