// The Modify Cabinet logic and the valuation on the shipped demo catalog: a base cabinet in a
// Shaker room with the standard box, a depth reduction added, priced, refused twice and
// removed again. Prices are read off the demo catalog's rows.
#include <gtest/gtest.h>

#include <sstream>

#include "catalog/CatalogBuilder.h"
#include "catalog/PrModsDialog.h"
#include "pricing/CatalogValuationSource.h"
#include "pricing/Valuation.h"
#include "quote/QuoteFixture.h"

namespace lumenta::test {
namespace {

class DemoCatalogModsTest : public QuoteStoreTest {
protected:
    std::string catDir;
    std::unique_ptr<TCatalog> cat;
    std::unique_ptr<TCatalogPricing> pricing;
    std::unique_ptr<TCatalogMods> mods;
    int quoteNo = 0, partId = 0;

    void SetUp() override {
        QuoteStoreTest::SetUp();
        catDir = tmp.mkdir("catalog");
        cat = buildAndOpenCatalog(*engine, port, demoCatalogSource(), catDir, "AB");
        ASSERT_TRUE(cat);
        pricing = std::make_unique<TCatalogPricing>(*cat, *engine, port);
        mods = std::make_unique<TCatalogMods>(*pricing);
        quoteNo = makeQuote({"Kitchen"});
        for (auto [code, abbrev] : {std::pair{"STY", "SHM"}, std::pair{"CBX", "STD"}}) {
            q->SetChoiceNo(cat->GetParmNo(code), cat->fChoiceNoByAbbrev(code, abbrev));
            q->SetChoiceAbbrev(code, abbrev);
        }
        // B09: group 1, depth 24, "PriceCol-SHM*STD" 257, 2 hinges, one 4-inch drawer.
        partId = 1;
        q->pAppendNewParts(quoteNo, 1, "B09", 0, 3, 3, 3, 7, 2146435071, 2, 11, 1, partId);
        ASSERT_TRUE(q->FindPart(partId));
        port.clear();
    }
};

TEST_F(DemoCatalogModsTest, AddPriceRefuseAndDeleteADepthReduction) {
    TModsDialog dlg(*q, *cat, *pricing, *mods, port);
    ASSERT_TRUE(dlg.fPartHasMods(1, "B09"));
    dlg.FormActivate();
    EXPECT_EQ(dlg.caption(), "Modify " + cat->GroupName());
    EXPECT_TRUE(dlg.selectedList().empty());

    // "RD" is modification 1 of group 1: a shrink depth (prompt 4), bounds 12 ... 24 - 0.25.
    ASSERT_TRUE(dlg.ModsAvailListClick(1)) << dlg.errorText();
    EXPECT_EQ(dlg.entry().prompt, 4);
    EXPECT_EQ(dlg.entry().label, "Depth");
    EXPECT_DOUBLE_EQ(dlg.entry().bounds.Min, 12);
    EXPECT_DOUBLE_EQ(dlg.entry().bounds.Max, 23.75);
    EXPECT_DOUBLE_EQ(dlg.entry().number, 12);  // a new entry starts at Min
    dlg.entry().number = 30;
    EXPECT_FALSE(dlg.SelectBtnClick());
    port.expectTexts({"Value entered is too large"});
    // Closing now asks; No keeps the dialog.
    port.answerNo();
    EXPECT_FALSE(dlg.DoneBtnClick());
    dlg.entry().number = 20;
    ASSERT_TRUE(dlg.SelectBtnClick());
    ASSERT_EQ(dlg.selectedList().size(), 1u);
    EXPECT_EQ(dlg.selectedList()[0].text.rfind("Reduce Depth = 20", 0), 0u) << dlg.selectedList()[0].text;
    // Selected: greyed, and picking it again is refused.
    EXPECT_TRUE(dlg.availableList()[0].grey);
    EXPECT_FALSE(dlg.ModsAvailListClick(1));
    EXPECT_EQ(dlg.errorText(), "Mod not allowed, or already selected");
    EXPECT_TRUE(dlg.DoneBtnClick());
    dlg.FormDeactivate();
    Row part = q->partRow();
    EXPECT_EQ(part.i("ModsMask"), 2146435071 - 1);
    EXPECT_EQ(part.i("ModCount"), 1);
    Row m = engine->query("SELECT * FROM QuoteMods WHERE QuoteNo = ?", {quoteNo})[0];
    EXPECT_EQ(m.s("ModCode"), "RD");
    EXPECT_EQ(m.i("ModPrompt"), 4);
    EXPECT_DOUBLE_EQ(m.d("ModDimens"), 20);

    // Valued: 2 x 257 = 514; rule 11 = depth 24 x 1.3 + 28.7 = 59.9, x 2 = 119.8.
    TCatalogValuationSource src(*cat, *pricing, *mods);
    TValuation val(*q, src, session, port, clock);
    port.clear();
    val.pCycleThruPartsTable();
    Row p = engine->query("SELECT * FROM QuoteParts WHERE QuoteNo = ?", {quoteNo})[0];
    EXPECT_FALSE(p.b("CNA")) << ::testing::PrintToString(port.texts());
    EXPECT_DOUBLE_EQ(p.d("ListPrice"), 514);
    EXPECT_NEAR(p.d("ModsAmt"), 119.8, 1e-9);
    EXPECT_EQ(p.i("HingeCt"), 4);
    EXPECT_EQ(p.i("DrwCt4"), 2);
    EXPECT_DOUBLE_EQ(p.d("ShipUnit"), 2);
    EXPECT_NEAR(p.d("TotalPrice"),
                514 + 119.8 + p.d("DrwAmt4") + p.d("HingeAmt") + p.d("GripAmt") + p.d("FEAmt") +
                    p.d("UpperDoorAmt") + p.d("LowerDoorAmt") + p.d("TallDoorAmt") + p.d("DFAmt") +
                    p.d("DeepDFAmt"),
                1e-9);

    // Deleted again: the bit comes back.
    dlg.FormActivate();
    ASSERT_TRUE(dlg.ModsSelectedListClick(0));
    ASSERT_TRUE(dlg.UnSelectBtnClick());
    EXPECT_FALSE(dlg.availableList()[0].grey);
    dlg.FormDeactivate();
    EXPECT_EQ(q->partRow().i("ModsMask"), 2146435071);
    EXPECT_EQ(q->partRow().i("ModCount"), 0);
}

TEST_F(DemoCatalogModsTest, ImportLineAddsItsModificationOrReportsWhy) {
    TModsDialog dlg(*q, *cat, *pricing, *mods, port);
    dlg.FormActivate();
    std::string mod = "RD_15", sides, note, num, cab;
    bool isMod = false, exclude = false;
    dlg.pProcessCabModNo("B09.1", mod, sides, note, num, cab, isMod, exclude);
    dlg.pSetImport2020(true);
    dlg.pSetGroupAndMod(1, cat->fGetModNo(1, mod));
    EXPECT_EQ(dlg.fDo2020Mods(num, sides, note, "", ""), "");
    EXPECT_DOUBLE_EQ(
        engine->query("SELECT ModDimens FROM QuoteMods WHERE QuoteNo = ?", {quoteNo})[0].d("ModDimens"), 15);
    // The same line again: the rules refuse it.
    std::string again = dlg.fDo2020Mods(num, sides, note, "", "");
    EXPECT_EQ(again.rfind("Mod not allowed, or already selected  ** ", 0), 0u) << again;
    dlg.pSetGroupAndMod(1, 0);
    EXPECT_EQ(dlg.fDo2020Mods("", "", "", "", ""), "Mod Not Found  **  (RD) **  ");
}

// The window switches the C locale to the user's: an imported size "15.5" still means fifteen
// and a half, and the list shows it with its point.
TEST_F(DemoCatalogModsTest, ImportedSizeUnderACommaDecimalLocale) {
    CLocaleGuard german;
    TModsDialog dlg(*q, *cat, *pricing, *mods, port);
    dlg.FormActivate();
    std::string mod = "RD_15.5", sides, note, num, cab;
    bool isMod = false, exclude = false;
    dlg.pProcessCabModNo("B09.1", mod, sides, note, num, cab, isMod, exclude);
    EXPECT_EQ(num, "15.5");
    EXPECT_EQ(note, "");
    dlg.pSetImport2020(true);
    dlg.pSetGroupAndMod(1, cat->fGetModNo(1, mod));
    EXPECT_EQ(dlg.fDo2020Mods(num, sides, note, "", ""), "");
    EXPECT_DOUBLE_EQ(
        engine->query("SELECT ModDimens FROM QuoteMods WHERE QuoteNo = ?", {quoteNo})[0].d("ModDimens"),
        15.5);
    ASSERT_EQ(dlg.selectedList().size(), 1u);
    EXPECT_EQ(dlg.selectedList()[0].text.rfind("Reduce Depth = 15.5", 0), 0u) << dlg.selectedList()[0].text;
}

// The dimension entry: whole inches and quarter inches on two bars, the number following
// them and never passing Max. "Reduce Depth" (1) on B09 runs from 12 to 23.75 (depth 24 less
// the step of 1/4), "Increase Depth" (2) from 24.25 to the whole 30.
struct BarMove {
    char bar;  // 'i' inches, 'f' fraction
    int position;
};
struct BarCase {
    const char* what;
    int modNo;
    std::vector<BarMove> moves;
    int inches, fraction;
    const char* fractionText;
    double number;
};

TEST_F(DemoCatalogModsTest, DimensionBarsSetTheNumber) {
    const BarCase cases[] = {
        {"starts at the minimum", 1, {}, 12, 0, "", 12},
        {"inches and a half", 1, {{'i', 20}, {'f', 2}}, 20, 2, "1/2", 20.5},
        {"three quarters", 1, {{'f', 3}, {'i', 15}}, 15, 3, "3/4", 15.75},
        {"bars stay in their range", 1, {{'i', 40}, {'i', 3}, {'f', 9}}, 12, 3, "3/4", 12.75},
        {"back to no fraction", 1, {{'i', 18}, {'f', 1}, {'f', 0}}, 18, 0, "", 18},
        {"a fraction up to a fractional maximum", 1, {{'i', 23}, {'f', 3}}, 23, 3, "3/4", 23.75},
        {"a starting minimum split", 2, {}, 24, 1, "1/4", 24.25},
        {"the whole maximum clears the fraction", 2, {{'f', 2}, {'i', 30}}, 30, 0, "", 30},
        {"no fraction at a whole maximum", 2, {{'i', 30}, {'f', 2}}, 30, 0, "", 30},
    };
    TModsDialog dlg(*q, *cat, *pricing, *mods, port);
    dlg.FormActivate();
    for (const BarCase& c : cases) {
        ASSERT_TRUE(dlg.ModsAvailListClick(c.modNo)) << dlg.errorText();
        const auto& d = dlg.entry().dimension;
        ASSERT_TRUE(d.shown);
        EXPECT_TRUE(d.fractionShown);
        EXPECT_EQ(d.inchesMin, c.modNo == 1 ? 12 : 24) << c.what;
        EXPECT_EQ(d.inchesMax, c.modNo == 1 ? 23 : 30) << c.what;
        for (const BarMove& m : c.moves)
            m.bar == 'i' ? dlg.sbModInchesChange(m.position) : dlg.sbModFractionsChange(m.position);
        EXPECT_EQ(d.inches, c.inches) << c.what;
        EXPECT_EQ(d.fraction, c.fraction) << c.what;
        EXPECT_EQ(d.fractionText, c.fractionText) << c.what;
        EXPECT_DOUBLE_EQ(dlg.entry().number, c.number) << c.what;
    }
    // A quantity has no bars.
    ASSERT_TRUE(dlg.ModsAvailListClick(8)) << dlg.errorText();
    EXPECT_EQ(dlg.entry().prompt, 1);
    EXPECT_EQ(dlg.entry().label, "Enter No. of Dividers");
    EXPECT_FALSE(dlg.entry().dimension.shown);
}

TEST_F(DemoCatalogModsTest, StoredDimensionIsSplitOntoTheBars) {
    TModsDialog dlg(*q, *cat, *pricing, *mods, port);
    dlg.FormActivate();
    ASSERT_TRUE(dlg.ModsAvailListClick(1));
    dlg.sbModInchesChange(16);
    dlg.sbModFractionsChange(1);
    ASSERT_TRUE(dlg.SelectBtnClick());
    EXPECT_DOUBLE_EQ(
        engine->query("SELECT ModDimens FROM QuoteMods WHERE QuoteNo = ?", {quoteNo})[0].d("ModDimens"),
        16.25);
    EXPECT_FALSE(dlg.entry().dimension.shown);  // the entry is hidden after Add

    dlg.FormActivate();
    ASSERT_TRUE(dlg.ModsSelectedListClick(0));
    const auto& d = dlg.entry().dimension;
    EXPECT_EQ(d.inches, 16);
    EXPECT_EQ(d.fraction, 1);
    EXPECT_EQ(d.fractionText, "1/4");
    // Edited through the bars and stored again.
    dlg.sbModFractionsChange(3);
    ASSERT_TRUE(dlg.UpBtnClick());
    EXPECT_DOUBLE_EQ(
        engine->query("SELECT ModDimens FROM QuoteMods WHERE QuoteNo = ?", {quoteNo})[0].d("ModDimens"),
        16.75);
    EXPECT_EQ(dlg.selectedList()[0].text.rfind("Reduce Depth = 16.75", 0), 0u) << dlg.selectedList()[0].text;
}

// Editing a stored modification offers the same choices as adding it, the stored one shown.
TEST_F(DemoCatalogModsTest, EditOffersTheChoicesOfTheEntry) {
    // B09 has two stiles: "Extended Stile" (7) asks Left, Right or Both.
    TModsDialog dlg(*q, *cat, *pricing, *mods, port);
    dlg.FormActivate();
    ASSERT_TRUE(dlg.ModsAvailListClick(7)) << dlg.errorText();
    ASSERT_EQ(dlg.entry().prompt, 6);
    dlg.entry().side = "Both";
    ASSERT_TRUE(dlg.SelectBtnClick());
    ASSERT_TRUE(dlg.ModsSelectedListClick(0));
    EXPECT_EQ(dlg.entry().sides, (std::vector<std::string>{"Left", "Right", "Both"}));
    EXPECT_EQ(dlg.entry().side, "Both");

    // A metal door (19) in the aluminium frame style: the doors and inserts again.
    q->SetChoiceNo(cat->GetParmNo("STY"), cat->fChoiceNoByAbbrev("STY", "ALN"));
    q->SetChoiceAbbrev("STY", "ALN");
    ASSERT_TRUE(dlg.ModsAvailListClick(19)) << dlg.errorText();
    ASSERT_EQ(dlg.entry().prompt, 12);
    const std::vector<std::string> doors = dlg.entry().doors, inserts = dlg.entry().inserts;
    ASSERT_FALSE(doors.empty());
    ASSERT_FALSE(inserts.empty());
    dlg.cbMtlDoorChange(doors.back());
    dlg.entry().insert = inserts.front();
    ASSERT_TRUE(dlg.SelectBtnClick());
    ASSERT_TRUE(dlg.ModsSelectedListClick(1));
    EXPECT_EQ(dlg.entry().doors, doors);
    EXPECT_EQ(dlg.entry().inserts, inserts);
    EXPECT_EQ(dlg.entry().door, doors.back());
    EXPECT_EQ(dlg.entry().insert, inserts.front());
}

// The sister line's boxes take whole inches: no fraction bar, no step.
TEST_F(DemoCatalogModsTest, SisterLineBoxHasNoFraction) {
    q->SetChoiceNo(cat->GetParmNo("CBX"), cat->fChoiceNoByAbbrev("CBX", "QR"));
    q->SetChoiceAbbrev("CBX", "QR");
    TModsDialog dlg(*q, *cat, *pricing, *mods, port);
    dlg.FormActivate();
    ASSERT_TRUE(dlg.ModsAvailListClick(1)) << dlg.errorText();
    const auto& d = dlg.entry().dimension;
    EXPECT_TRUE(d.shown);
    EXPECT_FALSE(d.fractionShown);
    dlg.sbModInchesChange(14);
    dlg.sbModFractionsChange(2);
    EXPECT_EQ(d.fraction, 0);
    EXPECT_DOUBLE_EQ(dlg.entry().number, 14);
}

// A modification the part offers but the catalog cannot read: a box when the dealer picks
// it, the error line (and no box) during an import.
TEST_F(DemoCatalogModsTest, UnreadableModificationIsABoxExceptDuringImport) {
    // Every bit offered: group 1 has no modification 21.
    ASSERT_TRUE(q->FindPart(partId));
    q->pUpdateOrderParts({{"ModsMask", -1}, {"ModsMask2", -1}});
    TModsDialog dlg(*q, *cat, *pricing, *mods, port);
    dlg.FormActivate();
    port.clear();
    EXPECT_FALSE(dlg.ModsAvailListClick(21));
    port.expectTexts({"Error getting modification info"});
    EXPECT_EQ(dlg.errorText(), "");

    port.clear();
    dlg.pSetImport2020(true);
    dlg.pSetGroupAndMod(1, 21);
    std::string mod = "XX", sides, note, num, cab;
    bool isMod = false, exclude = false;
    dlg.pProcessCabModNo("B09.1", mod, sides, note, num, cab, isMod, exclude);
    EXPECT_EQ(dlg.fDo2020Mods("", "", "", "", ""), "Error getting modification info  **  (XX) **  ");
    port.expectTexts({});
}

}  // namespace
}  // namespace lumenta::test
