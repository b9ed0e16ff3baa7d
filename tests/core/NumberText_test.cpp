// Number texts are read and written the same way whatever the C locale says.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/NumberText.h"
#include "support/TempDir.h"

namespace lumenta {
namespace {

struct IntCase {
    const char* text;
    // The expected result when read as int and when read as a 16-bit integer; nullopt means the
    // text is refused.
    std::optional<long long> asInt, asShort;
};

struct RealCase {
    const char* text;
    std::optional<double> value;
};

// Integers are read only as an optional minus followed by decimal digits that fit the target type,
// with nothing before or after. For example, 32768 fits int but is one past the 16-bit maximum of
// 32767, while -32768 fits both.
void checkParsing() {
    const IntCase ints[] = {
        {"12", 12, 12},
        {"-7", -7, -7},
        {"0", 0, 0},
        {"2147483647", 2147483647, std::nullopt},
        {"32768", 32768, std::nullopt},
        {"-32768", -32768, -32768},
        {"4294967298", std::nullopt, std::nullopt},  // would wrap to 2
        {"99999999999999999999", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {" 12", std::nullopt, std::nullopt},
        {"12 ", std::nullopt, std::nullopt},
        {"+12", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"1.0", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
    };
    for (const auto& c : ints) {
        SCOPED_TRACE(c.text);
        auto i = parseInteger<int>(c.text);
        auto s = parseInteger<std::int16_t>(c.text);
        EXPECT_EQ(i ? std::optional<long long>(*i) : std::nullopt, c.asInt);
        EXPECT_EQ(s ? std::optional<long long>(*s) : std::nullopt, c.asShort);
    }
    // Reals accept a leading dot and an exponent, but refuse a comma, nan and infinities, the
    // overflowing 1e999, a plus sign, blanks and hex floats.
    const RealCase reals[] = {
        {"1.5", 1.5},
        {"-0.25", -0.25},
        {"1e3", 1000},
        {".5", 0.5},
        {"12", 12},
        {"1,5", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"-inf", std::nullopt},
        {"1e999", std::nullopt},
        {"", std::nullopt},
        {" 1.5", std::nullopt},
        {"1.5 ", std::nullopt},
        {"+1.5", std::nullopt},
        {"1.5x", std::nullopt},
        {"0x1p3", std::nullopt},
    };
    for (const auto& c : reals) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseReal(c.text), c.value);
    }
}

// With no precision given, formatReal prints 0.1 + 0.2 as 0.3 and 1e20 in exponent form; a
// precision of 6 gives 0.666667. formatFixed keeps that many decimals and sends halves to the even
// side, as in 0.125 to 0.12 and -2.5 to -2.
void checkFormatting() {
    EXPECT_EQ(formatReal(1234.5), "1234.5");
    EXPECT_EQ(formatReal(0.1 + 0.2), "0.3");
    EXPECT_EQ(formatReal(1e20), "1e+20");
    EXPECT_EQ(formatReal(2.0 / 3.0, 6), "0.666667");
    EXPECT_EQ(formatReal(-3.25, 10), "-3.25");
    EXPECT_EQ(formatFixed(1234.5, 2), "1234.50");
    EXPECT_EQ(formatFixed(0.125, 2), "0.12");
    EXPECT_EQ(formatFixed(-2.5, 0), "-2");
    EXPECT_EQ(formatFixed(1e15, 0), "1000000000000000");
}

TEST(NumberText, StrictParsingInTheCLocale) {
    checkParsing();
}
TEST(NumberText, FormattingInTheCLocale) {
    checkFormatting();
}

TEST(NumberText, ACommaDecimalLocaleChangesNothing) {
    // While the guard is alive, both checks must give exactly the results they give in the C
    // locale.
    test::CLocaleGuard german;
    checkParsing();
    checkFormatting();
}

}  // namespace
}  // namespace lumenta
