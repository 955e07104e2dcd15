/*
 * Checks how a panel figure is cut to its label's room, and how much room each label has. The
 * first test hands its own width function to pannello::Taglia, so the expected cuts depend on no
 * font. The second adds pannello::Stanza to the label's left edge in progetto::Controlli and
 * compares the sum with a fixed client x.
 */
#include "finestra/progetto.h"
#include "finestra/taglio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

// The panel's one rule for a figure longer than its label's room, with widths a test can count:
// every character 6 px, except "1" at 3 px.

namespace {

double Larghezza(std::string_view testo)
{
    double larghezza = 0;
    for (const char c : testo) {
        // The à is two bytes and the ellipsis three, yet each must count 6 px once, through its
        // first byte.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) {
            continue; // a character's later UTF-8 bytes
        }
        larghezza += c == '1' ? 3 : 6;
    }
    return larghezza;
}

TEST(Taglio, AFigureTooLongEndsInAMarkAfterTheLastCharacterThatStillFits)
{
    struct Caso {
        const char *nome;
        const char *testo;
        double stanza;
        const char *mostrato;
        bool tagliato;
    };
    // At 59 px the ten characters (60 px) no longer fit: the mark takes 6, and eight characters
    // (48) go in the remaining 53. With narrow digits, "Ek = 1111" is 42 px and 48 with the mark;
    // one more "2" would make 54, over the 50 allowed.
    const Caso casi[] = {
        {"fits-exactly", "Ek = 22222", 60, "Ek = 22222", false},
        {"one-pixel-short", "Ek = 22222", 59, "Ek = 222\u2026", true},
        {"narrow-digits-kept", "Ek = 1111222", 50, "Ek = 1111\u2026", true},
        {"empty", "", 0, "", false},
        {"only-the-mark-fits", "Ek = 2", 6, "\u2026", true},
        {"not-even-the-mark", "Ek = 2", 3, "\u2026", true},
        {"whole-characters-after", "Intensit\u00e0 = 300", 66, "Intensit\u00e0 \u2026", true},
        {"whole-characters-before", "Intensit\u00e0 = 300", 54, "Intensit\u2026", true},
        {"long-figure", "Int Qtot = 299999999909.000", 112, "Int Qtot = 299999\u2026", true},
    };
    for (const Caso &c : casi) {
        const pannello::TTaglio taglio = pannello::Taglia(c.testo, c.stanza, Larghezza);
        EXPECT_EQ(taglio.mostrato, c.mostrato) << c.nome;
        EXPECT_EQ(taglio.tagliato, c.tagliato) << c.nome;
        // The mark is shown even in a room of 3 px, so its own 6 px is the least upper bound.
        EXPECT_LE(Larghezza(taglio.mostrato), std::max(c.stanza, 6.0)) << c.nome;
    }
}

TEST(Taglio, EachPanelLabelsRoomEndsAtItsRightHandNeighbour)
{
    struct Caso {
        const char *etichetta;
        int fine; // client x
    };
    for (const Caso &c :
         {Caso{"Label15", 240}, Caso{"Label6", 368}, Caso{"Label12", 496}, Caso{"Label8", 616},
          Caso{"Label10", 730}, Caso{"Label14", 128}, Caso{"Label16", 240}, Caso{"Label7", 368},
          Caso{"Label13", 496}, Caso{"Label9", 616}, Caso{"Label11", 730}}) {
        const auto &controllo = *std::find_if(
            progetto::Controlli.begin(), progetto::Controlli.end(),
            [&](const progetto::Controllo &k) { return std::string_view(k.nome) == c.etichetta; });
        EXPECT_EQ(controllo.left + pannello::Stanza(c.etichetta), c.fine) << c.etichetta;
    }
    // Labels of the group box and other controls have none.
    EXPECT_EQ(pannello::Stanza("Label22"), 0);
    EXPECT_EQ(pannello::Stanza("Label1"), 0);
    EXPECT_EQ(pannello::Stanza("Edit1"), 0);
    EXPECT_EQ(pannello::Stanza("Button4"), 0);
}

} // namespace
