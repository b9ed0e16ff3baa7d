/*
 * Checks the price text of fCabinetPriceText and fCabinetDescText against fixed strings, once as
 * is and once under a comma-decimal locale held by CLocaleGuard, so the grouping and decimal marks
 * must not follow the locale. The cases pin the rules: negative prices other than -2 read N/A, -2
 * reads Custom, and some part types add area words.
 */
#include <gtest/gtest.h>

#include "catalog/PrCatalogPricing.h"
#include "support/TempDir.h"

namespace lumenta {
namespace {

void checkPriceTexts() {
    struct Case {
        double price;
        int partType;
        const char* text;
    } cases[] = {
        {299, 0, "       $299"},
        {1234.5, 0, "       $1,234.5"},
        {1234567.891, 0, "       $1,234,567.89"},
        {0.25, 0, "       $.25"},
        {0, 0, "       $"},
        {-1, 0, "       N/A"},
        {-3, 0, "       N/A"},
        {-2, 0, "       Custom"},
        {0.05, 85, "       $.05 per sq in"},
        {12.5, 150, "       $12.5 per sq ft"},
        {12.5, 1305, "       $12.5 per sq ft"},
        {40, 650, "       $40"},  // fixed price: no area words
    };
    for (const auto& c : cases) EXPECT_EQ(fCabinetPriceText(c.price, c.partType), c.text) << c.price;
    EXPECT_EQ(fCabinetDescText("", "B15", 299, 0), "B15       $299");
    EXPECT_EQ(fCabinetDescText("Base 15\"", "B15", -1, 0), "Base 15\"       N/A");
}

TEST(CabinetPriceText, PictureAndAreaWords) { checkPriceTexts(); }

// The window runs under the user's locale: the picture keeps "." and "," all the same.
TEST(CabinetPriceText, SameUnderACommaDecimalLocale) {
    test::CLocaleGuard german;
    checkPriceTexts();
}

}  // namespace
}  // namespace lumenta
