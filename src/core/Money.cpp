/*
 * Rounds amounts half-to-even and checks that an amount is finite and within kMoneyLimit.
 */
#include "core/Money.h"

#include <cmath>

namespace lumenta {

namespace {

double evenRound(double x) {
    const double fl = std::floor(x);
    const double diff = x - fl;
    // Only an exact half ties; fmod picks the even neighbour, so -2.5 (floor -3, fmod -1) gives
    // -2.
    if (diff < 0.5) return fl;
    if (diff > 0.5) return fl + 1.0;
    return std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
}

}  // namespace

bool isSaneAmount(double value) { return std::isfinite(value) && std::fabs(value) <= kMoneyLimit; }

double roundHalfEven(double value, int decimals) {
    // NaN and infinities come back unchanged; zero or negative decimals round to whole units.
    if (!std::isfinite(value)) return value;
    if (decimals <= 0) return evenRound(value);
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i) scale *= 10.0;
    return evenRound(value * scale) / scale;
}

}  // namespace lumenta
