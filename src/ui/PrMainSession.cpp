// Start-up and session of the main window: first activation, version and identity values,
// the disclaimer, the double-click that starts the session, and closing.
#include "app/data/DVKConnections.h"
#include "app/data/DVKRoutinesDM.h"
#include "quote/PrQuote.h"
#include "ui/PrMain.h"

namespace lumenta {

// The identity helper works on the same quote, session, registry and workstation as the form and
// gets a dealer-id seed taken from the clock.
TMainForm::TMainForm(MainFormDeps deps)
    : d_(std::move(deps)), q_(d_.quote),
      identity_(d_.quote, d_.session, d_.registry, d_.workstation, dealerIdSeedFromClock()) {}

// The flag makes onTerminate run at most once, whether a failed start, a refused logon or a later
// call gets here first.
void TMainForm::terminate() {
    if (terminated_) return;
    terminated_ = true;
    if (onTerminate) onTerminate();
}

// The catalog is opened under the "PRIMARY" index. "VTSort" is set again only on success, so a
// failed open leaves "PRIMARY" in place.
bool TMainForm::openCatalogAt(const std::string& version) {
    d_.catalog.pSetRmParmsIndex("PRIMARY");
    bool ok = d_.catalog.OpenAllTables(version);
    if (ok) d_.catalog.pSetRmParmsIndex("VTSort");
    return ok;
}

// Does its work only on the first activation, and later activations return true at once. The quote
// tables must open before pGetVersionNo so the version can be read, and the catalog then opens at
// that version's data. A failure of either sets GlobalStartFailed, terminates and returns false.
// That flag also makes FormClose and FormDestroy do nothing.
bool TMainForm::FormActivate() {
    if (!GlobalFirstActivation) return true;
    Session& s = d_.session;
    startupRunning_ = true;
    if (d_.routines) {
        d_.routines->pSetACEBugFix();
        d_.routines->pSetAdsSettingsToL();
    }
    if (d_.connections) d_.connections->pSetConnectionsForLocal("FA");
    s.GlobalProgramTitle = "Lumenta";
    s.GlobalCompanyName = kCompanyName;
    q_.pSetAllTableAlias("FAQuotes");
    s.GlobalEMailAlias = "FAEMail";
    st_.extLeadTimeText = kExtLeadTimeText;
    st_.extLeadTimeVisible = false;
    st_.caption = s.GlobalCompanyName + "  -  " + s.GlobalProgramTitle + " Program";
    st_.helpHowToCaption = "How to Use &" + s.GlobalProgramTitle;
    st_.helpAboutCaption = "&About " + s.GlobalProgramTitle;
    pSetQotFormDisclaimer();

    // The quote store is read for the version entries before the catalog opens; a store that
    // cannot be opened ends the start with the engine's message.
    if (!q_.OpenAllTables()) {
        GlobalStartFailed = true;
        startupRunning_ = false;
        terminate();
        return false;
    }
    pGetVersionNo();
    d_.catalog.pSetVersionLevel(s.GlobalVersionNo);
    if (!d_.catalog.OpenAllTables(s.GlobalVersionData)) {
        GlobalStartFailed = true;
        startupRunning_ = false;
        terminate();
        return false;
    }
    d_.catalog.pSetRmParmsIndex("VTSort");
    d_.catalog.pResetLusteriRmParms();
    // Customer specifics are applied before CreateLists so the lists include them.
    if (s.GlobalUseClientSettings) d_.catalog.pGoSetUpCustomerSpecifics(q_, s.GlobalDealerId);

    q_.pSetAllTableLinks();
    d_.catalog.CreateLists();
    // One grid row for each catalog parameter plus one more.
    st_.roomParmRows = d_.catalog.NoParms() + 1;
    lastAutoCustom_ = d_.catalog.fCatalogAllowAutoCustom();
    st_.extLeadTimeVisible = lastAutoCustom_;
    st_.deleteRoomEnabled = q_.NoRooms() > 1;

    // Prepare the pages with the last quote's catalog when it was priced with another one.
    q_.pHeadersLast();
    const std::string quoteVers = q_.fGetQuotePriceVers();
    // An empty stored version never counts as different. Each of the three pages is then made
    // current in turn so it prepares itself, and the catalog is set back to the session's version
    // afterwards.
    const bool differs = !quoteVers.empty() && quoteVers != s.GlobalVersionData;
    if (differs) openCatalogAt(quoteVers);
    for (int page : {kPageCabinets, kPageRooms, kPageForms}) {
        st_.page = page;
        QuoteBookPageChanged();
    }
    if (differs) openCatalogAt(s.GlobalVersionData);

    CustLastNameChange();
    pEnableMainMenuItems(false);
    pSetFirst4PagesEnabled(false);
    const int h = q_.fGetDealerRoomParmHeight();
    // A dealer height of zero or below falls back to 30.
    st_.roomParmRowHeight = h > 0 ? h : 30;
    GlobalFirstActivation = false;
    // On a network the user identity becomes the workstation's, and FormClose clears record locks
    // by it.
    if (s.GlobalNetwork) s.GlobalUserIdentity = workstationIdentity(d_.workstation);
    startupRunning_ = false;
    return true;
}

void TMainForm::pCreateDealerID(bool OverwriteRegistry) { identity_.pCreateDealerID(OverwriteRegistry); }

void TMainForm::pGetVersionNo() {
    identity_.pGetVersionNo(d_.args);
    catalogOverride_ = identity_.catalogOverride();
    // Sending as a purchase order is offered for every catalog override except "CY".
    st_.sendAsPoOffered = catalogOverride_ != "CY";
}

void TMainForm::pSetQotFormDisclaimer() {
    const std::string q = "\"";
    st_.formLines = {"",
                     "DISCLAIMER",
                     "----------",
                     "",
                     "  The use of " + q + "Drovik`" + " Ventora for Windows" + q + " software",
                     "  is completely at the user`s risk.  Drovik, Inc. will not be",
                     "  responsible for any errors, glitches, or damages inherent in this software",
                     "  or caused by running the software, or for failure of the package to",
                     "  function properly or to calculate correctly in any manner whatsoever.",
                     "",
                     "",
                     "  The user also assumes the risk for any damage caused to existing",
                     "  software and/or hardware which is used with this software.",
                     "",
                     "",
                     "  Double click here with your mouse to Get Started..."};
}

// The disclaimer is recognized by its second line. pSetQotFormDefault replaces those lines, which
// switches off the double-click that starts the session.
bool TMainForm::fShowsDisclaimer() const { return st_.formLines.size() > 1 && st_.formLines[1] == "DISCLAIMER"; }

// Busy for its whole run. When the dealer's AskDisk is set, the quotes move to the chosen drive's
// mount unless the hard drive was picked. The start is then logged and GlobalStarted is set, which
// FormClose relies on.
void TMainForm::pSetQotFormDefault() {
    BusyScope busy(d_.port);
    if (q_.fGetDealerField("AskDisk").toBool()) {
        TdlgDrivePrompt prompt(d_.port, d_.driveMount);
        DriveChoice c = d_.dialogs.showDrivePrompt(prompt);
        if (c != DriveChoice::HardDrive) q_.fChangeDrives(prompt.mountOf(c), "FAQuotes");
    }
    st_.formLines = {"", " The Forms page will contain text after either", " viewing or printing a form, using the main",
                     " menu View or Print selection."};
    q_.pHeadersLast();
    q_.pRefreshHeader();
    d_.clientLog.pWriteLog(d_.session.GlobalDealerId, "program started", 13);
    GlobalStarted = true;
}

// Acts only while the disclaimer is shown and before termination. With a logon required, a refused
// logon terminates and stops here. An accepted logon rereads the version, takes the dealer id and
// loads that user's settings before the session opens.
void TMainForm::QotFormDblClick() {
    if (!fShowsDisclaimer() || terminated_) return;
    Session& s = d_.session;
    if (s.GlobalLogonRequired) {
        TdlgLogon logon(q_, d_.port);
        logon.createDealerIdNoRegistry = [this] { pCreateDealerID(false); };
        if (!d_.dialogs.showLogon(logon)) {
            terminate();
            return;
        }
        pGetVersionNo();
        s.GlobalDealerId = logon.fGetDealerId();
        q_.pSetGlobalDealerID(s.GlobalDealerId);
        s.GlobalSeeAllQuotes = q_.fGetUserInfoBoolean(s.GlobalDealerId, "SeeAllQuotes");
        s.GlobalShowReports = q_.fGetUserInfoBoolean(s.GlobalDealerId, "ShowReports");
        s.GlobalUseClientSettings = q_.fGetUserInfoBoolean(s.GlobalDealerId, "UseClientSettings");
        if (s.GlobalUseClientSettings) {
            // The lists were built before anyone logged on.
            d_.catalog.pGoSetUpCustomerSpecifics(q_, s.GlobalDealerId);
            // The lists were built at start-up, so they are destroyed and rebuilt to reflect the
            // specifics just applied.
            d_.catalog.DestroyLists();
            d_.catalog.CreateLists();
        }
        // A user without SeeAllQuotes gets the quotes filtered by their dealer id.
        if (!s.GlobalSeeAllQuotes) q_.pFilterQuotes(s.GlobalDealerId);
    }
    pSetQotFormDefault();
    pSetFirst4PagesEnabled(true);
    pEnableMainMenuItems(true);
    pShowPage(kPageQuotes);
    QuoteBookTabClick();
    QuoteBookPageChanged();
    q_.pSetLastQuote();
    CustLastNameChange();
    QuoteManagerGridColEnter();
}

bool TMainForm::FormCloseQuery() {
    // After termination a pending new header is cancelled without asking.
    if (st_.acceptEnabled && terminated_) {
        q_.pInvokeMethod("Headers", "cancel");
    } else if (st_.acceptEnabled) {
        // A pending new quote is kept or dropped as the user says; it never lands in a
        // stored quote.
        if (d_.port.confirm(kMsgKeepNewQuote)) {
            AcceptBtnClick();
            if (st_.acceptEnabled) return false;  // still incomplete: the window stays open
        } else {
            CancelBtnClick();
        }
    }
    // Set on every path that lets the window close; only an incomplete accepted quote keeps it
    // open.
    closing_ = true;
    return true;
}

void TMainForm::FormClose() {
    // Nothing is logged or unlocked after a failed start. A session that never got past the
    // disclaimer writes both an opened and a closed line.
    if (GlobalStartFailed) return;
    const std::string& id = d_.session.GlobalDealerId;
    try {
        if (GlobalStarted) {
            d_.clientLog.pWriteLog(id, "program closed", 14);
        } else {
            d_.clientLog.pWriteLog(id, "program opened, no double click", 13);
            d_.clientLog.pWriteLog(id, "program closed, no double click", 14);
        }
    } catch (const std::exception& e) {
        // A log failure is shown to the user, and the lock clearing below still runs.
        d_.port.error(e.what());
    }
    // Every quote this workstation still holds, not only the current one.
    q_.pClearRecordLocksOf(d_.session.GlobalUserIdentity);
    // A new header still being inserted is cancelled rather than kept.
    if (q_.isInserting()) q_.pCancelNewHeader();
}

void TMainForm::FormDestroy() {
    // After a normal start, a header still in edit is posted before the exit quote number is set
    // and the lists are destroyed.
    if (GlobalStartFailed) return;
    if (q_.isEditingHeader()) q_.pInvokeMethod("Headers", "post");
    q_.SetExitQuoteNo();
    d_.catalog.DestroyLists();
}

}  // namespace lumenta
