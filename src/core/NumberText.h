#pragma once
// Number texts that never depend on the C locale: "." is the only decimal point and no
// thousands separator is read or written. The window switches the C locale to the user's,
// so printf, strtod and their relatives are not used for numbers anywhere in the core.
//
// Parsing is strict: the whole text must be the number, with no blanks around it, no "+",
// no trailing text, and a value within range; a real must be finite (no "nan", "inf",
// "1e999") and is written in decimal (no hexadecimal).

#include <charconv>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace lumenta {

template <std::integral T>
std::optional<T> parseInteger(std::string_view text) {
    T v{};
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v, 10);
    if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
    return v;
}

std::optional<double> parseReal(std::string_view text);

// printf's "%.<significant>g" in the C locale.
std::string formatReal(double v, int significant = 15);

// printf's "%.<decimals>f" in the C locale.
std::string formatFixed(double v, int decimals);

}  // namespace lumenta
