// The custom item dialog's rules on the small pricing catalog: limits, fraction steps,
// metric sizes, the price with its minimum and item up-charge, and the refusal of a size
// priced "N/A".
#include <gtest/gtest.h>

#include "catalog/PrCatalogPricing.h"
#include "quote/CatalogQuoteFixture.h"
#include "ui/DlgDimensions.h"

namespace lumenta::test {
namespace {

class DlgDimensionsTest : public CatalogQuoteTest {
protected:
    void SetUp() override {
        QuoteStoreTest::SetUp();
        openCatalog();
    }
    int addPart(const std::string& name) { return CatalogQuoteTest::addPart(name, 1); }
};

struct SizeCase {
    const char* what;
    const char* part;
    bool metalRoom;
    double width, height;
    const char* refusal;  // "" = taken
    const char* price;
};
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.what;
}

class DlgDimensionsSizes : public DlgDimensionsTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(DlgDimensionsSizes, PriceOfTheChosenSize) {
    const SizeCase& c = GetParam();
    if (c.metalRoom)
        setChoices({{"STY", "MET"}, {"CAT", "STD"}, {"CBX", "FM"}});
    else if (std::string(c.part) == "SQUP")
        setChoices(
            {{"STY", "BXS"}, {"CAT", "STD"}, {"CBX", "DLX"}, {"UPD", "F"}, {"DRF", "5"}, {"SPC", "E"}});
    else
        setChoices({{"STY", "PLM"}, {"CAT", "STD"}, {"CBX", "STD"}});
    addPart(c.part);
    TdlgDimensions dlg(*q, *pricing, port);
    ASSERT_TRUE(dlg.pShowModal(false)) << ::testing::PrintToString(port.texts());
    EXPECT_EQ(dlg.pSetSize(c.width, c.height), c.refusal) << c.what;
    if (std::string(c.refusal).empty()) {
        EXPECT_EQ(dlg.priceText(), c.price) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DlgDimensionsSizes,
    ::testing::Values(
        // SQIN: 12.5 per sq in, Plain Maple's minimum 50, limits 1..36 x 2..48 in 16ths.
        SizeCase{"square inch", "SQIN", false, 3.1875, 4, "", "$ 159.00"},  // 12.75 sq in x 12.5 = 159.375
        SizeCase{"half to even", "SQIN", false, 1, 5, "", "$ 62.00"},       // 62.5
        SizeCase{"below the minimum", "SQIN", false, 1, 2, "", "$ 50.00"},  // 25 -> 50
        SizeCase{"too narrow", "SQIN", false, 0.5, 4, "The width 0.5 is outside the limits 1 to 36 inches.",
                 ""},
        SizeCase{"too tall", "SQIN", false, 4, 48.0625,
                 "The height 48.0625 is outside the limits 2 to 48 inches.", ""},
        SizeCase{"not a sixteenth", "SQIN", false, 3.1, 4, "The width 3.1 is not a step of 1/16 inch.", ""},
        // SQUP in Box Shaker: 10 per sq in x 1.1 = 11; 2 x 2 = 44, raised to 50, x 1.1 = 55.
        SizeCase{"item up-charge over the minimum", "SQUP", false, 2, 2, "", "$ 55.00"},
        // MMDOOR: 30 per sq ft, 600 x 400.5 mm = 2.58657 sq ft -> 77.6 -> 78.
        SizeCase{"metric", "MMDOOR", false, 600, 400.5, "", "$ 78.00"},
        SizeCase{"metric tenths only", "MMDOOR", false, 600, 400.25,
                 "The height 400.25 is not a step of 0.1 millimeter.", ""},
        // SQFT in the metal style: the style's custom door price by area (W x D in 8ths).
        SizeCase{"metal style by area", "SQFT", true, 12, 12, "", "$ 101.00"},
        SizeCase{"depth named", "SQFT", true, 12, 60, "The depth 60 is outside the limits 6 to 48 inches.",
                 ""},
        // 48 x 48 = 16 sq ft: the style's price 9999 means no price.
        SizeCase{"too large to price", "SQFT", true, 48, 48, "", "N/A"}),
    [](const auto& info) {
        std::string s = info.param.what;
        for (auto& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(DlgDimensionsTest, OpeningLabelsBarsAndFractions) {
    setChoices({{"STY", "PLM"}, {"CAT", "STD"}, {"CBX", "STD"}});
    addPart("SQIN");
    TdlgDimensions dlg(*q, *pricing, port);
    ASSERT_TRUE(dlg.pShowModal(false));
    EXPECT_EQ(dlg.lblWidth, "Use Scroll bars to enter Width of the Item");
    EXPECT_EQ(dlg.lblHeight, "Use Scroll bars to enter Height of the Item");
    EXPECT_EQ(dlg.lblMinimum, "Minimum Dimension = 1 X 2 inches  (W x H)");
    EXPECT_EQ(dlg.lblMaximum, "Maximum Dimension = 36 X 48 inches  (W x H)");
    EXPECT_EQ(dlg.lblPerArea, "per sq inch =>");
    EXPECT_EQ(dlg.lblPSI, "$ 12.5");
    // A new item starts at the smallest size, fractions empty: 1 x 2 = 25, raised to 50.
    EXPECT_EQ(dlg.sbWidthInches.position, 1);
    EXPECT_EQ(dlg.sbHeightInches.position, 2);
    EXPECT_EQ(dlg.sbWidthFractions.max, 15);
    EXPECT_EQ(dlg.txtWidthFraction, "");
    EXPECT_EQ(dlg.priceText(), "$ 50.00");
    // With sixteenths, fraction position 3 is the 32nds position 6.
    dlg.sbWidthInchesChange(3);
    dlg.sbWidthFractionsChange(3);
    EXPECT_EQ(dlg.txtWidthFraction, "3/16");
    EXPECT_DOUBLE_EQ(dlg.fGetWidth(), 3.1875);
    // At the largest whole width the fraction is cleared.
    dlg.sbWidthInchesChange(36);
    EXPECT_EQ(dlg.sbWidthFractions.position, 0);
    EXPECT_DOUBLE_EQ(dlg.fGetWidth(), 36);
    dlg.sbWidthFractionsChange(5);
    EXPECT_DOUBLE_EQ(dlg.fGetWidth(), 36);
    EXPECT_EQ(fBuildDeminsionDescription(85, 12.5, 30.1875), "12 1/2  x  30 3/16");
    EXPECT_EQ(fBuildDeminsionDescription(1200, 600, 400.5), "600 x 400.5");
}

TEST_F(DlgDimensionsTest, MetricItemsTakeMillimetresAndOneDecimal) {
    setChoices({{"STY", "PLM"}, {"CAT", "STD"}, {"CBX", "STD"}});
    addPart("MMDOOR");
    TdlgDimensions dlg(*q, *pricing, port);
    ASSERT_TRUE(dlg.pShowModal(false));
    EXPECT_TRUE(dlg.metric());
    EXPECT_EQ(dlg.unitCaption, "Millimeters");
    EXPECT_EQ(dlg.fractionCaption, "Decimal");
    EXPECT_EQ(dlg.lblMinimum, "Minimum Dimension = 100 X 100 millimeters  (W x H)");
    EXPECT_EQ(dlg.lblPerArea, "per sq foot =>");  // the area divisor is not 1
    EXPECT_EQ(dlg.sbHeightFractions.max, 9);
    dlg.sbHeightFractionChange(5);
    EXPECT_EQ(dlg.txtHeightFraction, ".5");
    EXPECT_DOUBLE_EQ(dlg.fGetHeight(), 100.5);
}

TEST_F(DlgDimensionsTest, NotAvailableSizeIsRefusedAndCancelDropsTheNewItem) {
    setChoices({{"STY", "MET"}, {"CAT", "STD"}, {"CBX", "FM"}});
    const int id = addPart("SQFT");
    TdlgDimensions dlg(*q, *pricing, port);
    ASSERT_TRUE(dlg.pShowModal(false));
    ASSERT_EQ(dlg.pSetSize(48, 48), "");
    EXPECT_FALSE(dlg.OKBtnClick());
    EXPECT_TRUE(port.saw(TdlgDimensions::kTooLarge));
    dlg.CancelBtnClick();
    EXPECT_FALSE(q->FindPart(id));

    // An existing part keeps its size when the dialog is cancelled, and opens on it.
    const int kept = addPart("SQFT");
    q->pAppendDimensions(150, 24, 12.5);
    TdlgDimensions again(*q, *pricing, port);
    ASSERT_TRUE(again.pShowModal(true));
    EXPECT_DOUBLE_EQ(again.fGetWidth(), 12.5);
    EXPECT_DOUBLE_EQ(again.fGetHeight(), 24);
    EXPECT_EQ(again.txtWidthFraction, "1/2");
    again.CancelBtnClick();
    EXPECT_TRUE(q->FindPart(kept));
    EXPECT_DOUBLE_EQ(q->fGetWidth(), 12.5);
}

}  // namespace
}  // namespace lumenta::test
