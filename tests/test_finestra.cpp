// The window's behaviour without a toolkit: user actions on a recording face, and what the face
// is told in return.

#include "finestra/campi.h"
#include "finestra/dimensione_carattere.h"
#include "finestra/finestra.h"
#include "finestra/progetto.h"
#include "finestra/testi.h"
#include "prove_comuni/sistema_predefinito.h"
#include "tests/faccia_registrata.h"
#include "tests/valori_predefiniti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Detto = std::vector<std::string>;

const std::string NonValido = "' is not a valid floating point value.";

// A window on a recording face, not yet created: a test may type into its fields first.
struct Banco {
    TFacciaRegistrata faccia;
    TFinestra finestra{faccia};

    // Creates the window and forgets what the creation told the face.
    Banco &Avviato()
    {
        finestra.Crea();
        faccia.Detto();
        return *this;
    }
    // A user action: a click on a button, or one period of a clock.
    void Fai(const std::string &azione)
    {
        if (azione.starts_with("Button")) {
            finestra.Clic(azione.back() - '0');
        } else {
            faccia.Tick(azione);
        }
    }
};

TEST(Avvio, TellsTheFaceTheColourAndTheRunningPeriod)
{
    Banco b;
    EXPECT_EQ(b.faccia.Detto(), Detto{}); // the design's 50 ms until the creation ends
    EXPECT_EQ(b.finestra.GetTimerForm().GetIntervallo(), 50);
    b.finestra.Crea();
    EXPECT_EQ(b.faccia.Detto(), (Detto{"sfondo F4F7FC", "TimerForm = 30 ms"}));
    EXPECT_TRUE(b.finestra.GetSistemaInMoto());
    EXPECT_FALSE(b.finestra.GetMostraPosizioni());
    EXPECT_FALSE(b.finestra.GetMostraCM());

    TPalla &palla = b.finestra.GetPalla();
    TMuro &muro = b.finestra.GetMuro();
    ControllaValoriPredefiniti(palla, muro);
    for (const char *corpo : {"Palla", "Muro"}) {
        const TOrologioRegistrato &orologio = *b.faccia.orologi.at(corpo);
        EXPECT_TRUE(orologio.GetAbilitato() && orologio.HaGestore()) << corpo;
        EXPECT_EQ(orologio.GetIntervallo(), 30) << corpo;
    }
}

// The default system the measuring programs start from is the window's own, tick after tick:
// the discs meet at once, part, bounce off the walls and meet again.
TEST(Avvio, TheMeasuringProgramsDefaultSystemMovesAsTheWindowsBodies)
{
    Banco b;
    b.Avviato();
    TSistemaPredefinito sistema;
    const auto uguali = [](TCorpo &finestra, TCorpo &predefinito, int tick) {
        EXPECT_EQ(finestra.GetPosizione().GetIntensita(), predefinito.GetPosizione().GetIntensita())
            << tick;
        EXPECT_EQ(finestra.GetPosizione().GetAngolo(), predefinito.GetPosizione().GetAngolo())
            << tick;
        EXPECT_EQ(finestra.GetVelocita().GetIntensita(), predefinito.GetVelocita().GetIntensita())
            << tick;
        EXPECT_EQ(finestra.GetVelocita().GetAngolo(), predefinito.GetVelocita().GetAngolo())
            << tick;
        EXPECT_EQ(finestra.GetRaggio(), predefinito.GetRaggio()) << tick;
        EXPECT_EQ(finestra.GetMassa(), predefinito.GetMassa()) << tick;
        EXPECT_EQ(finestra.GetOrologio().GetIntervallo(), predefinito.GetOrologio().GetIntervallo())
            << tick;
    };
    for (int tick = 0; tick < 300; ++tick) {
        uguali(b.finestra.GetPalla(), sistema.palla, tick);
        uguali(b.finestra.GetMuro(), sistema.muro, tick);
        if (HasFailure()) {
            break; // the first tick that parts them is enough
        }
        b.Fai("Palla");
        b.Fai("Muro");
        sistema.Tick();
    }
}

