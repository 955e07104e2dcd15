// The figures and the scene as a screen reader's Italian voice is given them: the decimal comma,
// the sign as a word, the panel's abbreviations in words, the scene described.

#include "finestra/descrizione_scena.h"
#include "finestra/finestra.h"
#include "finestra/lettura.h"
#include "finestra/pannello.h"
#include "prove_comuni/sistema_predefinito.h"
#include "tests/faccia_registrata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(Lettura, ANumberIsWrittenAsAnItalianVoiceReadsItRight)
{
    struct Caso {
        const char *scritto;
        const char *letto;
    };
    // The input is a figure as the panel writes it: padding and trailing zeros go, the point
    // becomes a comma and a minus becomes a word. Twelve whole digits are still said in full,
    // while thirteen turn into a power of ten with at most two decimals. There 9.996 rounds to
    // 10.00, which is said as 1 with the exponent raised from 12 to 13. Text that is not one
    // number comes back unchanged.
    const Caso casi[] = {
        {"2500.206", "2500,206"}, // not two million five hundred thousand
        {" -830.797", "meno 830,797"},
        {"  300.000", "300"},
        {"   0.500", "0,5"},
        {"   0.000", "0"},
        {"-0.050", "meno 0,05"},
        {"585000.0000", "585000"},
        {"999999999999.000", "999999999999"},
        {"1234567890123.000", "1,23 per 10 elevato alla 12"},
        {"-9996000000000.000", "meno 1 per 10 elevato alla 13"}, // rounds up to the next power
        {"123456789012345678901234.000", "1,23 per 10 elevato alla 23"},
        {"inf", "infinito"},
        {"-inf", "meno infinito"},
        {"nan", "non un numero"},
        {"Qtot", "Qtot"}, // no number: as it is
        {"1.2.3", "1.2.3"},
    };
    for (const Caso &c : casi) {
        EXPECT_EQ(lettura::Numero(c.scritto), c.letto) << c.scritto;
    }
}

TEST(Lettura, AValueIsRoundedAsThePanelWouldWriteIt)
{
    struct Caso {
        double valore;
        int decimali;
        const char *letto;
    };
    // The value is first rounded to the given decimals and then read like a written figure. So
    // -0.0001 at three decimals becomes 0 and loses its sign, and -1.96 at one decimal becomes
    // -2.0, read without its zero. Infinity and NaN have words of their own, whatever the
    // decimals.
    const Caso casi[] = {
        {262.4114, 1, "262,4"},
        {-0.0001, 3, "0"},
        {-1.96, 1, "meno 2"},
        {1e300, 3, "1 per 10 elevato alla 300"},
        {std::numeric_limits<double>::infinity(), 0, "infinito"},
        {std::nan(""), 1, "non un numero"},
    };
    for (const Caso &c : casi) {
        EXPECT_EQ(lettura::Numero(c.valore, c.decimali), c.letto) << c.valore;
    }
}

