#include "quote/PrShipToViewer.h"

namespace lumenta {

void TShipToViewer::DeleteClick() {
    if (q_.fIsTableEmpty()) {
        port_.info("There is not a record to delete!");
        return;
    }
    if (!DeleteEnabled()) return;
    if (port_.confirm("Are you sure you want to delete this Address?")) q_.pInvokeMethod("tShipTo", "delete");
}

void TShipToViewer::SetDefaultClick() {
    if (q_.shipToRow().empty()) return;
    q_.pSetCurrentAddressAsDefault();
    q_.pShipToFirst();
}

void TCustPassWord::KeyUp(const std::string& text) {
    if (!editEnabled_) return;
    text_ = text;
    if (text_.size() == 8) {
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
