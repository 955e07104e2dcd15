/*
 * Checks how StrToFloat reads a decimal text with a given separator, and how Accorciata shortens a
 * long one. Two tables drive parameterised tests: texts that must give an exact double, and texts
 * that must raise EConvertError with the raw field and a quoted message. Plain tests then cover
 * the spelling of that quote, numbers too large for a double, which raise EOverflow instead, and a
 * change of process locale.
 */
#include "numerica/errori.h"
#include "testo/citazione.h"
#include "testo/conversione.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

struct CasoValido {
    const char *testo;
    const char *separatore;
    double valore;
};

// googletest finds this overload through the namespace of CasoValido; without it a failing case
// would be reported as raw bytes.
void PrintTo(const CasoValido &caso, std::ostream *uscita)
{
    *uscita << '"' << caso.testo << '"';
}

class Valido : public testing::TestWithParam<CasoValido> {};

TEST_P(Valido, ParsesToTheNearestDouble)
{
    const CasoValido &c = GetParam();
    const double letto = StrToFloat(c.testo, c.separatore);
    EXPECT_EQ(letto, c.valore) << c.testo;
    // -0.0 == 0.0 holds, so the check above cannot see a lost minus: "-1e-400" must come out as
    // negative zero.
    EXPECT_EQ(std::signbit(letto), std::signbit(c.valore)) << c.testo;
}

// Spaces around the number, leading zeros and a separator with digits on one side only are
// accepted. Too small a value is a signed zero, not an error: 1e-400 is below half the smallest
// subnormal, about 4.9e-324.
INSTANTIATE_TEST_SUITE_P(
    Grammatica, Valido,
    testing::Values(
        CasoValido{"300", ".", 300}, CasoValido{"  -30  ", ".", -30}, CasoValido{"+2.5", ".", 2.5},
        CasoValido{"2,5", ",", 2.5}, CasoValido{"0,1", ",", 0.1}, CasoValido{".5", ".", 0.5},
        CasoValido{"5.", ".", 5}, CasoValido{"1e3", ".", 1000}, CasoValido{"1E-2", ".", 0.01},
        CasoValido{"-1,5e+2", ",", -150}, CasoValido{"007", ".", 7}, CasoValido{"-0", ".", -0.0},
        CasoValido{"1e-400", ".", 0.0}, CasoValido{"-1e-400", ".", -0.0},
        CasoValido{"4.9e-324", ".", 4.9e-324},
        CasoValido{"1.7976931348623157e308", ".", std::numeric_limits<double>::max()},
        CasoValido{"0.0000000001e-99999999999999999999", ".", 0.0},
        // Exponents past any 64-bit integer read as zero by their real size.
        CasoValido{"1e-9223372036854775809", ".", 0.0},
        CasoValido{"-1e-18446744073709551616", ".", -0.0},
        // A separator that is not ASCII, as Arabic locales have; none means '.'.
        CasoValido{"2\u066B5", "\u066B", 2.5}, CasoValido{" -1\u066B5e2 ", "\u066B", -150},
        CasoValido{"\u066B5", "\u066B", 0.5}, CasoValido{"2.5", "", 2.5}));

struct CasoNonValido {
    const char *testo;
    const char *separatore;
};

void PrintTo(const CasoNonValido &caso, std::ostream *uscita)
{
    *uscita << '"' << Citabile(caso.testo) << '"'; // test names hold no raw tab or stray byte
}

class NonValido : public testing::TestWithParam<CasoNonValido> {};

TEST_P(NonValido, RaisesTheConversionErrorWithTheFieldText)
{
    const CasoNonValido &c = GetParam();
    try {
        StrToFloat(c.testo, c.separatore);
        FAIL() << "accepted '" << c.testo << "'";
    } catch (const EConvertError &errore) {
        EXPECT_EQ(errore.GetTesto(), c.testo);
        // The expected text is itself built with Citabile, so this shows only that the two agree;
        // the literal strings in the next test fix the spelling.
        EXPECT_EQ(std::string(errore.what()),
                  "'" + Citabile(c.testo) + "' is not a valid floating point value");
    }
}

// Group separators, hexadecimal, inf and nan are refused, and a leading tab is not skipped as a
// space is. U+066B is D9 AB in UTF-8, so the last two texts hold its first byte alone, then that
// byte with a wrong second one. Their literals are split because \xD95 would read as a single
// escape.
INSTANTIATE_TEST_SUITE_P(
    Grammatica, NonValido,
    testing::Values(CasoNonValido{"", "."}, CasoNonValido{"   ", "."}, CasoNonValido{"2.5", ","},
                    CasoNonValido{"2,5", "."}, CasoNonValido{"1,000.5", "."},
                    CasoNonValido{"1.000,5", ","}, CasoNonValido{".", "."}, CasoNonValido{"-", "."},
                    CasoNonValido{"+-1", "."}, CasoNonValido{"1e", "."}, CasoNonValido{"1e+", "."},
                    CasoNonValido{"e5", "."}, CasoNonValido{"1.2.3", "."},
                    CasoNonValido{"inf", "."}, CasoNonValido{"nan", "."},
                    CasoNonValido{"0x10", "."}, CasoNonValido{"1 000", "."},
                    CasoNonValido{"1d", "."}, CasoNonValido{"1e5.5", "."},
                    CasoNonValido{"trecento", "."}, CasoNonValido{"30°", "."},
                    CasoNonValido{"2.5", "\u066B"}, CasoNonValido{"2\u066B5\u066B", "\u066B"},
                    CasoNonValido{"2,5", ""}, CasoNonValido{"\t1", "."},
                    // Half a separator is not one.
                    CasoNonValido{"2\xD9"
                                  "5",
                                  "\u066B"},
                    CasoNonValido{"2\xD9\xAA"
                                  "5",
                                  "\u066B"}));

