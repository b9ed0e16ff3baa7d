// Quote numbering, new quotes, copies, deletion, filter, search and header checks.
#include "quote/QuoteFixture.h"
#include "quote/QuoteSchema.h"

namespace lumenta::test {
namespace {

using QuoteLifecycle = QuoteStoreTest;

// Quote numbers come from a counter: deleting the highest quote does not give its number back.
TEST_F(QuoteLifecycle, NumbersAreConsecutiveAndNeverReused) {
    int a = makeQuote();
    int b = makeQuote();
    // The fixture already holds example quote 1, so the first quote made here is 2.
    EXPECT_EQ(a, 2);  // the example quote is 1
    EXPECT_EQ(b, a + 1);
    q->pQuoteDeleteQuote(b);
    // b was the highest number and is gone, yet the next quote still takes b + 1.
    EXPECT_EQ(makeQuote(), b + 1);
    EXPECT_FALSE(q->FindQuote(b));
}

// pStartNewHeader holds a pending header with a salesman id, an effective date and a kind; no
// number is given until fAppendNewQuote writes it.
TEST_F(QuoteLifecycle, NewQuoteGetsDealerDefaultsAndPendingValues) {
    q->pStartNewHeader("ABC123", "03/01/2026", "FA");
    // While the header is only pending, the active quote number is 0.
    EXPECT_EQ(q->fActiveQuoteNo(), 0);
    q->pSetHeaderField("LastName", "Miller");
    ASSERT_TRUE(q->fAppendNewQuote("FA"));
    Row h = q->headerRow();
    // A new quote's invoice number starts out equal to its quote number.
    EXPECT_EQ(h.i("QuoteNo"), h.i("InvoiceNo"));
    EXPECT_EQ(h.s("LastName"), "Miller");
    // QuoteDate is today by the fixture clock, while EffectiveDate comes from the "03/01/2026"
    // passed in and is stored as YYYY-MM-DD.
    EXPECT_EQ(h.s("QuoteDate"), "2026-03-14");
    EXPECT_EQ(h.s("EffectiveDate"), "2026-03-01");
    EXPECT_EQ(h.s("SalesManId"), "ABC123");
    // Both multipliers default to the dealer's first quote and dealer multiplier fields.
    EXPECT_DOUBLE_EQ(h.d("QuoteMult"), q->dealerRow().d("QuoteMultpl1"));
    EXPECT_DOUBLE_EQ(h.d("DealerMult"), q->dealerRow().d("DealerMultpl1"));
    EXPECT_FALSE(h.b("SixWeekLeadTime"));
    // Logical fields of a new header start as False, not null.
    EXPECT_FALSE(h["SixWeekLeadTime"].isNull());
}

// Cancelling a pending header writes nothing and makes example quote 1 current again.
TEST_F(QuoteLifecycle, CancelledNewHeaderLeavesNothing) {
    int before = q->NoHeaders();
    q->pStartNewHeader("ABC123", "", "FA");
    q->pSetHeaderField("LastName", "Gone");
    q->pInvokeMethod("Headers", "cancel");
    EXPECT_EQ(q->NoHeaders(), before);
    EXPECT_FALSE(q->isInserting());
    EXPECT_EQ(q->fGetQuoteNo(), 1);
}

TEST_F(QuoteLifecycle, FailedNewQuoteStillAdvancesTheCounter) {
    // The counter points at a number that is taken: the insert fails.
    engine->exec("UPDATE QuoteControl SET QuoteNo = 1");
    q->pStartNewHeader("", "", "FA");
    EXPECT_FALSE(q->fAppendNewQuote("FA"));
    ASSERT_EQ(port.texts(Shown::Error).size(), 1u);
    // rfind at position 0 checks that the message begins with this prefix; the rest is the
    // engine's own error text. "\r" separates lines in shown texts.
    EXPECT_EQ(port.texts(Shown::Error)[0].rfind("There was a problem creating a new Quote.\rThe following error "
                                                "occurred:\r\r",
                                                0),
              0u);
    EXPECT_FALSE(q->isInserting());
    // The counter has moved on to 2 even though the insert failed, unlike the rolled-back accept
    // in the next test.
    EXPECT_EQ(q->fGetNextQuoteNo(), 2);
}

// fAcceptNewQuote writes the header, its first room and that room's parameters as one unit, so a
// failure at any step leaves none of them.
TEST_F(QuoteLifecycle, AcceptedNewQuoteIsAllOrNothing) {
    // The catalog's first choice, 3, later shows up in room parameter 22.
    catalog.firstCatalog = 3;
    auto count = [&](const char* table) { return engine->scalar(std::string("SELECT COUNT(*) FROM ") + table).toInt(); };
    // Counts and counter are read before the failing accept so the rollback can be checked against
    // them.
    const auto counter = engine->scalar("SELECT QuoteNo FROM QuoteControl").toInt();
    const auto headers = count("QuoteHeaders"), rooms = count("QuoteRooms");

    // Stopped after the header was written: neither it nor its number stays.
    q->stepHook = [](std::string_view step) {
        if (step == "new quote header") throw DbError("disk full");
    };
    q->pStartNewHeader("ABC123", "03/01/2026", "FA");
    q->pSetHeaderField("LastName", "Half");
    EXPECT_FALSE(q->fAcceptNewQuote("FA", "AB", "03/01/2026", &catalog));
    // The text of the thrown DbError ends the shown message.
    EXPECT_EQ(port.texts(Shown::Error),
              std::vector<std::string>{"There was a problem creating a new Quote.\rThe following error occurred:\r\rdisk full"});
    EXPECT_FALSE(q->isInserting());
    EXPECT_EQ(count("QuoteHeaders"), headers);
    EXPECT_EQ(count("QuoteRooms"), rooms);
    // The counter is rolled back along with the rows, so the failed accept used up no number.
    EXPECT_EQ(engine->scalar("SELECT QuoteNo FROM QuoteControl").toInt(), counter);

    q->stepHook = nullptr;
    q->pStartNewHeader("ABC123", "03/01/2026", "FA");
    // With the hook cleared, the same accept succeeds.
    ASSERT_TRUE(q->fAcceptNewQuote("FA", "AB", "03/01/2026", &catalog));
    EXPECT_EQ(q->fGetQuoteNo(), counter) << "the number of the failed accept is handed out again";
    EXPECT_EQ(q->fGetHeadersRoomCount(), 1);
    // The accepted quote starts with one room, "Kitchen", with price version "AB" and the catalog
    // choice in parameter 22.
    EXPECT_EQ(q->RoomName(), "Kitchen");
    EXPECT_EQ(q->fGetQuotePriceVers(), "AB");
    EXPECT_EQ(q->ChoiceNo(22), 3);
    EXPECT_EQ(q->fGetCurrRoomParmValue("CAT"), "P22C3");
}

// Posting an edited header while another workstation holds the write lock: the values stay
// in the edit, and the next post writes them.
TEST_F(QuoteLifecycle, AFailedPostKeepsTheEditedValues) {
    const int n = makeQuote();
    q->pInvokeMethod("Headers", "edit");
    q->pSetHeaderField("LastName", "Garcia");
    {
        // A second engine on the same table directory holds a write transaction on QuoteHeaders
        // until the end of this block.
        TableEngine other("zelk");
        other.openTable(dir, "QuoteHeaders");
        Transaction held = other.begin({"QuoteHeaders"});
        // A 50 ms busy timeout makes the post fail quickly instead of waiting for the lock; the
        // timeout is set back to 20000 before the lock is released.
        engine->setBusyTimeout(50);
        EXPECT_THROW(q->pInvokeMethod("Headers", "post"), DbError);
        engine->setBusyTimeout(20000);
    }
    // The failed post leaves the header in edit mode with the typed value still in it.
    EXPECT_TRUE(q->isEditingHeader());
    EXPECT_EQ(q->fGetHeaderField("LastName").toString(), "Garcia");
    // The other transaction ended with its block, so this post writes the value.
    q->pInvokeMethod("Headers", "post");
    EXPECT_FALSE(q->isEditingHeader());
    EXPECT_EQ(engine->scalar("SELECT LastName FROM QuoteHeaders WHERE QuoteNo = ?", {n}).toString(),
              "Garcia");
}

// A custom cabinet's cost for the first part of quote `n`; the number of such costs.
void addCustomCost(TableEngine& e, const std::string& dir, int n) {
    // Opens the table with its schema on first use; later calls reuse the open table.
    if (!e.isOpen("QuoteCustomCabinets")) e.openTable(dir, quoteSchema("QuoteCustomCabinets"));
    // Picks the quote's first part by RoomId then PartId; a quote with no parts gets no row.
    e.exec("INSERT INTO QuoteCustomCabinets (QuoteNo, RoomId, PartId, Description, Cost) SELECT QuoteNo, RoomId, "
           "PartId, 'Hutch', 99.5 FROM QuoteParts WHERE QuoteNo = ? ORDER BY RoomId, PartId LIMIT 1",
           {n});
}
// Counts only rows with the 99.5 cost that addCustomCost writes.
std::int64_t customCosts(TableEngine& e, int n) {
    return e.scalar("SELECT COUNT(*) FROM QuoteCustomCabinets WHERE QuoteNo = ? AND Cost = 99.5", {n}).toInt();
}

TEST_F(QuoteLifecycle, CopyTakesEverythingWithTheSameIds) {
    // Two rooms, each with two parts that have two mods each.
    int n = makeQuote({"Kitchen", "Bath"}, 2, 2);
    addCustomCost(*engine, dir, n);
    addAddOn(0, "Job");
    addAddOn(2, "Bath paint");
    // pSetEMailStatus(false) sets the status to "FAXED", as the original shows at the end.
    q->pSetEMailStatus(false);
    q->pSetHeaderField("QuoteDate", "2025-01-01");
    q->pFilterAddonsTable(true);  // the copy ignores what the add-on filter shows
    // Marks the quote as held by OTHER-DESK and returns false since it was not held before, so the
    // original has an editor to check for after the copy.
    ASSERT_FALSE(q->fIsRecordLocked("OTHER-DESK"));  // held by another workstation
    int c = q->fCopyCurrentQuote();
    EXPECT_EQ(c, n + 1);
    EXPECT_EQ(q->fGetQuoteNo(), c);
    // picture lists rooms, parts, mods and add-ons without the quote number, so equal pictures
    // mean the same ids and contents.
    EXPECT_EQ(picture(c), picture(n));
    EXPECT_EQ(customCosts(*engine, c), 1) << "the custom cabinet keeps its cost in the copy";
    // The copy clears the e-mail status, takes today's date, takes the original's number as its
    // invoice number and starts with no editor.
    EXPECT_EQ(q->fGetEMailStatus(), "");
    EXPECT_EQ(q->fGetHeaderField("QuoteDate").toString(), "2026-03-14");
    EXPECT_EQ(q->fGetHeaderField("InvoiceNo").toInt(), n);
    EXPECT_FALSE(q->fGetHeaderField("Editing").toBool());  // the copy starts free
    EXPECT_EQ(q->fGetHeaderField("CurrentEditor").toString(), "");
    // The original keeps its status and its editor.
    ASSERT_TRUE(q->FindQuote(n));
    EXPECT_EQ(q->fGetEMailStatus(), "FAXED");
    EXPECT_EQ(q->fGetHeaderField("CurrentEditor").toString(), "OTHER-DESK");
}

TEST_F(QuoteLifecycle, DeleteRemovesOnlyThatQuote) {
    // Two parts with one mod each and a job add-on, set against a one-part quote b that must
    // survive unchanged.
    int a = makeQuote({"Kitchen"}, 2, 1);
    addAddOn(0, "A");
    int b = makeQuote({"Kitchen"}, 1, 1);
    addCustomCost(*engine, dir, a);
    addCustomCost(*engine, dir, b);
    auto keep = picture(b);
    q->pQuoteDeleteQuote(a);
    // A deleted quote's picture is only the empty add-on line.
    EXPECT_EQ(picture(a), std::vector<std::string>{"addons:"});
    EXPECT_EQ(customCosts(*engine, a), 0);
    EXPECT_EQ(customCosts(*engine, b), 1);
    EXPECT_EQ(picture(b), keep);
    // No room, part or mod rows are left without a parent.
    EXPECT_EQ(orphans(), 0);
}

TEST_F(QuoteLifecycle, ControlTableFollowsTheLastQuote) {
    makeQuote();
    int last = makeQuote();
    // The counter is overwritten with a wrong value; pUpdateControlTable sets it from the last
    // quote in the store even though the "NOBODY" filter hides every owned quote.
    engine->exec("UPDATE QuoteControl SET QuoteNo = 500");
    q->pFilterQuotes("NOBODY");
    q->pUpdateControlTable();
    EXPECT_EQ(q->fGetNextQuoteNo(), last + 1);
}

TEST_F(QuoteLifecycle, FilterHidesOtherUsersQuotesButKeepsTheLinks) {
    int mine = makeQuote({"Kitchen", "Bath"});
    // A second quote owned by OTHER1, which the filter below hides.
    q->pStartNewHeader("OTHER1", "", "FA");
    ASSERT_TRUE(q->fAppendNewQuote("FA"));
    int all = q->NoHeaders();
    ASSERT_TRUE(q->FindQuote(mine));
    q->pFilterQuotes("ABC123");
    EXPECT_EQ(q->NoHeaders(), all - 1);  // quote 1 has no owner and stays visible
    // The filter keeps the current quote current and its two rooms reachable.
    EXPECT_EQ(q->fGetQuoteNo(), mine);
    EXPECT_EQ(q->NoRooms(), 2);
    // The store's last quote is recorded even though this user cannot see it.
    q->pSetLastQuote();
    // LastQuoteNo becomes mine + 1, the OTHER1 quote, while the current quote does not move.
    EXPECT_EQ(q->dealerRow().i("LastQuoteNo"), mine + 1);
    EXPECT_EQ(q->fGetQuoteNo(), mine);
}

TEST_F(QuoteLifecycle, NearestSearchOnNamedIndexes) {
    for (const char* name : {"Baker", "Carter", "Adams"}) {
        q->pStartNewHeader("", "", "FA");
        q->pSetHeaderField("LastName", name);
        ASSERT_TRUE(q->fAppendNewQuote("FA"));
    }
    q->pSetHeaderTableIndex("LastName");
    // "Bz" has no exact match; the search lands on Carter, the first name after it in LastName
    // order.
    q->pFindNearestQuote("Bz");
    EXPECT_EQ(q->fGetHeaderField("LastName").toString(), "Carter");
    q->pSetHeaderTableIndex("PRIMARY");
    // An index name the table lacks throws DbError.
    EXPECT_THROW(q->pSetHeaderTableIndex("NOSUCH"), DbError);
}

TEST_F(QuoteLifecycle, MultipliersComeFromTheNamedDealerField) {
    makeQuote();
    // The first argument picks the numbered field and the second picks dealer ("D") or quote ("Q")
    // multipliers; Multiplier then reads the value taken.
    q->pSetQuoteMult("3", "D");
    EXPECT_DOUBLE_EQ(q->Multiplier(), q->dealerRow().d("DealerMultpl3"));
    q->pSetQuoteMult("2", "Q");
    EXPECT_DOUBLE_EQ(q->Multiplier(), q->dealerRow().d("QuoteMultpl2"));
    // Reports whether the numbered multiplier is not zero; the fixture sets number 5 to 0.
    EXPECT_TRUE(q->fIsDealerQuoteNotZero("1"));
    EXPECT_FALSE(q->fIsDealerQuoteNotZero("5"));  // set up as 0
}

TEST_F(QuoteLifecycle, TransmissionStampUsesTwelveHourClock) {
    makeQuote();
    struct Case { int hour, minute; const char* text; };
    // Each case checks the 12-hour clock: hour 14 is 02 PM, hour 0 is 12 AM, hour 12 is 12 PM.
    for (const Case& c : {Case{14, 5, "Successfully Transmitted 03/14/2026 at 02:05 PM"},
                          Case{0, 30, "Successfully Transmitted 03/14/2026 at 12:30 AM"},
                          Case{12, 0, "Successfully Transmitted 03/14/2026 at 12:00 PM"}}) {
        // Each case starts from the fixture time and changes only the hour and minute, so the date
        // stays 03/14/2026.
        DateTime t = testNow();
        t.hour = c.hour;
        t.minute = c.minute;
        clock.set(t);
        q->pSetEMailStatus(true);
        EXPECT_EQ(q->fGetEMailStatus(), c.text);
    }
    // pReSetEMailStatus clears the status.
    q->pReSetEMailStatus();
    EXPECT_EQ(q->fGetEMailStatus(), "");
}

TEST_F(QuoteLifecycle, SetupInfoListsWhatIsMissingInOrder) {
    makeQuote();
    // Only the empty entries are listed: empty CompanyName gives the bill-to line and empty
    // EMailHostName the FTP host line, while the filled e-mail, reply and password fields are
    // absent.
    q->pSetDealerField("CompanyName", "");
    q->pSetDealerField("EMailHostName", "");
    q->pSetDealerField("EMailUserId", "ftp");
    q->pSetDealerField("EMailReplyTo", "a@b.c");
    q->pSetDealerField("PassWord", "ABCD1234");
    q->pSetHeaderField("ShipMethod", "Truck");
    // Each missing item is one line ending in "\r", in a fixed order.
    EXPECT_EQ(q->fSetupInfoEntered(),
              "Bill To Name             -  See Options/Setup Menu\r"
              "DVK`s FTP Host Name      -  See Options/Setup Menu\r"
              "Marketing Info - See Customer Tab\r");
}

TEST_F(QuoteLifecycle, InvokeMethodMatchesExactly) {
    makeQuote();
    q->pInvokeMethod("Headers", "edit");
    q->pSetHeaderField("QuoteTitle", "Edited");
    // Method names must match exactly; "Post" in the wrong case is ignored and the edit stays
    // open.
    q->pInvokeMethod("Headers", "Post");  // wrong case: nothing happens
    EXPECT_TRUE(q->isEditingHeader());
    q->pInvokeMethod("Headers", "cancel");
    // After cancel and refresh the title is back to empty, so the ignored "Post" wrote nothing.
    q->pRefreshHeader();
    EXPECT_EQ(q->fGetHeaderField("QuoteTitle").toString(), "");
    q->pInvokeMethod("Headers", "edit");
    q->pSetHeaderField("QuoteTitle", "Edited");
    q->pInvokeMethod("Headers", "post");
    q->pRefreshHeader();
    EXPECT_EQ(q->fGetHeaderField("QuoteTitle").toString(), "Edited");
}

TEST_F(QuoteLifecycle, TextsAreCutToTheirWidth) {
    makeQuote();
    q->pSetHeaderField("State", "Illinois");
    q->pSetHeaderField("QuoteTitle", "Trailing   ");
    // State has a width of 2 characters, so "Illinois" becomes "Il"; the title loses its trailing
    // blanks.
    EXPECT_EQ(q->fGetHeaderField("State").toString(), "Il");
    EXPECT_EQ(q->fGetHeaderField("QuoteTitle").toString(), "Trailing");
}

TEST(QuoteOriginalOrderNo, FormatChecks) {
    // Each valid text is six order digits, a dash and a room number; an empty result means no
    // problem and otherwise the first problem found is returned.
    const std::pair<const char*, const char*> cases[] = {
        {"123456-1", ""},
        {"12345-1", "Order No needs to be at least 6 characters long!"},
        {"1234567", "Order No needs to be at least 6 characters long!"},
        {"123456-", "Original Order No does not have enough characters!"},
        {"123456-A", "RoomNo is not Numeric!"},
        {"123456-0", "Room No has invalid character"},
        {"12+456-1", "Original Order No has invalid character!"},
        {"12A456-1", "OrderNo is not Numeric!"},
        {"000000-1", "Order No has invalid character!"},
        {"123456--1", "Room No has invalid character"},
    };
    for (const auto& [text, problem] : cases) EXPECT_EQ(originalOrderNoProblem(text), problem) << text;
}

TEST_F(QuoteLifecycle, ReplacementChecksShowTheirMessages) {
    makeQuote();
    struct Case { const char* po; const char* order; bool ok; std::vector<std::string> texts; };
    const std::string format = "Original Order # is not in a valid format!\rIt should have this format:  999999-9     "
                               "\r                            OrderNo-RoomNo";
    // Blank fields give one prompt each in order; a badly formed order number gives its problem
    // and then the expected format.
    const Case cases[] = {
        {"PO1", "123456-2", true, {}},
        {"", "", false,
         {"Please enter your Original Purchase Order No. before continuing.",
          "Please enter an Original DVK Order No. before continuing."}},
        {"PO1", "12345-1", false, {"Order No needs to be at least 6 characters long!", format}},
        {"", "123456-2", false, {"Please enter your Original Purchase Order No. before continuing."}},
    };
    for (const auto& c : cases) {
        // Shown texts are cleared for each case so only that case's messages are compared.
        port.clear();
        q->pSetHeaderField("OriginalPONo", c.po);
        q->pSetHeaderField("OriginalOrderNo", c.order);
        EXPECT_EQ(q->fIsOriginalOrderNoAndPONoGood(), c.ok) << c.po << "/" << c.order;
        EXPECT_EQ(port.texts(), c.texts);
    }
}

TEST_F(QuoteLifecycle, ReplacementDataNeedsAReasonOnEveryPart) {
    // Two rooms with one part each; every part must get a reason code before replacement data
    // counts as entered.
    makeQuote({"Kitchen", "Bath"}, 1);
    EXPECT_FALSE(q->fAllReplacementDataEntered());
    for (int r : {1, 2}) {
        q->FindRoom(r);
        q->pPartsFirst();
        // The reason code is set on part 1 of each room in turn.
        q->pSetPONC("101 * Damaged");
    }
    EXPECT_TRUE(q->fAllReplacementDataEntered());
}

}  // namespace
}  // namespace lumenta::test