TEST(Pannello, EachFigureIsNamedInWordsWithItsNumberAsAVoiceReadsIt)
{
    struct Caso {
        const char *etichetta;
        const char *testo;
        const char *nome;
    };
    // The label's name selects the meaning and the unit, and the number is taken from its text.
    // Labels 10 and 12 both give the speed of the second disc, and only the "(n)" tells them apart
    // by ear. A caption without a number reads as no impact so far, and the two factors and the
    // energy are said without a unit.
    const Caso casi[] = {
        {"Label15", "Int Qtot = 2500.206", "Quantità di moto totale, intensità: 2500,206"},
        {"Label16", "Ang Qtot =  210.000", "Quantità di moto totale, angolo: 210 gradi"},
        {"Label13", "Ang n = -830.797",
         "Velocità del Muro dopo l'urto (n), angolo: meno 830,797 gradi"},
        {"Label12", "Int n = 123456789012345678901234.000",
         "Velocità del Muro dopo l'urto (n), intensità: 1,23 per 10 elevato alla 23 pixel al "
         "secondo"},
        {"Label8", "Int Palla =  560.061",
         "Velocità della Palla dopo l'urto, intensità: 560,061 pixel al secondo"},
        {"Label9", "Ang Palla =  164.465",
         "Velocità della Palla dopo l'urto, angolo: 164,465 gradi"},
        {"Label10", "Int Muro =  151.326",
         "Velocità del Muro dopo l'urto, intensità: 151,326 pixel al secondo"},
        {"Label11", "Ang Muro =  262.411", "Velocità del Muro dopo l'urto, angolo: 262,411 gradi"},
        {"Label6", "Op. Massa1 =  799.408", "Fattore d'impulso sulla Palla: 799,408"},
        {"Label7", "Op. Massa2 = -239.822", "Fattore d'impulso sul Muro: meno 239,822"},
        {"Label14", "Ek = 585000.0000", "Energia cinetica totale: 585000"},
        // Before the first impact, the designed captions.
        {"Label6", "Op. Massa1", "Fattore d'impulso sulla Palla: nessun urto finora"},
        {"Label12", "Intercetta Intensità",
         "Velocità del Muro dopo l'urto (n), intensità: nessun urto finora"},
        // Not a panel label: the text as it is.
        {"Label4", "Velocità Palla", "Velocità Palla"},
    };
    for (const Caso &c : casi) {
        EXPECT_EQ(pannello::NomeAccessibile(c.etichetta, c.testo), c.nome) << c.etichetta;
    }
}

// Each figure read once; a speed is followed by its direction, of the same body.
TEST(Pannello, EachSpeedIsReadTogetherWithItsDirection)
{
    // A set drops duplicates. If the set, the reading order and the table of entries all have the
    // same size, no figure is repeated in the order and none is left out.
    std::set<TFigura> lette(pannello::OrdineDiLettura.begin(), pannello::OrdineDiLettura.end());
    EXPECT_EQ(lette.size(), pannello::Voci.size());
    EXPECT_EQ(pannello::OrdineDiLettura.size(), pannello::Voci.size());
    // Cuts the given ending off a figure's meaning and leaves whose figure it is: "Velocità del
    // Muro dopo l'urto, intensità" becomes "Velocità del Muro dopo l'urto". A meaning with another
    // ending gives an empty view, which the loop below takes as "not a speed".
    const auto soggetto = [](TFigura figura, std::string_view parte) {
        const std::string_view significato = pannello::VoceDi(figura).significato;
        return significato.ends_with(parte)
                   ? significato.substr(0, significato.size() - parte.size())
                   : std::string_view();
    };
    int velocita = 0;
    for (std::size_t i = 0; i < pannello::OrdineDiLettura.size(); ++i) {
        const std::string_view chi = soggetto(pannello::OrdineDiLettura[i], ", intensità");
        if (!chi.empty()) {
            ++velocita;
            // A speed in last place would have no direction after it, and the next line would read
            // past the end.
            ASSERT_LT(i + 1, pannello::OrdineDiLettura.size());
            // If the next figure is not an angle its subject is empty, and so differs from chi,
            // which is not empty here.
            EXPECT_EQ(soggetto(pannello::OrdineDiLettura[i + 1], ", angolo"), chi) << i;
        }
    }
    // Without this count the loop would also pass if no meaning ended in ", intensità" any more.
    EXPECT_EQ(velocita, 4); // the ball, the second disc twice, the total momentum
}

