// The Customer page: New Quote / Accept / Cancel, leaving the page, the radio groups, the
// original-order checks and the install date.
#include "MainFormFixture.h"

namespace lumenta::test {
namespace {

// New Quote switches to the Customer page and holds the form pending. Menus and New are off,
// Accept and Cancel are on, the quote-number edit replaces the number, and focus goes to the
// title. The blink timer runs while the quote is pending.
TEST_F(MainFormTest, NewQuotePendingDisablesMenusAndBlinksNew) {
    started();
    form->pShowPage(kPageQuotes);
    form->NewQuoteBtnClick();
    const MainFormState& s = form->state();
    EXPECT_EQ(s.page, kPageCustomer);
    EXPECT_FALSE(s.menusEnabled);
    EXPECT_FALSE(s.newQuoteEnabled);
    EXPECT_TRUE(s.acceptEnabled && s.cancelEnabled);
    EXPECT_FALSE(s.quoteNoVisible);
    EXPECT_TRUE(s.txtQuoteNoVisible);
    EXPECT_FALSE(s.installDateSpinnerVisible);
    EXPECT_TRUE(s.radioGroupsVisible);  // Accept asks for them
    EXPECT_TRUE(s.focusQuoteTitle);
    EXPECT_TRUE(s.blinkTimerOn);
    std::vector<std::string> panel;
    // Each tick toggles the status panel. From empty, three ticks give New, empty, New.
    for (int i = 0; i < 3; ++i) {
        form->BlinkTimerTick();
        panel.push_back(s.statusPanel);
    }
    EXPECT_EQ(panel, (std::vector<std::string>{"New", "", "New"}));
    // Every busy cursor opened along the way has been closed again.
    EXPECT_EQ(port.busyDepth(), 0);
}

// While a new quote is pending, every page request is refused with a beep and no header is
// written. The first refusal also names the missing choices in a fixed order: marketing, ship
// method, order type.
TEST_F(MainFormTest, NoTabMayBeClickedWhileANewQuoteIsPendingAndMissingChoicesAreNamedInOrder) {
    started();
    form->NewQuoteBtnClick();
    const int headers = q->NoHeaders();
    EXPECT_FALSE(form->fRequestPage(kPageQuotes));
    EXPECT_EQ(form->state().page, kPageCustomer);
    EXPECT_EQ(port.beeps(), 1);
    port.expectTexts({kMsgChooseMarketing, kMsgChooseShipMethod, kMsgChooseOrderType});
    EXPECT_EQ(q->NoHeaders(), headers);
    // Choices made, still pending: still refused, silently but for the beep.
    form->dbrgMarketingInfoClick("Re-Modeling");
    form->dbrgShipMethodClick("UPS");
    form->dbrgOrderTypeClick("Regular");
    port.clear();
    EXPECT_FALSE(form->fRequestPage(kPageRooms));
    port.expectTexts({});
    EXPECT_EQ(port.beeps(), 2);
}

// Accept takes its number from QuoteControl as it stood before New. It upper-cases the state, sets
// SalesManId to the session's dealer, stores price version AB and creates a single Kitchen room.
// The form then leaves the pending state and logs the added quote.
TEST_F(MainFormTest, AcceptSavesTheQuoteWithKitchenVersionAndFirstCatalog) {
    started();
    const int expected = static_cast<int>(engine->scalar("SELECT QuoteNo FROM QuoteControl", {}).toInt());
    form->NewQuoteBtnClick();
    form->pSetCustomerField("LastName", "Garcia");
    form->pSetCustomerField("QuoteTitle", "Lake house");
    form->pSetCustomerField("State", "tx");
    chooseAll();
    form->AcceptBtnClick();
    const int n = q->fGetQuoteNo();
    EXPECT_EQ(n, expected);
    EXPECT_EQ(q->fGetHeaderField("LastName").toString(), "Garcia");
    EXPECT_EQ(q->fGetHeaderField("State").toString(), "TX");
    EXPECT_EQ(q->fGetHeaderField("SalesManId").toString(), session.GlobalDealerId);
    EXPECT_EQ(q->fGetQuotePriceVers(), "AB");
    EXPECT_EQ(q->NoRooms(), 1);
    EXPECT_EQ(q->RoomName(), "Kitchen");
    // The new room's choice 22 and its CAT parameter are set as it is created.
    EXPECT_EQ(q->ChoiceNo(22), 3);
    EXPECT_EQ(q->fGetCurrRoomParmValue("CAT"), "P22C3");
    EXPECT_EQ(q->fGetHeadersRoomCount(), 1);
    const MainFormState& s = form->state();
    EXPECT_TRUE(s.menusEnabled && s.newQuoteEnabled && s.radioGroupsVisible && s.quoteNoVisible);
    EXPECT_FALSE(s.acceptEnabled || s.cancelEnabled || s.blinkTimerOn || s.txtQuoteNoVisible);
    EXPECT_EQ(s.statusPanel, "");
    EXPECT_TRUE(s.focusQuoteTitle);
    // The active-quote text is the number with the price version in parentheses, then the last
    // name and the title, joined by " - ".
    EXPECT_EQ(s.activeQuoteText, " Active Quote:  " + std::to_string(n) + "(AB) - Garcia - Lake house");
    EXPECT_NE(logText().find("Quote # " + std::to_string(n) + " added."), std::string::npos);
}

// Accept with no choices made names all three, beeps once and keeps the quote pending with no
// header written. A replacement order type shows the fields for the earlier order, and Accept then
// needs those fields too.
TEST_F(MainFormTest, TheNewQuoteShowsTheChoicesItAsksForAndAcceptNeedsThem) {
    started();
    const int headers = q->NoHeaders();
    form->NewQuoteBtnClick();
    EXPECT_TRUE(form->state().radioGroupsVisible);
    EXPECT_FALSE(form->state().originalOrderVisible);
    form->pSetCustomerField("LastName", "Choices");
    port.clear();
    form->AcceptBtnClick();
    port.expectTexts({kMsgChooseMarketing, kMsgChooseShipMethod, kMsgChooseOrderType});
    EXPECT_EQ(port.beeps(), 1);
    EXPECT_TRUE(form->state().acceptEnabled);  // still pending, nothing stored
    EXPECT_EQ(q->NoHeaders(), headers);
    // A replacement order also needs its original order, and the fields for it are shown.
    form->dbrgOrderTypeClick("Replacement Rush");
    EXPECT_TRUE(form->state().originalOrderVisible);
    form->dbrgShipMethodClick("Pick-Up");
    form->dbrgMarketingInfoClick("New Construction");
    port.clear();
    // Both missing fields are named, OriginalPONo before OriginalOrderNo. Filling both lets the
    // header be stored with Replacement and RushOrder set.
    form->AcceptBtnClick();
    port.expectTexts({"Please enter your Original Purchase Order No. before continuing.",
                      "Please enter an Original DVK Order No. before continuing."});
    EXPECT_EQ(q->NoHeaders(), headers);
    form->pSetCustomerField("OriginalOrderNo", "123456-1");
    form->pSetCustomerField("OriginalPONo", "PO-9");
    port.clear();
    form->AcceptBtnClick();
    port.expectTexts({});
    ASSERT_FALSE(form->state().acceptEnabled);
    EXPECT_EQ(q->NoHeaders(), headers + 1);
    const Row h = headerOf(q->fGetQuoteNo());
    EXPECT_EQ(h.s("LastName"), "Choices");
    EXPECT_EQ(h.s("OrderType"), "Replacement Rush");
    EXPECT_EQ(h.s("ShipMethod"), "Pick-Up");
    EXPECT_EQ(h.s("Marketing"), "New Construction");
    EXPECT_EQ(h.s("OriginalOrderNo"), "123456-1");
    EXPECT_TRUE(h.b("Replacement") && h.b("RushOrder"));
}

// Accept fails on both tries: nothing of the quote may stay in the store, and nothing typed
// is lost: the new quote stays open on the Customer page, to be accepted again or cancelled.
class FailedAccept : public MainFormTest {
protected:
    // Builds a fresh form on the given catalog, opens a new quote with every choice made and
    // presses Accept once. With storeFails, the quote's step hook throws at the "new quote header"
    // step. Either failure must show exactly two errors and keep the typed fields and the pending
    // state. It must also leave the headers, the rooms and the QuoteControl counter unchanged.
    void acceptFailsWith(MainCatalog& cat, bool storeFails) {
        WorkstationInfo ws{"tester", "bench", ""};
        MainFormDeps deps{store(), cat, session, port, clock, *log, registry, dialogs,
                          [](const std::string&) { return std::string(); }, ws, args};
        form = std::make_unique<TMainForm>(deps);
        ASSERT_TRUE(form->FormActivate());
        form->QotFormDblClick();
        // The counter and room count are read before New, so anything the failed Accept writes
        // shows up in the checks below.
        const auto counter = engine->scalar("SELECT QuoteNo FROM QuoteControl", {}).toInt();
        const auto rooms = engine->scalar("SELECT COUNT(*) FROM QuoteRooms", {}).toInt();
        if (storeFails)
            q->stepHook = [](std::string_view step) {
                if (step == "new quote header") throw DbError("disk full");
            };
        form->NewQuoteBtnClick();
        form->pSetCustomerField("LastName", "Garcia");
        form->pSetCustomerField("InstallDate", "04/01/2026");
        form->dbrgOrderTypeClick("Regular");
        form->dbrgShipMethodClick("UPS");
        form->dbrgMarketingInfoClick("Re-Modeling");
        form->AcceptBtnClick();
        // The hook is removed so that the checks, and a later Accept, reach the store normally.
        q->stepHook = nullptr;
        EXPECT_FALSE(form->terminated());
        EXPECT_EQ(port.texts(Shown::Error).size(), 2u) << ::testing::PrintToString(port.texts());
        for (auto [field, typed] : {std::pair{"LastName", "Garcia"}, std::pair{"InstallDate", "04/01/2026"},
                                    std::pair{"OrderType", "Regular"}, std::pair{"ShipMethod", "UPS"}})
            EXPECT_EQ(form->fCustomerField(field), typed) << field;
        const MainFormState& s = form->state();
        EXPECT_TRUE(s.acceptEnabled && s.cancelEnabled && s.blinkTimerOn && s.txtQuoteNoVisible);
        EXPECT_FALSE(s.newQuoteEnabled || s.menusEnabled);
        EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteHeaders WHERE LastName = 'Garcia'", {}).toInt(), 0);
        // No header row is left behind with a NULL RoomCount.
        EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteHeaders WHERE RoomCount IS NULL", {}).toInt(), 0);
        EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteRooms", {}).toInt(), rooms);
        EXPECT_EQ(engine->scalar("SELECT QuoteNo FROM QuoteControl", {}).toInt(), counter);
    }
};

TEST_F(FailedAccept, WhenTheCatalogFailsForTheFirstRoom) {
    // ChoiceAbbrev throws, so this failure comes from the catalog while the first room is built,
    // not from the store.
    struct ThrowingCatalog : FakeMainCatalog {
        std::string ChoiceAbbrev(int, int) override { throw DbError("catalog unreadable"); }
    } throwing;
    acceptFailsWith(throwing, false);
}

TEST_F(FailedAccept, WhenTheStoreFailsAfterTheHeader) {
    acceptFailsWith(catalog, true);
    // The store answers again: the same Accept saves what was typed.
    const auto headers = engine->scalar("SELECT COUNT(*) FROM QuoteHeaders", {}).toInt();
    port.clear();
    form->AcceptBtnClick();
    port.expectTexts({});
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteHeaders", {}).toInt(), headers + 1);
    EXPECT_EQ(q->fGetHeaderField("LastName").toString(), "Garcia");
    // The install date, typed as month/day/year, is stored in year-month-day form.
    EXPECT_EQ(q->fGetHeaderField("InstallDate").toString(), "2026-04-01");
    EXPECT_EQ(q->fGetHeaderField("ShipMethod").toString(), "UPS");
    EXPECT_TRUE(form->state().newQuoteEnabled && form->state().menusEnabled);
}

// Cancel discards the pending quote without writing it, returns to the Quotes page on the last
// stored quote, and turns the menus and New back on.
TEST_F(MainFormTest, CancelDropsTheNewQuoteAndShowsTheLastOne) {
    started();
    int last = addQuote("Kept");
    form->NewQuoteBtnClick();
    form->pSetCustomerField("LastName", "Dropped");
    form->CancelBtnClick();
    EXPECT_EQ(form->state().page, kPageQuotes);
    EXPECT_EQ(q->fGetQuoteNo(), last);
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteHeaders WHERE LastName = 'Dropped'", {}).toInt(), 0);
    EXPECT_TRUE(form->state().menusEnabled && form->state().newQuoteEnabled);
}

// Leaving the Customer page of a stored quote needs all three choices. Each empty one is named,
// always in the order marketing, ship method, order type, and the request succeeds only when none
// is missing.
TEST_F(MainFormTest, LeavingTheCustomerPageNamesEachMissingChoice) {
    started();
    struct Case {
        const char* marketing;
        const char* ship;
        const char* order;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"", "", "", {kMsgChooseMarketing, kMsgChooseShipMethod, kMsgChooseOrderType}},
        {"Re-Modeling", "", "", {kMsgChooseShipMethod, kMsgChooseOrderType}},
        {"", "LTL", "Sample", {kMsgChooseMarketing}},
        {"New Construction", "Pick-Up", "", {kMsgChooseOrderType}},
        {"New Construction", "Pick-Up", "Display", {}},
    };
    addQuote("Choices");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.marketing) + "|" + c.ship + "|" + c.order);
        q->pSetHeaderField("Marketing", c.marketing);
        q->pSetHeaderField("ShipMethod", c.ship);
        q->pSetHeaderField("OrderType", c.order);
        form->pShowPage(kPageCustomer);
        port.clear();
        EXPECT_EQ(form->fRequestPage(kPageQuotes), c.messages.empty());
        port.expectTexts(c.messages);
    }
}