TEST(Avvio, TheFirstTickOfTheSecondDiscWritesThePanel)
{
    Banco b;
    b.Avviato();
    // The figures in the order the second disc hands them out, each in its own label.
    b.Fai("Muro");
    // "Int n" and "Ang n" show the second disc's velocity after the impact, as "Int Muro" and
    // "Ang Muro" do.
    EXPECT_EQ(b.faccia.Detto(),
              (Detto{"Label6 = Op. Massa1 =  799.408", "Label7 = Op. Massa2 =  239.822",
                     "Label14 = Ek = 585000.0000", "Label15 = Int Qtot = 2100.000",
                     "Label16 = Ang Qtot =  210.000", "Label13 = Ang n =  262.411",
                     "Label12 = Int n =  151.326", "Label8 = Int Palla =  560.061",
                     "Label9 = Ang Palla =  164.465", "Label10 = Int Muro =  151.326",
                     "Label11 = Ang Muro =  262.411"}));
    // A frame draws the scene and shows it.
    b.Fai("TimerForm");
    EXPECT_EQ(b.faccia.Detto(), Detto{"scena"});
}

// The behaviour cuts a figure to its label's room as the face measures it, and cuts it again
// when the face's font changes.
TEST(Avvio, AFigureTooLongForItsLabelsRoomIsCutAsTheFaceMeasuresIt)
{
    Banco b;
    b.Avviato();
    b.faccia.larghezzaCarattere = 6; // "Int Qtot = 2100.000": 19 characters, 114 px in 112
    b.Fai("Muro");
    EXPECT_EQ(b.faccia.didascalie.at("Label15"), "Int Qtot = 2100.0\u2026");
    EXPECT_EQ(b.faccia.intere.at("Label15"), "Int Qtot = 2100.000");
    // "Op. Massa1 =  799.408", 21 characters, fits its 128 px.
    EXPECT_EQ(b.faccia.didascalie.at("Label6"), "Op. Massa1 =  799.408");
    EXPECT_EQ(b.faccia.intere.count("Label6"), 0U);

    b.faccia.larghezzaCarattere = 5; // a smaller font: every figure fits
    b.faccia.Detto();
    b.finestra.RiscriviFigure();
    EXPECT_EQ(b.faccia.didascalie.at("Label15"), "Int Qtot = 2100.000");
    EXPECT_TRUE(b.faccia.intere.empty());
    EXPECT_EQ(b.faccia.Detto().size(), 11U);
}

// What each action tells the face, in a session that runs on from one row to the next.
TEST(Azioni, EachClickTellsTheFaceItsCaptionsItsSizeAndItsPeriod)
{
    struct Passo {
        const char *azione;
        Detto detto;
    };
    const Passo passi[] = {
        {"Button1", {"Button1 = Avvia il sistema", "TimerForm = 500 ms"}},
        {"TimerForm", {"scena"}},
        {"Button1", {"Button1 = Ferma il sistema", "TimerForm = 30 ms"}},
        // The designed caption lacks the "dei" of the caption it returns to.
        {"Button2", {"Button2 = Non visualizzare linee dei vettori posizione"}},
        {"Button2", {"Button2 = Visualizza linee dei vettori posizione"}},
        {"Button2", {"Button2 = Non visualizzare linee dei vettori posizione"}},
        {"Button3", {"Button3 = Non visualizzare linee vettori sistema (c.m.)"}},
        {"Button3", {"Button3 = Visualizza linee vettori sistema (c.m.)"}},
        {"Button4", {"client 540 x 730", "Button4 = Chiudi dati collisioni"}},
        {"Button4", {"client 500 x 730", "Button4 = Vedi dati collisioni"}},
        {"TimerForm", {"scena"}},
    };
    Banco b;
    b.Avviato();
    EXPECT_EQ(b.faccia.didascalie.at("Button2"), "Visualizza linee vettori posizione");
    int riga = 0;
    for (const Passo &p : passi) {
        b.Fai(p.azione);
        EXPECT_EQ(b.faccia.Detto(), p.detto) << "row " << riga << ": " << p.azione;
        ++riga;
    }
    EXPECT_TRUE(b.finestra.GetMostraPosizioni());
    EXPECT_FALSE(b.finestra.GetMostraCM());
    EXPECT_TRUE(b.faccia.rapporti.empty());
}

