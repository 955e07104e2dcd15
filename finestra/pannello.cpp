#include "finestra/pannello.h"

#include "testo/testo.h"

namespace pannello {

std::string Testo(TFigura figura, double valore)
{
    const Voce &voce = VoceDi(figura);
    return voce.prefisso + Fmt(valore, voce.larghezza, voce.decimali);
}

} // namespace pannello
