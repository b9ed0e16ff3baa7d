#pragma once
// "Replacement Selection Criteria": the reason of one part of a replacement order, picked from
// the twelve categories of the maker's reason list.

#include <array>
#include <string>
#include <vector>

#include "core/UserPort.h"
#include "quote/PrQuote.h"

namespace lumenta {

inline constexpr const char* kMsgNoCabinetsForReplacement =
    "There are not any Cabinets!\rPlease add at least one cabinet or part.";

// "E.R.D." on the Cabinets page: false (with the message) when the room has no parts.
bool fMayEnterReplacementData(TQuote& quote, UserPort& port);

// The order type with the marks that follow it: rush for "Rush" and "Replacement Rush", a
// replacement for "Replacement Rush". A quote that is then no replacement loses its original
// order and purchase-order numbers.
void pApplyOrderType(TQuote& quote, const std::string& caption);

class TdlgReplace {
public:
    static constexpr const char* Caption = "Replacement Selection Criteria";
    static constexpr const char* kColumnHeading = "Code  *  Reason   -->";
    static constexpr const char* kNote =
        "This order is a replacement because Drovik is believed to be at fault, or it is a warranty "
        "issue. Please choose the category and the reason that best describe the damage of this part. "
        "Thank you for taking part in our quality improvement.\r"
        "Freight damage means damage by Drovik's primary carrier; \"Damage UPS etc\" means "
        "deliveries by parcel carriers.";
    static constexpr int kCategories = 12;
    // The reasons of this program family are the ones marked in this column of the list.
    static constexpr const char* kProgramColumn = "VT";
    struct Category {
        std::string label;                 // heading + "  -  " + class
        std::vector<std::string> reasons;  // code + " * " + reason, by code
        int selected = -1;
    };

    explicit TdlgReplace(TQuote& quote) : q_(quote) {}
    void FormActivate();
    // Every category starts without a selection.
    void FormShow();
    // `index` -1 is the empty choice: it clears that category only. A reason is stored as the
    // part's and the other categories lose their selection.
    void cboPONCChange(int category, int index);
    void ClearReasonClick() { q_.pSetPONC(""); }
    // The reason with this code, as if it had been chosen in its category's box; false when
    // no category offers it.
    bool fChooseCode(const std::string& code);
    std::string fCurrentPartText();
    std::string fCurrentReason() { return q_.fGetPONC(); }
    const std::array<Category, kCategories>& categories() const { return categories_; }

private:
    TQuote& q_;
    std::array<Category, kCategories> categories_;
};

}  // namespace lumenta
