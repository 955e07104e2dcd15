#include "finestra/rapporti.h"

#include "finestra/direzione.h"
#include "testo/citazione.h"
#include "testo/conversione.h"

#include <algorithm>
#include <utility>

namespace {

// Quoted texts longer than this, in UTF-16 units, are cut short with an ellipsis: the measure
// the toolkits count text in.
constexpr std::size_t CitazioneMassima = 50;

} // namespace

TRapportoErrori::TRapportoErrori(TFaccia &faccia)
    : m_faccia(faccia)
{
}

std::string TRapportoErrori::Testo(const std::exception &errore)
{
    const auto *conversione = dynamic_cast<const EConvertError *>(&errore);
    if (conversione == nullptr) {
        return std::string(errore.what()) + '.';
    }
    // The message quotes the text as typed, made safe (controls and direction marks shown as
    // symbols and escapes), and also short enough for the report to fit on any screen.
    std::string citazione = Accorciata(Citabile(conversione->GetTesto()), CitazioneMassima);
    // Right-to-left letters in the quote would set the direction of the whole message and
    // turn it around: isolated, they keep their own direction inside it.
    if (HaLettereDaDestra(citazione)) {
        citazione = "\u2068" + citazione + "\u2069"; // FSI … PDI
    }
    return MessaggioNonValido(citazione) + '.';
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
    if (m_aperto || m_programmato) {
        return;
    }
    m_programmato = true;
    m_faccia.Dopo([vivo = std::weak_ptr<TRapportoErrori *>(m_vivo)] {
        if (const auto rapporto = vivo.lock()) {
            (*rapporto)->m_programmato = false;
            (*rapporto)->Svuota();
        }
    });
}

void TRapportoErrori::Ritira(const TSorgenteRicorrente *sorgente)
{
    for (Voce &voce : m_attesa) {
        if (voce.sorgente == sorgente) {
            voce.sorgente = nullptr;
        }
    }
}

void TRapportoErrori::Accoda(const std::exception &errore, const TSorgenteRicorrente *sorgente)
{
    const std::string messaggio = errore.what();
    const bool giaInAttesa = std::any_of(m_attesa.begin(), m_attesa.end(), [&](const Voce &v) {
        return v.sorgente == sorgente && v.messaggio == messaggio;
    });
    if (!giaInAttesa) {
        m_attesa.push_back(Voce{sorgente, messaggio, Testo(errore)});
    }
}

void TRapportoErrori::RapportoChiuso()
{
    m_aperto = false;
    Svuota();
}

void TRapportoErrori::Svuota()
{
    if (m_aperto) {
        return;
    }
    // A report that does not block stays open until the face says it was dismissed.
    if (m_faccia.GetRapportoAsincrono()) {
        if (!m_attesa.empty()) {
            const Voce voce = std::move(m_attesa.front());
            m_attesa.pop_front();
            m_aperto = true;
            m_faccia.MostraRapporto(voce.testo);
        }
        return;
    }
    while (!m_attesa.empty()) {
        const Voce voce = std::move(m_attesa.front());
        m_attesa.pop_front();
        // The flag stays up while the report's nested event loop runs.
        struct Chiusura {
            bool &aperto;
            ~Chiusura() { aperto = false; }
        } chiusura{m_aperto};
        m_aperto = true;
        m_faccia.MostraRapporto(voce.testo);
    }
}

TSorgenteRicorrente::~TSorgenteRicorrente()
{
    m_rapporto.Ritira(this);
}

void TSorgenteRicorrente::Esegui(const std::function<void()> &gestore)
{
    try {
        gestore();
    } catch (const std::exception &errore) {
        const auto adesso = m_rapporto.Adesso();
        // Faults quiet for the whole interval are over: they count as new when they recur.
        std::erase_if(m_guasti, [&](const auto &voce) { return adesso - voce.second >= Quiete; });
        const auto [guasto, nuovo] = m_guasti.try_emplace(errore.what(), adesso);
        guasto->second = adesso;
        if (nuovo) {
            m_rapporto.SegnalaDopo(errore, this);
        }
    }
}

TOrologioSorvegliato::TOrologioSorvegliato(std::unique_ptr<TOrologio> interno,
                                           TRapportoErrori &rapporto)
    : m_sorgente(rapporto)
    , m_interno(std::move(interno))
{
}

void TOrologioSorvegliato::SetGestore(Gestore gestore)
{
    if (!gestore) {
        m_interno->SetGestore({});
        return;
    }
    m_interno->SetGestore([this, gestore = std::move(gestore)] { m_sorgente.Esegui(gestore); });
}
