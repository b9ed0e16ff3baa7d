#include "ui/DlgReplace.h"

namespace lumenta {

bool fMayEnterReplacementData(TQuote& quote, UserPort& port) {
    if (quote.NoParts() > 0 && !quote.partRow().empty()) return true;
    port.info(kMsgNoCabinetsForReplacement);
    return false;
}

void TdlgReplace::FormActivate() {
    for (int i = 0; i < kCategories; ++i) {
        Category& c = categories_[static_cast<std::size_t>(i)];
        q_.pGetPONCCodes((i + 1) * 100, kProgramColumn, c.reasons, c.label);
    }
}

void TdlgReplace::FormShow() {
    for (auto& c : categories_)
        c.selected = -1;
}

void TdlgReplace::cboPONCChange(int category, int index) {
    if (category < 0 || category >= kCategories) return;
    Category& chosen = categories_[static_cast<std::size_t>(category)];
    if (index < 0 || index >= static_cast<int>(chosen.reasons.size())) {
        chosen.selected = -1;
        return;
    }
    q_.pSetPONC(chosen.reasons[static_cast<std::size_t>(index)]);
    for (auto& c : categories_)
        c.selected = -1;
    chosen.selected = index;
}

std::string TdlgReplace::fCurrentPartText() {
    const Row part = q_.partRow();
    return "Current Part   #" + part.s("PartId") + "   " + part.s("PartName");
}

}  // namespace lumenta
