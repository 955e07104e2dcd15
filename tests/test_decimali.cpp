/*
 * Checks the conversions between double and decimal text, first against fixed tables of hard
 * roundings, then one implementation against another. Scritto and Letto take the function under
 * test as a pointer, so the same helpers serve both and reduce each result to something
 * comparable. The random comparisons are built only where <charconv> handles floating point, and
 * run once per locale.
 */
#include "numerica/bit.h"
#include "testo/decimali.h"
#include "tests/conteggi.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <clocale>
#include <cstdint>
#include <random>
#include <string>
#include <system_error>
#include <version>

namespace {

using numerica::BitCast;

// spazio shortens only the range given to scrivi and must not exceed the 400 bytes. The longest
// text these tests can ask for, a sign, 309 digits, a point and 20 decimals, takes 331.
std::string Scritto(char *(*scrivi)(char *, char *, double, int), double x, int decimali,
                    std::size_t spazio = 400)
{
    std::array<char, 400> cifre{};
    char *fine = scrivi(cifre.data(), cifre.data() + spazio, x, decimali);
    return fine == nullptr ? "(does not fit)" : std::string(cifre.data(), fine);
}

// Keeping the double as its bits lets == tell -0 from 0, which comparing doubles would not.
struct Lettura {
    std::uint64_t bit = 0;
    std::errc errore{};
    std::ptrdiff_t letti = 0;

    friend bool operator==(const Lettura &, const Lettura &) = default;
};

std::ostream &operator<<(std::ostream &uscita, const Lettura &l)
{
    return uscita << std::hex << l.bit << std::dec << " errc " << static_cast<int>(l.errore)
                  << " after " << l.letti;
}

Lettura Letto(std::from_chars_result (*leggi)(const char *, const char *, double &),
              const std::string &testo)
{
    // A failing reader must leave this at zero, as std::from_chars does by not writing it, so the
    // failing cases expect bits of 0.
    double valore = 0;
    const auto [fine, errore] = leggi(testo.data(), testo.data() + testo.size(), valore);
    return {BitCast<std::uint64_t>(valore), errore, fine - testo.data()};
}

// Exact decimal expansions, ties to even: what any exact conversion must write.
TEST(Decimali, WritesTheExactExpansionRoundedToEven)
{
    struct Caso {
        double x;
        int decimali;
        const char *atteso;
    };
    // Only values that binary holds exactly can tie: 0.125 goes to the even 0.12 and 0.375 to
    // 0.38.
    for (const Caso &c : {
             Caso{0.125, 2, "0.12"},
             Caso{0.375, 2, "0.38"},
             Caso{2.5, 0, "2"},
             Caso{3.5, 0, "4"},
             Caso{1.005, 2, "1.00"}, // 1.00499999999999989...
             Caso{-0.0, 2, "-0.00"},
             Caso{0.1, 20, "0.10000000000000000555"},
             Caso{1e22, 1, "10000000000000000000000.0"},
             Caso{5e-324, 3, "0.000"},
             Caso{-923.0769, 3, "-923.077"},
             Caso{DBL_MAX, 0,
                  "179769313486231570814527423731704356798070567525844996598917476803157260780028"
                  "538760589558632766878171540458953514382464234321326889464182768467546703537516"
                  "986049910576551282076245490090389328944075868508455133942304583236903222948165"
                  "808559332123348274797826204144723168738177180919299881250404026184124858368"},
         }) {
        EXPECT_EQ(Scritto(ScriviDecimale, c.x, c.decimali), c.atteso) << c.x;
    }
    // The text is six characters with no terminator, so six bytes suffice; with five the writer
    // must return null, not a shortened number.
    EXPECT_EQ(Scritto(ScriviDecimale, 123.25, 2, 6), "123.25");
    EXPECT_EQ(Scritto(ScriviDecimale, 123.25, 2, 5), "(does not fit)");
}

// Correct rounding at the hard places: halfway cases decided by a digit far away, the edges
// of the subnormals and of the largest double, exponents beyond any integer.
TEST(Decimali, ReadsTheNearestDoubleOrOutOfRange)
{
    constexpr std::errc fuori = std::errc::result_out_of_range;
    struct Caso {
        const char *testo;
        Lettura atteso;
    };
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the even 2^53. 1 +
    // 2^-53 ties likewise, until a nonzero digit far behind tips it up. Too small is out of range
    // here just like too large, whereas StrToFloat turns it into zero.
    for (const Caso &c : {
             Caso{"0.1", {0x3FB999999999999A, {}, 3}},
             Caso{"1e23", {0x44B52D02C7E14AF6, {}, 4}},
             Caso{"9007199254740993", {0x4340000000000000, {}, 16}},
             Caso{"9007199254740995", {0x4340000000000002, {}, 16}},
             Caso{"1.00000000000000011102230246251565404236316680908203125",
                  {0x3FF0000000000000, {}, 55}},
             Caso{"1.000000000000000111022302462515654042363166809082031250000000000000000000001",
                  {0x3FF0000000000001, {}, 77}},
             Caso{"-0", {0x8000000000000000, {}, 2}},
             Caso{"0e999999999999999999999", {0, {}, 23}},
             Caso{"4e-320", {0x0000000000001FA0, {}, 6}},
             Caso{"2.4703282292062328e-324", {0x0000000000000001, {}, 23}},
             Caso{"2.4703282292062327e-324", {0, fuori, 23}},
             Caso{"1.7976931348623158e308", {0x7FEFFFFFFFFFFFFF, {}, 22}},
             Caso{"1.7976931348623159e308", {0, fuori, 22}},
             Caso{"1e9223372036854775808", {0, fuori, 21}},
             Caso{"1e-9223372036854775809", {0, fuori, 22}},
             Caso{"-1e400", {0, fuori, 6}},
             // Only the prefix that is a number is read.
             Caso{"1e", {0x3FF0000000000000, {}, 1}},
             Caso{"1.5x", {0x3FF8000000000000, {}, 3}},
             Caso{".5", {0x3FE0000000000000, {}, 2}},
             Caso{".", {0, std::errc::invalid_argument, 0}},
             Caso{"-", {0, std::errc::invalid_argument, 0}},
         }) {
        EXPECT_EQ(Letto(LeggiDecimale, c.testo), c.atteso) << c.testo;
    }
}

#if defined(__cpp_lib_to_chars)

// Where both exist, the C library's conversions give <charconv>'s results bit for bit, under
// every installed locale, whatever its decimal separator.
class LibreriaC : public testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        if (std::setlocale(LC_ALL, GetParam()) == nullptr) {
            GTEST_SKIP() << GetParam() << " is not installed";
        }
    }
    // Runs after a skip too, and keeps the process-wide locale from reaching later tests.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }

    // With a fixed seed and a fresh fixture per test, each locale sees the same draws.
    std::mt19937_64 Caso{20261215};
};