TEST(Pulsante4, DecidesByTheClientHeightAtTheClick)
{
    struct Caso {
        int altezza; // as the user left it, by hand or by a click
        Detto detto;
    };
    const Caso casi[] = {
        {500, {"client 540 x 730", "Button4 = Chiudi dati collisioni"}},
        {450, {"client 540 x 730", "Button4 = Chiudi dati collisioni"}},
        {501, {"client 500 x 730", "Button4 = Vedi dati collisioni"}},
        {540, {"client 500 x 730", "Button4 = Vedi dati collisioni"}},
        {541, {"client 500 x 730", "Button4 = Vedi dati collisioni"}},
        {900, {"client 500 x 730", "Button4 = Vedi dati collisioni"}},
    };
    for (const Caso &c : casi) {
        Banco b;
        b.Avviato();
        b.faccia.altezza = c.altezza;
        b.faccia.larghezza = 1000;
        b.Fai("Button4");
        EXPECT_EQ(b.faccia.Detto(), c.detto) << c.altezza;
    }
}

// The values typed, in the window's order, that differ from the constructors' 30 and 30.
const campi::Valori Tipati{111, 22, 33, 4, 555, 66, 77, 8, 0.5};

void Digita(TFacciaRegistrata &faccia)
{
    for (std::size_t i = 0; i < progetto::Campi.size(); ++i) {
        faccia.campi[progetto::Campi[i].nome] = std::to_string(Tipati[i]);
    }
}

// The bodies as the fields read before the `lette`-th left them; the rest as built.
void AttendiLetti(TFinestra &finestra, std::size_t lette, const std::string &caso)
{
    TPalla &palla = finestra.GetPalla();
    TMuro &muro = finestra.GetMuro();
    const auto valore = [&](std::size_t i, double altrimenti) {
        return lette > i ? Tipati[i] : altrimenti;
    };
    EXPECT_EQ(palla.GetVelocita().GetIntensita(), valore(0, 0)) << caso;
    EXPECT_EQ(palla.GetVelocita().GetAngolo(), valore(1, 0)) << caso;
    EXPECT_EQ(palla.GetRaggio(), valore(2, 30)) << caso;
    EXPECT_EQ(palla.GetMassa(), valore(3, 30)) << caso;
    EXPECT_EQ(muro.GetVelocita().GetIntensita(), valore(4, 0)) << caso;
    EXPECT_EQ(muro.GetVelocita().GetAngolo(), valore(5, 0)) << caso;
    EXPECT_EQ(muro.GetRaggio(), valore(6, 30)) << caso;
    EXPECT_EQ(muro.GetMassa(), valore(7, 30)) << caso;
}

TEST(CampoErrato, AtStartUpLeavesWhatWasReadAndTheDesignedPeriod)
{
    for (std::size_t i = 0; i < progetto::Campi.size(); ++i) {
        const std::string campo = progetto::Campi[i].nome;
        Banco b;
        Digita(b.faccia);
        b.faccia.campi[campo] = "x1";
        b.finestra.Crea();
        // Reported before the window opens; the redraw keeps its designed 50 ms.
        EXPECT_EQ(b.faccia.Detto(), (Detto{"sfondo F4F7FC", "rapporto: 'x1" + NonValido})) << campo;
        EXPECT_EQ(b.finestra.GetTimerForm().GetIntervallo(), 50) << campo;
        EXPECT_TRUE(b.finestra.GetSistemaInMoto()) << campo;
        AttendiLetti(b.finestra, i, campo);
        const bool pallaAvviata = i >= 4;
        EXPECT_EQ(b.finestra.GetPalla().GetInMoto(), pallaAvviata) << campo;
        EXPECT_EQ(b.faccia.orologi.at("Palla")->HaGestore(), pallaAvviata) << campo;
        EXPECT_FALSE(b.finestra.GetMuro().GetInMoto()) << campo;
        EXPECT_FALSE(b.faccia.orologi.at("Muro")->HaGestore()) << campo;

        // The first click stops; the next starts with every field read again.
        b.Fai("Button1");
        EXPECT_EQ(b.faccia.Detto(), (Detto{"Button1 = Avvia il sistema", "TimerForm = 500 ms"}))
            << campo;
        b.faccia.campi[campo] = "1";
        b.Fai("Button1");
        EXPECT_EQ(b.faccia.Detto(), (Detto{"Button1 = Ferma il sistema", "TimerForm = 30 ms"}))
            << campo;
        EXPECT_TRUE(b.finestra.GetPalla().GetInMoto() && b.finestra.GetMuro().GetInMoto());
    }
}