// The window names each panel label before the first impact and at each impact.
TEST(Pannello, TheWindowTellsTheFaceEachFiguresNameAtEachImpact)
{
    TFacciaRegistrata faccia;
    TFinestra finestra(faccia);
    // Crea() has not been called yet, so these names come from the window's constructor. A screen
    // reader finds them even before the first impact.
    EXPECT_EQ(faccia.nomiAccessibili.size(), 11U);
    EXPECT_EQ(faccia.nomiAccessibili.at("Label15"),
              "Quantità di moto totale, intensità: nessun urto finora");
    finestra.Crea();
    faccia.Tick("Muro");
    for (const pannello::Voce &voce : pannello::Voci) {
        // The expected name is rebuilt from the caption the face last received, so a caption
        // changed without its accessible name would show up here.
        EXPECT_EQ(faccia.nomiAccessibili.at(voce.etichetta),
                  pannello::NomeAccessibile(voce.etichetta, faccia.didascalie.at(voce.etichetta)))
            << voce.etichetta;
    }
    EXPECT_EQ(faccia.nomiAccessibili.at("Label13"),
              "Velocità del Muro dopo l'urto (n), angolo: 262,411 gradi");
    EXPECT_EQ(faccia.nomiAccessibili.at("Label15"), "Quantità di moto totale, intensità: 2100");
}

// Takes the radius first and the mass last, with a default, while TDisco is filled in the order
// position, velocity, radius, mass. Both vectors are polar: a length and an angle in degrees.
TDisco Disco(double raggio, TVettore posizione, TVettore velocita, double massa = 1)
{
    return {posizione, velocita, raggio, massa};
}

// The y axis points down, as on the screen, so a direction of 30 degrees is towards the right and
// the bottom, and 210 towards the left and the top.
const std::string PallaAlCentro = "Palla, verde, raggio 30 pixel: al centro, x 0, y 0; velocità "
                                  "300 pixel al secondo, direzione 30 gradi, verso destra e in "
                                  "basso.";
const std::string MuroAlCentro = "Muro, blu, raggio 60 pixel: al centro, x 0, y 0; velocità 300 "
                                 "pixel al secondo, direzione 210 gradi, verso sinistra e in "
                                 "alto.";

TEST(Scena, TheDefaultSceneInWords)
{
    TSistemaPredefinito sistema;
    // The three flags are, in order, inMoto, mostraPosizioni and mostraCM.
    TStatoScena stato{TDisco::Di(sistema.palla), TDisco::Di(sistema.muro), true, false, false};
    EXPECT_EQ(DescriviScena(stato), "Sistema in moto. " + PallaAlCentro + " " + MuroAlCentro
                                        + " La Palla e il Muro si sovrappongono.");
    // Only the flags change, so the sentences on the discs must stay the same. The overlays follow
    // the one on the overlap, position vectors first and centre of mass last.
    stato.inMoto = false;
    stato.mostraPosizioni = true;
    stato.mostraCM = true;
    EXPECT_EQ(DescriviScena(stato),
              "Sistema fermo. " + PallaAlCentro + " " + MuroAlCentro
                  + " La Palla e il Muro si sovrappongono. Vettori posizione dal centro della "
                    "scena: Palla lungo 0 pixel, Muro lungo 0 pixel; linea gialla tra i due "
                    "centri lunga 0 pixel. Centro di massa, rosso: al centro, x 0, y 0; velocità "
                    "161,5 pixel al secondo, direzione 210 gradi, verso sinistra e in alto.");
}