// For a replacement order, leaving the page first checks that OriginalPONo and OriginalOrderNo are
// present. It then checks the order number's form, and each such refusal is followed by the format
// text. "123456" with no room part gets the same too-short message as "12345-12". Both "123456-1"
// and "9876543-12" pass.
TEST_F(MainFormTest, AReplacementOrderLeavesTheCustomerPageOnlyWithAGoodOriginalOrder) {
    started();
    addQuote("Replacement");
    form->dbrgOrderTypeClick("Replacement Rush");
    const std::string format =
        "Original Order # is not in a valid format!\rIt should have this format:  999999-9     \r"
        "                            OrderNo-RoomNo";
    struct Case {
        const char* orderNo;
        const char* poNo;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"", "", {"Please enter your Original Purchase Order No. before continuing.",
                  "Please enter an Original DVK Order No. before continuing."}},
        {"123456-1", "", {"Please enter your Original Purchase Order No. before continuing."}},
        {"", "PO-7", {"Please enter an Original DVK Order No. before continuing."}},
        {"123456", "PO-7", {"Order No needs to be at least 6 characters long!", format}},
        {"12345-12", "PO-7", {"Order No needs to be at least 6 characters long!", format}},
        {"123456+1", "PO-7", {"Original Order No has invalid character!", format}},
        {"123456-", "PO-7", {"Original Order No does not have enough characters!", format}},
        {"12A456-1", "PO-7", {"OrderNo is not Numeric!", format}},
        {"000000-1", "PO-7", {"Order No has invalid character!", format}},
        {"123456-X", "PO-7", {"RoomNo is not Numeric!", format}},
        {"123456-0", "PO-7", {"Room No has invalid character", format}},
        {"123456-1", "PO-7", {}},
        {"9876543-12", "PO-7", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.orderNo) + " / " + c.poNo);
        q->pSetHeaderField("OriginalOrderNo", c.orderNo);
        q->pSetHeaderField("OriginalPONo", c.poNo);
        form->pShowPage(kPageCustomer);
        port.clear();
        EXPECT_EQ(form->fRequestPage(kPageQuotes), c.messages.empty());
        port.expectTexts(c.messages);
    }
}

