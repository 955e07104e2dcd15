#include "prove_comuni/sistema_predefinito.h"

#include "finestra/progetto.h"
#include "testo/conversione.h"

campi::Valori ValoriProgettati()
{
    campi::Valori valori{};
    for (std::size_t i = 0; i < valori.size(); ++i) {
        // The designed texts are written with a full stop, whatever the user's locale.
        valori[i] = StrToFloat(progetto::Di(progetto::Campi[i].nome).testo, "");
    }
    return valori;
}

TSistemaPredefinito::TSistemaPredefinito()
{
    campi::Leggi(palla, muro, ValoriProgettati());
}
