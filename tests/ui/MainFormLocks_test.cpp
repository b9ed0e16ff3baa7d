// Record locks seen from the main window: only this workstation's own locks are released,
// a copy starts free, and a quote held elsewhere says why it cannot be changed.
#include "MainFormFixture.h"

namespace lumenta::test {
namespace {

// In these tests lockOf(n) reads "1/OTHER-DESK" while the quote is held by the other workstation
// and "0/" once it is free.
class MainFormLocks : public MainFormTest {
protected:
    // Network mode with the last quote held by another workstation; the window on the Quotes
    // page with that quote current.
    int startWithAQuoteHeldElsewhere() {
        // Network mode is set before started(), and the check that follows shows the session took
        // it up.
        setVersionInfo("NetWork", "True");
        started();
        EXPECT_TRUE(session.GlobalNetwork);
        const int n = addQuote("Shared");
        // The quote just added by this window is then marked as held by the other workstation.
        holdElsewhere(n);
        form->pShowPage(kPageQuotes);
        // Selecting quote 1 and then n makes the choice of n a move from another row, so the
        // selection handling runs for the held quote.
        form->QuoteManagerGridSelect(1);
        form->QuoteManagerGridSelect(n);
        // Clearing the port leaves each test only the messages its own steps cause.
        port.clear();
        return n;
    }
};

TEST_F(MainFormLocks, NothingThisWorkstationDoesReleasesAnotherWorkstationsLock) {
    struct Case {
        const char* what;
        std::function<void(TMainForm&)> act;
    };
    // Each action is a path that releases locks on this workstation: cancelling a new quote,
    // leaving the Customer page, a refused delete, and the three close handlers in sequence.
    const std::vector<Case> cases = {
        {"New Quote, then Cancel",
         [](TMainForm& f) {
             f.NewQuoteBtnClick();
             f.CancelBtnClick();
         }},
        {"Customer tab, then Quotes tab",
         [](TMainForm& f) {
             f.fRequestPage(kPageCustomer);
             f.fRequestPage(kPageQuotes);
         }},
        {"Delete refused", [](TMainForm& f) { f.QuoteDeleteBtnClick(); }},
        {"closing",
         [](TMainForm& f) {
             f.FormCloseQuery();
             f.FormClose();
             f.FormDestroy();
         }},
    };
    // One held quote serves every case, so a case that dropped the other workstation's lock would
    // also make each later case fail.
    const int n = startWithAQuoteHeldElsewhere();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again on the Quotes page with the held quote selected, because an
        // earlier action can leave another page or quote current.
        form->pShowPage(kPageQuotes);
        form->QuoteManagerGridSelect(n);
        c.act(*form);
        EXPECT_EQ(lockOf(n), "1/OTHER-DESK");
    }
}

TEST_F(MainFormLocks, AfterANormalExitThisWorkstationHoldsNoQuote) {
    // The same exit sequence runs in network mode and in single-workstation mode, with q reset and
    // the window restarted each time.
    for (bool network : {true, false}) {
        SCOPED_TRACE(network ? "network" : "single workstation");
        setVersionInfo("NetWork", network ? "True" : "False");
        q.reset();
        started();
        const std::string me = session.GlobalUserIdentity;
        const int a = addQuote("Entered");
        const int b = addQuote("Not deleted");
        const int c = addQuote("Last");
        // Enter a's pages, go back, try to delete b and say No, then stand on c.
        form->pShowPage(kPageQuotes);
        form->QuoteManagerGridSelect(a);
        ASSERT_TRUE(form->fRequestPage(kPageCustomer));
        ASSERT_TRUE(form->fRequestPage(kPageQuotes));
        form->QuoteManagerGridSelect(b);
        // Answering No to the delete question keeps b, so b is touched only by the delete attempt.
        port.answerNo();
        form->QuoteDeleteBtnClick();
        form->QuoteManagerGridSelect(c);
        ASSERT_TRUE(form->fRequestPage(kPageCustomer));
        ASSERT_TRUE(form->FormCloseQuery());
        form->FormClose();
        form->FormDestroy();
        // a was entered, b was asked about and kept, and c was current at close; each must end
        // with no edit mark and no editor.
        for (int n : {a, b, c})
            EXPECT_EQ(lockOf(n), "0/") << "quote " << n;
        // The count covers every header row, including quote 1 of the new store.
        EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteHeaders WHERE Editing = 1", {}).toInt(), 0);
    }
}

TEST_F(MainFormLocks, ACopyOfAQuoteHeldElsewhereStartsFreeAndEditable) {
    const int n = startWithAQuoteHeldElsewhere();
    // Copying does not take the lock on n, which stays with the other workstation.
    form->btnCopyClick();
    const int copy = q->fGetQuoteNo();
    ASSERT_NE(copy, n);
    // Unlike entering n itself, the copy opens on the Customer page with its controls enabled and
    // no message.
    EXPECT_EQ(form->state().page, kPageCustomer);
    EXPECT_TRUE(form->state().customerControlsEnabled);
    port.expectTexts({});
    // The copy must not be born held by the other workstation.
    EXPECT_NE(lockOf(copy), "1/OTHER-DESK");
    form->pSetCustomerField("City", "Springfield");
    EXPECT_EQ(q->fGetHeaderField("City").toString(), "Springfield");
    // Editing the copy leaves the other workstation's hold on the original in place.
    EXPECT_EQ(lockOf(n), "1/OTHER-DESK");
}

TEST_F(MainFormLocks, EditsOnAQuoteHeldElsewhereAreRefusedAndSayWhy) {
    const int n = startWithAQuoteHeldElsewhere();
    // Notes written straight through q before entering the page stand in for text the other
    // workstation saved, which every refusal below must leave untouched.
    q->pSetHeaderField("Notes", "Their notes");
    ASSERT_TRUE(form->fRequestPage(kPageCustomer));
    port.expectTexts({kMsgEditedElsewhereNew});
    EXPECT_FALSE(form->state().customerControlsEnabled);
    EXPECT_EQ(form->state().customerReadOnlyReason, kMsgEditedElsewhereNew);
    // The text fits the ten-character order number field, so the lock is the only reason left for
    // refusing any of these fields.
    for (const char* field : {"OriginalOrderNo", "OriginalPONo", "Notes", "CellPhone", "City"}) {
        SCOPED_TRACE(field);
        port.clear();
        form->pSetCustomerField(field, "123456-1");
        port.expectTexts({kMsgEditedElsewhereNew});
    }
    port.clear();
    // A radio group click is refused the same way as typed text.
    form->dbrgOrderTypeClick("Replacement Rush");
    port.expectTexts({kMsgEditedElsewhereNew});
    // The header read from the table shows that none of the refused entries reached the store.
    const Row h = headerOf(n);
    EXPECT_EQ(h.s("Notes"), "Their notes");
    EXPECT_EQ(h.s("OriginalOrderNo"), "");
    EXPECT_EQ(h.s("OrderType"), "Regular");
    // Once the other workstation has left it, the next visit takes it and edits are kept.
    ASSERT_TRUE(form->fRequestPage(kPageQuotes));
    // Clearing the lock in the table stands in for the other workstation leaving; the next move to
    // the Customer page picks up the change.
    engine->exec("UPDATE QuoteHeaders SET Editing = 0, CurrentEditor = '' WHERE QuoteNo = ?", {n});
    port.clear();
    ASSERT_TRUE(form->fRequestPage(kPageCustomer));
    EXPECT_TRUE(form->state().customerControlsEnabled);
    EXPECT_TRUE(form->pSetCustomerField("Notes", "Mine now"));
    port.expectTexts({});
    EXPECT_EQ(q->fGetHeaderField("Notes").toString(), "Mine now");
}

}  // namespace
}  // namespace lumenta::test