// One disc at a time, the other far from it in the middle of the bottom wall.
TEST(Scena, WhereADiscStandsAndWhichWayItMoves)
{
    // A length of 215 * r2 at 225 degrees gives x and y of exactly -215, the diagonal that leads
    // into the upper left corner.
    const double r2 = std::sqrt(2.0);
    struct Caso {
        const char *nome;
        TDisco palla;
        const char *detto;
        bool sovrapposti = false;
    };
    // Counting walls 250 pixels from the centre, the gaps of 5, 8 and about 6 pixels in the first
    // three cases count as near a wall, and the 80 of the fourth does not. In the third, 270 at
    // 300 degrees is x 135 and y -233.8, said as 234. A speed of 0 is told without a direction.
    // Angles are brought within a turn, so 570 is said as 210 and -30 as 330.
    const Caso casi[] = {
        {"angolo in alto a sinistra", Disco(30, {215 * r2, 225}, {100, 90}),
         "Palla, verde, raggio 30 pixel: nell'angolo in alto a sinistra, x meno 215, y meno 215; "
         "velocità 100 pixel al secondo, direzione 90 gradi, verso il basso."},
        {"parete destra", Disco(30, {212, 0}, {50.26, 300}),
         "Palla, verde, raggio 30 pixel: vicino alla parete destra, al centro, x 212, y 0; "
         "velocità 50,3 pixel al secondo, direzione 300 gradi, verso destra e in alto."},
        {"parete superiore, a destra", Disco(10, {270, 300}, {1, 180}),
         "Palla, verde, raggio 10 pixel: vicino alla parete superiore, a destra, x 135, y meno "
         "234; velocità 1 pixel al secondo, direzione 180 gradi, verso sinistra."},
        {"in alto a sinistra, lontano dalle pareti", Disco(20, {150 * r2, 225}, {0, 45}),
         "Palla, verde, raggio 20 pixel: in alto a sinistra, x meno 150, y meno 150; velocità 0 "
         "pixel al secondo."},
        {"in basso", Disco(5, {100, 90}, {-300, 30}),
         "Palla, verde, raggio 5 pixel: in basso, x 0, y 100; velocità 300 pixel al secondo, "
         "direzione 210 gradi, verso sinistra e in alto."}, // a negative speed points back
        {"angoli oltre un giro", Disco(5, {10, 0}, {2, 570}),
         "Palla, verde, raggio 5 pixel: al centro, x 10, y 0; velocità 2 pixel al secondo, "
         "direzione 210 gradi, verso sinistra e in alto."},
        {"angolo negativo", Disco(5, {10, 0}, {2, -30}),
         "Palla, verde, raggio 5 pixel: al centro, x 10, y 0; velocità 2 pixel al secondo, "
         "direzione 330 gradi, verso destra e in alto."},
        {"fuori dalla scatola, enorme", Disco(5, {1e6, 180}, {1e20, 0}),
         "Palla, verde, raggio 5 pixel: fuori dalla scatola, x meno 1000000, y 0; velocità 1 per "
         "10 elevato alla 20 pixel al secondo, direzione 0 gradi, verso destra."},
        {"più grande della scatola", Disco(300, {0, 0}, {1, 0}),
         "Palla, verde, raggio 300 pixel: vicino a più pareti, x 0, y 0; velocità 1 pixel al "
         "secondo, direzione 0 gradi, verso destra.",
         true},
    };
    // At 90 degrees the position points straight down, so the disc stands at y 235 and its edge
    // reaches 245. Of the balls above, only the one of radius 300 touches it, since 235 is less
    // than 300 + 10.
    const TDisco muro = Disco(10, {235, 90}, {0, 0});
    const std::string detto = " Muro, blu, raggio 10 pixel: vicino alla parete inferiore, al "
                              "centro, x 0, y 235; velocità 0 pixel al secondo.";
    for (const Caso &c : casi) {
        EXPECT_EQ(DescriviScena({c.palla, muro, true, false, false}),
                  "Sistema in moto. " + std::string(c.detto) + detto
                      + (c.sovrapposti ? " La Palla e il Muro si sovrappongono." : ""))
            << c.nome;
    }
}