// Each order-type caption is stored as OrderType and sets RushOrder and Replacement. Rush,
// Replacement Rush, Sample and Display show a reminder; Regular and Special show none. A
// non-replacement type clears OriginalOrderNo and OriginalPONo.
TEST_F(MainFormTest, OrderTypeSetsTheFlagsAndReminds) {
    started();
    addQuote("Order types");
    struct Case {
        const char* caption;
        bool rush, replacement;
        const char* reminder;
    };
    const std::vector<Case> cases = {
        {"Rush", true, false, "REMINDER\rThis Order will receive a Rush Multiplier"},
        {"Replacement Rush", true, true,
         "REMINDER\rOnly Orders that need replacing at Drovik\rexpense will be allowed as a replacement.\rYou will "
         "need to enter replacement data by using the\rE.R.D. button on the Cabinets tab"},
        {"Sample", false, false, "REMINDER\rThis Order should only contain samples!"},
        {"Display", false, false, "REMINDER\rThis Order should only contain parts for a display!"},
        {"Regular", false, false, nullptr},
        {"Special", false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Refilled before each case, because the previous non-replacement type cleared them.
        q->pSetHeaderField("OriginalOrderNo", "123456-1");
        q->pSetHeaderField("OriginalPONo", "PO-1");
        port.clear();
        form->dbrgOrderTypeClick(c.caption);
        EXPECT_EQ(q->fGetHeaderField("OrderType").toString(), c.caption);
        EXPECT_EQ(q->fGetHeaderField("RushOrder").toBool(), c.rush);
        EXPECT_EQ(q->fGetHeaderField("Replacement").toBool(), c.replacement);
        EXPECT_EQ(form->state().originalOrderVisible, c.replacement);
        // "E.R.D." and the part's reason on the Cabinets page follow the type.
        EXPECT_EQ(form->state().replacementCabinetControlsVisible, c.replacement);
        EXPECT_EQ(q->fGetHeaderField("OriginalOrderNo").toString(), c.replacement ? "123456-1" : "");
        EXPECT_EQ(q->fGetHeaderField("OriginalPONo").toString(), c.replacement ? "PO-1" : "");
        port.expectTexts(c.reminder ? std::vector<std::string>{c.reminder} : std::vector<std::string>{});
    }
}

// Truck and LTL show a notice when chosen. Pick-Up and UPS just store the caption.
TEST_F(MainFormTest, ShipMethodMessages) {
    started();
    addQuote("Ship");
    for (auto [caption, message] : {std::pair<const char*, const char*>{"Truck", "Freight Minimums will apply."},
                                    {"LTL", "Customer is responsible for filing damage claims with the LTL provider."},
                                    {"Pick-Up", nullptr},
                                    {"UPS", nullptr}}) {
        SCOPED_TRACE(caption);
        port.clear();
        form->dbrgShipMethodClick(caption);
        EXPECT_EQ(q->fGetHeaderField("ShipMethod").toString(), caption);
        port.expectTexts(message ? std::vector<std::string>{message} : std::vector<std::string>{});
    }
}

// On an empty field, the first click in either direction shows the clock's day. Later clicks move
// the date one day at a time.
TEST_F(MainFormTest, SpinnerSetsTodayOnAnEmptyDateElseMovesOneDay) {
    started();
    addQuote("Install");
    struct Step {
        int direction;
        const char* shown;
    };
    ASSERT_EQ(form->fCustomerField("InstallDate"), "");
    for (const Step& s : {Step{-1, "03/14/2026"}, Step{+1, "03/15/2026"}, Step{-1, "03/14/2026"},
                          Step{-1, "03/13/2026"}}) {
        form->InstallDateSpinnerClick(s.direction);
        EXPECT_EQ(form->fCustomerField("InstallDate"), s.shown);
    }
    // A step crosses month and year ends and lands on a leap day where the year has one.
    form->pSetCustomerField("InstallDate", "02/28/2028");
    form->InstallDateSpinnerClick(+1);
    EXPECT_EQ(form->fCustomerField("InstallDate"), "02/29/2028");
    form->pSetCustomerField("InstallDate", "12/31/2026");
    form->InstallDateSpinnerClick(+1);
    EXPECT_EQ(form->fCustomerField("InstallDate"), "01/01/2027");
}

// The calendar opens on the field's date, or on the clock's day when the field is empty. With no
// answer nothing is written. With an answer the field shows it as mm/dd/yyyy, and the next opening
// starts from that date.
TEST_F(MainFormTest, CalendarStartsOnTheFieldOrTodayAndWritesOnlyOnOK) {
    started();
    addQuote("Calendar");
    form->InstallDateBtnClick();
    ASSERT_TRUE(dialogs.calendarStart);
    EXPECT_EQ(dialogs.calendarStart->isoDate(), "2026-03-14");
    EXPECT_EQ(form->fCustomerField("InstallDate"), "");  // closed without OK
    // Only the month and day are changed, so the year stays the clock's.
    DateTime chosen = uiNow();
    chosen.month = 6;
    chosen.day = 1;
    dialogs.calendarAnswer = chosen;
    form->InstallDateBtnClick();
    EXPECT_EQ(form->fCustomerField("InstallDate"), "06/01/2026");
    dialogs.calendarAnswer.reset();
    form->InstallDateBtnClick();
    EXPECT_EQ(dialogs.calendarStart->isoDate(), "2026-06-01");
}

// fUsToIsoDate turns mm/dd/yyyy into yyyy-mm-dd. It returns an empty string for a date that does
// not exist, such as a February 29 in a year without one or month 13, and for an unfilled mask or
// empty text.
TEST(DateText, ConversionsRefuseImpossibleDates) {
    struct Case {
        const char* us;
        const char* iso;
    };
    for (const Case& c : {Case{"03/14/2026", "2026-03-14"}, Case{"02/29/2028", "2028-02-29"},
                          Case{"02/29/2026", ""}, Case{"13/01/2026", ""}, Case{"  /  /    ", ""},
                          Case{"", ""}}) {
        SCOPED_TRACE(c.us);
        EXPECT_EQ(fUsToIsoDate(c.us), c.iso);
    }
}

}  // namespace
}  // namespace lumenta::test
