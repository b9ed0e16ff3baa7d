// The Quotes page: grid marks, delete refusals, copy, faxed, and the freeze of transmitted,
// faxed and out-of-date quotes.
#include "MainFormFixture.h"

namespace lumenta::test {
namespace {

// Colour and labels are derived from the status text alone: exact "FAXED" is fuchsia and faxed,
// "FAXED again" is green but still faxed, and "Faxed" or a transmission text is green and
// transmitted.
TEST(QuoteGridMarks, ColourAndLabelsFollowTheStatus) {
    struct Case {
        const char* status;
        RowColour colour;
        bool transmitted, faxed;
    };
    // An empty status gives a plain row with neither label.
    for (const Case& c : {Case{"", RowColour::Plain, false, false},
                          Case{"FAXED", RowColour::Fuchsia, false, true},
                          Case{"FAXED again", RowColour::Green, false, true},
                          Case{"Faxed", RowColour::Green, true, false},
                          Case{"Successfully Transmitted 03/14/2026 at 02:05 PM", RowColour::Green, true, false}}) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(fRowColour(c.status), c.colour);
        EXPECT_EQ(fStatusLabels(c.status), std::make_pair(c.transmitted, c.faxed));
    }
}

// Column 0 is expected to be the quote number, as the grid rows in the next test show.
TEST(QuoteGridMarks, ColumnsTitlesAndWidths) {
    const auto& cols = quoteGridColumns();
    EXPECT_STREQ(cols[1].title, "Date");
    EXPECT_STREQ(cols[2].title, "Customer Name");
    EXPECT_STREQ(cols[11].field, "OriginalPONo");
    double share = 0;
    // The sum of every widthShare must equal 1.16, the total of the listed shares.
    for (const auto& c : cols) share += c.widthShare;
    EXPECT_DOUBLE_EQ(share, 0.09 + 0.13 + 0.20 + 0.20 + 0.54);
    EXPECT_TRUE(cols[0].centred && cols[1].centred && !cols[2].centred);
}

TEST_F(MainFormTest, GridShowsEveryQuoteWithDatesAsShown) {
    started();
    int n = addQuote("Miller");
    // The install date is set in ISO form and must appear in cell 5 as month/day/year.
    q->pSetQuoteInstallDate("2026-05-02");
    auto rows = form->quoteGridRows();
    // At least two rows are expected: quote 1 from the new store plus the quote just added.
    ASSERT_GE(rows.size(), 2u);
    const QuoteGridRow& last = rows.back();
    EXPECT_EQ(last.quoteNo, n);
    EXPECT_EQ(last.cells[0], std::to_string(n));
    // Cell 1 is the quote date, which is the fixture's current date.
    EXPECT_EQ(last.cells[1], "03/14/2026");
    EXPECT_EQ(last.cells[2], "Miller");
    EXPECT_EQ(last.cells[5], "05/02/2026");
    EXPECT_EQ(last.cells[7], "Regular");
    // Cell 8 shows a boolean as the text "False".
    EXPECT_EQ(last.cells[8], "False");
    // The active quote line puts the program's price version in brackets after the quote number,
    // followed by the customer name.
    EXPECT_EQ(form->state().activeQuoteText, " Active Quote:  " + std::to_string(n) + "(AB) - Miller - ");
}

TEST_F(MainFormTest, DeletingQuoteOneOrTheOnlyQuoteIsRefused) {
    started();
    // Only quote 1 exists in a new store.
    ASSERT_EQ(q->NoHeaders(), 1);
    // With a single quote in the store, deleting quote 1 is refused.
    form->QuoteManagerGridSelect(1);
    form->QuoteDeleteBtnClick();
    port.expectTexts({kMsgUnableToDelete});
    int n = addQuote("Second");
    // Quote 1 stays protected with two quotes.
    form->QuoteManagerGridSelect(1);
    form->QuoteDeleteBtnClick();
    port.expectTexts({kMsgUnableToDelete});
    EXPECT_EQ(q->NoHeaders(), 2);
    // The refused attempt on quote 1 is written to the log with its number.
    const std::string log = logText();
    EXPECT_NE(log.find("Protected Quote Delete Attempt. Quote # 1"), std::string::npos);
    // Quote 1 gone by other means: the last remaining quote is protected too.
    q->pQuoteDeleteQuote(1);
    form->QuoteManagerGridSelect(n);
    port.clear();
    form->QuoteDeleteBtnClick();
    port.expectTexts({kMsgUnableToDelete});
    EXPECT_EQ(q->NoHeaders(), 1);
}

TEST_F(MainFormTest, DeleteAsksFirstAndLogs) {
    started();
    int n = addQuote("Gone");
    form->QuoteManagerGridSelect(n);
    // Answering No keeps the quote; the question names the quote number and has a space before the
    // question mark.
    port.answerNo();
    form->QuoteDeleteBtnClick();
    port.expectTexts({"Delete Quote " + std::to_string(n) + " ?"});
    EXPECT_TRUE(q->FindQuote(n));
    port.clear();
    // Answering Yes removes the quote and logs the deletion with its number.
    port.answerYes();
    form->QuoteDeleteBtnClick();
    EXPECT_FALSE(q->FindQuote(n));
    EXPECT_NE(logText().find("Quote # " + std::to_string(n) + " deleted."), std::string::npos);
}

TEST_F(MainFormTest, AQuoteHeldByAnotherWorkstationCannotBeDeletedNorEntered) {
    setVersionInfo("NetWork", "True");
    started();
    ASSERT_TRUE(session.GlobalNetwork);
    ASSERT_FALSE(session.GlobalUserIdentity.empty());
    int n = addQuote("Shared");
    // Setting the edit mark and another editor name in the table makes n held elsewhere without
    // running a second window.
    engine->exec("UPDATE QuoteHeaders SET Editing = 1, CurrentEditor = 'OTHER-DESK' WHERE QuoteNo = ?", {n});
    form->pShowPage(kPageQuotes);
    form->QuoteManagerGridSelect(1);
    form->QuoteManagerGridSelect(n);
    form->QuoteDeleteBtnClick();
    port.expectTexts({kMsgCannotDeleteLocked});
    EXPECT_NE(logText().find("Locked Quote Delete Attempt. Quote # " + std::to_string(n)), std::string::npos);
    port.clear();
    // The request returns true while the page stays on Quotes, so the test reads state().page to
    // see the refusal.
    EXPECT_TRUE(form->fRequestPage(kPageRooms));
    EXPECT_EQ(form->state().page, kPageQuotes);
    port.expectTexts({kMsgEditedElsewhereSelect});
    port.clear();
    // The Customer page is not refused; it opens read-only and says why.
    EXPECT_TRUE(form->fRequestPage(kPageCustomer));
    EXPECT_FALSE(form->state().customerControlsEnabled);
    port.expectTexts({kMsgEditedElsewhereNew});
    // "Restore Record Lock" frees it.
    form->RestoreRecordLockClick();
    form->pShowPage(kPageQuotes);
    port.clear();
    EXPECT_TRUE(form->fRequestPage(kPageCustomer));
    EXPECT_TRUE(form->state().customerControlsEnabled);
    port.expectTexts({});
}

TEST_F(MainFormTest, TransmittedAndFaxedQuotesAreFrozenButTheirCopiesAreNot) {
    started();
    struct Case {
        const char* status;
    };
    // addQuote with a status creates a quote that is already transmitted or faxed.
    for (const char* status : {"Successfully Transmitted 03/14/2026 at 02:05 PM", "FAXED"}) {
        SCOPED_TRACE(status);
        form->pShowPage(kPageQuotes);
        int n = addQuote("Frozen", status);
        form->QuoteManagerGridSelect(1);
        form->QuoteManagerGridSelect(n);
        // The Rooms request leaves the window on Quotes, disables both Rooms and Cabinets, and
        // shows kMsgNoChanges followed by the status text.
        EXPECT_TRUE(form->fRequestPage(kPageRooms));
        EXPECT_EQ(form->state().page, kPageQuotes);
        EXPECT_FALSE(form->state().pageEnabled[kPageRooms]);
        EXPECT_FALSE(form->state().pageEnabled[kPageCabinets]);
        port.expectTexts({std::string(kMsgNoChanges) + status});
        port.clear();

        // The copy gets a new number and an empty status, opens on Customer with focus on the
        // quote title and neither label, and is logged with both numbers.
        form->btnCopyClick();
        const int copy = q->fGetQuoteNo();
        EXPECT_NE(copy, n);
        EXPECT_EQ(q->fGetEMailStatus(), "");
        EXPECT_EQ(form->state().page, kPageCustomer);
        EXPECT_TRUE(form->state().focusQuoteTitle);
        EXPECT_FALSE(form->state().transmittedVisible || form->state().faxedVisible);
        EXPECT_NE(logText().find("Quote # " + std::to_string(n) + " copied as Quote # " + std::to_string(copy)),
                  std::string::npos);
        // The copy may enter Rooms without any message.
        EXPECT_TRUE(form->fRequestPage(kPageRooms));
        EXPECT_EQ(form->state().page, kPageRooms);
        port.expectTexts({});
        // Finding the original again shows the copy left its status unchanged.
        ASSERT_TRUE(q->FindQuote(n));
        EXPECT_EQ(q->fGetEMailStatus(), status);
        // The copy left the window on Rooms, so each run returns to Quotes before the next status.
        form->pShowPage(kPageQuotes);
    }
}

TEST_F(MainFormTest, AnOutOfDateQuoteIsFrozenAndSaysWhy) {
    started();
    int n = addQuote("Old prices");
    // Pricing the quote with version AA while the program runs AB makes it out of date; the
    // message names both versions and breaks its lines with \r.
    q->pSetQuotePriceVers("AA", "01/01/2025");
    const std::string why = std::string(kMsgNoChanges) +
                            "This quote was priced with price version AA;\rthe program runs price version AB.\r\r"
                            "Update the quote to the current prices first.";
    // Both pages are requested separately, because a refusal disables both and the grid
    // reselection below has to enable them again first.
    for (int page : {kPageRooms, kPageCabinets}) {
        SCOPED_TRACE(fPageCaption(page));
        form->pShowPage(kPageQuotes);
        form->QuoteManagerGridSelect(1);
        form->QuoteManagerGridSelect(n);  // the pages are enabled again for a moment
        port.clear();
        EXPECT_TRUE(form->fRequestPage(page));
        EXPECT_EQ(form->state().page, kPageQuotes);
        EXPECT_FALSE(form->state().pageEnabled[kPageRooms] || form->state().pageEnabled[kPageCabinets]);
        port.expectTexts({why});
    }
    // Enter in the grid says the same.
    port.clear();
    // Enter in the grid, which opens Rooms for a quote that is not frozen, gives the same refusal
    // here.
    form->QuoteManagerGridKeyPress('\r');
    EXPECT_EQ(form->state().page, kPageQuotes);
    port.expectTexts({why});
    // Moving to another quote enables the pages again.
    form->QuoteManagerGridSelect(1);
    form->QuoteManagerGridSelect(n);
    EXPECT_TRUE(form->state().pageEnabled[kPageRooms]);
}

TEST_F(MainFormTest, MarkAsFaxedOnlyAfterYes) {
    started();
    int n = addQuote("To fax");
    form->pShowPage(kPageQuotes);
    // Answering No to the fax warning leaves the status empty.
    port.answerNo();
    form->btnMarkAsFaxedClick();
    port.expectTexts({kMsgFaxWarning});
    EXPECT_EQ(q->fGetEMailStatus(), "");
    port.answerYes();
    // Yes sets the status to "FAXED", shows only the faxed label and colours the last grid row
    // fuchsia.
    form->btnMarkAsFaxedClick();
    EXPECT_EQ(q->fGetEMailStatus(), "FAXED");
    EXPECT_TRUE(form->state().faxedVisible);
    EXPECT_FALSE(form->state().transmittedVisible);
    EXPECT_EQ(fRowColour(form->quoteGridRows().back().status), RowColour::Fuchsia);
    EXPECT_EQ(form->quoteGridRows().back().quoteNo, n);
}

TEST_F(MainFormTest, LeavingTheRoomsPageNeedsEveryRoomParameter) {
    started();
    addQuote("Rooms");  // the catalog parameter is chosen on Accept, the style is not
    // Entering Rooms is allowed; the room parameter check applies when leaving it.
    ASSERT_TRUE(form->fRequestPage(kPageRooms));
    port.clear();
    // Leaving for Quotes is refused with one message and one beep, and the window stays on Rooms.
    EXPECT_FALSE(form->fRequestPage(kPageQuotes));
    EXPECT_EQ(form->state().page, kPageRooms);
    port.expectTexts({kMsgRoomParmsIncomplete});
    EXPECT_EQ(port.beeps(), 1);
    // After SetChoiceNo(1, 4) the request for Cabinets passes with no message.
    q->SetChoiceNo(1, 4);
    port.clear();
    EXPECT_TRUE(form->fRequestPage(kPageCabinets));
    port.expectTexts({});
    // The window itself may move to the Quotes page from an incomplete room.
    q->SetChoiceNo(1, 0);
    form->pShowPage(kPageRooms);
    form->pNoChangesAllowed();
    EXPECT_EQ(form->state().page, kPageQuotes);
    port.expectTexts({});
}

TEST_F(MainFormTest, EnterInTheGridOpensTheRoomsPage) {
    started();
    addQuote("Enter");
    form->pShowPage(kPageQuotes);
    // On a quote that is neither frozen nor out of date, Enter in the grid goes straight to Rooms.
    form->QuoteManagerGridKeyPress('\r');
    EXPECT_EQ(form->state().page, kPageRooms);
}

}  // namespace
}  // namespace lumenta::test
