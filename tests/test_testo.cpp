#include "simulation/testo.h"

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
          Caso{2.5, 0, 0, "2"}, Caso{-0.0, 8, 3, "   0.000"}, Caso{-0.0004, 8, 3, "  -0.000"}}) {
        EXPECT_EQ(Fmt(c.x, c.larghezza, c.decimali), c.atteso) << c.x;
    }
    EXPECT_EQ(Fmt(1.7976931348623157e308, 8, 3).size(), 309u + 4u);
}

TEST(Fmt, UsesAFullStopWhateverTheLocale)
{
    if (std::setlocale(LC_ALL, "it_IT.UTF-8") == nullptr) {
        GTEST_SKIP() << "it_IT.UTF-8 is not installed";
    }
    const std::string testo = Fmt(1.5, 8, 3);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(testo, "   1.500");
}

} // namespace