TEST(NonValido, TheMessageQuotesTheTextSafelyAndKeepsItWhole)
{
    using namespace std::string_literals;
    // std::string and the s suffix carry the length, so a NUL inside the text survives; as a plain
    // literal, "\0abc" would arrive empty.
    struct Caso {
        std::string testo;
        std::string citazione;
    };
    for (const Caso &c : {
             Caso{"\0abc"s, "\u2400abc"},               // NUL, which would end what()
             Caso{"12\0 34"s, "12\u2400 34"},           //
             Caso{"1\n2\r\t"s, "1\u240A2\u240D\u2409"}, // no line breaks
             Caso{"\x7F"s, "\u2421"},                   // DEL
             Caso{"\u202E003"s, "\\u202E003"},          // right-to-left override
             Caso{"a\u2066b\u2069\u200F\u061C"s, "a\\u2066b\\u2069\\u200F\\u061C"},
             Caso{"\u2028\u0085"s, "\\u2028\\u0085"}, // line separator, next line
             Caso{"\xFF"
                  "1\xC0\xAF\xED\xA0\x80"s,
                  "\\xFF1\\xC0\\xAF\\xED\\xA0\\x80"},
             Caso{"30\u00B0 \u0627\u0644"s, "30\u00B0 \u0627\u0644"}, // printable: unchanged
         }) {
        try {
            StrToFloat(c.testo, ".");
            FAIL() << "accepted";
        } catch (const EConvertError &errore) {
            EXPECT_EQ(std::string(errore.what()),
                      "'" + c.citazione + "' is not a valid floating point value");
            EXPECT_EQ(errore.GetTesto(), c.testo);
        }
    }
}

TEST(Overflow, NumbersBeyondTheDoubleRangeFault)
{
    // 18446744073709551617 is 2^64 + 1: kept in 64 bits it would become 1, and the text would read
    // as -0.01 without a fault. The last text has no exponent; its digits alone pass the range.
    for (const char *testo : {"1e400", "-1e400", "1.8e308", "1e99999999999999999999",
                              // Exponents past any 64-bit integer, wrapped they would be negative.
                              "1e9223372036854775808", "-0.001e18446744073709551617",
                              "100000000000000000000000000000000000000000000000000000000000000000"
                              "000000000000000000000000000000000000000000000000000000000000000000"
                              "000000000000000000000000000000000000000000000000000000000000000000"
                              "000000000000000000000000000000000000000000000000000000000000000000"
                              "000000000000000000000000000000000000000000000000000000000"}) {
        EXPECT_THROW(StrToFloat(testo, "."), EOverflow) << testo;
    }
}

TEST(Locale, TheProcessLocaleChangesNothing)
{
    if (std::setlocale(LC_ALL, "it_IT.UTF-8") == nullptr) {
        GTEST_SKIP() << "it_IT.UTF-8 is not installed";
    }
    EXPECT_EQ(StrToFloat("2.5", "."), 2.5);
    EXPECT_EQ(StrToFloat("2,5", ","), 2.5);
    EXPECT_THROW(StrToFloat("2,5", "."), EConvertError);
    // The locale belongs to the whole process, so it is put back before later tests run.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(StrToFloat("2,5", ","), 2.5);
}

// A long quote is cut to whole characters: never between the bytes of a UTF-8 sequence, nor
// between the two UTF-16 surrogates of a character past U+FFFF.
TEST(Accorciata, CutsLongTextsBetweenWholeCharacters)
{
    const std::string a48(48, 'a');
    struct Caso {
        const char *nome;
        std::string testo;
        // Counted in UTF-16 units, with the ellipsis taking one of them.
        std::size_t massimo;
        std::string atteso;
    };
    // Text that fits stays whole; otherwise at most massimo - 1 units are kept. "abc", a pair and
    // "x" make 6 units against 5: 4 may stay, but the pair would fill units 4 and 5, so it goes
    // entirely and "abc" plus the ellipsis remain.
    for (const Caso &c : {
             Caso{"fits", "abcde", 5, "abcde"},
             Caso{"one over", "abcdef", 5, "abcd\u2026"},
             Caso{"empty", "", 5, ""},
             Caso{"two bytes each, fits", "\u00E9\u00E9\u00E9\u00E9\u00E9", 5,
                  "\u00E9\u00E9\u00E9\u00E9\u00E9"},
             Caso{"two bytes each", "\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9", 5,
                  "\u00E9\u00E9\u00E9\u00E9\u2026"},
             Caso{"three bytes at the cut", "abc\u20AC\u20ACx", 5, "abc\u20AC\u2026"},
             Caso{"pair at the cut", "abc\U0001F600x", 5, "abc\u2026"},
             Caso{"pair before the cut", "ab\U0001F600\U0001F600", 5, "ab\U0001F600\u2026"},
             Caso{"pair that fits", "abc\U0001F600", 5, "abc\U0001F600"},
             Caso{"report, pair at the cut", a48 + "a\U0001F600b", 50, a48 + "a\u2026"},
             Caso{"report, pair ends it", a48 + "\U0001F600", 50, a48 + "\U0001F600"},
             Caso{"report, pair over", a48 + "\U0001F600b", 50, a48 + "\u2026"},
         }) {
        EXPECT_EQ(Accorciata(c.testo, c.massimo), c.atteso) << c.nome;
    }
}

} // namespace
