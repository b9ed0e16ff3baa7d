// The valuation on a real catalog (the small pricing catalog beside the catalog tests): what
// the Modify Cabinet rules offer is what the valuation then charges, box-priced parts keep
// their door counts for their modifications, and custom items are priced by the catalog's
// part type.
#include <gtest/gtest.h>

#include "catalog/CatalogBuilder.h"
#include "catalog/PrModsDialog.h"
#include "pricing/CatalogValuationSource.h"
#include "pricing/Valuation.h"
#include "quote/CatalogQuoteFixture.h"

namespace lumenta::test {
namespace {

class CatalogValuationTest : public CatalogQuoteTest {
protected:
    std::unique_ptr<TCatalogMods> mods;
    std::unique_ptr<TCatalogValuationSource> src;
    std::unique_ptr<TValuation> val;

    void SetUp() override {
        QuoteStoreTest::SetUp();
        openCatalog();
        mods = std::make_unique<TCatalogMods>(*pricing);
        src = std::make_unique<TCatalogValuationSource>(*cat, *pricing, *mods);
        val = std::make_unique<TValuation>(*q, *src, session, port, clock);
    }

    Row part(int id) {
        return engine->query("SELECT * FROM QuoteParts WHERE QuoteNo = ? AND RoomId = 1 AND PartId = ?",
                             {quoteNo, id})[0];
    }
    Rows partMods(int id) {
        return engine->query(
            "SELECT * FROM QuoteMods WHERE QuoteNo = ? AND RoomId = 1 AND PartId = ? ORDER BY ModId",
            {quoteNo, id});
    }
};

TEST_F(CatalogValuationTest, ModificationsOfABoxPricedPartSeeItsDoorsAndFronts) {
    // Box Shaker prices BOX1 by its box ("CBX"): 100.5 x 1.06 -> 107, doors charged apart.
    setChoices({{"STY", "BXS"}, {"CAT", "STD"}, {"CBX", "DLX"}, {"UPD", "F"}, {"DRF", "5"}, {"SPC", "E"}});
    const int id = addPart("BOX1", 1);
    q->pAppendModRecord({{"ModCode", "R2"}, {"ModNo", 3}, {"ModQty", 1}});
    q->pAppendModRecord({{"ModCode", "R9"}, {"ModNo", 10}, {"ModQty", 1}});
    val->pCycleThruPartsTable();
    const Row p = part(id);
    EXPECT_FALSE(p.b("CNA"));
    EXPECT_DOUBLE_EQ(p.d("ListPrice"), 107);
    // Two lower doors at 36 and one shallow front at 13, charged on their own.
    EXPECT_DOUBLE_EQ(p.d("LowerDoorAmt"), 72);
    EXPECT_DOUBLE_EQ(p.d("DFAmt"), 13);
    const Rows m = partMods(id);
    ASSERT_EQ(m.size(), 2u);
    // Rule 2: 2 x (box 107 + its doors 72 + 13) + 1.
    EXPECT_DOUBLE_EQ(m[0].d("ListPrice"), 2 * (107 + 72 + 13) + 1);
    // Rule 9: a cabinet taller than the cut-off: 2 doors x 2 + 1.
    EXPECT_DOUBLE_EQ(m[1].d("ListPrice"), 2 * 2 + 1);
    EXPECT_DOUBLE_EQ(p.d("ModsAmt"), 385 + 5);
}

TEST_F(CatalogValuationTest, MullionDoorsOfferedAreTheOnesTheValuationAccepts) {
    // An upper-door mullion (modification 15) in a room whose custom upper door is choice 1
    // and custom lower door choice 2: the doors of choice 1 are offered and valued.
    setChoices({{"STY", "PLM"}, {"CAT", "STD"}, {"CBX", "STD"}, {"CUPD", "CSH"}, {"CLOD", "CMT"}});
    const int id = addPart("W3612", 2);
    TModsDialog dlg(*q, *cat, *pricing, *mods, port);
    ASSERT_TRUE(dlg.fPartHasMods(2, "W3612"));
    dlg.FormActivate();
    ASSERT_TRUE(dlg.ModsAvailListClick(15)) << dlg.errorText();
    const std::vector<std::string> offered = dlg.entry().doors;
    EXPECT_EQ(offered, (std::vector<std::string>{"Arch Mullion", "Square Mullion"}));
    for (const std::string& door : offered) {
        ASSERT_TRUE(dlg.ModsAvailListClick(15)) << door << ": " << dlg.errorText();
        dlg.cbMtlDoorChange(door);
        ASSERT_FALSE(dlg.entry().inserts.empty()) << door;
        dlg.entry().insert = dlg.entry().inserts.front();
        ASSERT_TRUE(dlg.SelectBtnClick()) << door;
        dlg.FormDeactivate();
        port.clear();
        val->pCycleThruPartsTable();
        const Rows m = partMods(id);
        ASSERT_EQ(m.size(), 1u) << door;
        EXPECT_FALSE(m[0].b("MNA")) << door
                                    << " offered but refused: " << ::testing::PrintToString(port.texts());
        ASSERT_TRUE(q->FindPart(id));
        dlg.FormActivate();
        ASSERT_TRUE(dlg.ModsSelectedListClick(0));
        ASSERT_TRUE(dlg.UnSelectBtnClick());
        dlg.FormDeactivate();
    }
}

TEST_F(CatalogValuationTest, ModifyRulesAndValuationReadMasksAlike) {
    // Plain Maple (style 1) in the standard box (1): each modification is refused by the
    // Modify rules exactly when the valuation marks it not available.
    setChoices({{"STY", "PLM"}, {"CAT", "STD"}, {"CBX", "STD"}});
    struct Case {
        int modNo;
        bool allowed;
    };
    // Plain; style mask "NY"; box mask "YN"; style and box masks "ALL".
    const Case cases[] = {{1, true}, {2, false}, {3, true}, {20, true}};
    for (const Case& c : cases) {
        const int id = addPart("W3612", 2);
        TModsDialog dlg(*q, *cat, *pricing, *mods, port);
        dlg.FormActivate();
        port.clear();
        const bool offered = dlg.ModsAvailListClick(c.modNo);
        EXPECT_EQ(offered, c.allowed) << c.modNo << ": " << dlg.errorText();
        q->pAppendModRecord({{"ModNo", c.modNo}, {"ModQty", 1}});
        port.clear();
        val->pCycleThruPartsTable();
        EXPECT_EQ(!partMods(id)[0].b("MNA"), c.allowed) << c.modNo;
        EXPECT_FALSE(part(id).b("CNA")) << c.modNo;
    }
}

TEST_F(CatalogValuationTest, SquareInchPartIsPricedByTheCatalogsPartType) {
    // SQIN is a square-inch part (type 85) at 12.5 per sq in; Plain Maple's minimum is 50.
    setChoices({{"STY", "PLM"}, {"CAT", "STD"}, {"CBX", "STD"}});
    const int unsized = addPart("SQIN", 1, 2);
    const int sized = addPart("SQIN", 1);
    engine->exec("UPDATE QuoteParts SET Width = 2, Height = 3 WHERE QuoteNo = ? AND PartId = ?",
                 {quoteNo, sized});
    val->pCycleThruPartsTable();
    EXPECT_DOUBLE_EQ(part(unsized).d("ListPrice"), 2 * 50);
    EXPECT_DOUBLE_EQ(part(sized).d("ListPrice"), 75);  // 6 sq in x 12.5
}

}  // namespace
}  // namespace lumenta::test
