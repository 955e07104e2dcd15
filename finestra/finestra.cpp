/*
 * Turns clicks and clock ticks into changes of the two bodies, the scene and the panel, and tells
 * the face what to show. FormCreate builds the bodies and reads the fields into them, so it has to
 * come before the first frame or description, which dereference both. Each tick draws a frame and
 * then offers the scene's words; an impact reaches the panel through the callback given to Muro.
 * Faults end in the one Rapporto, from here for clicks and creation, through the guarded clocks
 * for ticks.
 */
#include "finestra/finestra.h"

#include "disegno/scena.h"
#include "finestra/campi.h"
#include "finestra/colori_sistema.h"
#include "finestra/descrizione_scena.h"
#include "finestra/pannello.h"
#include "finestra/progetto.h"
#include "finestra/taglio.h"
#include "finestra/testi.h"
#include "simulation/costanti.h"
#include "testo/conversione.h"

#include <array>

namespace {

// The figure an impact writes last (TMuro::ScriviFigure): the panel is whole once it is shown.
constexpr TFigura UltimaFiguraDellUrto = TFigura::AngMuro;

} // namespace

// TimerForm is handed Rapporto, so Rapporto has to stay declared before it in the class: members
// are built in that order, not in this list's.
TFinestra::TFinestra(TFaccia &faccia)
    : Faccia(faccia)
    , Rapporto(faccia)
    , TimerForm(faccia.CreaOrologio(progetto::IntervalloTimerForm, progetto::TimerForm), Rapporto)
{
    TimerForm.SetGestore([this] { TimerFormTimer(); });
    // The labels still show their designed captions, which lack the figures' prefixes, so each
    // name says that no impact has come yet.
    for (const pannello::Voce &voce : pannello::Voci) {
        Faccia.SetNomeAccessibile(
            voce.etichetta,
            pannello::NomeAccessibile(voce.etichetta, progetto::Di(voce.etichetta).testo));
    }
}

TFinestra::~TFinestra()
{
    FormDestroy();
}

void TFinestra::Crea()
{
    try {
        FormCreate();
    } catch (const std::exception &errore) {
        Rapporto.Segnala(errore);
    }
}

void TFinestra::Clic(int pulsante)
{
    static constexpr std::array<void (TFinestra::*)(), 4> Gestori{
        &TFinestra::Button1Click, &TFinestra::Button2Click, &TFinestra::Button3Click,
        &TFinestra::Button4Click};
    // Button1 is entry 0. A number outside 1 to 4 makes at() throw inside the try, so it is
    // reported like a handler's own fault.
    try {
        (this->*Gestori.at(static_cast<std::size_t>(pulsante - 1)))();
    } catch (const std::exception &errore) {
        Rapporto.Segnala(errore);
    }
}

std::unique_ptr<TOrologio> TFinestra::Orologio(int millisecondi, const char *nome)
{
    return std::make_unique<TOrologioSorvegliato>(Faccia.CreaOrologio(millisecondi, nome),
                                                  Rapporto);
}

void TFinestra::FormCreate()
{
    using progetto::MassaCreazione, progetto::RaggioCreazione;
    Palla.emplace(RaggioCreazione, MassaCreazione, Orologio(periodi::Tick, "Palla"));
    Muro.emplace(*Palla, RaggioCreazione, MassaCreazione, Orologio(periodi::Tick, "Muro"));
    Muro->SetFigure([this](TFigura figura, double valore) {
        MostraFigura(pannello::VoceDi(figura).etichetta, pannello::Testo(figura, valore));
        // The announcement reads the texts kept in Figure, so it waits for the impact's last
        // figure; sent sooner, it would mix new values with those of the impact before.
        if (figura == UltimaFiguraDellUrto) {
            AnnunciaUrto();
        }
    });
    Faccia.SetColoreSfondo(clInactiveBorder);
    MostraCM = false;
    MostraPosizioni = false;
    SistemaInMoto = true;
    LeggiCampi();
    TimerForm.SetIntervallo(periodi::Tick);
    AggiornaDescrizione(true);
}

void TFinestra::MostraFigura(std::string_view etichetta, const std::string &testo)
{
    const pannello::TTaglio taglio =
        pannello::Taglia(testo, pannello::Stanza(etichetta), [&](std::string_view parte) {
            return Faccia.LarghezzaFigura(etichetta, parte);
        });
    Faccia.SetFigura(etichetta, taglio.mostrato, testo, taglio.tagliato);
    Faccia.SetNomeAccessibile(etichetta, pannello::NomeAccessibile(etichetta, testo));
    // The whole text is kept, not the cut one, so that RiscriviFigure can cut it afresh. That loop
    // passes this map's own strings: the key is already there, so no entry is added while the map
    // is walked.
    Figure.insert_or_assign(std::string(etichetta), testo);
}

