// The setup's users grid, its pop-up menu and "Login Required?".
#include "core/Utf8.h"
#include "quote/PrQuote.h"
#include "ui/ClientSettings.h"
#include "ui/DealerRegistry.h"
#include "ui/SetupDialog.h"

namespace lumenta {

namespace {
// The three boolean columns that pChangeUserStatus may flip. Any other name makes it throw, so a
// wrong field name cannot toggle an unrelated column.
bool isUserRight(const std::string& field) {
    return field == "SeeAllQuotes" || field == "ShowReports" || field == "UseClientSettings";
}
}  // namespace

// Returns the message to show for a typed user name or password, or empty when it is accepted.
// Text that is not valid UTF-8, or that holds a control character, is refused first. Then the
// length must be 6 to 10 characters for "Password" and 4 to 20 for any other field, so "José"
// counts 4 and passes as a user name although it is 5 bytes.
std::string fUserEntryProblem(const std::string& field, const std::string& value) {
    if (!isValidUtf8(value) || hasControlCharacter(value))
        return (field == "Password" ? "The password" : "The user name") +
               std::string(" takes one line of printable characters.");
    // Sizes count characters, not bytes.
    const std::size_t n = utf8Length(value);
    const bool fits = field == "Password" ? n >= 6 && n <= 10 : n >= 4 && n <= 20;
    return fits ? std::string() : std::string(kMsgUserEntrySize);
}

// Draws IDs, advancing the caller's seed on every draw, until one names no user. The seed is left
// past the last ID tried, so the next call starts from a fresh one. pAddUser calls it inside its
// UserInfo write.
std::string fUnusedDealerId(TQuote& quote, std::uint64_t& seed) {
    for (;;) {
        std::string id = fNewDealerId(seed++);
        if (!quote.FindUser(id)) return id;
    }
}

// One grid row per user record. `current` marks the row whose salesman ID is this session's dealer
// ID.
std::vector<SetupUserRow> TSetupDialog::fUserRows() {
    std::vector<SetupUserRow> out;
    for (const auto& r : q_.userRows()) {
        SetupUserRow u;
        u.salesmanId = r.s("SalesmanId");
        u.machineName = r.s("MachineName");
        u.userName = r.s("UserName");
        u.seeAllQuotes = r.b("SeeAllQuotes");
        u.useClientSettings = r.b("UseClientSettings");
        u.showReports = r.b("ShowReports");
        u.current = u.salesmanId == session_.GlobalDealerId;
        out.push_back(std::move(u));
    }
    return out;
}

// An ID the store does not find clears the selection, so the menu actions that follow do nothing.
bool TSetupDialog::pSelectUser(const std::string& salesmanId) {
    const bool found = q_.FindUser(salesmanId);
    selectedUser_ = found ? salesmanId : std::string();
    return found;
}

// The user is found again and its current value is read only after the write has begun, so the
// flip starts from the stored value and not from the one the grid showed.
void TSetupDialog::pChangeUserStatus(const std::string& field) {
    if (!isUserRight(field)) throw std::invalid_argument("Not a right of a user: " + field);
    if (selectedUser_.empty() || !q_.FindUser(selectedUser_)) return;
    auto tx = q_.beginWrite({"UserInfo"});
    q_.FindUser(selectedUser_);
    q_.pToggleUserInfoBoolean(field, !q_.fGetUserBooleanStatus(field));
    tx.commit();
}

// A cancelled prompt stores nothing. A refused entry is shown through the port and also stores
// nothing. Unlike the rights, this store is not wrapped in a write transaction.
void TSetupDialog::pChangeUserNameOrPassword(const std::string& field) {
    if (field != "UserName" && field != "Password")
        throw std::invalid_argument("Not a text of a user: " + field);
    if (selectedUser_.empty() || !q_.FindUser(selectedUser_)) return;
    const bool name = field == "UserName";
    const auto entry = port_.input(name ? kUserNameCaption : kUserPasswordCaption,
                                   name ? kUserNamePrompt : kUserPasswordPrompt);
    if (!entry) return;
    if (const std::string problem = fUserEntryProblem(field, *entry); !problem.empty()) {
        port_.info(problem);
        return;
    }
    q_.FindUser(selectedUser_);
    q_.pToggleUserInfoString(field, *entry);
}

// Only ASCII letters of the login name are upper-cased; other bytes stay as they are. The
// client-settings column is made after the commit, and the new user is then selected.
std::string TSetupDialog::pAddUser() {
    std::string user = workstation.userName;
    for (auto& c : user)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    std::string id;
    {
        // The new ID is picked under the lock, so two workstations cannot take the same one.
        auto tx = q_.beginWrite({"UserInfo"});
        id = fUnusedDealerId(q_, seed_);
        q_.pSetDealerID(id, user, workstation.computerName);
        tx.commit();
    }
    q_.pCreateClientField(id);
    pSelectUser(id);
    return id;
}

// Refuses when nothing is selected, when only one user is left, or when the selection is this
// session's own dealer. Then it asks for confirmation. The client field is dropped only after the
// record's delete is committed.
bool TSetupDialog::pDeleteUser() {
    if (selectedUser_.empty()) return false;
    if (q_.fUserInfoTableRecordCount() <= 1) {
        port_.info(kMsgKeepOneUser);
        return false;
    }
    if (selectedUser_ == session_.GlobalDealerId) {
        port_.info(kMsgSalesmanNotDeleted);
        return false;
    }
    if (!port_.confirm(kMsgConfirmDeleteUser)) return false;
    const std::string id = selectedUser_;
    {
        auto tx = q_.beginWrite({"UserInfo"});
        // Another workstation may have deleted users since the grid was drawn.
        if (q_.fUserInfoTableRecordCount() <= 1 || !q_.FindUser(id)) {
            port_.info(kMsgKeepOneUser);
            return false;
        }
        q_.pDeleteUserInfo();
        tx.commit();
    }
    q_.pDeleteClientField(id);
    selectedUser_.clear();
    return true;
}

void TSetupDialog::ViewCurrentUsersClientSettings1Click(SetupWindows& windows) {
    if (selectedUser_.empty() || !q_.FindUser(selectedUser_)) return;
    TdlgClient dialog(q_, selectedUser_);
    dialog.FormShow();
    windows.showClientSettings(dialog);
}

// Only the stored text "True" reads as YES. Any other value, including an empty one, reads as NO,
// and a double click then turns it into "True".
std::string TSetupDialog::fLogonRequiredText() {
    return q_.fGetVersionInfo("LogonRequired") == "True" ? "YES" : "NO";
}

void TSetupDialog::lblLogonRequiredDblClick() {
    if (!port_.confirm(kMsgChangeLogonStatus)) return;
    const bool required = q_.fGetVersionInfo("LogonRequired") == "True";
    q_.pUpdateVersionInfo("LogonRequired", required ? "False" : "True");
}

// The table is opened around the query and closed after it. The rows are sorted by category.
std::vector<std::pair<std::string, std::string>> TSetupDialog::fVersionInfoRows() {
    std::vector<std::pair<std::string, std::string>> out;
    q_.pOpenVersionInfoTable();
    for (const auto& r : q_.engine().query(
             "SELECT VersionCategory, VersionInfo FROM VersionInfo ORDER BY VersionCategory", {}))
        out.emplace_back(r.s("VersionCategory"), r.s("VersionInfo"));
    q_.pCloseVersionInfoTable();
    return out;
}

// The dealer record's columns in their stored order. The "PassWord" column (case ignored) shows
// eight asterisks when set and stays empty when not, so its text never reaches the grid.
std::vector<std::pair<std::string, std::string>> TSetupDialog::fDealerTableRows() {
    std::vector<std::pair<std::string, std::string>> out;
    const Row d = q_.dealerRow();
    if (d.empty()) return out;
    for (std::size_t i = 0; i < d.size(); ++i) {
        const std::string& name = d.names()[i];
        const std::string value = d.at(i).toString();
        out.emplace_back(name, iequals(name, "PassWord") ? (value.empty() ? "" : "********") : value);
    }
    return out;
}

}  // namespace lumenta
