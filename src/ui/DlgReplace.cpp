/*
 * Gates and applies a quote's replacement marks, and runs the reason dialog, which keeps twelve
 * reason categories filled from the quote and stores the chosen reason as the part's code.
 * FormActivate fills each category's reasons and label; cboPONCChange and fChooseCode only find
 * reasons after that. FormShow resets the selections without touching the stored reason.
 * fChooseCode goes through cboPONCChange, so a reason picked by code clears the other categories
 * just as a click does, and at most one category stays selected.
 */
#include "ui/DlgReplace.h"

namespace lumenta {

bool fMayEnterReplacementData(TQuote& quote, UserPort& port) {
    // Both a positive part count and a non-empty current part row are needed; if either is
    // missing, the message is shown.
    if (quote.NoParts() > 0 && !quote.partRow().empty()) return true;
    port.info(kMsgNoCabinetsForReplacement);
    return false;
}

void pApplyOrderType(TQuote& quote, const std::string& caption) {
    quote.pSetOrderType(caption);
    // The captions are compared exactly and case matters, so only "Replacement Rush" makes a
    // replacement and any other caption clears it.
    quote.pSetReplacement(caption == "Replacement Rush");
    // This reads the mark back from the quote after it was set, so the clearing follows what
    // pSetReplacement stored.
    if (!quote.fIsItAReplacementOrder()) {
        for (const char* field : {"OriginalOrderNo", "OriginalPONo"})
            if (!quote.fGetHeaderField(field).toString().empty()) quote.pSetHeaderField(field, "");
    }
    // Rush is set last and does not depend on the replacement branch: "Rush" gives rush without
    // replacement.
    quote.pSetRushOrder(caption == "Rush" || caption == "Replacement Rush");
}

void TdlgReplace::FormActivate() {
    for (int i = 0; i < kCategories; ++i) {
        Category& c = categories_[static_cast<std::size_t>(i)];
        // Category i asks for the code block (i+1)*100, so the first category gets 100 and the
        // twelfth gets 1200.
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
    // An index outside the list, such as -1, clears only this category and leaves the part's
    // stored reason as it was.
    if (index < 0 || index >= static_cast<int>(chosen.reasons.size())) {
        chosen.selected = -1;
        return;
    }
    q_.pSetPONC(chosen.reasons[static_cast<std::size_t>(index)]);
    for (auto& c : categories_)
        c.selected = -1;
    // The selection is set after the loop, because the loop would otherwise reset it to -1.
    chosen.selected = index;
}

bool TdlgReplace::fChooseCode(const std::string& code) {
    // The " * " suffix makes the match exact on the code: "12" matches "12 * ..." but not "123 *
    // ...".
    const std::string prefix = code + " * ";
    for (int c = 0; c < kCategories; ++c) {
        const auto& reasons = categories_[static_cast<std::size_t>(c)].reasons;
        for (std::size_t i = 0; i < reasons.size(); ++i) {
            if (reasons[i].compare(0, prefix.size(), prefix) != 0) continue;
            // The first match wins, scanning categories in order and then reasons in list order.
            cboPONCChange(c, static_cast<int>(i));
            return true;
        }
    }
    return false;
}

std::string TdlgReplace::fCurrentPartText() {
    const Row part = q_.partRow();
    return "Current Part   #" + part.s("PartId") + "   " + part.s("PartName");
}

}  // namespace lumenta
