// The Customer page: New Quote / Accept / Cancel, the customer fields, the three radio
// groups and the install date.
#include "quote/PrQuote.h"
#include "ui/DlgReplace.h"
#include "ui/PrMain.h"

namespace lumenta {

// Function-local static, built on the first call and returned by reference. dbrgOrderTypeClick
// compares against these same captions.
const std::vector<std::string>& orderTypeCaptions() {
    static const std::vector<std::string> v = {"Regular", "Rush", "Replacement Rush", "Sample", "Display", "Special"};
    return v;
}
// Of these, dbrgShipMethodClick answers only "Truck" and "LTL" with a message.
const std::vector<std::string>& shipMethodCaptions() {
    static const std::vector<std::string> v = {"Truck", "LTL", "Pick-Up", "UPS"};
    return v;
}
const std::vector<std::string>& marketingCaptions() {
    static const std::vector<std::string> v = {"Re-Modeling", "New Construction"};
    return v;
}

namespace {
// The header fields the customer page edits; kept across a retried Accept.
const char* const kCustomerFields[] = {"QuoteTitle", "SalesPersn", "PONo",     "LastName", "FirstName",
                                       "Address1",   "Address2",   "City",     "State",    "Zip",
                                       "HomePhone",  "BusPhone",   "CellPhone", "InstallDate", "Notes",
                                       "OrderType",  "ShipMethod", "Marketing", "OriginalOrderNo", "OriginalPONo"};
}  // namespace

// Each flag is inverted, not set, so the enables are right only while calls alternate:
// pStartNewQuote inverts into the pending state, and Accept or Cancel invert back. A failed Accept
// inverts twice, leaving the pending state unchanged.
void TMainForm::ToggleButtonEnables() {
    st_.newQuoteEnabled = !st_.newQuoteEnabled;
    st_.acceptEnabled = !st_.acceptEnabled;
    st_.cancelEnabled = !st_.cancelEnabled;
    st_.quoteNoVisible = !st_.quoteNoVisible;
    st_.txtQuoteNoVisible = !st_.txtQuoteNoVisible;
    st_.installDateSpinnerVisible = !st_.installDateSpinnerVisible;
}

void TMainForm::pToggleDatabaseRadioGroups(bool Value) { st_.radioGroupsVisible = Value; }
void TMainForm::pSetCustomerControls(bool Value) { st_.customerControlsEnabled = Value; }

// Returns silently while disabled, and clears the lock held under the session's user identity
// before the new header starts.
void TMainForm::NewQuoteBtnClick() {
    if (!st_.newQuoteEnabled) return;
    q_.pClearRecordLock(d_.session.GlobalUserIdentity);
    pStartNewQuote();
}

// The busy scope covers the whole start. Menus stay off until Accept or Cancel. The access refresh
// comes after the header starts, because while inserting fCustomerReadOnlyReason is empty and the
// controls come on.
void TMainForm::pStartNewQuote() {
    BusyScope busy(d_.port);
    // The three choices stay visible: Accept and leaving the page ask for them.
    pShowPage(kPageCustomer);
    ToggleButtonEnables();
    st_.originalOrderVisible = false;
    st_.blinkTimerOn = true;
    st_.statusPanel.clear();
    pEnableMainMenuItems(false);
    const Session& s = d_.session;
    q_.pStartNewHeader(s.GlobalDealerId, s.GlobalVersionDate, s.GlobalProgramType);
    st_.activeQuoteText.clear();
    pSetQuoteCaptions();
    pRefreshCustomerAccess();
    st_.focusQuoteTitle = true;
}

// While blinking, each tick alternates the panel: empty, then "New", then empty again.
// pStartNewQuote clears the panel, so the first tick shows "New".
void TMainForm::BlinkTimerTick() {
    if (st_.blinkTimerOn) st_.statusPanel = st_.statusPanel.empty() ? "New" : "";
}

void TMainForm::AcceptBtnClick() {
    if (!st_.acceptEnabled || !fMayEditCustomer()) return;
    // The quote is stored complete, as leaving its Customer page would require.
    if (!fCustomerChoicesComplete()) {
        d_.port.beep();
        return;
    }
    const Session& s = d_.session;
    pToggleDatabaseRadioGroups(true);
    BusyScope busy(d_.port);
    pSetCustomerControls(true);
    ToggleButtonEnables();
    st_.statusPanel.clear();

    Fields typed;
    // Every page field is copied before any save, because after a failed save the header it came
    // from is gone.
    for (const char* f : kCustomerFields) typed.emplace_back(f, q_.fGetHeaderField(f));
    auto accept = [&] {
        return q_.fAcceptNewQuote(s.GlobalProgramType, s.GlobalVersionData, s.GlobalVersionDate, &d_.catalog);
    };
    // A failed save cancels the new header in the store; it starts again with what was typed.
    auto startAgainWithTyped = [&] {
        q_.pStartNewHeader(s.GlobalDealerId, s.GlobalVersionDate, s.GlobalProgramType);
        for (const auto& [f, v] : typed)
            if (!v.isNull()) q_.pSetHeaderField(f, v);
    };
    // At most two saves are tried.
    bool saved = accept();
    if (!saved) {
        // The store told the user already; one more try with what was typed.
        startAgainWithTyped();
        saved = accept();
    }
    if (!saved) {
        // Nothing typed is lost: the new quote stays open on this page, as after New Quote,
        // to be accepted again once the store answers, or cancelled.
        startAgainWithTyped();
        // Undoes the inversion done before the save, so New Quote is off and Accept and Cancel are
        // on again.
        ToggleButtonEnables();
        return;
    }
    CustLastNameChange();
    pEnableMainMenuItems(true);
    st_.blinkTimerOn = false;
    log("Quote # " + logQuoteNo() + " added.", 1);
    // Delete Room is on only with two or more rooms; with one it is off.
    st_.deleteRoomEnabled = q_.NoRooms() > 1;
    st_.focusQuoteTitle = true;
}

// Reverses pStartNewQuote. pShowPage moves to Quotes without the leave checks, and
// QuoteBookTabClick then runs the Quotes branch, which clears this user's lock and forgets any
// quote locked elsewhere.
void TMainForm::CancelBtnClick() {
    if (!st_.cancelEnabled) return;
    pToggleDatabaseRadioGroups(true);
    ToggleButtonEnables();
    st_.statusPanel.clear();
    pEnableMainMenuItems(true);
    st_.blinkTimerOn = false;
    q_.pInvokeMethod("Headers", "cancel");
    pShowPage(kPageQuotes);
    QuoteBookTabClick();
    q_.pSetLastQuote();
    CustLastNameChange();
}

// Empty means editable. With no active quote (n is 0) or while inserting, it is always empty. The
// quote recorded as locked elsewhere gets the edited-elsewhere message; any other quote gets the
// quote's own reason for the session's price version.
std::string TMainForm::fCustomerReadOnlyReason() {
    const int n = q_.fActiveQuoteNo();
    if (q_.isInserting() || !n) return {};
    if (n == lockedElsewhereQuote_) return kMsgEditedElsewhereNew;
    return q_.fNoChangesReason(d_.session.GlobalVersionData);
}

// Caches the reason for the page, and enables the controls only when it is empty.
void TMainForm::pRefreshCustomerAccess() {
    st_.customerReadOnlyReason = fCustomerReadOnlyReason();
    pSetCustomerControls(st_.customerReadOnlyReason.empty());
}

// The gate for every edit handler. Closing, terminated or no quote refuse silently; a read-only
// quote shows its reason once, then refuses.
bool TMainForm::fMayEditCustomer() {
    if (closing_ || terminated_) return false;  // e.g. a field that loses the focus as the window goes
    if (!q_.fActiveQuoteNo() && !q_.isInserting()) return false;
    const std::string why = fCustomerReadOnlyReason();
    if (why.empty()) return true;
    d_.port.info(why);
    return false;
}

// Empty for no quote or a null value. QuoteDate and InstallDate are stored in ISO form and shown
// in US form.
std::string TMainForm::fCustomerField(const std::string& field) {
    if (!q_.fActiveQuoteNo() && !q_.isInserting()) return {};
    const Value v = q_.fGetHeaderField(field);
    if (v.isNull()) return {};
    if (field == "QuoteDate" || field == "InstallDate") return fIsoToUsDate(v.toString());
    return v.toString();
}

// True when the text is accepted or already stored, false when refused. Read-only fields are
// refused before access is tested, and access is tested before the text is checked.
bool TMainForm::pSetCustomerField(const std::string& field, const std::string& text) {
    if (field == "QuoteNo" || field == "QuoteDate") return false;  // read-only on the page
    if (!fMayEditCustomer()) return false;
    std::string v = text;
    // The check may rewrite v in place (upper-case state, formatted phone), so everything below
    // uses the rewritten text.
    if (const std::string problem = fCustomerFieldProblem(field, v); !problem.empty()) {
        d_.port.info(problem);
        return false;
    }
    if (field == "InstallDate") {
        // Compared in US form, as v is after the check. Empty text becomes a null date.
        if (fCustomerField(field) != v) pStoreInstallDate(v.empty() ? std::string() : fUsToIsoDate(v));
        return true;
    }
    // No write when the stored text already equals v.
    if (q_.fGetHeaderField(field).toString() == v) return true;
    q_.pSetHeaderField(field, v);
    if (field == "LastName" || field == "QuoteTitle") CustLastNameChange();
    return true;
}

// An empty string clears the date to null. A past date is stored anyway and only warned about;
// same-length ISO dates compare as strings in date order.
void TMainForm::pStoreInstallDate(const std::string& iso) {
    q_.pSetHeaderField("InstallDate", iso.empty() ? Value() : Value(iso));
    if (!iso.empty() && iso < d_.clock.now().isoDate())
        d_.port.warning(fCustomerFieldCaption("InstallDate") + ": " + fIsoToUsDate(iso) + kMsgDateInThePast);
}

void TMainForm::dbrgOrderTypeClick(const std::string& caption) {
    if (!fMayEditCustomer()) return;
    pApplyOrderType(q_, caption);
    // The original-order fields show only for "Replacement Rush", while the cabinet controls
    // follow isReplacementOrder.
    st_.originalOrderVisible = caption == "Replacement Rush";
    st_.replacementCabinetControlsVisible = isReplacementOrder();
    const std::string r = "REMINDER\r";
    // "Regular" and "Special" show no reminder.
    if (caption == "Rush") d_.port.info(r + "This Order will receive a Rush Multiplier");
    else if (caption == "Replacement Rush")
        d_.port.info(r + "Only Orders that need replacing at Drovik\rexpense will be allowed as a replacement.\r"
                         "You will need to enter replacement data by using the\rE.R.D. button on the Cabinets tab");
    else if (caption == "Sample") d_.port.info(r + "This Order should only contain samples!");
    else if (caption == "Display") d_.port.info(r + "This Order should only contain parts for a display!");
}

void TMainForm::dbrgShipMethodClick(const std::string& caption) {
    if (!fMayEditCustomer()) return;
    // The caption itself is the stored value.
    q_.pSetHeaderField("ShipMethod", caption);
    if (caption == "Truck") d_.port.info("Freight Minimums will apply.");
    else if (caption == "LTL") d_.port.info("Customer is responsible for filing damage claims with the LTL provider.");
}

void TMainForm::dbrgMarketingInfoClick(const std::string& caption) {
    if (fMayEditCustomer()) q_.pSetHeaderField("Marketing", caption);
}

void TMainForm::InstallDateBtnClick() {
    if (!fMayEditCustomer()) return;
    // The first 10 characters are parsed as an ISO date. With no date, or one that does not parse,
    // the calendar opens on today.
    auto current = parseIsoDate(q_.fGetHeaderField("InstallDate").toString().substr(0, 10));
    DateTime start = current ? *current : d_.clock.now();
    // Closing the calendar without a choice stores nothing; a choice gets the past-date warning.
    if (auto chosen = d_.dialogs.popupCalendar(start)) pStoreInstallDate(chosen->isoDate());
}

void TMainForm::InstallDateSpinnerClick(int direction) {
    if (!fMayEditCustomer()) return;
    auto current = parseIsoDate(q_.fGetHeaderField("InstallDate").toString().substr(0, 10));
    // A positive direction adds a day and zero or negative takes one off; with no date it sets
    // today. Unlike the button, this path gives no past-date warning.
    DateTime d = current ? fAddDays(*current, direction > 0 ? 1 : -1) : d_.clock.now();
    q_.pSetQuoteInstallDate(d.isoDate());
}

}  // namespace lumenta