void TFinestra::AnnunciaUrto()
{
    Faccia.Annuncia(pannello::AnnuncioUrto([this](TFigura figura) -> std::string_view {
        const auto trovata = Figure.find(std::string_view(pannello::VoceDi(figura).etichetta));
        return trovata != Figure.end() ? std::string_view(trovata->second) : std::string_view();
    }));
}

void TFinestra::RiscriviFigure()
{
    for (const auto &[etichetta, testo] : Figure) {
        MostraFigura(etichetta, testo);
    }
}

void TFinestra::FormDestroy()
{
    Palla.reset();
    Muro.reset();
}

void TFinestra::LeggiCampi()
{
    // The user's decimal separator, whatever character it is.
    const std::string separatore = Faccia.GetSeparatoreDecimale();
    campi::Leggi(*Palla, *Muro, [&](const campi::Campo &campo) {
        return StrToFloat(Faccia.GetTestoCampo(campo.nome), separatore);
    });
}

void TFinestra::Button1Click()
{
    if (SistemaInMoto) {
        SistemaInMoto = false;
        Faccia.SetDidascalia("Button1", testi::AvviaIlSistema);
        Palla->Avvia(false);
        Muro->Avvia(false);
        TimerForm.SetIntervallo(periodi::Fermo);
        Faccia.Annuncia(testi::SistemaFermato);
    } else {
        SistemaInMoto = true;
        Faccia.SetDidascalia("Button1", testi::FermaIlSistema);
        // The fields are read only here and at creation: a value typed while the system runs or
        // stands still waits for the next start.
        LeggiCampi();
        TimerForm.SetIntervallo(periodi::Tick);
        Faccia.Annuncia(testi::SistemaAvviato);
    }
    AggiornaDescrizione(true);
}

void TFinestra::Button2Click()
{
    MostraPosizioni = !MostraPosizioni;
    Faccia.SetDidascalia("Button2",
                         MostraPosizioni ? testi::NascondiPosizioni : testi::VisualizzaPosizioni);
    AggiornaDescrizione(true);
}

void TFinestra::Button3Click()
{
    MostraCM = !MostraCM;
    Faccia.SetDidascalia("Button3", MostraCM ? testi::NascondiCM : testi::VisualizzaCM);
    AggiornaDescrizione(true);
}

void TFinestra::Button4Click()
{
    // The client height itself is the panel's state, with no flag beside it, so a resize by hand
    // counts too: at 520 a click hides the panel and returns to 500, at 480 it opens it at 540.
    if (Faccia.GetAltezzaClient() <= progetto::AltezzaClient) {
        Faccia.SetClient(progetto::LarghezzaClient, progetto::AltezzaConPannello);
        Faccia.SetDidascalia("Button4", testi::ChiudiDati);
        Faccia.Annuncia(testi::DatiMostrati);
    } else {
        Faccia.SetClient(progetto::LarghezzaClient, progetto::AltezzaClient);
        Faccia.SetDidascalia("Button4", testi::VediDati);
        Faccia.Annuncia(testi::DatiNascosti);
    }
}

void TFinestra::TimerFormTimer()
{
    TimerEvolution();
}

void TFinestra::TimerEvolution()
{
    TCanvas &canvas = Faccia.IniziaScena();
    try {
        DisegnaScena(canvas, *Palla, *Muro, MostraPosizioni, MostraCM);
    } catch (...) {
        // Like a bitmap an image control shows: the strokes drawn before the fault show at the
        // next paint. Only this frame's immediate repaint is skipped.
        Faccia.MostraScena(false);
        throw;
    }
    Faccia.MostraScena(true);
    AggiornaDescrizione(false);
}

void TFinestra::AggiornaDescrizione(bool subito)
{
    const auto adesso = Faccia.Adesso();
    // Descritta moves only when the words change. Told at 5000 ms, a frame at 5600 returns before
    // building any text; one at 6000 compares, and if nothing changed, a change at 6050 is told
    // without a further wait.
    if (!subito && adesso - Descritta < IntervalloDescrizione) {
        return;
    }
    std::string descrizione = DescriviScena(
        {TDisco::Di(*Palla), TDisco::Di(*Muro), SistemaInMoto, MostraPosizioni, MostraCM});
    if (descrizione != Descrizione) {
        Descrizione = std::move(descrizione);
        Descritta = adesso;
        Faccia.SetDescrizioneScena(Descrizione);
    }
}
