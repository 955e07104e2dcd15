/*
 * Checks the text Fmt builds from a number, a minimum width and a count of decimals: padding,
 * rounding, the sign of zero and the decimal separator.
 */
#include "testo/testo.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

TEST(Fmt, RightAlignsAndNeverCuts)
{
    struct Caso {
        double x;
        int larghezza, decimali;
        const char *atteso;
    };
    for (const Caso &c :
         {Caso{799.408, 8, 3, " 799.408"}, Caso{-923.0769, 8, 3, "-923.077"},
          Caso{585000, 10, 4, "585000.0000"}, Caso{0, 8, 3, "   0.000"},
          Caso{1e20, 8, 3, "100000000000000000000.000"}, Caso{2.0005, 8, 3, "   2.001"},
          Caso{2.5, 0, 0, "2"},
          // What shows as zero shows without a sign: -0 and tiny negatives alike.
          Caso{-0.0, 8, 3, "   0.000"}, Caso{-4.27e-17, 8, 3, "   0.000"},
          Caso{-0.0004, 8, 3, "   0.000"}, Caso{-1e-300, 10, 4, "    0.0000"},
          Caso{-0.4, 0, 0, "0"}, Caso{-0.0006, 8, 3, "  -0.001"}, Caso{-0.6, 0, 0, "-1"},
          Caso{-0.00004, 10, 4, "    0.0000"}, Caso{-0.00006, 10, 4, "   -0.0001"}}) {
        EXPECT_EQ(Fmt(c.x, c.larghezza, c.decimali), c.atteso) << c.x;
    }
    // The largest double has 309 integer digits; the point and three decimals add 4, and the width
    // of 8 cuts nothing.
    EXPECT_EQ(Fmt(1.7976931348623157e308, 8, 3).size(), 309u + 4u);
}

TEST(Fmt, UsesAFullStopWhateverTheLocale)
{
    if (std::setlocale(LC_ALL, "it_IT.UTF-8") == nullptr) {
        GTEST_SKIP() << "it_IT.UTF-8 is not installed";
    }
    const std::string testo = Fmt(1.5, 8, 3);
    // The locale belongs to the whole process, so it is put back before the check, leaving later
    // tests unaffected whatever the result.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(testo, "   1.500");
}

} // namespace
