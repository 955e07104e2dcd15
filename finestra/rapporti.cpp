#include "finestra/rapporti.h"

#include "testo/citazione.h"
#include "testo/conversione.h"
#include "testo/direzione.h"

#include <algorithm>
#include <utility>

namespace {

// Quoted texts longer than this, in UTF-16 units, are cut short with an ellipsis: the measure
// the toolkits count text in.
constexpr std::size_t CitazioneMassima = 50;

// A fault's message as the report shows it, before its closing full stop.
std::string Messaggio(const std::exception &errore)
{
    const auto *conversione = dynamic_cast<const EConvertError *>(&errore);
    if (conversione == nullptr) {
        return errore.what();
    }
    // The message quotes the text as typed, made safe (controls and direction marks shown as
    // symbols and escapes), and also short enough for the report to fit on any screen.
    std::string citazione = Accorciata(Citabile(conversione->GetTesto()), CitazioneMassima);
    // Right-to-left letters in the quote would set the direction of the whole message and
    // turn it around: isolated, they keep their own direction inside it.
    if (HaLettereDaDestra(citazione)) {
        citazione = "\u2068" + citazione + "\u2069"; // FSI … PDI
    }
    return MessaggioNonValido(citazione);
}

} // namespace

TRapportoErrori::TRapportoErrori(TFaccia &faccia)
    : Faccia(faccia)
{
}

std::string TRapportoErrori::Testo(const std::exception &errore)
{
    return Messaggio(errore) + '.';
}

void TRapportoErrori::Segnala(const std::exception &errore)
{
    Accoda(errore, nullptr);
    Svuota();
}

void TRapportoErrori::SegnalaDopo(const std::exception &errore, const TSorgenteRicorrente *sorgente)
{
    Accoda(errore, sorgente);
    // While a report is open, the loop that shows it takes this one next.
    if (Aperto || Programmato) {
        return;
    }
    Programmato = true;
    Faccia.Dopo([vivo = std::weak_ptr<TRapportoErrori *>(Vivo)] {
        if (const auto rapporto = vivo.lock()) {
            (*rapporto)->Programmato = false;
            (*rapporto)->Svuota();
        }
    });
}

void TRapportoErrori::Ritira(const TSorgenteRicorrente *sorgente)
{
    for (Voce &voce : Attesa) {
        if (voce.sorgente == sorgente) {
            voce.sorgente = nullptr;
        }
    }
}

void TRapportoErrori::Accoda(const std::exception &errore, const TSorgenteRicorrente *sorgente)
{
    const std::string messaggio = errore.what();
    const bool giaInAttesa = std::any_of(Attesa.begin(), Attesa.end(), [&](const Voce &v) {
        return v.sorgente == sorgente && v.messaggio == messaggio;
    });
    if (!giaInAttesa) {
        Attesa.push_back(Voce{sorgente, messaggio, Testo(errore)});
    }
}

void TRapportoErrori::RapportoChiuso()
{
    Aperto = false;
    Svuota();
}

void TRapportoErrori::Svuota()
{
    // A report that does not block stays open until the face says it was dismissed; one that
    // blocks is over when MostraRapporto returns, and the next one opens.
    const bool blocca = !Faccia.GetRapportoAsincrono();
    while (!Aperto && !Attesa.empty()) {
        const Voce voce = std::move(Attesa.front());
        Attesa.pop_front();
        // The flag stays up while the report's nested event loop runs.
        struct Chiusura {
            bool &aperto;
            bool blocca;
            ~Chiusura()
            {
                if (blocca) {
                    aperto = false;
                }
            }
        } chiusura{Aperto, blocca};
        Aperto = true;
        Faccia.MostraRapporto(voce.testo);
    }
}

TSorgenteRicorrente::~TSorgenteRicorrente()
{
    Rapporto.Ritira(this);
}

void TSorgenteRicorrente::Esegui(const std::function<void()> &gestore)
{
    try {
        gestore();
    } catch (const std::exception &errore) {
        const auto adesso = Rapporto.Adesso();
        // Faults quiet for the whole interval are over: they count as new when they recur.
        std::erase_if(Guasti, [&](const auto &voce) { return adesso - voce.second >= Quiete; });
        const auto [guasto, nuovo] = Guasti.try_emplace(errore.what(), adesso);
        guasto->second = adesso;
        if (nuovo) {
            Rapporto.SegnalaDopo(errore, this);
        }
    }
}

TOrologioSorvegliato::TOrologioSorvegliato(std::unique_ptr<TOrologio> interno,
                                           TRapportoErrori &rapporto)
    : Sorgente(rapporto)
    , Interno(std::move(interno))
{
}

void TOrologioSorvegliato::SetGestore(Gestore gestore)
{
    if (!gestore) {
        Interno->SetGestore({});
        return;
    }
    Interno->SetGestore([this, gestore = std::move(gestore)] { Sorgente.Esegui(gestore); });
}
