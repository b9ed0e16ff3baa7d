// The pricing rules on the shipped demo catalog: a box-priced base cabinet in a frameless
// grey box (a .5 box price with up-charge 1 goes to the even neighbour) and in the deluxe box.

#include <gtest/gtest.h>

#include "PricingFixture.h"
#include "core/SourceDir.h"

namespace lumenta::test {
namespace {

class PricingDemo : public PricingCatalogTest {
protected:
    static void SetUpTestSuite() {
        shared = new Shared();
        const std::string dir = shared->tmp.mkdir("catalog");
        buildCatalog(shared->engine, std::string(LUMENTA_SOURCE_DIR) + "/data/catalog/AB", dir, "AB");
        shared->cat = std::make_unique<TCatalog>(shared->engine, shared->port);
        shared->cat->setCatalogDirectory(dir);
        ASSERT_TRUE(shared->cat->OpenAllTables("AB", true)) << ::testing::PrintToString(shared->port.texts());
        shared->pricing = std::make_unique<TCatalogPricing>(*shared->cat, shared->engine, shared->port);
        shared->mods = std::make_unique<TCatalogMods>(*shared->pricing);
    }
};

TEST_F(PricingDemo, BaseCabinetInFramelessAndDeluxeBoxes) {
    findPart("B09");  // box *FM 189.5, M*U 220; one lower door and one drawer front
    // Shaker, flat panel, slab front, maple: doors from column SHKFSM (lower 52, front 25).
    const RoomChoices frameless =
        room({{"STY", "SHK"}, {"CAT", "ETW"}, {"CBX", "FG"}, {"UPD", "FP"}, {"DRF", "SL"}, {"SPC", "M"}});
    PartPriceContext c = pricing().fGetPartPriceContext(frameless);
    EXPECT_EQ(c.InCBXPriceCol, "*FM");
    EXPECT_EQ(c.InUpDoorPriceCol, "SHKFSM");
    EXPECT_EQ(c.InPriceType, "CBX");
    EXPECT_DOUBLE_EQ(pricing().fGetPartPrice(c), 190 + 52 + 25);
    EXPECT_TRUE(pricing().fPartAvailable("B09", c));
    c = fBoxPriceContext(pricing().fGetPartPriceContext(frameless, PriceContextUse::Valuation));
    EXPECT_DOUBLE_EQ(pricing().fGetPartPrice(c), 190);

    // Deluxe prices in column U at 1.06: 220 x 1.06 = 233.2 -> 233.
    const RoomChoices deluxe =
        room({{"STY", "SHK"}, {"CAT", "HFU"}, {"CBX", "DLX"}, {"UPD", "FP"}, {"DRF", "SL"}, {"SPC", "M"}});
    c = pricing().fGetPartPriceContext(deluxe);
    EXPECT_EQ(c.InCBXPriceCol, "M*U");
    EXPECT_DOUBLE_EQ(pricing().fGetPartPrice(c), 233 + 52 + 25);
    EXPECT_TRUE(port().shown().empty()) << ::testing::PrintToString(port().texts());
}

}  // namespace
}  // namespace lumenta::test
