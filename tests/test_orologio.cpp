// The clock's rules on the manual clock, as every platform's clock keeps them.

#include "tests/regole_orologio.h"

namespace {

struct Manuale {
    using Orologio = TOrologioManuale;
    static void ControllaTimer(const Orologio &) {}
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Manuale, RegoleOrologio, Manuale);
