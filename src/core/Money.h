#pragma once
// Money helpers. Amounts are double; they are rounded only where a rule says so, and then
// always half-to-even (a half goes to the even neighbour: 36.5 -> 36, 37.5 -> 38).

namespace lumenta {

// The largest amount, multiplier or size the store takes from the user (either sign): beyond
// it a value is a typing error, and sums of such values could overflow to infinity.
constexpr double kMoneyLimit = 1e9;

// Finite and within kMoneyLimit.
bool isSaneAmount(double value);

// `value` rounded to `decimals` places (0 = whole units, 2 = cents), halves to even.
// The half is judged on value x 10^decimals as a double, so 10.125 (exactly representable)
// rounds to 10.12 while a value stored just above or below a half goes to its nearer side.
double roundHalfEven(double value, int decimals = 0);

}  // namespace lumenta
