#include "numerica/errori.h"
#include "numerica/numerica.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using numerica::Esteso;
using numerica::Quoziente;

// The one rule for a zero divisor, whoever divides: 0/0 is invalid, any other number over zero
// divides by zero; signs of the zeros do not matter.
TEST(Quoziente, AZeroDivisorFaultsByTheDividend)
{
    const struct {
        double dividendo;
        double divisore;
        const char *messaggio;
    } casi[] = {
        {0.0, 0.0, "Invalid floating point operation"},
        {-0.0, 0.0, "Invalid floating point operation"},
        {0.0, -0.0, "Invalid floating point operation"},
        {1.0, 0.0, "Floating point division by zero"},
        {-3.5, -0.0, "Floating point division by zero"},
        {5e-324, 0.0, "Floating point division by zero"},
    };
    for (const auto &caso : casi) {
        try {
            Quoziente(caso.dividendo, caso.divisore);
            ADD_FAILURE() << caso.dividendo << " / " << caso.divisore << " did not fault";
        } catch (const EMathError &errore) {
            EXPECT_STREQ(errore.what(), caso.messaggio) << caso.dividendo << " / " << caso.divisore;
        }
    }
}

TEST(Quoziente, OtherwiseDividesInTheExtendedFormat)
{
    EXPECT_EQ(Quoziente(6, 3), Esteso(2));
    EXPECT_EQ(Quoziente(0.0, 5), Esteso(0));
    // One third is rounded once, to 64 bits, not to a double's 53.
    EXPECT_EQ(Quoziente(1, 3).Bit(), (Esteso(1) / 3).Bit());
    EXPECT_NE(Quoziente(1, 3), Esteso(1.0 / 3.0));
}

} // namespace
