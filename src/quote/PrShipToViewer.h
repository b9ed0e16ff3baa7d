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
    void EditClick() { q_.pInvokeMethod("tShipTo", "edit"); }

private:
    TQuote& q_;
    UserPort& port_;
};

class TShipToEditor {
public:
    static constexpr const char* Caption = "Ship To Address Editor";
    explicit TShipToEditor(TQuote& quote) : q_(quote) {}
    void SetField(const std::string& field, const std::string& value) { q_.pSetShipToField(field, value); }
    void OKClick() { q_.pInvokeMethod("tShipTo", "post"); }
    void CancelClick() { q_.pInvokeMethod("tShipTo", "cancel"); }

private:
    TQuote& q_;
};

class TCustPassWord {
public:
    static constexpr const char* Caption = "Password Dialog";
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
