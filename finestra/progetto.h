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

struct Controllo {
    const char *nome;
    Tipo tipo;
    int numero;                   // the number in the name: 6 for Label6
    int left, top, width, height; // group box controls: relative to the group box
    const char *testo;            // UTF-8
    int tabOrder;                 // -1: takes no focus
    bool nelGruppo;
    // A panel label's room: it widens to the right as its figure grows, up to its right-hand
    // neighbour (the client's right edge for the last of a row); a figure longer than that is
    // cut (finestra/taglio.h). 0 for every other control.
    int stanza = 0;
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

struct Rettangolo {
    int left, top, width, height;
};
inline constexpr Rettangolo Image3{0, 0, quadro::Lato, quadro::Lato};
inline constexpr Rettangolo DatiIniziali{500, -3, 229, 503};

using enum Tipo;
inline constexpr std::array Controlli{
    // Inside the group box DatiIniziali, top to bottom.
    Controllo{"Label22", Etichetta, 22, 16, 16, 151, 29, "Valori iniziali", -1, true},
    Controllo{"Label4", Etichetta, 4, 73, 60, 64, 13, "Velocità Palla", -1, true},
    Controllo{"Label1", Etichetta, 1, 17, 88, 82, 13, "Intensità (px/sec)", -1, true},
    Controllo{"Edit1", Campo, 1, 112, 84, 89, 21, "300", 0, true},
    Controllo{"Label2", Etichetta, 2, 72, 112, 33, 13, "Angolo", -1, true},
    Controllo{"Edit2", Campo, 2, 112, 108, 89, 21, "30", 1, true},
    Controllo{"Label19", Etichetta, 19, 24, 136, 80, 13, "Raggio Palla (px)", -1, true},
    Controllo{"Edit5", Campo, 5, 112, 132, 89, 21, "30", 4, true},
    Controllo{"Label21", Etichetta, 21, 48, 160, 57, 13, "Massa Palla", -1, true},
    Controllo{"Edit8", Campo, 8, 112, 156, 89, 21, "3", 7, true},
    Controllo{"Label17", Etichetta, 17, 69, 196, 68, 13, "Velocità  Muro", -1, true},
    Controllo{"Label3", Etichetta, 3, 25, 224, 82, 13, "Intensità (px/sec)", -1, true},
    Controllo{"Edit3", Campo, 3, 112, 220, 89, 21, "300", 3, true},
    Controllo{"Label5", Etichetta, 5, 72, 248, 33, 13, "Angolo", -1, true},
    Controllo{"Edit4", Campo, 4, 112, 244, 89, 21, "210", 2, true},
    Controllo{"Label18", Etichetta, 18, 24, 272, 81, 13, "Raggio Muro (px)", -1, true},
    Controllo{"Edit6", Campo, 6, 112, 268, 89, 21, "60", 5, true},
    Controllo{"Label20", Etichetta, 20, 48, 296, 58, 13, "Massa Muro", -1, true},
    Controllo{"Edit7", Campo, 7, 112, 292, 89, 21, "10", 6, true},
    Controllo{"Label23", Etichetta, 23, 19, 328, 134, 13, "Coefficiente elastico dell'urto", -1,
              true},
    Controllo{"Edit9", Campo, 9, 160, 336, 41, 21, "1", 11, true},
    Controllo{"Label24", Etichetta, 24, 120, 344, 30, 13, "0<e<1", -1, true},
    Controllo{"Button1", Pulsante, 1, 8, 376, 209, 25, testi::FermaIlSistema, 8, true},
    Controllo{"Button2", Pulsante, 2, 8, 408, 209, 25, testi::VisualizzaPosizioniProgettato, 9,
              true},
    Controllo{"Button3", Pulsante, 3, 8, 440, 209, 25, testi::VisualizzaCM, 10, true},
    Controllo{"Button4", Pulsante, 4, 8, 472, 209, 25, testi::VediDati, 12, true},
    // The collision data panel, below the scene: outside the client area until it grows to 540.
    Controllo{"Label15", Etichetta, 15, 128, 504, 20, 13, "Qtot", -1, false, 112},
    Controllo{"Label6", Etichetta, 6, 240, 504, 57, 13, "Op. Massa1", -1, false, 128},
    Controllo{"Label12", Etichetta, 12, 368, 504, 88, 13, "Intercetta Intensità", -1, false, 128},
    Controllo{"Label8", Etichetta, 8, 496, 504, 84, 13, "Intensità Vel Palla", -1, false, 120},
    Controllo{"Label10", Etichetta, 10, 616, 504, 85, 13, "Intensità Vel Muro", -1, false, 114},
    Controllo{"Label14", Etichetta, 14, 8, 520, 13, 13, "Ek", -1, false, 120},
    Controllo{"Label16", Etichetta, 16, 128, 520, 20, 13, "Qtot", -1, false, 112},
    Controllo{"Label7", Etichetta, 7, 240, 520, 57, 13, "Op. Massa2", -1, false, 128},
    Controllo{"Label13", Etichetta, 13, 368, 520, 81, 13, "Intercetta Angolo", -1, false, 128},
    Controllo{"Label9", Etichetta, 9, 496, 520, 77, 13, "Angolo Vel Palla", -1, false, 120},
    Controllo{"Label11", Etichetta, 11, 616, 520, 78, 13, "Angolo Vel Muro", -1, false, 114},
};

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
static_assert(std::all_of(Controlli.begin(), Controlli.end(),
                          [](const Controllo &c) { return NumeroNelNome(c.nome) == c.numero; }));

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
            massimo = std::max(massimo, c.numero);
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

// A panel label's room ends where its right-hand neighbour in the row begins, or at the client's
// right edge; nothing else has one.
constexpr bool StanzaFinoAlVicino(const Controllo &c)
{
    if (c.nelGruppo || c.tipo != Tipo::Etichetta) {
        return c.stanza == 0;
    }
    int fine = LarghezzaClient;
    for (const Controllo &vicino : Controlli) {
        if (!vicino.nelGruppo && vicino.tipo == Tipo::Etichetta && vicino.top == c.top
            && vicino.left > c.left && vicino.left < fine) {
            fine = vicino.left;
        }
    }
    return c.stanza == fine - c.left;
}
static_assert(std::all_of(Controlli.begin(), Controlli.end(), StanzaFinoAlVicino));

// Accessible names of the nine fields: each label with its section, so that the ball's and the
// second disc's fields never sound alike.
struct NomeAccessibile {
    const char *campo;
    const char *nome;
};
inline constexpr std::array NomiAccessibili{
    NomeAccessibile{"Edit1", "Velocità Palla: intensità (px/sec)"},
    NomeAccessibile{"Edit2", "Velocità Palla: angolo"},
    NomeAccessibile{"Edit5", "Raggio Palla (px)"},
    NomeAccessibile{"Edit8", "Massa Palla"},
    NomeAccessibile{"Edit3", "Velocità Muro: intensità (px/sec)"},
    NomeAccessibile{"Edit4", "Velocità Muro: angolo"},
    NomeAccessibile{"Edit6", "Raggio Muro (px)"},
    NomeAccessibile{"Edit7", "Massa Muro"},
    NomeAccessibile{"Edit9", "Coefficiente elastico dell'urto (0<e<1)"},
};

// Each field's labels, as a screen reader announces them with it.
struct EtichettaDi {
    const char *etichetta;
    const char *campo;
};
inline constexpr std::array EtichetteDeiCampi{
    EtichettaDi{"Label1", "Edit1"},  EtichettaDi{"Label2", "Edit2"},
    EtichettaDi{"Label19", "Edit5"}, EtichettaDi{"Label21", "Edit8"},
    EtichettaDi{"Label3", "Edit3"},  EtichettaDi{"Label5", "Edit4"},
    EtichettaDi{"Label18", "Edit6"}, EtichettaDi{"Label20", "Edit7"},
    EtichettaDi{"Label23", "Edit9"}, EtichettaDi{"Label24", "Edit9"},
};

} // namespace progetto
