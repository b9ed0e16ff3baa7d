#pragma once
// "Program Setup" without a screen: the dealer's settings (held here until OK posts them in one
// change), the report preferences (dvk.ini of the program folder, written on OK), the package
// default, the customer password, the users with their rights and client settings, and
// "Login Required?". The window draws this state and forwards its events.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Session.h"
#include "core/UserPort.h"
#include "quote/PrShipToViewer.h"
#include "quote/Workstation.h"
#include "ui/SetupFields.h"

namespace lumenta {

class TQuote;
class TCatalog;
class TdlgClient;

// The windows the setup opens; the program shows them, tests script them.
class SetupWindows {
public:
    virtual ~SetupWindows() = default;
    virtual void showShipToViewer(TShipToViewer& viewer) = 0;
    // True on OK.
    virtual bool showCustPassWord(TCustPassWord& dialog, UserPort& port) = 0;
    virtual void showClientSettings(TdlgClient& dialog) = 0;
};

// One choice of the package list: the catalog's number carries "unavailable" in its high half.
struct SetupChoice {
    std::string name;
    std::int64_t number = 0;
    int choiceNo() const { return static_cast<int>(number & 0xFFFF); }
    bool unavailable() const { return ((number >> 16) & 0xFFFF) == 1; }
};

// One row of the users grid.
struct SetupUserRow {
    std::string salesmanId, machineName, userName;
    bool seeAllQuotes = false, useClientSettings = false, showReports = false;
    bool current = false;  // the user who is logged on (drawn yellow)
};

class TSetupDialog {
public:
    static constexpr const char* Caption = "Program Setup";
    static constexpr int Width = 800;
    static constexpr int Height = 575;
    static const std::vector<std::string>& pageNames();

    TSetupDialog(TQuote& quote, UserPort& port, Session& session, std::string programFolder);

    // Setup1Click: the "PAK" choices of the catalog, loaded each time the dialog opens.
    void pSetPackageChoices(std::vector<SetupChoice> choices) { packages_ = std::move(choices); }
    // Reads the dealer record and dvk.ini, opens on "Settings", hides the host fields.
    void FormShow();
    const std::string& page() const { return page_; }
    void setPage(const std::string& name) { page_ = name; }

    // A field's text as shown; "True"/"False" for a check box.
    std::string fieldText(const std::string& key) const;
    bool fieldChecked(const std::string& key) const { return fieldText(key) == "True"; }
    // A typed value: refused with a message (the previous value stays) or kept until OK.
    bool pSetField(const std::string& key, const std::string& text);
    // The installation factor's picture for the type now chosen.
    std::string fInstallFactorPicture() const;
    // "# of Lines" with "Up" / "Down": never above 20 or below 1.
    void NotePadUpClick() { stepNotePadLines(1); }
    void NotePadDownClick() { stepNotePadLines(-1); }
    // "Your Company`s Purchase Order Information For " + the maker's company name.
    std::string fCompanyHeading() const;
    // True when something differs from what was read.
    bool modified() const;

    // "Packaging Method Default:": the choices and the one highlighted (-1 when none).
    const std::vector<SetupChoice>& packageChoices() const { return packages_; }
    int packageHighlight() const;
    // Enter or a click on a choice: an unavailable one only beeps.
    void PackageChoose(int index);

    // "Show Status Box?": a click with Ctrl and Alt held shows the host fields.
    void ShowStatusBoxClick(bool checked, bool ctrlAndAlt);
    bool fGetShowEMailStatus() const { return showEMailStatus_; }
    bool hostFieldsVisible() const { return hostFieldsVisible_; }

    // "Change Password": the note, the password dialog, the check; a good entry is kept until OK.
    void btnChangePasswordClick(SetupWindows& windows);
    bool passwordChanged() const { return password_.has_value(); }
    // "Shipping Addresses": the ship-to viewer; the dealer's copy of the default address is
    // read again afterwards.
    void ShippingAddressesClick(SetupWindows& windows);

    // OK: posts the dealer record (one change) and writes dvk.ini; false (with the message)
    // when a value no longer fits, and nothing is written.
    bool btnOkClick();
    // Cancel: every change not posted is dropped.
    void btnCancelClick();