TEST(Scena, TheOverlaysInWords)
{
    // With masses 3 and 1 at x 100 and -100, the centre of mass is at (300 - 100) / 4 = 50. Its
    // velocity is (900 / 4, 300 / 4) = (225, 75), which is 237.2 at 18.4 degrees. So shallow an
    // angle is told as "verso destra" alone, whereas 30 degrees also names the vertical.
    const TDisco palla = Disco(10, {100, 0}, {300, 0}, 3);
    const TDisco muro = Disco(20, {100, 180}, {300, 90}, 1);
    const std::string dischi =
        "Sistema fermo. Palla, verde, raggio 10 pixel: a destra, x 100, y 0; velocità 300 pixel "
        "al secondo, direzione 0 gradi, verso destra. Muro, blu, raggio 20 pixel: a sinistra, x "
        "meno 100, y 0; velocità 300 pixel al secondo, direzione 90 gradi, verso il basso.";
    EXPECT_EQ(DescriviScena({palla, muro, false, true, false}),
              dischi
                  + " Vettori posizione dal centro della scena: Palla lungo 100 pixel, Muro "
                    "lungo 100 pixel; linea gialla tra i due centri lunga 200 pixel.");
    EXPECT_EQ(DescriviScena({palla, muro, false, false, true}),
              dischi
                  + " Centro di massa, rosso: al centro, x 50, y 0; velocità 237,2 pixel al "
                    "secondo, direzione 18,4 gradi, verso destra.");
    // Masses that sum to zero have no centre: the frame reports the fault, the words say so.
    TDisco senzaMassa = muro;
    // The ball's mass is 3, so the total is 0 and the centre would need a division by zero. The
    // words for the discs stay as they are, because they never mention the mass.
    senzaMassa.massa = -3;
    EXPECT_EQ(DescriviScena({palla, senzaMassa, false, false, true}),
              dischi + " Centro di massa: non si può calcolare con queste masse.");
}

// The window tells the face the scene's words at once after a click, and otherwise at most
// once a second, only when they change.
TEST(Scena, TheWindowDescribesTheSceneAtACalmRate)
{
    TFacciaRegistrata faccia;
    TFinestra finestra(faccia);
    finestra.Crea();
    // Opening the window already gives the first description, and the counts below start from it.
    ASSERT_EQ(faccia.descrizioni.size(), 1U);
    EXPECT_TRUE(faccia.descrizioni.back().starts_with("Sistema in moto. " + PallaAlCentro))
        << faccia.descrizioni.back();
    // Running: 33 frames of 30 ms, the bodies moving, are told once, when the second is over.
    for (int i = 1; i <= 34; ++i) {
        faccia.Tick("Palla");
        faccia.Tick("Muro");
        // Each of the three ticks moves the face's time on by 30 ms, as if the clocks fired one
        // after another. Taking 60 back before the frame makes them share a single period, so
        // frame i falls at 30 * i ms: the 33rd at 990, still within the second, and the 34th at
        // 1020, past it.
        faccia.adesso -= std::chrono::milliseconds(60); // one period for the three clocks
        faccia.Tick("TimerForm");
        EXPECT_EQ(faccia.descrizioni.size(), i < 34 ? 1U : 2U) << i;
    }
    // A click is told at once.
    finestra.Clic(1);
    // An ASSERT, because the next line reads the last description and relies on this click having
    // added it.
    ASSERT_EQ(faccia.descrizioni.size(), 3U);
    EXPECT_TRUE(faccia.descrizioni.back().starts_with("Sistema fermo. "))
        << faccia.descrizioni.back();
    finestra.Clic(2);
    ASSERT_EQ(faccia.descrizioni.size(), 4U);
    EXPECT_NE(faccia.descrizioni.back().find("Vettori posizione"), std::string::npos);
    // Stopped, the scene stays as it is: frames tell nothing new.
    for (int i = 0; i < 6; ++i) {
        faccia.Tick("TimerForm");
    }
    EXPECT_EQ(faccia.descrizioni.size(), 4U);
    finestra.Clic(3);
    EXPECT_EQ(faccia.descrizioni.size(), 5U);
    EXPECT_NE(faccia.descrizioni.back().find("Centro di massa"), std::string::npos);
}

