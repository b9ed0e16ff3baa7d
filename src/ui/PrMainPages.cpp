// The notebook's pages: which may be entered or left, what a tab click checks, the freeze
// of transmitted, faxed and out-of-date quotes, and the enables of pages and menus.
#include "comms/OldPriceFiles.h"
#include "quote/PrQuote.h"
#include "ui/PrMain.h"

namespace lumenta {

const char* fPageCaption(int index) {
    static const char* const captions[kPageCount] = {"Quotes", "Customer", "Rooms", "Cabinets", "Forms"};
    // An out-of-range index gives an empty caption.
    return index >= 0 && index < kPageCount ? captions[index] : "";
}

// Sets the page without leave checks or tab handling; used when the code moves the page itself.
void TMainForm::pShowPage(int index) { st_.page = index; }

// The user's path to a page. Out-of-range indices, a terminated form and disabled pages are
// refused, and the current page is accepted with no checks. The page being left must agree, then
// the new page's tab handlers run. These may move the page again, yet it still returns true.
bool TMainForm::fRequestPage(int index) {
    if (index < 0 || index >= kPageCount || terminated_) return false;
    if (index == st_.page) return true;
    if (!st_.pageEnabled[static_cast<std::size_t>(index)]) return false;
    if (!QuoteBookPageChange(st_.page)) return false;
    st_.page = index;
    QuoteBookTabClick();
    QuoteBookPageChanged();
    return true;
}

bool TMainForm::QuoteBookPageChange(int leavingIndex) {
    bool allow = true;
    const bool pending = st_.acceptEnabled;
    // While a new quote awaits Accept, leaving any page is refused with a beep.
    if (pending) {
        d_.port.beep();
        allow = false;
    }
    if (leavingIndex == kPageRooms && ParmCheck && RoomParmsEditable) {
        bool complete = true;
        for (int parmNo : d_.catalog.visibleParmNumbers())
            if (q_.ChoiceNo(parmNo) <= 0) complete = false;
        // Overwrites the earlier result, which is why the pending test is applied again below.
        allow = complete;
        if (!complete) {
            d_.port.beep();
            d_.port.info(kMsgRoomParmsIncomplete);
        }
    }
    if (leavingIndex == kPageCustomer && !fCustomerChoicesComplete()) allow = false;
    // A pending new quote is never left behind unposted, whatever the checks above said.
    if (pending) allow = false;
    // Only an existing header is posted on leaving; a new one waits for Accept.
    if (allow && leavingIndex == kPageCustomer && q_.isEditingHeader() && !q_.isInserting())
        q_.pInvokeMethod("Headers", "post");
    return allow;
}

bool TMainForm::fCustomerChoicesComplete() {
    bool complete = true;
    // Gives no message of its own. It comes first, so later failures can only lower the result.
    if (isReplacementOrder()) complete = q_.fIsOriginalOrderNoAndPONoGood();
    // Each check runs even after a failure, so every missing choice gets its message.
    if (!q_.fMarketingInfoComplete()) {
        d_.port.info(kMsgChooseMarketing);
        complete = false;
    }
    if (!q_.fShipMethodInfoComplete()) {
        d_.port.info(kMsgChooseShipMethod);
        complete = false;
    }
    if (!q_.fOrderTypeComplete()) {
        d_.port.info(kMsgChooseOrderType);
        complete = false;
    }
    return complete;
}

void TMainForm::QuoteBookTabClick() {
    const Session& s = d_.session;
    const int page = st_.page;
    if (page == kPageRooms || page == kPageCabinets) {
        pCanChangesBeMade();
        // The lock is tested only if pCanChangesBeMade left the page where it was.
        if (s.GlobalNetwork && st_.page == page && q_.fIsRecordLocked(s.GlobalUserIdentity)) {
            d_.port.info(kMsgEditedElsewhereSelect);
            pShowPage(kPageQuotes);
        }
    } else if (page == kPageQuotes) {
        if (s.GlobalNetwork) q_.pClearRecordLock(s.GlobalUserIdentity);
        lockedElsewhereQuote_ = 0;
    } else if (page == kPageCustomer) {
        const bool locked = s.GlobalNetwork && q_.fIsRecordLocked(s.GlobalUserIdentity);
        // Recording the quote makes fCustomerReadOnlyReason keep the page read-only.
        lockedElsewhereQuote_ = locked ? q_.fActiveQuoteNo() : 0;
        pRefreshCustomerAccess();
        if (locked) d_.port.info(kMsgEditedElsewhereNew);
        st_.originalOrderVisible = isReplacementOrder();
    }
    // Uses the page as it is now, after any move above.
    if (st_.page == kPageCabinets) st_.replacementCabinetControlsVisible = isReplacementOrder();
}

void TMainForm::QuoteBookPageChanged() {
    if (st_.page == kPageCabinets) {
        const bool autoCustom = d_.catalog.fCatalogAllowAutoCustom();
        // The control changes only when the catalog's answer differs from the last one seen.
        if (autoCustom != lastAutoCustom_) {
            lastAutoCustom_ = autoCustom;
            st_.extLeadTimeVisible = autoCustom;
        }
    }
    // The Rooms page's price-version question and room screen come with that page.
}

// With no reason, nothing happens. Otherwise the quote is frozen and the page moved to Quotes. A
// quote with an e-mail status only shows the reason; any other is offered an update, then Rooms is
// shown if it is enabled.
void TMainForm::pCanChangesBeMade() {
    const std::string why = q_.fNoChangesReason(d_.session.GlobalVersionData);
    if (why.empty()) return;
    pNoChangesAllowed();
    if (!q_.fGetEMailStatus().empty()) {
        d_.port.info(why);
        return;
    }
    pAskUserToUpdateQuote();
    if (st_.pageEnabled[kPageRooms]) pShowPage(kPageRooms);
}

void TMainForm::pCheckQuoteMenuItem() {
    // Asks only when the active quote's price version differs from the session's.
    if (q_.fActiveQuoteNo() && q_.fGetQuotePriceVers() != d_.session.GlobalVersionData) pAskUserToUpdateQuote();
}

void TMainForm::pAskUserToUpdateQuote() {
    const int n = q_.fActiveQuoteNo();
    if (!n) return;
    // Asked once per quote; a program started on a fixed price version never asks. The quote
    // then stays read-only, and the message says why.
    if (askedToUpdate_ || catalogOverride_ == "CY" || !d_.versionUpdate) {
        d_.port.info(q_.fNoChangesReason(d_.session.GlobalVersionData));
        return;
    }
    // Once set, later calls only show the reason.
    askedToUpdate_ = true;
    QuoteVersionUpdate& vu = *d_.versionUpdate;
    bool update = vu.confirmUpdate(n, "Would you like to Update the Current Quote to Current Prices?");
    if (!update) {
        // The quote keeps its own prices, read-only; their price files may have to be fetched.
        const std::string version = q_.fGetQuotePriceVers();
        // On No, if the quote's own version is absent, the user may download it or update instead.
        if (!vu.versionPresent(version)) {
            switch (vu.askDownloadOrUpdate()) {
                case QuoteVersionUpdate::OldVersionChoice::UpdateToNew:
                    update = true;
                    break;
                case QuoteVersionUpdate::OldVersionChoice::Download:
                    if (const std::string problem = vu.downloadVersion(version); !problem.empty())
                        d_.port.info(problem.rfind(kMsgDownloadOldFailed, 0) == 0
                                         ? problem
                                         : std::string(kMsgDownloadOldFailed) + "\r\r" + problem);
                    break;
                case QuoteVersionUpdate::OldVersionChoice::Closed:
                    break;
            }
        }
    }
    if (update) {
        vu.update(n);
        // The quote is found again, so the header reflects the update.
        q_.FindQuote(n);
        CustLastNameChange();  // the new version in the active-quote text, the pages enabled again
        askedToUpdate_ = true;
        pShowPage(kPageRooms);
    }
    // On No the quote keeps its own prices and stays read-only.
    d_.catalog.DestroyLists();
    d_.catalog.CreateLists();
}

void TMainForm::pNoChangesAllowed() {
    // ParmCheck is false only during these calls, and afterwards it is set to true, not to its
    // earlier value.
    ParmCheck = false;
    pSetRmCabPagesEnabled(false);
    pShowPage(kPageQuotes);
    ParmCheck = true;
}

void TMainForm::pSetFirst4PagesEnabled(bool Value) {
    // Covers indices from kPageQuotes through kPageCabinets inclusive; later pages keep their
    // state.
    for (int i = kPageQuotes; i <= kPageCabinets; ++i) st_.pageEnabled[static_cast<std::size_t>(i)] = Value;
}

void TMainForm::pSetRmCabPagesEnabled(bool Value) {
    st_.pageEnabled[kPageRooms] = Value;
    st_.pageEnabled[kPageCabinets] = Value;
}

void TMainForm::pEnableMainMenuItems(bool Value) { st_.menusEnabled = Value; }

// True means locked elsewhere, with the message already shown; callers stop on true.
bool TMainForm::fCheckForRecordBeingEdited() {
    if (!q_.fIsRecordLockedMenu(d_.session.GlobalUserIdentity)) return false;
    d_.port.info(kMsgRecordEditedMenu);
    return true;
}

// False when the record is locked or the move to Quotes is refused.
bool TMainForm::View1Click() {
    if (fCheckForRecordBeingEdited()) return false;
    return fRequestPage(kPageQuotes);
}

void TMainForm::pDisplayLeadTimeMessages() { st_.quoteGridEnabled = false; }

void TMainForm::RestoreRecordLockClick() { q_.pClearHeadersTableOfEditingLocks(); }

std::string TMainForm::fAboutText() const {
    const Session& s = d_.session;
    // The lines are joined with "\r" breaks.
    return s.GlobalProgramTitle + " for Windows\r" + "Version: " + s.GlobalVersionText + "\r" +
           "Dealer ID: " + s.GlobalDealerId + "\r" + "Price Date: " + s.GlobalVersionDate + "\r" +
           "Developed by " + s.GlobalCompanyName;
}

bool TMainForm::isReplacementOrder() {
    // With no active quote and no insert, the quote is not asked at all.
    return (q_.fActiveQuoteNo() != 0 || q_.isInserting()) && q_.fIsItAReplacementOrder();
}

}  // namespace lumenta
