// Add-on taxes and the add-ons dialog's rules.
#include <gtest/gtest.h>

#include "pricing/PrAddOns.h"
#include "quote/QuoteFixture.h"

namespace lumenta::test {
namespace {

// Each test starts with a 6.5 % dealer sales tax and a fresh quote whose rooms, Kitchen and Bath,
// get RoomIds 1 and 2, as the dialog's room list below shows; the quote's number is kept in
// quoteNo.
class AddOnsTest : public QuoteStoreTest {
protected:
    int quoteNo = 0;
    void SetUp() override {
        QuoteStoreTest::SetUp();
        // Every tax expected below is the taxable price times 6.5 %, for example 200 x 0.065 = 13.
        q->pSetDealerField("SalesTax", 6.5);
        quoteNo = makeQuote({"Kitchen", "Bath"});
    }
    // Reads the saved row from the database rather than from the dialog, so a check sees only what
    // was written; it takes the first row of the match, so the name must exist in the quote and
    // should be unique in it.
    Row addOn(const std::string& name) {
        return engine->query("SELECT * FROM QuoteAddOns WHERE QuoteNo = ? AND AddOnName = ?",
                             {quoteNo, name})[0];
    }
};

// Taxable prices go to TPrice, the others to NTPrice, and the tax is TPrice times the rate without
// rounding, for example 10.01 x 0.065 = 0.65065; a negative credit gives a negative tax, -40 x
// 0.065 = -2.6.
TEST_F(AddOnsTest, TaxSplitOfTaxableNonTaxableAndCreditAddOns) {
    struct Case {
        const char* name;
        double price;
        bool taxable;
        double tPrice, ntPrice, tax;
    };
    const Case cases[] = {
        {"Delivery", 200, true, 200, 0, 13},  // 6.5 % of 200
        {"Appliance", 200, false, 0, 200, 0},
        {"Credit", -40, true, -40, 0, -2.6},      // a credit's tax is negative
        {"Odd", 10.01, true, 10.01, 0, 0.65065},  // not rounded
    };
    for (const auto& c : cases) {
        // Every case goes into room 1, and the edit-set-save sequence stores the case's WithTax
        // flag before the single tax run.
        addAddOn(1, c.name, c.price);
        q->pEditAddOnRecord();
        q->pSetAddOnField("WithTax", c.taxable);
        ASSERT_TRUE(q->fSaveAddOn());
    }
    // One run handles every add-on saved above.
    pCalculateAddonTaxes(*q);
    for (const auto& c : cases) {
        Row r = addOn(c.name);
        EXPECT_DOUBLE_EQ(r.d("TPrice"), c.tPrice) << c.name;
        EXPECT_DOUBLE_EQ(r.d("NTPrice"), c.ntPrice) << c.name;
        // A tolerance is used because values such as 0.65065 and -2.6 are not exact in binary
        // floating point.
        EXPECT_NEAR(r.d("AddOnTax"), c.tax, 1e-12) << c.name;
    }
}

// The tax run touches only the add-ons that the current filter lets through: the job add-on (room
// 0) gets no tax while room 1 is filtered, and gets 6.5 % of 100 once the filter is cleared.
TEST_F(AddOnsTest, TaxesFollowTheFilterOfTheAddOnSet) {
    addAddOn(0, "Job", 100);
    addAddOn(1, "Room", 100);
    // The filter on the next line narrows to the current room, so room 1 is made current first.
    q->FindRoom(1);
    q->pFilterAddonsTable(false);  // room 1 only
    pCalculateAddonTaxes(*q);
    EXPECT_DOUBLE_EQ(addOn("Room").d("AddOnTax"), 6.5);
    // A row the run never reached may hold null or zero, so either counts as untaxed.
    EXPECT_TRUE(addOn("Job")["AddOnTax"].isNull() || addOn("Job").d("AddOnTax") == 0);
    q->pClearAddOnsFilter();
    pCalculateAddonTaxes(*q);
    EXPECT_DOUBLE_EQ(addOn("Job").d("AddOnTax"), 6.5);
}

// The dialog has two states: Browsing enables Add, Edit, Delete, Done and the grid, and Editing
// enables Save, Cancel, the room list and the edit fields; the two sets never overlap.
TEST_F(AddOnsTest, DialogRoomListStatesSaveAndDone) {
    TdlgAddOns dlg(*q, port);
    dlg.FormShow();
    // Room 0 is listed first for the job's own add-ons, followed by each room as "RoomId - name".
    EXPECT_EQ(dlg.roomList(), (std::vector<std::string>{"0 - Job Add Ons", "1 - Kitchen", "2 - Bath"}));
    auto c = dlg.controls();
    EXPECT_TRUE(c.add && c.edit && c.del && c.done && c.grid);
    EXPECT_FALSE(c.save || c.cancel || c.roomList || c.description || c.price || c.taxable);

    dlg.AddBtnClick();
    c = dlg.controls();
    EXPECT_TRUE(c.save && c.cancel && c.roomList && c.description && c.price && c.taxable);
    EXPECT_FALSE(c.add || c.edit || c.del || c.done || c.grid);
    // Saved unchanged: price 0 and no description.
    EXPECT_FALSE(dlg.SaveBtnClick());
    // A refused save keeps the dialog in Editing and writes nothing.
    EXPECT_EQ(dlg.state(), TdlgAddOns::State::Editing);
    EXPECT_EQ(q->NoAddOns(), 0);
    // Index 2 of the room list is Bath, so the new add-on gets RoomId 2.
    dlg.lbRoomListClick(2);
    dlg.setDescription("Vanity top");
    // Negative prices are credits and are allowed; only a zero price with no description was
    // refused above.
    dlg.setPrice(-35);  // a credit is accepted
    EXPECT_TRUE(dlg.SaveBtnClick());
    EXPECT_EQ(dlg.state(), TdlgAddOns::State::Browsing);
    Row r = addOn("Vanity top");
    // AddOnIds count from 1 within a quote.
    EXPECT_EQ(r.i("AddOnId"), 1);  // the first add-on of a quote
    EXPECT_EQ(r.i("RoomId"), 2);
    // The taxable box was never touched, so a new add-on is taxable by default.
    EXPECT_TRUE(r.b("WithTax"));
    // The only message so far is the incomplete-record text from the refused save.
    port.expectTexts({TdlgAddOns::kIncomplete});

    // A record left incomplete by other means keeps the dialog open and Done disabled.
    engine->exec("UPDATE QuoteAddOns SET AddOnName = '' WHERE QuoteNo = ?", {quoteNo});
    port.clear();
    // The test expects Done to check the stored rows, so the name blanked directly in the database
    // is caught even though the dialog never showed it.
    EXPECT_FALSE(dlg.DoneBtnClick());
    EXPECT_FALSE(dlg.controls().done);
    port.expectTexts({TdlgAddOns::kIncomplete});
    // The record must be made current before Edit loads it into the fields.
    q->pAddOnsFirst();
    dlg.EditBtnClick();
    dlg.setDescription("Vanity top");
    EXPECT_TRUE(dlg.SaveBtnClick());
    EXPECT_TRUE(dlg.controls().done);
    EXPECT_TRUE(dlg.DoneBtnClick());
}

// Delete asks every time and removes a row only on Yes; with no add-ons it returns false without
// asking. Cancel throws away the unsaved new record, so only the add-on made directly remains.
TEST_F(AddOnsTest, DialogDeleteAsksAndCancelDropsThePendingRecord) {
    TdlgAddOns dlg(*q, port);
    dlg.FormShow();
    // This call shows no prompt, which is why exactly two prompts are expected at the end.
    EXPECT_FALSE(dlg.DeleteBtnClick());  // nothing to delete, nothing asked
    addAddOn(0, "Delivery", 80);
    dlg.AddBtnClick();
    dlg.setDescription("Pending");
    dlg.CancelBtnClick();
    EXPECT_EQ(q->NoAddOns(), 1);
    q->pAddOnsFirst();
    // The answer is queued on the port before the click that asks the question.
    port.answerNo();
    EXPECT_FALSE(dlg.DeleteBtnClick());
    EXPECT_EQ(q->NoAddOns(), 1);
    port.answerYes();
    EXPECT_TRUE(dlg.DeleteBtnClick());
    EXPECT_EQ(q->NoAddOns(), 0);
    port.expectTexts({"Delete,  Are You Sure?", "Delete,  Are You Sure?"});
}

// The grid picks the add-on the edit fields show and Edit changes; a new one starts empty,
// for the job, taxable.
TEST_F(AddOnsTest, GridRowPicksTheAddOnEdited) {
    addAddOn(0, "Delivery", 80);
    addAddOn(2, "Vanity top", 120);
    TdlgAddOns dlg(*q, port);
    dlg.FormShow();
    Rows grid = dlg.grdAddOns();
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[1].s("AddOnName"), "Vanity top");
    EXPECT_EQ(dlg.values().name, "Delivery");  // the first is current on opening
    // A grid row is picked by its (AddOnId, RoomId) pair, because AddOnId alone is not shown to be
    // unique across rooms.
    dlg.grdAddOnsSelect(static_cast<int>(grid[1].i("AddOnId")), static_cast<int>(grid[1].i("RoomId")));
    TdlgAddOns::Values v = dlg.values();
    EXPECT_EQ(v.addOnId, 2);
    EXPECT_EQ(v.roomId, 2);
    EXPECT_EQ(v.name, "Vanity top");
    EXPECT_DOUBLE_EQ(v.price, 120);
    EXPECT_TRUE(v.taxable);

