#pragma once

#include "canvas/quadro.h"
#include "finestra/testi.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// The designed window: every control's place, size, text and tab order, in pixels at 96 dpi.
namespace progetto {

enum class Tipo { Etichetta, Campo, Pulsante };

// The number a control's name ends with: 6 for "Label6".
constexpr int NumeroNelNome(const char *nome)
{
    const char *cifre = nome;
    while (*cifre != '\0' && (*cifre < '0' || *cifre > '9')) {
        ++cifre;
    }
    int numero = 0;
    for (; *cifre != '\0'; ++cifre) {
        numero = numero * 10 + (*cifre - '0');
    }
    return numero;
}

struct Controllo {
    const char *nome;
    Tipo tipo;
    int left, top, width, height; // group box controls: relative to the group box
    const char *testo;            // UTF-8
    int tabOrder;                 // -1: takes no focus
    bool nelGruppo;

    // The designer number: 6 for Label6.
    constexpr int Numero() const { return NumeroNelNome(nome); }
};

// The window's title, and the title of its reports.
inline constexpr const char *NomeProgramma = "Bilurna";
inline constexpr int LarghezzaClient = 730;
inline constexpr int AltezzaClient = 500;
inline constexpr int AltezzaConPannello = 540;
inline constexpr int PosizioneX = 1160; // outer top-left corner on the screen
inline constexpr int PosizioneY = 193;
inline constexpr int DimensioneCarattere = 11;       // px: "MS Sans Serif", 8 pt at 96 dpi
inline constexpr int DimensioneCarattereTitolo = 24; // px: Label22, bold, 18 pt
// The scalable font the captions take where the designed bitmap font cannot be drawn, and the
// title always: it has the designed font's widths closely enough for every caption to fit.
inline constexpr const char *FamigliaScalabile = "Liberation Sans";
inline constexpr int IntervalloTimerForm = 50; // ms
// Each body as the window creates it, before the fields are read into it.
inline constexpr double RaggioCreazione = 30; // px
inline constexpr double MassaCreazione = 30;
inline constexpr const char *TimerForm = "TimerForm";
inline constexpr const char *Titolo = "Label22";         // bold and larger: "Valori iniziali"
inline constexpr const char *EtichettaACapo = "Label23"; // right-aligned, wraps in its width
inline constexpr const char *NomeScena = "Scena";        // the scene's accessible name
// The collision data panel's name for assistive technology, which reads it as a group.
inline constexpr const char *NomeDatiCollisioni = "Dati delle collisioni";

struct Rettangolo {
    int left, top, width, height;
};
inline constexpr Rettangolo Image3{0, 0, quadro::Lato, quadro::Lato};
inline constexpr Rettangolo DatiIniziali{500, -3, 229, 503};

using enum Tipo;
inline constexpr std::array Controlli{
    // Inside the group box DatiIniziali, top to bottom.
    Controllo{"Label22", Etichetta, 16, 16, 151, 29, "Valori iniziali", -1, true},
    Controllo{"Label4", Etichetta, 73, 60, 64, 13, "Velocità Palla", -1, true},
    Controllo{"Label1", Etichetta, 17, 88, 82, 13, "Intensità (px/sec)", -1, true},
    Controllo{"Edit1", Campo, 112, 84, 89, 21, "300", 0, true},
    Controllo{"Label2", Etichetta, 72, 112, 33, 13, "Angolo", -1, true},
    Controllo{"Edit2", Campo, 112, 108, 89, 21, "30", 1, true},
    Controllo{"Label19", Etichetta, 24, 136, 80, 13, "Raggio Palla (px)", -1, true},
    Controllo{"Edit5", Campo, 112, 132, 89, 21, "30", 4, true},
    Controllo{"Label21", Etichetta, 48, 160, 57, 13, "Massa Palla", -1, true},
    Controllo{"Edit8", Campo, 112, 156, 89, 21, "3", 7, true},
    Controllo{"Label17", Etichetta, 69, 196, 68, 13, "Velocità  Muro", -1, true},
    Controllo{"Label3", Etichetta, 25, 224, 82, 13, "Intensità (px/sec)", -1, true},
    Controllo{"Edit3", Campo, 112, 220, 89, 21, "300", 3, true},
    Controllo{"Label5", Etichetta, 72, 248, 33, 13, "Angolo", -1, true},
    Controllo{"Edit4", Campo, 112, 244, 89, 21, "210", 2, true},
    Controllo{"Label18", Etichetta, 24, 272, 81, 13, "Raggio Muro (px)", -1, true},
    Controllo{"Edit6", Campo, 112, 268, 89, 21, "60", 5, true},
    Controllo{"Label20", Etichetta, 48, 296, 58, 13, "Massa Muro", -1, true},
    Controllo{"Edit7", Campo, 112, 292, 89, 21, "10", 6, true},
    Controllo{"Label23", Etichetta, 19, 328, 134, 13, "Coefficiente elastico dell'urto", -1, true},
    Controllo{"Edit9", Campo, 160, 336, 41, 21, "1", 11, true},
    Controllo{"Label24", Etichetta, 120, 344, 30, 13, "0<e<1", -1, true},
    Controllo{"Button1", Pulsante, 8, 376, 209, 25, testi::FermaIlSistema, 8, true},
    Controllo{"Button2", Pulsante, 8, 408, 209, 25, testi::VisualizzaPosizioniProgettato, 9, true},
    Controllo{"Button3", Pulsante, 8, 440, 209, 25, testi::VisualizzaCM, 10, true},
    Controllo{"Button4", Pulsante, 8, 472, 209, 25, testi::VediDati, 12, true},
    // The collision data panel, below the scene: outside the client area until it grows to 540.
    Controllo{"Label15", Etichetta, 128, 504, 20, 13, "Qtot", -1, false},
    Controllo{"Label6", Etichetta, 240, 504, 57, 13, "Op. Massa1", -1, false},
    Controllo{"Label12", Etichetta, 368, 504, 88, 13, "Intercetta Intensità", -1, false},
    Controllo{"Label8", Etichetta, 496, 504, 84, 13, "Intensità Vel Palla", -1, false},
    Controllo{"Label10", Etichetta, 616, 504, 85, 13, "Intensità Vel Muro", -1, false},
    Controllo{"Label14", Etichetta, 8, 520, 13, 13, "Ek", -1, false},
    Controllo{"Label16", Etichetta, 128, 520, 20, 13, "Qtot", -1, false},
    Controllo{"Label7", Etichetta, 240, 520, 57, 13, "Op. Massa2", -1, false},
    Controllo{"Label13", Etichetta, 368, 520, 81, 13, "Intercetta Angolo", -1, false},
    Controllo{"Label9", Etichetta, 496, 520, 77, 13, "Angolo Vel Palla", -1, false},
    Controllo{"Label11", Etichetta, 616, 520, 78, 13, "Angolo Vel Muro", -1, false},
};

// The control with the given name; the name must be in the table.
constexpr const Controllo &Di(std::string_view nome)
{
    return *std::find_if(Controlli.begin(), Controlli.end(),
                         [nome](const Controllo &c) { return c.nome == nome; });
}
static_assert(Di(Titolo).tipo == Etichetta && Di(EtichettaACapo).tipo == Etichetta);

// One slot for each designer number of a kind, slot 0 unused: the faces keep their widgets so.
constexpr std::size_t Posti(Tipo tipo)
{
    int massimo = 0;
    for (const Controllo &c : Controlli) {
        if (c.tipo == tipo) {
            massimo = std::max(massimo, c.Numero());
        }
    }
    return static_cast<std::size_t>(massimo) + 1;
}

// How many controls take the focus, in the tab order 0, 1, …
constexpr std::size_t InOrdineTab()
{
    return static_cast<std::size_t>(std::count_if(
        Controlli.begin(), Controlli.end(), [](const Controllo &c) { return c.tabOrder >= 0; }));
}

// Whether a control outside the group box lies in a client area of the given size: the panel's
// labels lie below the scene, out of it until it grows, and are then neither shown nor read.
constexpr bool NelClient(const Controllo &c, int larghezza, int altezza)
{
    return c.left < larghezza && c.top < altezza;
}

// The field the window opens with, its text selected: the first in the tab order.
constexpr const Controllo &PrimoCampo()
{
    return *std::find_if(Controlli.begin(), Controlli.end(),
                         [](const Controllo &c) { return c.tabOrder == 0; });
}
static_assert(PrimoCampo().tipo == Campo);

// A panel label's room: it widens to the right as its figure grows, up to where its right-hand
// neighbour in the row begins, or to the client's right edge; a figure longer than that is cut
// (finestra/taglio.h). 0 for every other control.
constexpr int Stanza(const Controllo &c)
{
    if (c.nelGruppo || c.tipo != Tipo::Etichetta) {
        return 0;
    }
    int fine = LarghezzaClient;
    for (const Controllo &vicino : Controlli) {
        if (!vicino.nelGruppo && vicino.tipo == Tipo::Etichetta && vicino.top == c.top
            && vicino.left > c.left && vicino.left < fine) {
            fine = vicino.left;
        }
    }
    return fine - c.left;
}

// What a numeric field feeds.
enum class Bersaglio {
    IntensitaPalla, // px/s, into the ball's own velocity vector
    AngoloPalla,    // degrees, likewise
    RaggioPalla,    // px
    MassaPalla,
    IntensitaMuro,
    AngoloMuro,
    RaggioMuro,
    MassaMuro,
    Elasticita, // the second disc's coefficient of restitution
};

// A numeric field: its designer name, what it feeds, its accessible name (each with its section,
// so that the ball's and the second disc's fields never sound alike) and the labels that caption
// it, as a screen reader announces them with it.
struct CampoNumerico {
    const char *nome;
    Bersaglio bersaglio;
    const char *nomeAccessibile;
    std::array<const char *, 2> etichette; // the second may be absent: nullptr
};

// The nine fields, one row each, in the order the window reads them.
inline constexpr std::array Campi{
    CampoNumerico{
        "Edit1", Bersaglio::IntensitaPalla, "Velocità Palla: intensità (px/sec)", {"Label1"}},
    CampoNumerico{"Edit2", Bersaglio::AngoloPalla, "Velocità Palla: angolo", {"Label2"}},
    CampoNumerico{"Edit5", Bersaglio::RaggioPalla, "Raggio Palla (px)", {"Label19"}},
    CampoNumerico{"Edit8", Bersaglio::MassaPalla, "Massa Palla", {"Label21"}},
    CampoNumerico{
        "Edit3", Bersaglio::IntensitaMuro, "Velocità Muro: intensità (px/sec)", {"Label3"}},
    CampoNumerico{"Edit4", Bersaglio::AngoloMuro, "Velocità Muro: angolo", {"Label5"}},
    CampoNumerico{"Edit6", Bersaglio::RaggioMuro, "Raggio Muro (px)", {"Label18"}},
    CampoNumerico{"Edit7", Bersaglio::MassaMuro, "Massa Muro", {"Label20"}},
    CampoNumerico{"Edit9",
                  Bersaglio::Elasticita,
                  "Coefficiente elastico dell'urto (0<e<1)",
                  {"Label23", "Label24"}},
};

// Every field of the design has its row, once; every caption named is a label of the design.
constexpr bool CampiCompleti()
{
    const auto campi = std::count_if(Controlli.begin(), Controlli.end(),
                                     [](const Controllo &c) { return c.tipo == Tipo::Campo; });
    if (static_cast<std::size_t>(campi) != Campi.size()) {
        return false;
    }
    for (const CampoNumerico &campo : Campi) {
        const auto stesso = [&](const CampoNumerico &altro) {
            return std::string_view(altro.nome) == campo.nome;
        };
        if (std::count_if(Campi.begin(), Campi.end(), stesso) != 1
            || Di(campo.nome).tipo != Campo) {
            return false;
        }
        for (const char *etichetta : campo.etichette) {
            if (etichetta != nullptr && Di(etichetta).tipo != Etichetta) {
                return false;
            }
        }
    }
    return true;
}
static_assert(CampiCompleti());

// The first field a label captions, or nullptr: a click on the label focuses it.
constexpr const char *CampoDellEtichetta(std::string_view etichetta)
{
    for (const CampoNumerico &campo : Campi) {
        for (const char *e : campo.etichette) {
            if (e != nullptr && etichetta == e) {
                return campo.nome;
            }
        }
    }
    return nullptr;
}

} // namespace progetto
