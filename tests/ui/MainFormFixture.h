/*
 * A gtest base fixture and fakes for testing the main window without a screen. The fixture builds
 * a fresh quote store in a temporary folder and gives it a fake catalog, an in-memory dealer
 * registry and scripted dialogs. SetUp prepares only the engine, store files, log and fakes.
 * store() creates the TQuote on first use, makeForm() wires everything into MainFormDeps, and
 * started() opens the window past its disclaimer. Tests must set versionUpdate and args before
 * makeForm(), because both are read there. Each setup step ends by clearing the port, so a test's
 * message checks see only its own messages.
 */
#pragma once
// A main window's rules on a fresh quote store in a temporary folder, with a fake catalog,
// an in-memory dealer registry and scripted dialogs.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "quote/PrQuote.h"
#include "quote/QuoteSetup.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"
#include "ui/PrMain.h"

namespace lumenta::test {

struct FakeMainCatalog : MainCatalog {
    // OpenAllTables succeeds only for a version in this set; any other version is recorded in
    // opened and, once port is set, reports an error naming that version.
    std::set<std::string> versions{"AA", "AB", "CY"};
    std::vector<std::string> opened;
    std::string level;
    bool autoCustom = false;
    int firstCatalog = 3;
    // visibleParmNumbers returns this list and NoParms returns its size; the defaults 1 and 22 are
    // the numbers GetParmNo gives for "STY" and "CAT".
    std::vector<int> parms{1, 22};
    UserPort* port = nullptr;
    // Counts DestroyLists calls.
    int listsDestroyed = 0;

    void pSetVersionLevel(const std::string& v) override { level = v; }
    bool OpenAllTables(const std::string& v) override {
        opened.push_back(v);
        if (versions.count(v)) return true;
        if (port) port->error("Error 7008: CabStyles" + v + ".ADT not found");
        return false;
    }
    void pSetRmParmsIndex(const std::string&) override {}
    void pResetLusteriRmParms() override {}
    void CreateLists() override {}
    void DestroyLists() override { ++listsDestroyed; }
    int NoParms() override { return static_cast<int>(parms.size()); }
    std::vector<int> visibleParmNumbers() override { return parms; }
    bool fCatalogAllowAutoCustom() override { return autoCustom; }
    // One entry per pGoSetUpCustomerSpecifics call, in call order, repeats kept.
    std::vector<std::string> clientSettingsOf;  // the users whose client settings were applied
    void pGoSetUpCustomerSpecifics(TQuote&, const std::string& salesmanId) override {
        clientSettingsOf.push_back(salesmanId);
    }
    int GetParmNo(const std::string& code) override { return code == "CAT" ? 22 : code == "STY" ? 1 : 0; }
    int fGetFirstAvailableCatalog() override { return firstCatalog; }
    // Builds a code from both numbers, e.g. parameter 22, choice 3 gives "P22C3".
    std::string ChoiceAbbrev(int parmNo, int choiceNo) override {
        return "P" + std::to_string(parmNo) + "C" + std::to_string(choiceNo);
    }
};

struct MemoryRegistry : DealerRegistry {
    std::string id;
    // Counts writeDealerId calls, so a test can tell a write of an unchanged id from no write.
    int writes = 0;
    std::string readDealerId() override { return id; }
    void writeDealerId(const std::string& v) override {
        id = v;
        ++writes;
    }
};

struct ScriptedDialogs : MainFormDialogs {
    // Each pair is tried as user and password in order; when they run out the dialog is cancelled.
    std::deque<std::pair<std::string, std::string>> logonAttempts;  // then Cancel
    int logonShown = 0;
    std::deque<DriveChoice> driveChoices;
    int drivePromptShown = 0;
    std::optional<DateTime> calendarAnswer;
    std::optional<DateTime> calendarStart;

    bool showLogon(TdlgLogon& logon) override {
        ++logonShown;
        logon.FormShow();
        // Accepted returns true and Terminate returns false without Cancel, leaving later pairs
        // queued; any other result moves on to the next pair.
        while (!logonAttempts.empty()) {
            auto [u, p] = logonAttempts.front();
            logonAttempts.pop_front();
            auto r = logon.OKBtnClick(u, p);
            if (r == TdlgLogon::Result::Accepted) return true;
            if (r == TdlgLogon::Result::Terminate) return false;
        }
        logon.CancelBtnClick();
        return false;
    }
    DriveChoice showDrivePrompt(TdlgDrivePrompt& prompt) override {
        ++drivePromptShown;
        // Choices the prompt rejects are used up; with none left HardDrive is returned without
        // asking the prompt.
        while (!driveChoices.empty()) {
            DriveChoice c = driveChoices.front();
            driveChoices.pop_front();
            if (prompt.fChoiceAccepted(c)) return c;
        }
        return DriveChoice::HardDrive;
    }
    std::optional<DateTime> popupCalendar(const DateTime& start) override {
        // Records the date the calendar opened on; a test can check it stayed empty to prove the
        // calendar never opened.
        calendarStart = start;
        return calendarAnswer;
    }
    // The viewer as shown; the script acts on it before it closes.
    std::function<void(TShipToViewer&)> viewerScript;
    int viewerShown = 0;
    void showShipToViewer(TShipToViewer& viewer) override {
        ++viewerShown;
        viewer.FormShow();
        if (viewerScript) viewerScript(viewer);
    }
    // What is typed before OK; nothing: Cancel.
    std::optional<std::string> passwordTyped;
    int passwordShown = 0;
    bool showCustPassWord(TCustPassWord& dialog, UserPort&) override {
        ++passwordShown;
        // With no password scripted the dialog is left untouched and counts as cancelled;
        // otherwise the whole text arrives as one KeyUp before OK.
        if (!passwordTyped) return false;
        dialog.KeyUp(*passwordTyped);
        return true;
    }
};

// A fixed moment for the FixedClock, so time-stamped output is the same on every run.
inline DateTime uiNow() {
    DateTime t;
    t.year = 2026;
    t.month = 3;
    t.day = 14;
    t.hour = 9;
    t.minute = 30;
    return t;
}

class MainFormTest : public ::testing::Test {
protected:
    TempDir tmp;
    // Declared after tmp, so the temporary folder exists when this path is built from it.
    std::string dir = tmp / "Quotes";
    FixedClock clock{uiNow()};
    Session session;
    ScriptedUserPort port;
    std::unique_ptr<TableEngine> engine;
    std::unique_ptr<TQuote> q;
    FakeMainCatalog catalog;
    MemoryRegistry registry;
    ScriptedDialogs dialogs;
    std::unique_ptr<TCL> log;
    std::unique_ptr<TMainForm> form;
    std::vector<std::string> args;
    std::string driveA, driveB;
    // Null unless a test sets it before makeForm, which copies it into the deps.
    QuoteVersionUpdate* versionUpdate = nullptr;

