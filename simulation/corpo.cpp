#include "simulation/corpo.h"

#include "numerica/numerica.h"
#include "simulation/costanti.h"
#include "simulation/scatola.h"
#include "vector/funzvett.h"

#include <utility>

TCorpo::TCorpo(double raggio, double massa, std::unique_ptr<TOrologio> orologio)
    : Orologio(std::move(orologio))
    , Massa(massa)
    , Raggio(raggio)
{
    Orologio->SetIntervallo(periodi::Tick);
}

TCorpo::~TCorpo()
{
    Orologio->SetAbilitato(false);
    Orologio.reset();
}

void TCorpo::Avvia(bool inMoto)
{
    InMoto = inMoto;
    Orologio->SetAbilitato(true);
    Orologio->SetGestore([this] { Evolvi(); });
}

void TCorpo::Evolvi()
{
    // Always the nominal interval: a late tick moves as far as a punctual one.
    const double k = Orologio->GetIntervallo() / 1000.0;
    TVettore d = TFunctionVett().PerScalare(Velocita, k);
    if (!InMoto) {
        Orologio->SetAbilitato(false);
        return;
    }
    Muovi(d);
}

void TCorpo::RiflettiSullePareti(TVettore &d)
{
    TVettore tentativa = TFunctionVett().Somma(Posizione, d);
    const TRealPoint &punta = tentativa.GetVertice();
    // Every test reads the same tip; a reflection moves neither it nor the tentative position.
    const numerica::Esteso x = punta.GetX();
    const numerica::Esteso y = punta.GetY();
    const numerica::Esteso r = Raggio;
    constexpr numerica::Esteso mezzo = scatola::MezzoLato;
    constexpr numerica::Esteso lato = scatola::Lato;

    const auto riflettiVerticale = [&] {
        Velocita.SetAngolo(numerica::ADouble(numerica::Esteso(360) - Velocita.GetAngolo()));
        d.SetAngolo(Velocita.GetAngolo());
    };
    const auto riflettiLaterale = [&] {
        Velocita.SetAngolo(numerica::ADouble(numerica::Esteso(360)
                                             - (numerica::Esteso(Velocita.GetAngolo()) - 180)));
        d.SetAngolo(Velocita.GetAngolo());
    };

    // Touching a wall counts. The comparisons are written as they must be evaluated, so that
    // rounding decides each borderline case the same way every time.
    if (!((mezzo - y) - r > 0)) { // bottom, y = +250
        riflettiVerticale();
    }
    if ((mezzo - y) + r >= lato) { // top, y = -250
        riflettiVerticale();
    }
    if ((x + mezzo) + r >= lato) { // right, x = +250
        riflettiLaterale();
    }
    if (!((x + mezzo) - r > 0)) { // left, x = -250
        riflettiLaterale();
    }
}

void TCorpo::Sposta(const TVettore &d)
{
    Posizione = TFunctionVett().Somma(Posizione, d);
}
