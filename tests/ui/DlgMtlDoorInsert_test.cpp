// The metal door and insert of a custom metal part, chosen before its size on the demo
// catalog, and the part priced by them afterwards. Prices are read off the catalog's metal
// price rows (door style, insert price type, square-foot step).
#include <gtest/gtest.h>

#include "pricing/CatalogValuationSource.h"
#include "pricing/Valuation.h"
#include "quote/CatalogQuoteFixture.h"
#include "ui/DlgDimensions.h"
#include "ui/DlgMtlDoorInsert.h"

namespace lumenta::test {
namespace {

class MetalDoorInsertTest : public ShakerRoomQuoteTest {
protected:
    int addPart(const std::string& name) { return addCatalogPart(name); }
    static bool has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
};

TEST_F(MetalDoorInsertTest, ListsAndTheFixedInsertDoor) {
    addPart("MTLD-SQFT");
    TdlgMtlDoorInsert door(*q, *pricing);
    door.pFormShow(2400);
    EXPECT_EQ(door.doors(),
              (std::vector<std::string>{"Aluminum Narrow Frame", "Aluminum Wide Frame", "Stainless Frame"}));
    EXPECT_TRUE(has(door.inserts(), "Parapan"));
    EXPECT_TRUE(door.doorEnabled());
    EXPECT_FALSE(door.okEnabled());  // nothing chosen yet
    door.cbDoorChange("Stainless Frame");
    EXPECT_FALSE(door.okEnabled());
    door.cbInsertChange("Clear Glass");
    EXPECT_TRUE(door.okEnabled());
    EXPECT_EQ(q->fGetPartStyle(), "Stainless Frame");
    EXPECT_EQ(q->fGetPartFinish(), "Clear Glass");
    // Opened again on the same part: its choices are shown.
    TdlgMtlDoorInsert again(*q, *pricing);
    again.pFormShow(2400);
    EXPECT_EQ(again.doorText(), "Stainless Frame");
    EXPECT_EQ(again.insertText(), "Clear Glass");

    // An insert alone: the door is "INSERT", stored at once and not to be changed, and the
    // Parapan insert is not offered.
    addPart("MTLI-SQFT");
    TdlgMtlDoorInsert insert(*q, *pricing);
    insert.pFormShow(2410);
    EXPECT_EQ(insert.doorText(), "INSERT");
    EXPECT_EQ(q->fGetPartStyle(), "INSERT");
    EXPECT_FALSE(insert.doorEnabled());
    EXPECT_FALSE(has(insert.inserts(), "Parapan"));
    EXPECT_FALSE(insert.okEnabled());
}

struct MetalCase {
    const char* what;
    const char* part;
    const char* door;  // "" for the fixed insert door
    const char* insert;
    double width, height;
    double listPrice;
};
void PrintTo(const MetalCase& c, std::ostream* os) {
    *os << c.what;
}

class MetalPartPriced : public MetalDoorInsertTest, public ::testing::WithParamInterface<MetalCase> {};

// Chosen in the dialog, sized, then valued: the price of the chosen door, insert and area.
TEST_P(MetalPartPriced, AfterTheDialog) {
    const MetalCase& c = GetParam();
    const int id = addPart(c.part);
    TdlgDimensions dlg(*q, *pricing, port);
    int asked = 0;
    dlg.showMetalDoorInsert = [&](TdlgMtlDoorInsert& m) {
        ++asked;
        if (*c.door) m.cbDoorChange(c.door);
        m.cbInsertChange(c.insert);
        return m.okEnabled();
    };
    ASSERT_TRUE(dlg.pShowModal(false)) << ::testing::PrintToString(port.texts());
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(dlg.pSetSize(c.width, c.height), "");
    ASSERT_TRUE(dlg.OKBtnClick());
    dlg.pStoreSize();

    TCatalogMods mods(*pricing);
    TCatalogValuationSource src(*cat, *pricing, mods);
    TValuation val(*q, src, session, port, clock);
    val.pCycleThruPartsTable();
    Row p = engine->query("SELECT * FROM QuoteParts WHERE QuoteNo = ? AND PartId = ?", {quoteNo, id})[0];
    EXPECT_EQ(p.s("PartStyle"), *c.door ? c.door : "INSERT");
    EXPECT_EQ(p.s("PartFinish"), c.insert);
    EXPECT_FALSE(p.b("CNA")) << ::testing::PrintToString(port.texts());
    EXPECT_DOUBLE_EQ(p.d("ListPrice"), c.listPrice) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MetalPartPriced,
    ::testing::Values(
        // 24 x 18 = 3 sq ft: the third step. Clear Glass is price type 1, Reeded Glass 2.
        MetalCase{"stainless door, clear glass", "MTLD-SQFT", "Stainless Frame", "Clear Glass", 24, 18, 140},
        // A door name longer than ten characters is kept whole; 106.5 rounds half to even.
        MetalCase{"long door name", "MTLD-SQFT", "Aluminum Narrow Frame", "Reeded Glass", 24, 18, 106},
        // 12 x 12 = 1 sq ft: the first step.
        MetalCase{"small door", "MTLD-SQFT", "Aluminum Wide Frame", "Clear Glass", 12, 12, 78},
        MetalCase{"insert alone", "MTLI-SQFT", "", "Frosted Glass", 24, 18, 35}),
    [](const auto& info) {
        std::string s = info.param.what;
        for (auto& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

// Closing the metal dialog without a choice does not open the size dialog; the caller then
// cancels, which takes a new item out of the room again.
TEST_F(MetalDoorInsertTest, NoChoiceDropsTheNewItem) {
    const int id = addPart("MTLD-SQFT");
    TdlgDimensions dlg(*q, *pricing, port);
    dlg.showMetalDoorInsert = [](TdlgMtlDoorInsert&) { return false; };
    EXPECT_FALSE(dlg.pShowModal(false));
    dlg.CancelBtnClick();
    EXPECT_FALSE(q->FindPart(id));
}

}  // namespace
}  // namespace lumenta::test
