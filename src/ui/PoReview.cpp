/*
 * Edits the quote's "Headers" record for the purchase-order review. A fixed table of twenty header
 * fields gives each field's caption, read-only flag and display kind; field() looks entries up by
 * name. fFieldText reads a field for display. pSetFieldText checks a value through
 * fHeaderFieldProblem before putting Headers in edit and writing it. Every button that changes the
 * header calls edit() first; OKClick posts, checks the required numbers, then edits and posts
 * again; CancelClick cancels.
 */
#include "ui/PoReview.h"

#include "core/Text.h"
#include "quote/PrQuote.h"
#include "ui/PrMain.h"

namespace lumenta {

const std::vector<PoReviewField>& TPoReview::fields() {
    // Built once on first use and shared by all dialogs; the order of the entries is their display
    // order.
    static const std::vector<PoReviewField> f = {
        {"PONo", "Purchase Order No", false, 0},
        {"ShipName", "Ship To Name", false, 0},
        {"ShipAddress1", "Ship To Address1", false, 0},
        {"ShipAddress2", "Ship To Address2", false, 0},
        {"ShipCity", "Ship To City", false, 0},
        {"ShipState", "State", false, 0},
        {"ShipZip", "Zip", false, 0},
        {"ShipContact", "Ship To Contact", false, 0},
        {"ShipPhone", "Phone", false, 1},
        {"ShipCellular", "Cellular", false, 1},
        {"ShipBeeper", "Phone2", false, 1},
        {"InstallDate", "Install Date", true, 2},
        {"RushOrder", "Rush Order", true, 3},
        {"Replacement", "Replacement Order", true, 3},
        {"OriginalOrderNo", "Original Order No", true, 0},
        {"OriginalPONo", "Original PO No", true, 0},
        {"Comment1", "Comments", false, 0},
        {"Comment2", "Comments", false, 0},
        {"Comment3", "Comments", false, 0},
        {"SixWeekLeadTime", "Ship Six Week LeadTime", true, 3},
    };
    return f;
}

const PoReviewField* TPoReview::field(const std::string& name) {
    for (const PoReviewField& f : fields())
        if (name == f.field) return &f;
    return nullptr;
}

void TPoReview::FormShow() {
    focus_.clear();
    q_.pShipToFirst();
}

void TPoReview::edit() {
    q_.pInvokeMethod("Headers", "edit");
}

std::string TPoReview::fFieldText(const std::string& name) {
    const PoReviewField* f = field(name);
    if (!f) return {};
    const Value v = q_.fGetHeaderField(name);
    // Only date fields are converted from the stored ISO form to mm/dd/yyyy; phones and marks come
    // back as stored.
    if (f->kind == 2) return fIsoToUsDate(v.toString());
    return v.toString();
}

bool TPoReview::pSetFieldText(const std::string& name, const std::string& text) {
    const PoReviewField* f = field(name);
    if (!f || f->readOnly) return false;
    // The value stored below is this copy as it stands after fHeaderFieldProblem, not the raw
    // text.
    std::string value = text;
    const std::string problem = fHeaderFieldProblem(name, f->caption, value);
    if (!problem.empty()) {
        port_.info(problem);
        return false;
    }
    // Edit mode starts only after the check passes, so a refused value leaves Headers untouched.
    edit();
    q_.pSetHeaderField(name, value);
    return true;
}

bool TPoReview::OKClick() {
    // Cleared first, so a field named by an earlier failed OK does not stay set after success.
    focus_.clear();
    // Posting first makes the checks below read the values just typed.
    q_.pInvokeMethod("Headers", "post");
    auto missing = [this](const char* name, const char* message) {
        // Trimmed, so an entry of blanks counts as missing; the lambda names the first missing
        // field and shows its message.
        if (!trim(q_.fGetHeaderField(name).toString()).empty()) return false;
        port_.info(message);
        focus_ = name;
        return true;
    };
    if (missing("PONo", kMsgEnterPONo)) return false;
    // The original numbers are required only for a replacement, and || stops at the first missing
    // one, so only one message is shown.
    if (q_.fIsItAReplacementOrder() && (missing("OriginalOrderNo", kMsgEnterOriginalOrderNo) ||
                                        missing("OriginalPONo", kMsgEnterOriginalPONo)))
        return false;
    edit();
    q_.pInvokeMethod("Headers", "post");
    return true;
}

void TPoReview::CancelClick() {
    q_.pInvokeMethod("Headers", "cancel");
}

void TPoReview::CustomerAddressClick() {
    edit();
    q_.pCustAddressToShipTo();
}

void TPoReview::ClearShipToClick() {
    edit();
    q_.pClearShipToFromHeaders();
}

void TPoReview::PriorAddressClick() {
    edit();
    q_.pShipToPrior();
    // The address just reached in the stored list is copied into the quote; moving alone does not
    // change it.
    q_.ShipInfoToQuote();
}

void TPoReview::NextAddressClick() {
    edit();
    q_.pShipToNext();
    q_.ShipInfoToQuote();
}

}  // namespace lumenta