TEST(CampoErrato, AtARestartKeepsWhatWasReadAndTheStoppedPeriod)
{
    for (std::size_t i = 0; i < progetto::Campi.size(); ++i) {
        const std::string campo = progetto::Campi[i].nome;
        Banco b;
        b.Avviato();
        b.Fai("Button1");
        b.faccia.Detto();
        Digita(b.faccia);
        b.faccia.campi[campo] = "";
        b.Fai("Button1");
        EXPECT_EQ(b.faccia.Detto(),
                  (Detto{"Button1 = Ferma il sistema", "rapporto: '" + NonValido}))
            << campo;
        EXPECT_EQ(b.finestra.GetTimerForm().GetIntervallo(), 500) << campo;
        EXPECT_TRUE(b.finestra.GetSistemaInMoto()) << campo;
        EXPECT_EQ(b.finestra.GetPalla().GetInMoto(), i >= 4) << campo;
        EXPECT_FALSE(b.finestra.GetMuro().GetInMoto()) << campo;
        // The next click takes the stop branch.
        b.Fai("Button1");
        EXPECT_EQ(b.faccia.Detto(), (Detto{"Button1 = Avvia il sistema"})) << campo;
    }
}

TEST(Numeri, TheFacesDecimalSeparatorIsTheOneAccepted)
{
    struct Caso {
        const char *separatore;
        const char *testo;
        double letto; // 0: rejected
    };
    for (const Caso &c :
         {Caso{"", "2.5", 2.5}, Caso{"", "2,5", 0}, Caso{",", " 2,5 ", 2.5}, Caso{",", "2.5", 0},
          Caso{"\u066B", "2\u066B5", 2.5}, Caso{"", "1e400", 0}}) {
        Banco b;
        b.Avviato();
        b.faccia.separatore = c.separatore;
        b.Fai("Button1");
        b.faccia.campi["Edit1"] = c.testo;
        b.Fai("Button1");
        if (c.letto != 0) {
            EXPECT_TRUE(b.faccia.rapporti.empty()) << c.testo;
            EXPECT_EQ(b.finestra.GetPalla().GetVelocita().GetIntensita(), c.letto) << c.testo;
        } else {
            EXPECT_EQ(b.faccia.rapporti.size(), 1u) << c.testo;
        }
    }
}

TEST(Pannello, AResolutionThatFaultsWritesTheFiguresItHasAndIsReportedOnce)
{
    Banco b;
    b.Avviato();
    b.Fai("Button1");
    b.faccia.campi["Edit7"] = "-3"; // masses summing to zero, the discs overlapping
    b.Fai("Button1");
    b.faccia.Detto();
    b.Fai("Muro");
    // The first impulse factor divides by zero: neither factor is written, the figures after
    // them are, from the velocities as they were.
    EXPECT_EQ(
        b.faccia.Detto(),
        (Detto{"Label14 = Ek =     0.0000", "Label15 = Int Qtot = 1800.000",
               "Label16 = Ang Qtot =   30.000", "Label13 = Ang n =  210.000",
               "Label12 = Int n =  300.000", "Label8 = Int Palla =  300.000",
               "Label9 = Ang Palla =   30.000", "Label10 = Int Muro =  300.000",
               "Label11 = Ang Muro =  210.000", "rapporto: Floating point division by zero."}));
    for (int i = 0; i < 20; ++i) {
        b.Fai("Muro");
    }
    EXPECT_EQ(b.faccia.rapporti.size(), 1u);
}