TEST_P(LibreriaC, WritesAsToChars)
{
    std::uniform_int_distribution<int> decimali(0, 20);
    for (int i = 0; i < 20000 / Divisore; ++i) {
        double x = BitCast<double>(Caso());
        // Drops NaN, which differs from itself, and the infinities, which give NaN when subtracted
        // from themselves.
        if (x != x || x - x != 0) {
            continue;
        }
        const int d = decimali(Caso);
        ASSERT_EQ(Scritto(ScriviDecimaleLibreriaC, x, d), Scritto(ScriviDecimale, x, d))
            << std::hexfloat << x << " with " << d << " decimals";
    }
}

TEST_P(LibreriaC, ReadsAsFromChars)
{
    std::uniform_int_distribution<int> cifre(1, 40);
    // Wide enough at both ends for overflow and underflow to come up too.
    std::uniform_int_distribution<int> esponente(-360, 330);
    for (int i = 0; i < 20000 / Divisore; ++i) {
        std::string testo = Caso() % 2 != 0 ? "-" : "";
        const int quante = cifre(Caso);
        // Ranges from 0 to quante: 0 puts the point first, while the loop never reaches quante,
        // which leaves a text without a point.
        const int punto = static_cast<int>(Caso() % static_cast<std::uint64_t>(quante + 1));
        for (int k = 0; k < quante; ++k) {
            if (k == punto) {
                testo += '.';
            }
            testo += static_cast<char>('0' + Caso() % 10);
        }
        testo += "e" + std::to_string(esponente(Caso));
        ASSERT_EQ(Letto(LeggiDecimaleLibreriaC, testo), Letto(LeggiDecimale, testo)) << testo;
    }
}

INSTANTIATE_TEST_SUITE_P(Locale, LibreriaC, testing::Values("C", "it_IT.UTF-8"),
                         [](const testing::TestParamInfo<const char *> &parametro) {
                             // Test names may hold only letters, digits and underscores, so
                             // it_IT.UTF-8 becomes it_IT; in "C" find returns npos and the name
                             // stays whole.
                             std::string nome = parametro.param;
                             return nome.substr(0, nome.find('.'));
                         });

#endif

} // namespace