    // ---- users grid and "Login Required?" (SetupUsers.cpp)
    std::vector<SetupUserRow> fUserRows();
    // The grid's selected user; false when there is no such user.
    bool pSelectUser(const std::string& salesmanId);
    const std::string& selectedUser() const { return selectedUser_; }
    // "SeeAllQuotes", "ShowReports" or "UseClientSettings" of the selected user flipped.
    void pChangeUserStatus(const std::string& field);
    // "UserName" or "Password" of the selected user, asked for in an input box.
    void pChangeUserNameOrPassword(const std::string& field);
    // Adds a user with a new dealer ID (the workstation keeps its own), or deletes the
    // selected one. Returns the new ID / true when something was done.
    std::string pAddUser();
    bool pDeleteUser();
    void ViewCurrentUsersClientSettings1Click(SetupWindows& windows);
    // "YES" / "NO"; a double-click asks and flips it.
    std::string fLogonRequiredText();
    void lblLogonRequiredDblClick();
    // "S.V.I" and "S.D.T." (TdlgVersion): the version entries and the dealer record as pairs
    // of name and value; the customer password only as set or not.
    static constexpr const char* kVersionCaption = "Version Information";
    static constexpr const char* kDealerCaption = "Dealer Table";
    std::vector<std::pair<std::string, std::string>> fVersionInfoRows();
    std::vector<std::pair<std::string, std::string>> fDealerTableRows();
    // Seeds the dealer-ID generator (tests fix it).
    void setDealerIdSeed(std::uint64_t seed) { seed_ = seed; }
    // Who a new user is made for: the user name (upper case) and the computer.
    WorkstationInfo workstation;

private:
    void stepNotePadLines(int by);
    void reloadShipFields();

    TQuote& q_;
    UserPort& port_;
    Session& session_;
    std::string folder_;
    std::string page_ = "Settings";
    std::map<std::string, std::string> values_, original_;
    std::optional<std::string> password_;
    std::vector<SetupChoice> packages_;
    bool showEMailStatus_ = true;
    bool hostFieldsVisible_ = false;
    std::string selectedUser_;
    std::uint64_t seed_;
};

// The choices of the catalog's "PAK" parameter as the package list shows them (empty when the
// catalog has no such parameter). The catalog's lists must be built.
std::vector<SetupChoice> fPackageChoices(TCatalog& catalog);

// The customer password's note, dialog and check, shared by the setup and the Customer page:
// the accepted entry, or nothing (cancelled or refused with its message).
std::optional<std::string> fAskCustomerPassword(UserPort& port,
                                                const std::function<bool(TCustPassWord&)>& showDialog);

// Messages of the users grid and "Login Required?".
inline constexpr const char* kUserNameCaption = "Please Input New User Name";
inline constexpr const char* kUserNamePrompt = " 4 characters minimum\r20 characters maximum";
inline constexpr const char* kUserPasswordCaption = "Please Input New Password";
inline constexpr const char* kUserPasswordPrompt = " 6 characters minimum\r10 characters maximum";
inline constexpr const char* kMsgUserEntrySize =
    "You input is either too short or too long.\rPlease try again and note the size requirements.";
inline constexpr const char* kMsgKeepOneUser =
    "Delete Action Canceled\rYou must always have at least one user";
inline constexpr const char* kMsgSalesmanNotDeleted = "The Salesman cannot be deleted.";
inline constexpr const char* kMsgConfirmDeleteUser = "Are you sure you want to delete?";
inline constexpr const char* kMsgChangeLogonStatus =
    "Do you really want to the change the logon status?\r Click Yes, otherwise click No to cancel.";

// Why a typed user name or password cannot be stored (its size, or text that is not one line
// of printable characters); empty when it can. `field` is "UserName" or "Password".
std::string fUserEntryProblem(const std::string& field, const std::string& value);
// A dealer ID no user has yet, from the generator of new workstation IDs.
std::string fUnusedDealerId(TQuote& quote, std::uint64_t& seed);

}  // namespace lumenta
