#pragma once
// "Purchase Order Ship Review": the purchase-order number, the ship-to address, the comments
// and the order marks of the quote header, edited in place before a purchase order. OK refuses
// to close while a number the order needs is missing.

#include <string>
#include <vector>

#include "core/UserPort.h"

namespace lumenta {

class TQuote;

struct PoReviewField {
    const char* field;
    const char* caption;
    bool readOnly;
    int kind;  // 0 text, 1 phone "(999) 999-9999", 2 date "mm/dd/yyyy", 3 yes/no mark
};

class TPoReview {
public:
    static constexpr const char* Caption = "Purchase Order Ship Review";
    static constexpr int HelpRow = 385;
    static constexpr const char* kMsgEnterPONo = "Please enter a Purchase Order No. before continuing.";
    static constexpr const char* kMsgEnterOriginalOrderNo =
        "Please enter an Original DVK Order No. before continuing.";
    static constexpr const char* kMsgEnterOriginalPONo =
        "Please enter your Original Purchase Order No. before continuing.";
    static const std::vector<PoReviewField>& fields();
    static const PoReviewField* field(const std::string& name);

    TPoReview(TQuote& quote, UserPort& port) : q_(quote), port_(port) {}
    UserPort& port() const { return port_; }

    void pSetPOSixWeekLeadTimeVisible(bool Visible) { sixWeekVisible_ = Visible; }
    bool sixWeekLeadTimeVisible() const { return sixWeekVisible_; }

    // The address navigator starts on the first stored ship-to address.
    void FormShow();
    std::string fFieldText(const std::string& field);
    // A typed value (state upper-cased, phones completed); false, with the reason shown, when
    // it cannot be stored as typed or the field is read-only here.
    bool pSetFieldText(const std::string& field, const std::string& text);

    // True when the dialog may close; otherwise the reason was shown and `focusField()` names
    // the field to complete.
    bool OKClick();
    void CancelClick();
    const std::string& focusField() const { return focus_; }

    void CustomerAddressClick();
    void ClearShipToClick();
    // Each step copies the stored address it lands on into the quote.
    void PriorAddressClick();
    void NextAddressClick();

private:
    void edit();

    TQuote& q_;
    UserPort& port_;
    bool sixWeekVisible_ = false;
    std::string focus_;
};

}  // namespace lumenta
