// The reviews before a quote document, without a screen: the quote review's activation and
// its multiplier lists, the pictures of its fields, and the purchase-order review's OK checks
// and ship-to buttons.
#include <gtest/gtest.h>

#include "pricing/DocumentChecks.h"
#include "ui/OneQuoteFixture.h"
#include "ui/PoReview.h"
#include "ui/QuoteReview.h"

namespace lumenta::test {
namespace {

using QuoteReviewTest = OneQuoteTest;

// Activation posts the dealer's ActiveQMultpl and ActiveDMultpl into the header only where
// QuoteMult and DealerMult are NULL. It also resets both selections to -1 and hides the values, so
// the list click and the show-values toggle made before it do not carry over.
TEST_F(QuoteReviewTest, ActivationGivesAQuoteWithoutMultiplierTheDealersActiveOnes) {
    TQuoteReview r(*q, port);
    r.MultiplierBoxClick(1);
    r.xbShowMultClick(true);
    // The rows are changed in the store and then re-read with FindQuote, so the next activation
    // works from the NULLs rather than from what the quote held before.
    engine->exec("UPDATE QuoteHeaders SET QuoteMult = NULL, DealerMult = NULL WHERE QuoteNo = ?", {quoteNo});
    engine->exec("UPDATE Dealer SET ActiveQMultpl = 1.75, ActiveDMultpl = 0.42", {});
    q->FindQuote(quoteNo);
    r.FormActivate();
    EXPECT_DOUBLE_EQ(stored().d("QuoteMult"), 1.75);  // posted, not only shown
    EXPECT_DOUBLE_EQ(stored().d("DealerMult"), 0.42);
    const QuoteReviewState& s = r.state();
    EXPECT_FALSE(s.showValues);
    EXPECT_EQ(s.customerSelected, -1);
    EXPECT_EQ(s.dealerSelected, -1);
    // With the values hidden, each customer item is only its letter and " - ". The dealer list
    // shows its values anyway: four from the setup, then E and F from DealerMultpl5 and
    // DealerMultpl6, which are 0 here.
    EXPECT_EQ(s.customerItems, (std::vector<std::string>{"A - ", "B - ", "C - ", "D - "}));
    EXPECT_EQ(s.dealerItems,
              (std::vector<std::string>{"A - 0.5", "B - 0.48", "C - 0.46", "D - 0.44", "E - 0", "F - 0"}));
    EXPECT_TRUE(s.showCustMult);  // checked from the start

    // A multiplier the quote already has is kept.
    engine->exec("UPDATE QuoteHeaders SET QuoteMult = 2.25 WHERE QuoteNo = ?", {quoteNo});
    // Only a NULL multiplier is filled in. A stored 2.25 survives activation, and no message is
    // shown.
    q->FindQuote(quoteNo);
    r.FormActivate();
    EXPECT_DOUBLE_EQ(stored().d("QuoteMult"), 2.25);
    port.expectTexts({});
}

// Each click writes the value at that position into the header at once and records the index as
// selected. Customer index i takes the setup's i-th value (index 2 gives 1.8). Dealer indexes 4
// and 5 take DealerMultpl5 and DealerMultpl6, set here to 0.39 and 0.37.
TEST_F(QuoteReviewTest, ListClicksCopyTheNumberedDealerValueAndPost) {
    engine->exec("UPDATE Dealer SET DealerMultpl5 = 0.39, DealerMultpl6 = 0.37", {});
    TQuoteReview r(*q, port);
    // Kind 2 leaves the dealer controls enabled (see the kind table below), so the dealer clicks
    // here are not ignored.
    r.pSetup(quoteReviewSetupFor(2));
    r.FormActivate();
    struct Case {
        bool dealerList;
        int index;
        const char* field;
        double expected;
    };
    // The setup's values: customer 2.0, 1.9, 1.8, 1.7; dealer 0.5, 0.48, 0.46, 0.44.
    const Case cases[] = {{false, 2, "QuoteMult", 1.8},  {false, 0, "QuoteMult", 2.0},
                          {false, 3, "QuoteMult", 1.7},  {true, 1, "DealerMult", 0.48},
                          {true, 4, "DealerMult", 0.39}, {true, 5, "DealerMult", 0.37}};
    for (const Case& c : cases) {
        if (c.dealerList)
            r.DealerMultBoxClick(c.index);
        else
            r.MultiplierBoxClick(c.index);
        EXPECT_DOUBLE_EQ(stored().d(c.field), c.expected) << c.field << " item " << c.index;
        EXPECT_EQ(c.dealerList ? r.state().dealerSelected : r.state().customerSelected, c.index);
    }
    // "C - " without the values shown still stores the third value.
    r.FormActivate();
    // Activating again hides the values, but the item's position still picks the stored value.
    ASSERT_EQ(r.state().customerItems[2], "C - ");
    r.MultiplierBoxClick(2);
    EXPECT_DOUBLE_EQ(stored().d("QuoteMult"), 1.8);
    // With values shown, each item is its letter followed by the number as stored. 2.0 prints as
    // "2", with no trailing zeros.
    r.xbShowMultClick(true);
    EXPECT_EQ(r.state().customerItems, (std::vector<std::string>{"A - 2", "B - 1.9", "C - 1.8", "D - 1.7"}));
}

// Kinds 1 and 4 grey the dealer controls, and only kind 4 shows the invoice number. While greyed,
// a dealer list click leaves DealerMult unchanged and the dealer-cost box cannot be cleared. Kind
// 2 stores 0.46, its third dealer value, and clears ShowDealerCost.
TEST_F(QuoteReviewTest, SetupByDocumentKindGreysTheDealerControlsAndShowsTheInvoiceNumber) {
    struct Case {
        int kind;
        bool dealerEnabled, invoiceVisible;
    };
    for (const Case& c : {Case{1, false, false}, Case{2, true, false}, Case{4, false, true}}) {
        TQuoteReview r(*q, port);
        r.pSetup(quoteReviewSetupFor(c.kind));
        r.FormActivate();
        EXPECT_EQ(r.state().dealerControlsEnabled, c.dealerEnabled) << c.kind;
        EXPECT_EQ(r.state().invoiceNoVisible, c.invoiceVisible) << c.kind;
        // A greyed dealer list changes nothing.
        const double before = stored().d("DealerMult");
        r.DealerMultBoxClick(2);
        EXPECT_DOUBLE_EQ(stored().d("DealerMult"), c.dealerEnabled ? 0.46 : before) << c.kind;
        r.pSetChecked("dbxbDealerCost", false);
        EXPECT_EQ(q->dealerRow().b("ShowDealerCost"), !c.dealerEnabled) << c.kind;
        // ShowDealerCost is set back so that each kind starts from the same dealer row.
        q->pSetDealerField("ShowDealerCost", true);
    }
}

// Each control checks typed text against its own form. Text that does not fit is refused and the
// field keeps its last accepted text. For example, the multiplier takes 1.625 but not 12.5 or
// 1.6255, and the freight minimum takes 12345.5 and shows it with two decimals as 12345.50. The
// install type takes only a listed choice.
TEST_F(QuoteReviewTest, FieldsKeepTheirPicturesAndGoToTheirRecords) {
    TQuoteReview r(*q, port);
    r.pSetup(quoteReviewSetupFor(4));
    r.FormActivate();
    struct Case {
        const char* control;
        const char* typed;
        bool taken;
        const char* shown;  // after the edit
    };
    const Case cases[] = {
        {"ActiveQuoteMultiplier", "1.625", true, "1.625"},
        {"ActiveQuoteMultiplier", "12.5", false, "1.625"},    // one digit before the point
        {"ActiveQuoteMultiplier", "1.6255", false, "1.625"},  // three after it
        {"ActiveQuoteMultiplier", "-1", false, "1.625"},
        {"dbtxtSalesTax", "12.125", true, "12.125"},
        {"dbtxtSalesTax", "125", false, "12.125"},
        {"dbtxtFreightMin", "12345.5", true, "12345.50"},
        {"dbtxtFreightMin", "1.555", false, "12345.50"},
        {"dbtxtInstallFact", "abc", false, "10.00"},
        {"dbtxtInvoiceNo", "1234567890", true, "1234567890"},
        {"dbtxtInvoiceNo", "12345678901", false, "1234567890"},
        {"dbtxtInvoiceNo", "12.5", false, "1234567890"},
        {"dbcbInstallType", "Cabinet Count", true, "Cabinet Count"},
        {"dbcbInstallType", "Piece Count", false, "Cabinet Count"},
    };
    for (const Case& c : cases) {
        port.clear();
        EXPECT_EQ(r.pSetFieldText(c.control, c.typed), c.taken) << c.control << " " << c.typed;
        EXPECT_EQ(r.fFieldText(c.control), c.shown) << c.control << " " << c.typed;
        // A refusal shows exactly one message, and an accepted text shows none.
        EXPECT_EQ(port.texts().size(), c.taken ? 0u : 1u) << c.control << " " << c.typed;
    }
    // Dealer values are written at once; the header's wait for Ok, and Cancel drops them.
    EXPECT_DOUBLE_EQ(q->dealerRow().d("SalesTax"), 12.125);
    EXPECT_EQ(q->dealerRow().s("DInstallType"), "Cabinet Count");
    EXPECT_DOUBLE_EQ(stored().d("QuoteMult"), 2.0);
    // Cancel drops the pending header edit. The multiplier field had accepted 1.625, but QuoteMult
    // stays at the stored 2.0. Only OKClick writes a header value.
    r.CancelClick();
    EXPECT_DOUBLE_EQ(q->fGetHeaderField("QuoteMult").toDouble(), 2.0);
    r.pSetFieldText("ActiveQuoteMultiplier", "1.5");
    r.OKClick();
    EXPECT_DOUBLE_EQ(stored().d("QuoteMult"), 1.5);
}

// fPictureProblem returns an empty string and sets v when the text fits the picture. Otherwise it
// returns a message naming the field, the picture and the text. Surrounding spaces are ignored ("
// 150.5 " gives 150.5), an empty text counts as 0, and a lone point or exponent form is refused.
TEST(ReviewPicture, RefusalNamesTheFieldAndItsPicture) {
    double v = 0;
    EXPECT_EQ(fPictureProblem("Customer Multiplier", "#.###", "12", v),
              "Customer Multiplier takes a number of the form #.###; \"12\" is not one.");
    EXPECT_EQ(fPictureProblem("Freight Minimum:", "#####.##", " 150.5 ", v), "");
    EXPECT_DOUBLE_EQ(v, 150.5);
    EXPECT_EQ(fPictureProblem("Freight Minimum:", "#####.##", "", v), "");
    EXPECT_DOUBLE_EQ(v, 0);
    EXPECT_NE(fPictureProblem("Freight Minimum:", "#####.##", ".", v), "");
    EXPECT_NE(fPictureProblem("Freight Minimum:", "#####.##", "1e3", v), "");
}

// setHeader writes one header column straight to the store and re-reads the quote, so a dialog
// built afterwards starts from that value.
class PoReviewTest : public QuoteReviewTest {
protected:
    void setHeader(const char* field, const Value& v) {
        engine->exec(std::string("UPDATE QuoteHeaders SET ") + field + " = ? WHERE QuoteNo = ?",
                     {v, quoteNo});
        q->FindQuote(quoteNo);
    }
};

// OKClick checks in order: PONo (empty or only spaces counts as missing); then, for a replacement,
// OriginalOrderNo; then OriginalPONo. Only the first missing one is told, and focus moves to its
// field. With nothing missing the dialog closes and the focus is empty.
TEST_F(PoReviewTest, OkNeedsThePurchaseOrderNumberAndTheOriginalsOfAReplacement) {
    struct Case {
        const char* poNo;
        bool replacement;
        const char* originalOrderNo;
        const char* originalPONo;
        const char* message;  // nullptr: the dialog closes
        const char* focus;
    };
    const Case cases[] = {
        {"", false, "", "", TPoReview::kMsgEnterPONo, "PONo"},
        {"   ", false, "", "", TPoReview::kMsgEnterPONo, "PONo"},
        {"PO-7", false, "", "", nullptr, ""},
        {"", true, "", "", TPoReview::kMsgEnterPONo, "PONo"},
        {"PO-7", true, "", "OLD-PO", TPoReview::kMsgEnterOriginalOrderNo, "OriginalOrderNo"},
        {"PO-7", true, "123456-1", "", TPoReview::kMsgEnterOriginalPONo, "OriginalPONo"},
        {"PO-7", true, "", "", TPoReview::kMsgEnterOriginalOrderNo, "OriginalOrderNo"},
        {"PO-7", true, "123456-1", "OLD-PO", nullptr, ""},
    };
    for (const Case& c : cases) {
        setHeader("PONo", c.poNo);
        setHeader("Replacement", c.replacement);
        setHeader("OriginalOrderNo", c.originalOrderNo);
        setHeader("OriginalPONo", c.originalPONo);
        TPoReview r(*q, port);
        r.FormShow();
        // The port is cleared after FormShow, so the texts compared are only those of OKClick.
        port.clear();
        EXPECT_EQ(r.OKClick(), c.message == nullptr)
            << c.poNo << "/" << c.originalOrderNo << "/" << c.originalPONo;
        if (c.message)
            port.expectTexts({c.message});
        else
            port.expectTexts({});
        EXPECT_EQ(r.focusField(), c.focus);
    }
    // The texts as the dealer reads them.
    EXPECT_STREQ(TPoReview::kMsgEnterPONo, "Please enter a Purchase Order No. before continuing.");
    EXPECT_STREQ(TPoReview::kMsgEnterOriginalOrderNo,
                 "Please enter an Original DVK Order No. before continuing.");
    EXPECT_STREQ(TPoReview::kMsgEnterOriginalPONo,
                 "Please enter your Original Purchase Order No. before continuing.");
}

// Typed fields stay in the dialog until OK. The state is upper-cased, a ten-digit phone is shown
// in the (area) prefix-line form, a four-digit zip is refused with one message, and OriginalPONo
// cannot be typed here. Cancel restores the stored empty PONo.
TEST_F(PoReviewTest, TypedNumberIsStoredOnOkAndDroppedOnCancel) {
    setHeader("PONo", "");
    TPoReview r(*q, port);
    r.FormShow();
    EXPECT_TRUE(r.pSetFieldText("PONo", "PO-99"));
    EXPECT_TRUE(r.pSetFieldText("ShipState", "oh"));
    EXPECT_TRUE(r.pSetFieldText("ShipPhone", "5550101234"));
    EXPECT_FALSE(r.pSetFieldText("ShipZip", "4321"));    // refused, with its reason
    EXPECT_FALSE(r.pSetFieldText("OriginalPONo", "X"));  // read-only here
    EXPECT_EQ(port.texts().size(), 1u);
    EXPECT_EQ(r.fFieldText("ShipState"), "OH");
    EXPECT_EQ(r.fFieldText("ShipPhone"), "(555) 010-1234");
    EXPECT_EQ(stored().s("PONo"), "");  // not yet
    r.CancelClick();
    EXPECT_EQ(stored().s("PONo"), "");
    EXPECT_EQ(r.fFieldText("PONo"), "");
    r.pSetFieldText("PONo", "PO-99");
    ASSERT_TRUE(r.OKClick());
    EXPECT_EQ(stored().s("PONo"), "PO-99");
    // OK both stores the number and closes the header edit the dialog had opened.
    EXPECT_FALSE(q->isEditingHeader());
}

// The customer-address button copies the header's name (last name, comma, first name), city and
// phone into the ship-to fields, and the clear button empties them. The next and prior buttons
// copy whichever stored ship-to row they move to.
TEST_F(PoReviewTest, ShipToButtonsFillTheQuotesShipToFields) {
    setHeader("LastName", "Doe");
    setHeader("FirstName", "Jane");
    setHeader("Address1", "12 Elm St");
    setHeader("City", "Dayton");
    setHeader("State", "OH");
    setHeader("HomePhone", "(555) 010-0001");
    // Every stored ship-to row is removed, so exactly the two added below exist, in that order.
    engine->exec("DELETE FROM QuoteShipTo", {});
    for (const char* site : {"North Site", "South Site"}) {
        q->pAddNewAddressToShipToTable();
        q->pSetShipToField("ShipName", site);
        // Each new row is posted through the table's post method before the next one is added.
        q->pInvokeMethod("tShipTo", "post");
    }
    TPoReview r(*q, port);
    q->pShipToNext();  // wherever another window left it
    r.FormShow();
    r.CustomerAddressClick();
    EXPECT_EQ(r.fFieldText("ShipName"), "Doe, Jane");
    EXPECT_EQ(r.fFieldText("ShipCity"), "Dayton");
    EXPECT_EQ(r.fFieldText("ShipPhone"), "(555) 010-0001");
    r.ClearShipToClick();
    for (const char* f : {"ShipName", "ShipAddress1", "ShipCity", "ShipState", "ShipPhone"})
        EXPECT_EQ(r.fFieldText(f), "") << f;
    // The navigator starts on the first stored address; each step copies the one it lands on.
    r.NextAddressClick();
    EXPECT_EQ(r.fFieldText("ShipName"), "South Site");
    r.PriorAddressClick();
    EXPECT_EQ(r.fFieldText("ShipName"), "North Site");
    // Cancel leaves the stored quote as it was.
    const std::string before = stored().s("ShipName");
    r.CancelClick();
    EXPECT_EQ(stored().s("ShipName"), before);
    EXPECT_EQ(r.fFieldText("ShipName"), before);
}

}  // namespace
}  // namespace lumenta::test