TEST(Scena, AFrameThatFaultsIsShownAtTheNextPaintAndReportedOnce)
{
    Banco b;
    b.Avviato();
    b.Fai("Button1");
    b.faccia.campi["Edit7"] = "-3";
    b.Fai("Button1");
    b.Fai("Button3");
    b.faccia.Detto();
    b.Fai("TimerForm");
    EXPECT_EQ(b.faccia.Detto(),
              (Detto{"scena interrotta", "rapporto: Floating point division by zero."}));
    b.Fai("TimerForm");
    EXPECT_EQ(b.faccia.Detto(), Detto{"scena interrotta"});
    // Without the overlay the frames draw again.
    b.Fai("Button3");
    b.Fai("TimerForm");
    EXPECT_EQ(b.faccia.Detto(),
              (Detto{"Button3 = Visualizza linee vettori sistema (c.m.)", "scena"}));
}

TEST(Progetto, EveryCaptionAHandlerWritesIsWrittenOnce)
{
    // The designed captions the handlers return to are the very texts of the design table.
    const auto progettato = [](const char *nome) {
        for (const progetto::Controllo &c : progetto::Controlli) {
            if (std::string(c.nome) == nome) {
                return c.testo;
            }
        }
        return static_cast<const char *>(nullptr);
    };
    EXPECT_EQ(progettato("Button1"), testi::FermaIlSistema);
    EXPECT_EQ(progettato("Button3"), testi::VisualizzaCM);
    EXPECT_EQ(progettato("Button4"), testi::VediDati);
}

} // namespace

// The captions' size, measured with a made-up font whose every character is `larghezza` px
// wide at each pixel size: the largest size whose widest caption fits.
TEST(Carattere, TheLargestSizeAtWhichEveryCaptionFits)
{
    const auto caratteri = [](std::string_view testo) {
        // UTF-8 continuation bytes are no characters of their own.
        return static_cast<double>(std::count_if(testo.begin(), testo.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    };
    struct Caso {
        const char *nome;
        double larghezza; // px per character and pixel of size
        double cornice;   // a button's frame
        int atteso;
    };
    // The wrapped label's 31 characters in 134 px, and the 45 of the longest button caption in
    // 209 px, decide.
    const Caso casi[] = {
        {"everything fits at the designed size", 0.30, 0, progetto::DimensioneCarattere},
        {"the labels decide: 31 x 0.43 x 10 = 133.3 <= 134", 0.43, 0, 10},
        {"a little wider and 10 no longer fits", 134.0 / 310 + 0.001, 0, 9},
        {"the longest button caption and its frame decide", 0.39, 209 - 45 * 0.39 * 11 + 0.5, 10},
        {"without the frame it fits at the designed size", 0.39, 0, progetto::DimensioneCarattere},
        {"nothing fits: the smallest size", 5.0, 0, progetto::DimensioneMinima},
    };
    for (const Caso &c : casi) {
        const int pixel = progetto::DimensioneCheEntra(
            [&](std::string_view testo, int px) { return caratteri(testo) * c.larghezza * px; },
            c.cornice);
        EXPECT_EQ(pixel, c.atteso) << c.nome;
    }
}

// The title has a font of its own and the fields hold numbers: neither makes the captions
// smaller.
TEST(Carattere, NeitherTheTitleNorTheFieldsTakePart)
{
    const int pixel = progetto::DimensioneCheEntra(
        [](std::string_view testo, int) {
            return testo == progetto::Di(progetto::Titolo).testo || testo == "300" ? 1e9 : 1.0;
        },
        0);
    EXPECT_EQ(pixel, progetto::DimensioneCarattere);
}
