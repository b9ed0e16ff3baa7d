/*
 * Runs roundHalfEven over a table of values as a parameterised suite. A value exactly halfway at
 * the given number of decimals goes to the even neighbour, so 36.5 becomes 36 and 37.5 becomes 38.
 * Any other value goes to the nearer neighbour, and negative values follow the same rules.
 */
#include <gtest/gtest.h>

#include "core/Money.h"

namespace lumenta {
namespace {

struct RoundCase {
    double value;
    int decimals;
    double expected;
};

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour) {
    const RoundCase& c = GetParam();
    EXPECT_DOUBLE_EQ(roundHalfEven(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, RoundHalfEvenTest,
    ::testing::Values(
        // whole units: halves to even, everything else to the nearer side
        RoundCase{36.5, 0, 36.0}, RoundCase{37.5, 0, 38.0}, RoundCase{0.5, 0, 0.0}, RoundCase{1.5, 0, 2.0},
        RoundCase{100.5, 0, 100.0}, RoundCase{36.51, 0, 37.0}, RoundCase{36.49, 0, 36.0}, RoundCase{159.65, 0, 160.0},
        RoundCase{-2.5, 0, -2.0}, RoundCase{-3.5, 0, -4.0}, RoundCase{-0.4, 0, 0.0}, RoundCase{7.0, 0, 7.0},
        // cents
        RoundCase{10.125, 2, 10.12}, RoundCase{10.375, 2, 10.38}, RoundCase{10.625, 2, 10.62},
        RoundCase{-10.125, 2, -10.12}, RoundCase{10.126, 2, 10.13}, RoundCase{3.0, 2, 3.0}));

}  // namespace
}  // namespace lumenta
