// Start-up and session of the main window: first activation, dealer ID, logon, command-line
// version, closing.
#include <algorithm>

#include "MainFormFixture.h"
#include "app/data/TableEngine.h"

namespace lumenta::test {
namespace {

TEST_F(MainFormTest, FirstActivationShowsDisclaimerWithPagesAndMenusDisabled) {
    // makeForm builds the window without starting it, so this FormActivate is the first
    // activation.
    TMainForm& f = makeForm();
    ASSERT_TRUE(f.FormActivate());
    const MainFormState& s = f.state();
    EXPECT_EQ(s.caption, "Drovik, Inc.  -  Lumenta Program");
    EXPECT_EQ(s.helpAboutCaption, "&About Lumenta");
    // The window starts on Forms with menus off and every page from Quotes to Cabinets disabled.
    EXPECT_EQ(s.page, kPageForms);
    EXPECT_FALSE(s.menusEnabled);
    for (int p = kPageQuotes; p <= kPageCabinets; ++p) EXPECT_FALSE(s.pageEnabled[p]) << fPageCaption(p);
    EXPECT_TRUE(s.pageEnabled[kPageForms]);
    // The disclaimer fills sixteen lines; a few are checked word for word.
    ASSERT_EQ(s.formLines.size(), 16u);
    EXPECT_EQ(s.formLines[1], "DISCLAIMER");
    EXPECT_EQ(s.formLines[4], "  The use of \"Drovik` Ventora for Windows\" software");
    EXPECT_EQ(s.formLines[5], "  is completely at the user`s risk.  Drovik, Inc. will not be");
    EXPECT_EQ(s.formLines[15], "  Double click here with your mouse to Get Started...");
    // Activation opens only the AB catalog, at level "1", sets three room parameter rows and shows
    // no message.
    EXPECT_EQ(catalog.opened, (std::vector<std::string>{"AB"}));
    EXPECT_EQ(catalog.level, "1");
    EXPECT_EQ(s.roomParmRows, 3);
    EXPECT_TRUE(port.shown().empty());
    // The first activation clears GlobalFirstActivation, which is why the second activation opens
    // no catalog.
    EXPECT_FALSE(f.GlobalFirstActivation);
    // A second activation does nothing.
    ASSERT_TRUE(f.FormActivate());
    EXPECT_EQ(catalog.opened.size(), 1u);
}

TEST_F(MainFormTest, WithoutRegistryIdANewIdIsRegisteredWithUserAndClientColumn) {
    // An empty registry ID makes activation create and register one.
    registry.id.clear();
    TMainForm& f = makeForm();
    ASSERT_TRUE(f.FormActivate());
    const std::string id = registry.id;
    // Six characters drawn from the digits 1 to 9 and uppercase letters, so a zero never appears.
    ASSERT_EQ(id.size(), 6u);
    EXPECT_EQ(id.find_first_not_of("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
    EXPECT_EQ(session.GlobalDealerId, id);
    EXPECT_EQ(registry.writes, 1);  // registered once, read back the second time
    // The new ID also becomes a user named TESTER with every listed right, and ClientSettings
    // gains a column named "C" followed by the ID.
    ASSERT_TRUE(q->FindUser(id));
    EXPECT_EQ(q->fGetUserStringInfo("UserName"), "TESTER");
    EXPECT_TRUE(q->fGetUserBooleanStatus("SeeAllQuotes"));
    EXPECT_TRUE(q->fGetUserBooleanStatus("ShowReports"));
    EXPECT_TRUE(q->fGetUserBooleanStatus("UseClientSettings"));
    EXPECT_TRUE(q->fGetAGoodUser("TESTER", id));  // the password is the ID
    EXPECT_TRUE(Table(engine.get(), "ClientSettings").hasField("C" + id));
}

TEST(DealerId, SixCharactersWithoutZero) {
    std::set<std::string> seen;
    // The same seed gives the same ID; 200 seeds must give more than 190 distinct IDs, so a few
    // repeats are tolerated.
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        std::string id = fNewDealerId(seed);
        ASSERT_EQ(id.size(), 6u);
        EXPECT_EQ(id.find('0'), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_GT(seen.size(), 190u);
}

TEST_F(MainFormTest, LogonIsAskedOnlyWhenLogonRequiredIsExactlyTrue) {
    struct Case {
        const char* value;
        bool asked;
    };
    // Only the exact text "True" turns on the logon; other casings, "False" and an empty value do
    // not.
    for (const Case& c : {Case{"True", true}, Case{"true", false}, Case{"TRUE", false}, Case{"False", false},
                          Case{"", false}}) {
        SCOPED_TRACE(c.value);
        setVersionInfo("LogonRequired", c.value);
        q.reset();
        // q and the scripted dialogs are reset so each case starts with one logon attempt and no
        // count from earlier cases.
        dialogs = ScriptedDialogs();
        dialogs.logonAttempts = {{"tester", "REG001"}};
        TMainForm& f = makeForm();
        ASSERT_TRUE(f.FormActivate());
        EXPECT_EQ(session.GlobalLogonRequired, c.asked);
        // With a logon the dealer ID stays empty until the logon; either way it is REG001 once the
        // double click has started the session.
        EXPECT_EQ(session.GlobalDealerId.empty(), c.asked);
        f.QotFormDblClick();
        EXPECT_EQ(dialogs.logonShown, c.asked ? 1 : 0);
        EXPECT_TRUE(f.GlobalStarted);
        EXPECT_EQ(session.GlobalDealerId, "REG001");
        EXPECT_EQ(f.state().page, kPageQuotes);
        EXPECT_TRUE(f.state().menusEnabled);
    }
}

// Users for the logon: SMITH/PW1 (S00001) and JONES/PW2 (J00002).
class LogonTest : public MainFormTest {
protected:
    // Both users exist in the store before any test of this class makes a window.
    void SetUp() override {
        MainFormTest::SetUp();
        store().OpenAllTables();
        ASSERT_TRUE(q->fAddUser("S00001", "Smith", "pw1", "bench", false, true, false));
        ASSERT_TRUE(q->fAddUser("J00002", "Jones", "pw2", "bench", true, true, false));
    }
};

TEST_F(LogonTest, EachFailedAttemptSaysWhatDidNotMatchAndClearsThatEntry) {
    struct Case {
        const char* user;
        const char* password;
        std::vector<std::string> messages;
        const char* userAfter;
        const char* passwordAfter;
    };
    // A known name with the wrong password clears only the password; an unknown name with another
    // user's password clears only the name; a known name with another user's password gives both
    // messages and clears both; when nothing matches, no message is shown and both entries stay,
    // uppercased.
    const std::vector<Case> cases = {
        {"smith", "wrong", {kMsgPasswordMismatch}, "SMITH", ""},
        {"nobody", "PW2", {kMsgUserNameMismatch}, "", "PW2"},
        {"Smith", "pw2", {kMsgPasswordMismatch, kMsgUserNameMismatch}, "", ""},
        {"nobody", "nothing", {}, "NOBODY", "NOTHING"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password);
        port.clear();
        // A new dialog for each case means failures() counts only this one attempt.
        TdlgLogon logon(*q, port);
        logon.FormShow();
        EXPECT_EQ(logon.OKBtnClick(c.user, c.password), TdlgLogon::Result::TryAgain);
        port.expectTexts(c.messages);
        EXPECT_EQ(logon.userName(), c.userAfter);
        EXPECT_EQ(logon.password(), c.passwordAfter);
        EXPECT_EQ(logon.failures(), 1);
    }
}

TEST_F(LogonTest, EntriesMatchIgnoringCase) {
    TdlgLogon logon(*q, port);
    logon.FormShow();
    // Name and password are typed in cases other than the stored ones and still match, giving
    // Smith's ID.
    EXPECT_EQ(logon.OKBtnClick("sMiTh", "PW1"), TdlgLogon::Result::Accepted);
    EXPECT_EQ(logon.fGetDealerId(), "S00001");
    EXPECT_TRUE(port.shown().empty());
}

TEST_F(LogonTest, ThirdFailureRegistersAFreshIdAndEndsTheProgram) {
    setVersionInfo("LogonRequired", "True");
    // Four attempts are scripted but only three are used; the one left over proves the good fourth
    // attempt was never made.
    dialogs.logonAttempts = {{"smith", "x"}, {"smith", "y"}, {"smith", "z"}, {"smith", "pw1"}};
    TMainForm& f = makeForm();
    bool ended = false;
    f.onTerminate = [&] { ended = true; };
    ASSERT_TRUE(f.FormActivate());
    // The counts are taken before the logon so that the added user and the absent registry write
    // can be measured.
    const int usersBefore = q->fUserInfoTableRecordCount();
    const int writesBefore = registry.writes;
    port.clear();
    f.QotFormDblClick();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(f.terminated());
    EXPECT_FALSE(f.GlobalStarted);
    EXPECT_EQ(dialogs.logonAttempts.size(), 1u);  // the fourth, good attempt was never made
    EXPECT_EQ(port.texts().back(), kMsgLogonFailed3);
    EXPECT_EQ(q->fUserInfoTableRecordCount(), usersBefore + 1);
    EXPECT_EQ(registry.writes, writesBefore);  // not written to the registry
}

// No attempts are scripted here, so the logon ends as a cancel.
TEST_F(LogonTest, CancelSaysProgramWillClose) {
    setVersionInfo("LogonRequired", "True");
    TMainForm& f = makeForm();
    ASSERT_TRUE(f.FormActivate());
    f.QotFormDblClick();
    port.expectTexts({kMsgProgramWillClose});
    EXPECT_TRUE(f.terminated());
    EXPECT_FALSE(f.GlobalStarted);
}

TEST_F(LogonTest, AUserWhoMayNotSeeAllQuotesSeesOnlyTheirOwn) {
    setVersionInfo("LogonRequired", "True");
    dialogs.logonAttempts = {{"jones", "pw2"}};
    makeForm();
    ASSERT_TRUE(form->FormActivate());
    form->QotFormDblClick();
    ASSERT_EQ(session.GlobalDealerId, "J00002");
    // Jones adds a quote; Restore Record Lock and FormClose release it before the next run.
    int jones = addQuote("Jones kitchen");
    form->RestoreRecordLockClick();
    form->FormClose();

    // Smith logs on in a new run and sees his quotes and those without an owner.
    q.reset();
    dialogs = ScriptedDialogs();
    dialogs.logonAttempts = {{"SMITH", "PW1"}};
    makeForm();
    ASSERT_TRUE(form->FormActivate());
    form->QotFormDblClick();
    ASSERT_EQ(session.GlobalDealerId, "S00001");
    EXPECT_FALSE(session.GlobalSeeAllQuotes);
    int smith = addQuote("Smith bath");
    std::vector<int> shown;
    for (const auto& r : form->quoteGridRows()) shown.push_back(r.quoteNo);
    // Jones's quote is hidden from Smith, while Smith's own quote appears exactly once.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), jones), 0);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), smith), 1);
}

TEST_F(MainFormTest, FirstArgumentReplacesTheVersionAndCYHidesSending) {
    struct Case {
        std::vector<std::string> args;
        const char* version;
        bool sendOffered;
    };
    // No argument keeps AB, a first argument replaces the version, and "CY" also hides the offer
    // to send as PO.
    for (const Case& c : {Case{{}, "AB", true}, Case{{"AA"}, "AA", true}, Case{{"CY"}, "CY", false}}) {
        SCOPED_TRACE(c.version);
        args = c.args;
        q.reset();
        // The list is cleared so front() is the first catalog this run opens.
        catalog.opened.clear();
        TMainForm& f = makeForm();
        ASSERT_TRUE(f.FormActivate());
        EXPECT_EQ(session.GlobalVersionData, c.version);
        EXPECT_EQ(f.GlobalCatalogOverride(), c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(f.state().sendAsPoOffered, c.sendOffered);
        EXPECT_EQ(catalog.opened.front(), c.version);
        // The version text joins the program version and the data version with a colon.
        EXPECT_EQ(session.GlobalVersionText, session.GlobalProgramVersion + ":" + c.version);
    }
}

TEST_F(MainFormTest, LastQuoteOfAnotherVersionPreparesPagesWithItsCatalogThenReturns) {
    store().OpenAllTables();
    q->pHeadersLast();
    // The last header is priced with the older version AA before the window is made.
    q->pSetQuotePriceVers("AA", "01/01/2025");
    TMainForm& f = makeForm();
    ASSERT_TRUE(f.FormActivate());
    // Activation opens AB, then AA to prepare the pages for that last quote, then AB again.
    EXPECT_EQ(catalog.opened, (std::vector<std::string>{"AB", "AA", "AB"}));
}

TEST_F(MainFormTest, CatalogThatFailsToOpenEndsTheStartAndClosingWritesNothing) {
    // Only a ZZ catalog exists, so opening AB fails: activation returns false, calls onTerminate,
    // sets GlobalStartFailed and shows the missing file.
    catalog.versions = {"ZZ"};
    TMainForm& f = makeForm();
    bool ended = false;
    f.onTerminate = [&] { ended = true; };
    EXPECT_FALSE(f.FormActivate());
    EXPECT_TRUE(ended);
    EXPECT_TRUE(f.GlobalStartFailed);
    port.expectTexts({"Error 7008: CabStylesAB.ADT not found"});
    // Closing after a failed start writes no log file and destroys no catalog lists.
    f.FormClose();
    f.FormDestroy();
    EXPECT_FALSE(tmp.exists("LogFiles/C_REG001_Log.dvk"));
    EXPECT_EQ(catalog.listsDestroyed, 0);
}

TEST_F(MainFormTest, QuoteStoreThatFailsToOpenShowsTheEngineMessage) {
    // Plain text in place of the header table makes the store fail to open, giving exactly one
    // error and ending before any catalog is opened.
    tmp.write("Quotes/QuoteHeaders.ADT", "this is not a table file, just text that is long enough......");
    TMainForm& f = makeForm();
    EXPECT_FALSE(f.FormActivate());
    EXPECT_TRUE(f.terminated());
    ASSERT_EQ(port.texts(Shown::Error).size(), 1u);
    EXPECT_TRUE(catalog.opened.empty());  // ended before the catalog
}

TEST_F(MainFormTest, ClosingWritesTheSessionLinesReleasesTheLockAndStoresTheExitQuote) {
    struct Case {
        bool doubleClicked;
        std::vector<std::string> newestFirst;
    };
    // The expected session lines depend on whether the disclaimer was double clicked and are
    // listed newest first.
    for (const Case& c : {Case{false, {"program closed, no double click", "program opened, no double click"}},
                          Case{true, {"program closed", "program started"}}}) {
        SCOPED_TRACE(c.doubleClicked);
        // Removing the log file leaves only this run's lines to find.
        std::remove((tmp.path() + "/LogFiles/C_REG001_Log.dvk").c_str());
        q.reset();
        TMainForm& f = makeForm();
        ASSERT_TRUE(f.FormActivate());
        if (c.doubleClicked) f.QotFormDblClick();
        // Every header is marked as being edited with no editor name; after closing none may keep
        // the mark.
        engine->exec("UPDATE QuoteHeaders SET Editing = 1, CurrentEditor = ''", {});
        ASSERT_TRUE(f.FormCloseQuery());
        f.FormClose();
        f.FormDestroy();
        const std::string text = logText();
        std::size_t at = 0;
        // Each expected line must come after the one before it, and no further "program" text may
        // follow, so no extra session line was written.
        for (const auto& line : c.newestFirst) {
            std::size_t pos = text.find(line, at);
            ASSERT_NE(pos, std::string::npos) << line << "\n" << text;
            at = pos + line.size();
        }
        EXPECT_EQ(text.find("program", at), std::string::npos) << text;
        EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteHeaders WHERE Editing = 1", {}).toInt(), 0);
        // On closing, OnExitQuoteNo holds the highest quote number in the store.
        EXPECT_EQ(q->fGetDealerField("OnExitQuoteNo").toInt(),
                  engine->scalar("SELECT MAX(QuoteNo) FROM QuoteHeaders", {}).toInt());
    }
}

TEST_F(MainFormTest, ClosingWithANewQuotePendingKeepsOrDropsItAndNeverWritesIntoAnotherQuote) {
    auto quotesIn = [this](const std::string& city) {
        return engine->scalar("SELECT COUNT(*) FROM QuoteHeaders WHERE City = ?", {city}).toInt();
    };
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "dropped");
        q.reset();
        TMainForm& f = started();
        // The newest stored quote is recorded so the test can check it never takes the typed city.
        const int newest = addQuote("Newest");
        const int headers = q->NoHeaders();
        // All three radio choices are made, so the new quote is complete when closing asks whether
        // to keep it.
        f.NewQuoteBtnClick();
        f.pSetCustomerField("City", "Typed city");
        f.dbrgMarketingInfoClick("Re-Modeling");
        f.dbrgShipMethodClick("UPS");
        f.dbrgOrderTypeClick("Regular");
        keep ? port.answerYes() : port.answerNo();
        ASSERT_TRUE(f.FormCloseQuery());
        port.expectTexts({kMsgKeepNewQuote});
        // The field that had the focus loses it as the window goes.
        f.pSetCustomerField("City", "Late city");
        f.FormClose();
        f.FormDestroy();
        // The header count rises by one only when the new quote is kept.
        EXPECT_EQ(q->NoHeaders(), headers + (keep ? 1 : 0));
        EXPECT_EQ(quotesIn("Typed city"), keep ? 1 : 0);
        // The city typed after the close question reaches no row, and the newest earlier quote
        // keeps its empty city.
        EXPECT_EQ(quotesIn("Late city"), 0);
        EXPECT_EQ(engine->scalar("SELECT COALESCE(City, '') FROM QuoteHeaders WHERE QuoteNo = ?", {newest}).toString(),
                  "");
    }
}

TEST_F(MainFormTest, KeepingAnIncompleteNewQuoteAtCloseKeepsTheWindowOpen) {
    TMainForm& f = started();
    const int headers = q->NoHeaders();
    f.NewQuoteBtnClick();
    // Only the city is typed, so marketing, ship method and order type are still missing.
    f.pSetCustomerField("City", "Unfinished");
    port.answerYes();
    // Keeping an incomplete quote stops the close and lists each missing choice, leaving Customer
    // open with Accept enabled.
    EXPECT_FALSE(f.FormCloseQuery());
    port.expectTexts({kMsgKeepNewQuote, kMsgChooseMarketing, kMsgChooseShipMethod, kMsgChooseOrderType});
    EXPECT_TRUE(f.state().acceptEnabled);
    EXPECT_EQ(f.state().page, kPageCustomer);
    EXPECT_TRUE(f.pSetCustomerField("City", "Finished"));  // the window is still in use
    // chooseAll fills the choices, so Accept stores the quote with the city typed after the
    // refused close.
    chooseAll();
    f.AcceptBtnClick();
    EXPECT_EQ(q->NoHeaders(), headers + 1);
    EXPECT_EQ(q->fGetHeaderField("City").toString(), "Finished");
}

TEST_F(MainFormTest, RoomParameterRowsAre30HighUnlessTheDealerSetsMore) {
    // A stored 0 or a negative value gives 30 pixels, while 25 is used as stored.
    for (auto [stored, shown] : {std::pair{0, 30}, std::pair{-4, 30}, std::pair{25, 25}}) {
        SCOPED_TRACE(stored);
        q.reset();
        store().OpenAllTables();
        q->pSetDealerRoomParmHeight(stored);
        TMainForm& f = makeForm();
        ASSERT_TRUE(f.FormActivate());
        EXPECT_EQ(f.state().roomParmRowHeight, shown);
    }
}

TEST_F(MainFormTest, DrivePromptAcceptsOnlyADriveThatAnswers) {
    driveA = tmp.mkdir("floppy");
    driveB = tmp / "no-such-mount";
    // Drive A maps to an existing folder and any other letter to a missing path; A and the hard
    // drive pass silently, while B is refused with kMsgInvalidDrive.
    TdlgDrivePrompt prompt(port, [this](const std::string& l) { return l == "A" ? driveA : driveB; });
    EXPECT_TRUE(prompt.fChoiceAccepted(DriveChoice::DriveA));
    EXPECT_TRUE(prompt.fChoiceAccepted(DriveChoice::HardDrive));
    port.expectTexts({});
    EXPECT_FALSE(prompt.fChoiceAccepted(DriveChoice::DriveB));
    port.expectTexts({kMsgInvalidDrive});
    // A lookup that returns an empty path refuses drive A.
    TdlgDrivePrompt unconfigured(port, [](const std::string&) { return std::string(); });
    EXPECT_FALSE(unconfigured.fChoiceAccepted(DriveChoice::DriveA));
}

TEST_F(MainFormTest, AskDiskShowsTheDrivePromptAtTheStartOfTheSession) {
    store().OpenAllTables();
    q->pSetDealerField("AskDisk", true);
    // The first choice, B, is refused inside the prompt and the second, the hard drive, is
    // accepted, so the prompt is shown only once.
    dialogs.driveChoices = {DriveChoice::DriveB, DriveChoice::HardDrive};
    TMainForm& f = makeForm();
    ASSERT_TRUE(f.FormActivate());
    port.clear();
    f.QotFormDblClick();
    EXPECT_EQ(dialogs.drivePromptShown, 1);
    port.expectTexts({kMsgInvalidDrive});
    EXPECT_EQ(q->storeDirectory(), dir);  // the hard drive keeps the store
    EXPECT_TRUE(f.GlobalStarted);
    // The busy depth is back at zero after the start.
    EXPECT_EQ(port.busyDepth(), 0);
}

TEST_F(MainFormTest, DoubleClickActsOnlyOnTheDisclaimer) {
    TMainForm& f = started();
    // After the start the Forms page shows other text, and a double click then adds nothing to the
    // log.
    EXPECT_EQ(f.state().formLines.at(1), " The Forms page will contain text after either");
    const std::string before = logText();
    f.QotFormDblClick();
    EXPECT_EQ(logText(), before);
}

TEST_F(LogonTest, ClientSettingsNarrowTheCatalogForTheUserWhoUsesThemAtStartOrAfterTheLogon) {
    // Without a logon the workstation's own user counts; a new one uses client settings.
    {
        TMainForm& f = makeForm();
        ASSERT_TRUE(f.FormActivate());
        // Without a logon, activation applies the client settings of the workstation's own user,
        // REG001.
        EXPECT_EQ(catalog.clientSettingsOf, std::vector<std::string>{"REG001"});
    }
    catalog.clientSettingsOf.clear();
    ASSERT_TRUE(q->FindUser("J00002"));
    // Jones is switched to use client settings; the expected lists show Smith's are not applied.
    q->pToggleUserInfoBoolean("UseClientSettings", true);
    setVersionInfo("LogonRequired", "True");
    for (const auto& [user, password, applied] :
         {std::tuple{"smith", "pw1", std::vector<std::string>{}},
          std::tuple{"jones", "pw2", std::vector<std::string>{"J00002"}}}) {
        SCOPED_TRACE(user);
        q.reset();
        catalog.clientSettingsOf.clear();
        dialogs = ScriptedDialogs();
        dialogs.logonAttempts = {{user, password}};
        TMainForm& f = makeForm();
        ASSERT_TRUE(f.FormActivate());
        // With a logon required, nothing is applied at activation; the settings follow the logon
        // of a user who uses them.
        EXPECT_TRUE(catalog.clientSettingsOf.empty()) << "no one is logged on yet";
        f.QotFormDblClick();
        EXPECT_EQ(catalog.clientSettingsOf, applied);
    }
}

}  // namespace
}  // namespace lumenta::test
