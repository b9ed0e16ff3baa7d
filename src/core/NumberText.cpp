/*
 * Reads and writes numbers with std::from_chars and std::to_chars, which never use the locale.
 */
#include "core/NumberText.h"

#include <cmath>

namespace lumenta {

std::optional<double> parseReal(std::string_view text) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v, std::chars_format::general);
    // from_chars may accept "inf" or "nan", so isfinite turns those away too; p != end rejects
    // trailing text, and an out-of-range value fails through ec.
    if (text.empty() || ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

namespace {
std::string charsOf(double v, std::chars_format format, int precision) {
    char buf[512];  // room for the widest fixed text of a double with a few decimals
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, format, precision);
    // An empty string is returned when the text does not fit the buffer.
    return ec == std::errc() ? std::string(buf, p) : std::string();
}
}  // namespace

std::string formatReal(double v, int significant) {
    return charsOf(v, std::chars_format::general, significant);
}

std::string formatFixed(double v, int decimals) {
    return charsOf(v, std::chars_format::fixed, decimals);
}

}  // namespace lumenta