// An impact told in words: each disc's speed and direction as its labels show them.
TEST(Pannello, AnImpactIsToldAsEachDiscsNewSpeedAndDirection)
{
    struct Caso {
        const char *intPalla, *angPalla, *intMuro, *angMuro;
        const char *annuncio;
    };
    // The angles are read as the labels show them, so -45 is said as "meno 45" and not as 315,
    // unlike in the scene's description, which brings angles within a turn. Infinity and NaN are
    // put in the sentence like ordinary numbers, with their unit after them.
    const Caso casi[] = {
        {"Int Palla =  312.500", "Ang Palla =  -45.000", "Int Muro =    0.000",
         "Ang Muro =  180.000",
         "Urto. Palla: 312,5 pixel al secondo, direzione meno 45 gradi. Muro: 0 pixel al "
         "secondo, direzione 180 gradi."},
        // Masses far apart: speeds beyond a thousand billion, said with a power of ten.
        {"Int Palla = 123456789012345.000", "Ang Palla =  359.999", "Int Muro = 1234.567",
         "Ang Muro =    0.001",
         "Urto. Palla: 1,23 per 10 elevato alla 14 pixel al secondo, direzione 359,999 gradi. "
         "Muro: 1234,567 pixel al secondo, direzione 0,001 gradi."},
        {"Int Palla =      inf", "Ang Palla =      nan", "Int Muro =    2.000",
         "Ang Muro =   90.000",
         "Urto. Palla: infinito pixel al secondo, direzione non un numero gradi. Muro: 2 pixel "
         "al secondo, direzione 90 gradi."},
    };
    for (const Caso &c : casi) {
        // Stands in for the panel, giving the text of the figure asked for. The views point at
        // string literals, which outlive the call. The default text holds a number found in no
        // expected sentence, so asking for a wrong figure would make the comparison fail.
        const auto testo = [&](TFigura figura) -> std::string_view {
            switch (figura) {
            case TFigura::IntPalla:
                return c.intPalla;
            case TFigura::AngPalla:
                return c.angPalla;
            case TFigura::IntMuro:
                return c.intMuro;
            case TFigura::AngMuro:
                return c.angMuro;
            default:
                return "Op. Massa1 = 99.000"; // read by no one
            }
        };
        EXPECT_EQ(pannello::AnnuncioUrto(testo), c.annuncio) << c.intPalla;
    }
}

// The window tells the start, the stop, the panel shown and hidden, and each impact once its
// figures are all shown.
TEST(Pannello, TheWindowAnnouncesItsEventsAndEachImpactOnce)
{
    TFacciaRegistrata faccia;
    TFinestra finestra(faccia);
    finestra.Crea();
    EXPECT_TRUE(faccia.annunci.empty()); // opening is not an event
    faccia.Tick("Muro");                 // the discs overlap: an impact
    ASSERT_EQ(faccia.annunci.size(), 1U);
    // The reference points into faccia.annunci and is dead once the list is cleared below, so all
    // the checks on the impact come before that.
    const auto &urto = faccia.annunci.back();
    // The sentence is built again from the captions recorded together with the announcement, not
    // from those the face shows now.
    EXPECT_EQ(urto.testo, pannello::AnnuncioUrto([&](TFigura figura) -> std::string_view {
                  return urto.didascalie.at(pannello::VoceDi(figura).etichetta);
              }));
    // Every figure of the impact was shown before it was told.
    EXPECT_EQ(urto.didascalie, faccia.didascalie);
    EXPECT_TRUE(urto.testo.starts_with("Urto. Palla: ")) << urto.testo;
    // Removes the impact's announcement, so that the list compared at the end holds just what the
    // clicks produced.
    faccia.annunci.clear();
    // Buttons 1 and 4 are toggles: the first click on 1 stops the running system and the last
    // starts it again, while the two on 4 show and hide the panel. Five clicks give four
    // announcements, as button 2 adds none.
    finestra.Clic(1);
    finestra.Clic(4);
    finestra.Clic(4);
    finestra.Clic(2); // the overlays are in the scene's description, not announced
    finestra.Clic(1);
    std::vector<std::string> detti;
    for (const auto &annuncio : faccia.annunci) {
        detti.push_back(annuncio.testo);
    }
    EXPECT_EQ(detti,
              (std::vector<std::string>{"Sistema fermato", "Dati delle collisioni mostrati",
                                        "Dati delle collisioni nascosti", "Sistema avviato"}));
}

} // namespace