    void SetUp() override {
        engine = std::make_unique<TableEngine>("zelk");
        std::ostringstream report;
        // Builds the quote tables in dir; the setup report is not checked.
        setUpQuoteStoreIn(*engine, dir, session, port, clock, report);
        engine->setAlias("FAQuotes", dir);
        log = std::make_unique<TCL>(tmp.path(), clock);
        // Lets the fake catalog report a missing version as a user error.
        catalog.port = &port;
        registry.id = "REG001";
        // Drops messages from building the store, so tests see only their own.
        port.clear();
    }

    // The quote store before the window opens it.
    TQuote& store() {
        // Created once; makeForm calls this, so q exists after the form is built.
        if (!q) {
            q = std::make_unique<TQuote>(*engine, session, port, clock);
            q->fastPasswordHashes = true;
            q->setStoreDirectory(dir);
        }
        return *q;
    }
    void setVersionInfo(const std::string& category, const std::string& value) {
        engine->openTable(dir, "VersionInfo");
        // Changes only the row of that category; an unknown category changes nothing.
        engine->exec("UPDATE VersionInfo SET VersionInfo = ? WHERE VersionCategory = ?", {value, category});
    }

    TMainForm& makeForm() {
        WorkstationInfo ws{"tester", "bench", ""};
        MainFormDeps deps{
            store(),  catalog, session,
            port,     clock,   *log,
            registry, dialogs, [this](const std::string& l) { return l == "A" ? driveA : driveB; },
            ws,       args};
        deps.versionUpdate = versionUpdate;
        form = std::make_unique<TMainForm>(deps);
        form->setDealerIdSeed(42);
        return *form;
    }
    // Window opened and the disclaimer double-clicked.
    TMainForm& started() {
        makeForm();
        // Opening must succeed, and the double-click must set GlobalStarted, before a test may use
        // the form.
        EXPECT_TRUE(form->FormActivate());
        form->QotFormDblClick();
        EXPECT_TRUE(form->GlobalStarted);
        port.clear();
        return *form;
    }
    // The lock mark of a quote as "Editing/CurrentEditor", e.g. "1/OTHER-DESK" or "0/".
    std::string lockOf(int quoteNo) {
        Rows r =
            engine->query("SELECT Editing, CurrentEditor FROM QuoteHeaders WHERE QuoteNo = ?", {quoteNo});
        // "gone" when no header row has that number.
        if (r.empty()) return "gone";
        return std::string(r[0].b("Editing") ? "1/" : "0/") + r[0].s("CurrentEditor");
    }
    // The stored header of a quote, as another workstation would read it.
    Row headerOf(int quoteNo) {
        // at(0) throws when the quote does not exist.
        return engine->query("SELECT * FROM QuoteHeaders WHERE QuoteNo = ?", {quoteNo}).rows.at(0);
    }
    void holdElsewhere(int quoteNo) {
        // Written straight to the table, as another workstation would, so the form's TQuote knows
        // nothing of it.
        engine->exec("UPDATE QuoteHeaders SET Editing = 1, CurrentEditor = 'OTHER-DESK' WHERE QuoteNo = ?",
                     {quoteNo});
    }
    std::string logText() { return tmp.read("LogFiles/C_" + session.GlobalDealerId + "_Log.dvk"); }
    // A saved quote with the radio choices made; returns its number.
    int addQuote(const std::string& lastName, const std::string& status = "") {
        form->NewQuoteBtnClick();
        form->pSetCustomerField("LastName", lastName);
        chooseAll();
        form->AcceptBtnClick();
        // The number is read after Accept, when the quote has been saved.
        int n = q->fGetQuoteNo();
        // Set after Accept, so the stored ship method is "Truck", not the "UPS" chosen; status
        // defaults to empty.
        q->pSetHeaderField("EmailStatus", status);
        q->pSetHeaderField("ShipMethod", "Truck");
        port.clear();
        return n;
    }
    // The three choices of the Customer page, none with a reminder.
    void chooseAll() {
        form->dbrgOrderTypeClick("Regular");
        form->dbrgShipMethodClick("UPS");
        form->dbrgMarketingInfoClick("Re-Modeling");
    }
};

}  // namespace lumenta::test