    dlg.AddBtnClick();
    v = dlg.values();
    EXPECT_EQ(v.addOnId, 0);
    EXPECT_EQ(v.roomId, 0);
    EXPECT_EQ(v.name, "");
    EXPECT_DOUBLE_EQ(v.price, 0);
    EXPECT_TRUE(v.taxable);
    // While editing the grid does not move.
    dlg.grdAddOnsSelect(static_cast<int>(grid[0].i("AddOnId")), static_cast<int>(grid[0].i("RoomId")));
    dlg.CancelBtnClick();
    // The select made while editing was ignored, so after Cancel the current record is still the
    // one chosen before Add.
    EXPECT_EQ(dlg.values().name, "Vanity top");

    dlg.EditBtnClick();
    dlg.setPrice(150);
    dlg.setTaxable(false);
    // ASSERT stops the test here, because the reads below would be meaningless if the save failed.
    ASSERT_TRUE(dlg.SaveBtnClick());
    Row r = addOn("Vanity top");
    EXPECT_DOUBLE_EQ(r.d("AddOnPrice"), 150);
    EXPECT_FALSE(r.b("WithTax"));
    // Saving one row leaves the other add-on unchanged.
    EXPECT_DOUBLE_EQ(addOn("Delivery").d("AddOnPrice"), 80);
}

// A quote made with no rooms still offers room 0, so job add-ons can be entered.
TEST_F(AddOnsTest, QuoteWithoutRoomsStillOffersJobAddOns) {
    q->pStartNewHeader("ABC123", "03/01/2026", "FA");
    ASSERT_TRUE(q->fAppendNewQuote("FA"));
    TdlgAddOns dlg(*q, port);
    dlg.FormShow();
    EXPECT_EQ(dlg.roomList(), (std::vector<std::string>{"0 - Job Add Ons"}));
}

}  // namespace
}  // namespace lumenta::test
