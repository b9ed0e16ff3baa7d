// A custom-priced catalog item (price -2) is quoted by the maker: the valuation keeps it
// available but never turns the marker into a negative list amount.
#include <gtest/gtest.h>

#include "pricing/PricingFixture.h"

namespace lumenta::test {
namespace {

struct CustomPricedCase {
    const char* what;
    int partType;  // of the catalog part, written into the quote part with its size
    double width, height;
    int qty;
    double doorSqFootPrice;
    double expected;
};
// Test listings name the case, not its bytes.
void PrintTo(const CustomPricedCase& c, std::ostream* os) { *os << c.what; }


class CustomPricedTest : public ValuationTest, public ::testing::WithParamInterface<CustomPricedCase> {};

TEST_P(CustomPricedTest, ListPriceIsNeverTheMarker) {
    const CustomPricedCase& c = GetParam();
    CatalogPartPricing p = pricedPart(-2);
    p.hinges = 2;
    p.doorSqFootPrice = c.doorSqFootPrice;
    p.partType = c.partType;
    src.parts["HOOD"] = p;
    src.room.hin1 = 3.5;
    int id = addPart("HOOD", c.qty);
    if (c.partType) q->pAppendDimensions(c.partType, c.height, c.width);
    val->pCycleThruPartsTable();
    Row r = part(id);
    EXPECT_FALSE(r.b("CNA")) << c.what;
    EXPECT_DOUBLE_EQ(r.d("ListPrice"), c.expected) << c.what;
    // The rest of the part is still valued: hinges are counted and charged.
    EXPECT_EQ(r.i("HingeCt"), 2 * c.qty) << c.what;
    EXPECT_DOUBLE_EQ(r.d("TotalPrice"), c.expected + 7.0 * c.qty) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, CustomPricedTest,
                         ::testing::Values(CustomPricedCase{"plain part", 0, 0, 0, 2, 0, 0},
                                           CustomPricedCase{"fixed price part", 650, 24, 36, 3, 0, 0},
                                           // Square-foot parts without a unit price keep their door
                                           // square-foot pricing: 24 x 36 / 144 = 6 sq ft x 10 = 60, x 2.
                                           CustomPricedCase{"square foot part", 150, 24, 36, 2, 10, 120}),
                         [](const auto& info) {
                             std::string s = info.param.what;
                             for (auto& ch : s)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return s;
                         });

}  // namespace
}  // namespace lumenta::test
