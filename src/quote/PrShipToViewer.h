#pragma once
// The logic of the ship-to address windows and the customer-password window; the widgets only
// show this state and forward their events.

#include <string>

#include "core/UserPort.h"
#include "quote/PrQuote.h"

namespace lumenta {

class TShipToViewer {
public:
    static constexpr const char* Caption = "Ship To Address Viewer";
    TShipToViewer(TQuote& quote, UserPort& port) : q_(quote), port_(port) {}

    void FormShow() { q_.pShipToFirst(); }
    void PriorClick() { q_.pShipToPrior(); }
    void NextClick() { q_.pShipToNext(); }
    // Only an address that is not the default one may be deleted.
    bool DeleteEnabled() { return !q_.shipToRow().empty() && !q_.shipToRow().b("Default"); }
    void DeleteClick();
    void SetDefaultClick();
    void AddNewClick() { q_.pAddNewAddressToShipToTable(); }
    // False when there is no address to edit.
    bool EditClick();
    // The address shown (empty when there is none) and whether it is the default one.
    Row CurrentRow() { return q_.shipToRow(); }
    bool CurrentIsDefault() { return !q_.shipToRow().empty() && q_.shipToRow().b("Default"); }
    TQuote& quote() { return q_; }
    UserPort& port() { return port_; }

private:
    TQuote& q_;
    UserPort& port_;
};

class TShipToEditor {
public:
    static constexpr const char* Caption = "Ship To Address Editor";
    explicit TShipToEditor(TQuote& quote) : q_(quote) {}
    void SetField(const std::string& field, const std::string& value) { q_.pSetShipToField(field, value); }
    // Posts; the dealer record keeps a copy of the default address, so an edit of that one
    // is copied there too.
    void OKClick();
    void CancelClick() { q_.pInvokeMethod("tShipTo", "cancel"); }

private:
    TQuote& q_;
};

inline constexpr const char* kMsgNoAddressToDelete = "There is not a record to delete!";
inline constexpr const char* kMsgConfirmDeleteAddress = "Are you sure you want to delete this Address?";
// The viewer disables the button; the command line says why.
inline constexpr const char* kMsgDefaultAddressKept =
    "The default address cannot be deleted. Make another address the default first.";
inline constexpr const char* kMsgCustPassWordNote =
    "This password is the same password that you use for Corvane\r\rIf you do not know the password, please "
    "call Customer Service.";
inline constexpr const char* kCustomerServicePhone = "1-800-555-0142";
inline constexpr const char* kMsgCustPassWordTooLong = "The Customer Password can only be 8 Characters!!!!";
inline constexpr const char* kMsgCustPassWordTooShort = "The Customer Password is not 8 Characters!!!!";
inline constexpr const char* kMsgCustPassWordNotMixed = "Password is not both Alphabetic and Numeric!!!";
inline constexpr const char* kMsgCustPassWordsDiffer = "The two password entries are not the same.";

class TCustPassWord {
public:
    static constexpr const char* Caption = "Password Dialog";
    // Why an entry cannot be the customer password (exactly eight characters, at least one
    // digit and one other); empty when it can.
    static std::string fProblem(const std::string& entry);
    // After every key: eight characters move the focus to "OK" and lock the edit.
    void KeyUp(const std::string& text);
    void ResetClick();
    std::string fGetPassWord() const { return text_; }
    bool EditEnabled() const { return editEnabled_; }
    bool OkFocused() const { return okFocused_; }

private:
    std::string text_;
    bool editEnabled_ = true;
    bool okFocused_ = false;
};

}  // namespace lumenta
