/*
 * Handles the ship-to address viewer and editor by forwarding their clicks to the quote's ship-to
 * table, and checks and locks the entry of the customer-password dialog.
 */
#include "quote/PrShipToViewer.h"

#include <cctype>

#include "core/Utf8.h"

namespace lumenta {

void TShipToViewer::DeleteClick() {
    if (q_.fIsTableEmpty()) {
        port_.info(kMsgNoAddressToDelete);
        return;
    }
    // An empty table gets its message first; a default address is then refused without any prompt,
    // because DeleteEnabled is false for it.
    if (!DeleteEnabled()) return;
    if (port_.confirm(kMsgConfirmDeleteAddress)) q_.pInvokeMethod("tShipTo", "delete");
}

void TShipToViewer::SetDefaultClick() {
    if (q_.shipToRow().empty()) return;
    q_.pSetCurrentAddressAsDefault();
    q_.pShipToFirst();
}

bool TShipToViewer::EditClick() {
    if (q_.shipToRow().empty()) return false;
    q_.pInvokeMethod("tShipTo", "edit");
    return true;
}

void TShipToEditor::OKClick() {
    q_.pInvokeMethod("tShipTo", "post");
    // The row is read after posting, so the Default flag tested is the one just saved.
    if (!q_.shipToRow().empty() && q_.shipToRow().b("Default")) q_.pCopyDefaultAddressToDealer();
}

std::string TCustPassWord::fProblem(const std::string& entry) {
    const std::size_t n = utf8Length(entry);
    if (n > 8) return kMsgCustPassWordTooLong;
    if (n < 8) return kMsgCustPassWordTooShort;
    bool digit = false, other = false;
    // Length is counted in characters, but this scan is per byte: a digit sets digit, and any
    // other byte sets other.
    for (unsigned char c : entry) (std::isdigit(c) ? digit : other) = true;
    return digit && other ? std::string() : kMsgCustPassWordNotMixed;
}

void TCustPassWord::KeyUp(const std::string& text) {
    if (!editEnabled_) return;
    text_ = text;
    if (utf8Length(text_) == 8) {
        okFocused_ = true;
        editEnabled_ = false;
    }
}

void TCustPassWord::ResetClick() {
    text_.clear();
    editEnabled_ = true;
    okFocused_ = false;
}

}  // namespace lumenta
