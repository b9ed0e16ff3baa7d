// The one freeze rule: a transmitted, faxed or out-of-date quote is read-only on every page,
// says why, and "Faxed" never overwrites a status.
#include "MainFormFixture.h"

namespace lumenta::test {
namespace {

// Used both as an EmailStatus value and as the text after kMsgNoChanges in its reason.
constexpr const char* kTransmitted = "Successfully Transmitted 03/14/2026 at 02:05 PM";

// E.g. ("AA", "AB") gives kMsgNoChanges, then "…price version AA;", a \r, "…runs price version
// AB.", two \r and the update advice.
std::string outOfDate(const std::string& quoteVersion, const std::string& running) {
    return std::string(kMsgNoChanges) + "This quote was priced with price version " + quoteVersion +
           ";\rthe program runs price version " + running + ".\r\rUpdate the quote to the current prices first.";
}

class MainFormFreeze : public MainFormTest {
protected:
    struct Frozen {
        const char* what;
        // Each case sets exactly one of status and priceVers; the other stays nullptr.
        const char* status;     // EmailStatus, or
        const char* priceVers;  // PriceVers other than the running "AB"
        std::string reason;
    };
    std::vector<Frozen> frozenQuotes() {
        // A status case's reason is kMsgNoChanges followed by the status itself; the out-of-date
        // case pairs old version "AA" with running "AB".
        return {{"faxed", "FAXED", nullptr, std::string(kMsgNoChanges) + "FAXED"},
                {"transmitted", kTransmitted, nullptr, std::string(kMsgNoChanges) + kTransmitted},
                {"out of date", nullptr, "AA", outOfDate("AA", "AB")}};
    }
    // A saved quote frozen as the case says, current, with the Quotes page shown.
    int frozenQuote(const Frozen& f) {
        form->pShowPage(kPageQuotes);
        const int n = addQuote("Frozen");
        // Old values are set before freezing, so the test can later show that no refused edit
        // reached the store.
        q->pSetHeaderField("City", "Old city");
        q->pSetHeaderField("Notes", "Old notes");
        if (f.status) q->pSetHeaderField("EmailStatus", f.status);
        if (f.priceVers) q->pSetQuotePriceVers(f.priceVers, "01/01/2025");
        // Selecting quote 1 first makes n a new choice after its header was altered.
        form->QuoteManagerGridSelect(1);
        form->QuoteManagerGridSelect(n);
        port.clear();
        return n;
    }
};

TEST_F(MainFormFreeze, TheCustomerPageOfAFrozenQuoteIsReadOnlyAndEveryEditSaysWhy) {
    started();
    const std::vector<std::pair<const char*, std::function<void(TMainForm&)>>> edits = {
        {"City", [](TMainForm& f) { f.pSetCustomerField("City", "New city"); }},
        {"Notes", [](TMainForm& f) { f.pSetCustomerField("Notes", "New notes"); }},
        {"Ship Method", [](TMainForm& f) { f.dbrgShipMethodClick("LTL"); }},
        {"Order Type", [](TMainForm& f) { f.dbrgOrderTypeClick("Sample"); }},
        {"Marketing Info", [](TMainForm& f) { f.dbrgMarketingInfoClick("New Construction"); }},
        {"install date spinner", [](TMainForm& f) { f.InstallDateSpinnerClick(+1); }},
        {"calendar", [](TMainForm& f) { f.InstallDateBtnClick(); }},
    };
    for (const Frozen& fz : frozenQuotes()) {
        SCOPED_TRACE(fz.what);
        const int n = frozenQuote(fz);
        // Opening the page succeeds and is silent; only the edits below must be refused.
        ASSERT_TRUE(form->fRequestPage(kPageCustomer));
        port.expectTexts({});  // looking is allowed
        EXPECT_FALSE(form->state().customerControlsEnabled);
        EXPECT_EQ(form->state().customerReadOnlyReason, fz.reason);
        for (const auto& [what, edit] : edits) {
            SCOPED_TRACE(what);
            port.clear();
            edit(*form);
            // Every refused edit shows exactly the reason, once.
            port.expectTexts({fz.reason});
        }
        // The calendar edit was refused before the calendar opened.
        EXPECT_EQ(dialogs.calendarStart, std::nullopt);
        const Row h = headerOf(n);
        // Values from frozenQuote and addQuote survive: "Truck" from addQuote, "Regular" and
        // "Re-Modeling" from chooseAll.
        EXPECT_EQ(h.s("City"), "Old city");
        EXPECT_EQ(h.s("Notes"), "Old notes");
        EXPECT_EQ(h.s("ShipMethod"), "Truck");
        EXPECT_EQ(h.s("OrderType"), "Regular");
        EXPECT_EQ(h.s("Marketing"), "Re-Modeling");
        EXPECT_EQ(h.s("InstallDate"), "");
        port.clear();
        // Returns to Quotes so the next case's frozenQuote starts on that page.
        EXPECT_TRUE(form->fRequestPage(kPageQuotes));
    }
    // A quote that may be changed opens its fields again.
    form->QuoteManagerGridSelect(addQuote("Open"));
    ASSERT_TRUE(form->fRequestPage(kPageCustomer));
    EXPECT_TRUE(form->state().customerControlsEnabled);
    EXPECT_EQ(form->state().customerReadOnlyReason, "");
}

TEST_F(MainFormFreeze, FaxedIsNotAskedOnAFrozenQuoteAndNeverOverwritesAStatus) {
    started();
    for (const Frozen& fz : frozenQuotes()) {
        SCOPED_TRACE(fz.what);
        frozenQuote(fz);
        form->btnMarkAsFaxedClick();  // an unscripted question would fail the test
        port.expectTexts({fz.reason});
        // The out-of-date case has no status, so it must stay "".
        EXPECT_EQ(q->fGetEMailStatus(), fz.status ? fz.status : "");
    }
    // The store keeps a transmission stamp whoever asks.
    q->pSetHeaderField("EmailStatus", kTransmitted);
    // Even a direct store call leaves a transmission stamp in place.
    q->pSetEMailStatus(false);
    EXPECT_EQ(q->fGetEMailStatus(), kTransmitted);
}

// Records the question and stamps the quote as a real update would.
struct FakeVersionUpdate : QuoteVersionUpdate {
    // Must point at the form's quote before update runs, which dereferences it.
    TQuote* q = nullptr;
    bool answer = false;
    std::vector<std::string> asked;
    std::vector<int> updated;
    bool confirmUpdate(int, const std::string& question) override {
        asked.push_back(question);
        return answer;
    }
    void update(int quoteNo) override {
        updated.push_back(quoteNo);
        // Moves the quote to "AB", the running version, so it is no longer out of date.
        q->pSetQuotePriceVers("AB", "02/03/2025");
    }
    // The old price files: here or not, what the dealer chooses, what the download says.
    bool present = true;
    OldVersionChoice choice = OldVersionChoice::Closed;
    std::string downloadProblem;
    std::vector<std::string> downloaded;
    int offered = 0;
    // The same answer for every version asked about.
    bool versionPresent(const std::string&) override { return present; }
    OldVersionChoice askDownloadOrUpdate() override {
        ++offered;
        return choice;
    }
    std::string downloadVersion(const std::string& version) override {
        downloaded.push_back(version);
        return downloadProblem;
    }
};

TEST_F(MainFormFreeze, AnOutOfDateQuoteIsAskedOnceAndUpdatedOnYes) {
    FakeVersionUpdate fake;
    versionUpdate = &fake;
    started();
    fake.q = q.get();
    const std::string question = "Would you like to Update the Current Quote to Current Prices?";
    const int n = frozenQuote(frozenQuotes()[2]);
    // No: the quote keeps its prices and stays read-only; it is not asked again.
    EXPECT_TRUE(form->fRequestPage(kPageRooms));
    EXPECT_EQ(form->state().page, kPageQuotes);
    EXPECT_EQ(fake.asked, std::vector<std::string>{question});
    port.expectTexts({});
    // After one No in this selection, Enter shows the reason and does not ask again.
    form->QuoteManagerGridKeyPress('\r');  // Enter in the grid checks again
    EXPECT_EQ(form->state().page, kPageQuotes);
    EXPECT_EQ(fake.asked.size(), 1u);
    port.expectTexts({outOfDate("AA", "AB")});
    EXPECT_TRUE(fake.updated.empty());

    // Chosen again, it is asked again; Yes updates it and opens the Rooms page.
    form->QuoteManagerGridSelect(1);
    form->QuoteManagerGridSelect(n);
    port.clear();
    fake.answer = true;
    EXPECT_TRUE(form->fRequestPage(kPageRooms));
    EXPECT_EQ(fake.asked.size(), 2u);
    EXPECT_EQ(fake.updated, std::vector<int>{n});
    EXPECT_EQ(form->state().page, kPageRooms);
    EXPECT_TRUE(form->state().pageEnabled[kPageRooms] && form->state().pageEnabled[kPageCabinets]);
    EXPECT_NE(form->state().activeQuoteText.find(std::to_string(n) + "(AB)"), std::string::npos)
        << form->state().activeQuoteText;
    port.expectTexts({});
}

// No with the quote's price files missing: the dealer fetches them or updates after all.
TEST_F(MainFormFreeze, WithoutItsPriceFilesNoOffersTheirDownloadOrTheUpdate) {
    using Choice = QuoteVersionUpdate::OldVersionChoice;
    struct Case {
        const char* what;
        bool present;
        Choice choice;
        std::string problem;
        int offered;
        std::vector<std::string> downloaded;
        bool updated;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"files here", true, Choice::Download, "", 0, {}, false, {}},
        {"dialog closed", false, Choice::Closed, "", 1, {}, false, {}},
        {"update after all", false, Choice::UpdateToNew, "", 1, {}, true, {}},
        {"downloaded", false, Choice::Download, "", 1, {"AA"}, false, {}},
        {"no connection", false, Choice::Download, "Download Failed", 1, {"AA"}, false, {"Download Failed"}},
        {"refused archive", false, Choice::Download, "AA.zip lacks CabStylesAA.ADT.", 1, {"AA"}, false,
         {"Download Failed\r\rAA.zip lacks CabStylesAA.ADT."}},
    };
    FakeVersionUpdate fake;
    versionUpdate = &fake;
    started();
    fake.q = q.get();
    // fake is replaced each case, so q is set again on the fresh object.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake = FakeVersionUpdate{};
        fake.q = q.get();
        fake.present = c.present;
        fake.choice = c.choice;
        fake.downloadProblem = c.problem;
        // Every case uses the out-of-date quote, old version "AA".
        const int n = frozenQuote(frozenQuotes()[2]);
        port.clear();
        EXPECT_TRUE(form->fRequestPage(kPageRooms));
        EXPECT_EQ(fake.offered, c.offered);
        EXPECT_EQ(fake.downloaded, c.downloaded);
        EXPECT_EQ(fake.updated, c.updated ? std::vector<int>{n} : std::vector<int>{});
        EXPECT_EQ(form->state().page, c.updated ? kPageRooms : kPageQuotes);
        // A bare "Download Failed" problem is shown as is; any other problem follows "Download
        // Failed" and two \r, as in the refused-archive case.
        port.expectTexts(c.shown);
        // Moves the selection off the quote before the next case adds its own.
        form->QuoteManagerGridSelect(1);
    }
}

TEST_F(MainFormFreeze, TransmittedAndFaxedQuotesAreNeverOfferedTheUpdate) {
    FakeVersionUpdate fake;
    versionUpdate = &fake;
    started();
    fake.q = q.get();
    for (const Frozen& fz : {frozenQuotes()[0], frozenQuotes()[1]}) {
        SCOPED_TRACE(fz.what);
        frozenQuote(fz);
        // The quote is also made out of date, yet its status reason is shown and the update is
        // never asked.
        q->pSetQuotePriceVers("AA", "01/01/2025");
        EXPECT_TRUE(form->fRequestPage(kPageRooms));
        port.expectTexts({fz.reason});
    }
    EXPECT_TRUE(fake.asked.empty());
}

}  // namespace
}  // namespace lumenta::test
