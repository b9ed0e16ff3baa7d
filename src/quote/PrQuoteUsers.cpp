// Users of the store, logon checks and the record locks that keep two workstations
// from changing one quote.
#include <sodium.h>

#include <stdexcept>

#include "quote/PrQuote.h"

namespace lumenta {

namespace {
// sodium_init runs once, and its result is kept in the static. If it failed, every later call
// throws.
void initSodium() {
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("The password library cannot start.");
}
}  // namespace

// The text is upper-cased before hashing, so passwords match regardless of case. crypto_pwhash_str
// writes a self-describing hash string that includes its salt and limits. fastForTests picks the
// library's minimum limits.
std::string hashUserPassword(const std::string& clearText, bool fastForTests) {
    initSodium();
    std::string upper = upperAscii(clearText);
    char out[crypto_pwhash_STRBYTES];
    unsigned long long ops = fastForTests ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    std::size_t mem = fastForTests ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(out, upper.c_str(), upper.size(), ops, mem) != 0)
        throw std::runtime_error("Out of memory while protecting a password.");
    return out;
}

// A stored value starting "$argon2" is checked with crypto_pwhash_str_verify. Any other stored
// value is compared as text, with both sides upper-cased.
bool checkUserPassword(const std::string& stored, const std::string& clearText) {
    std::string upper = upperAscii(clearText);
    if (stored.rfind("$argon2", 0) == 0) {
        initSodium();
        return crypto_pwhash_str_verify(stored.c_str(), upper.c_str(), upper.size()) == 0;
    }
    // A store written before passwords were hashed.
    return upperAscii(stored) == upper;
}

// ---- users ------------------------------------------------------------------------------

bool TQuote::fGetAGoodUser(const std::string& userName, const std::string& password) {
    ensureOpen("UserInfo");
    Rows rows = engine_.query("SELECT SalesmanId, Password FROM UserInfo WHERE UPPER(UserName) = ?",
                              {upperAscii(userName)});
    int matches = 0;
    std::string id;
    for (const auto& r : rows)
        if (checkUserPassword(r.s("Password"), password)) {
            ++matches;
            id = r.s("SalesmanId");
        }
    if (matches != 1) return false;
    dealerId_ = id;
    return true;
}

// inVal 1 asks whether the user name exists. inVal 2 asks whether any user's password matches the
// text. Every other value gives false.
bool TQuote::fGetAPartialGoodUser(const std::string& text, int inVal) {
    ensureOpen("UserInfo");
    if (inVal == 1)
        return engine_.scalar("SELECT COUNT(*) FROM UserInfo WHERE UPPER(UserName) = ?", {upperAscii(text)}).toInt() > 0;
    if (inVal == 2) {
        for (const auto& r : engine_.query("SELECT Password FROM UserInfo", {}))
            if (checkUserPassword(r.s("Password"), text)) return true;
    }
    return false;
}

// Only three flag columns may be read. An unknown SalesmanId gives true for SeeAllQuotes and false
// for the other two.
bool TQuote::fGetUserInfoBoolean(const std::string& salesmanId, const std::string& field) {
    if (!iequals(field, "SeeAllQuotes") && !iequals(field, "ShowReports") && !iequals(field, "UseClientSettings"))
        throw DbError("Column not found: " + field);
    ensureOpen("UserInfo");
    Row r = readOne("SELECT * FROM UserInfo WHERE SalesmanId = ?", {salesmanId});
    if (r.empty()) return iequals(field, "SeeAllQuotes");
    return r.b(field);
}

// Returns false, writing nothing, when the SalesmanId already exists. Only the hash of the
// password is stored.
bool TQuote::fAddUser(const std::string& salesmanId, const std::string& userName, const std::string& password,
                      const std::string& machine, bool seeAll, bool showReports, bool useClientSettings) {
    ensureOpen("UserInfo");
    if (engine_.scalar("SELECT COUNT(*) FROM UserInfo WHERE SalesmanId = ?", {salesmanId}).toInt() > 0) return false;
    insertRow("UserInfo", {{"SalesmanId", salesmanId},
                           {"MachineName", machine},
                           {"UserName", userName},
                           {"Password", hashUserPassword(password, fastPasswordHashes)},
                           {"SeeAllQuotes", seeAll},
                           {"ShowReports", showReports},
                           {"UseClientSettings", useClientSettings}});
    return true;
}

void TQuote::pSetDealerID(const std::string& id, const std::string& user, const std::string& machine) {
    // A new workstation's user starts with its dealer ID as password.
    fAddUser(id, user, id, machine, true, true, true);
}

// Sets both the row and its id. A miss clears both, which ends any pUsersNext walk.
bool TQuote::FindUser(const std::string& salesmanId) {
    ensureOpen("UserInfo");
    user_ = readOne("SELECT * FROM UserInfo WHERE SalesmanId = ?", {salesmanId});
    userId_ = user_.empty() ? std::string() : salesmanId;
    return !user_.empty();
}

bool TQuote::pUsersFirst() {
    ensureOpen("UserInfo");
    Row r = readOne("SELECT SalesmanId FROM UserInfo ORDER BY SalesmanId LIMIT 1", {});
    return !r.empty() && FindUser(r.s("SalesmanId"));
}

// Steps in SalesmanId text order from userId_. It returns false after the last user or when no
// user is current.
bool TQuote::pUsersNext() {
    if (user_.empty()) return false;
    Row r = readOne("SELECT SalesmanId FROM UserInfo WHERE SalesmanId > ? ORDER BY SalesmanId LIMIT 1", {userId_});
    return !r.empty() && FindUser(r.s("SalesmanId"));
}

int TQuote::fUserInfoTableRecordCount() {
    ensureOpen("UserInfo");
    return static_cast<int>(engine_.scalar("SELECT COUNT(*) FROM UserInfo", {}).toInt());
}

bool TQuote::fGetUserBooleanStatus(const std::string& field) { return user_.b(field); }

std::string TQuote::fGetUserStringInfo(const std::string& field) {
    // The Password column is never handed out; an empty string is returned instead.
    if (iequals(field, "Password")) return {};
    return user_.s(field);
}

// Writes only the three flag columns, then rereads the row so user_ shows the stored value.
void TQuote::pToggleUserInfoBoolean(const std::string& field, bool value) {
    if (user_.empty()) return;
    if (!iequals(field, "SeeAllQuotes") && !iequals(field, "ShowReports") && !iequals(field, "UseClientSettings"))
        throw DbError("Column not found: " + field);
    updateRows("UserInfo", {{field, value}}, "SalesmanId = ?", {userId_});
    FindUser(userId_);
}

void TQuote::pToggleUserInfoString(const std::string& field, const std::string& value) {
    if (user_.empty()) return;
    if (!iequals(field, "UserName") && !iequals(field, "Password") && !iequals(field, "MachineName"))
        throw DbError("Column not found: " + field);
    // A new password is hashed like fAddUser's, so checkUserPassword can verify it.
    Value v = iequals(field, "Password") ? Value(hashUserPassword(value, fastPasswordHashes)) : Value(value);
    updateRows("UserInfo", {{field, v}}, "SalesmanId = ?", {userId_});
    FindUser(userId_);
}

// After the delete, the first user by SalesmanId becomes current, or none if the table is now
// empty.
void TQuote::pDeleteUserInfo() {
    if (user_.empty()) return;
    engine_.exec("DELETE FROM UserInfo WHERE SalesmanId = ?", {userId_});
    user_ = Row();
    userId_.clear();
    pUsersFirst();
}

// Password is left out of the list.
Rows TQuote::userRows() {
    ensureOpen("UserInfo");
    return engine_.query("SELECT SalesmanId, MachineName, UserName, SeeAllQuotes, ShowReports, UseClientSettings "
                         "FROM UserInfo ORDER BY SalesmanId",
                         {});
}

// ---- record locks -----------------------------------------------------------------------

bool TQuote::fIsRecordLocked(const std::string& identity) {
    // Returns true only when another identity has the quote marked as editing. With no editor
    // recorded, this workstation takes the lock. If it is already the editor, Editing is set
    // again. Another editor with Editing 0 gives false and writes nothing.
    if (!quoteNo_ || headerMode_ == Mode::Insert) return false;
    bool result = false;
    {
        // Test and take in one write transaction, so two workstations cannot both take it.
        auto tx = beginWrite({"QuoteHeaders"});
        Row h = readOne("SELECT Editing, CurrentEditor FROM QuoteHeaders WHERE QuoteNo = ?", {quoteNo_});
        if (h.empty()) return false;
        bool editing = h.b("Editing");
        std::string editor = h.s("CurrentEditor");
        if (editing && !editor.empty()) result = editor != identity;
        if (!editor.empty()) {
            if (editor == identity && !editing)
                engine_.exec("UPDATE QuoteHeaders SET Editing = 1 WHERE QuoteNo = ?", {quoteNo_});
        } else {
            updateRows("QuoteHeaders", {{"CurrentEditor", identity}, {"Editing", true}}, "QuoteNo = ?", {quoteNo_});
        }
        tx.commit();
    }
    // Rereads the header so header_ shows the lock as stored.
    header_ = readOne("SELECT * FROM QuoteHeaders WHERE QuoteNo = ?", {quoteNo_});
    return result;
}

// Only reads. Unlike fIsRecordLocked, it reports any other recorded editor, whatever the Editing
// flag says.
bool TQuote::fIsRecordLockedMenu(const std::string& identity) {
    if (!quoteNo_) return false;
    header_ = readOne("SELECT * FROM QuoteHeaders WHERE QuoteNo = ?", {quoteNo_});
    std::string editor = header_.s("CurrentEditor");
    return !editor.empty() && editor != identity;
}

// True when any quote carries an editor other than this identity.
bool TQuote::fIsRecordLockedMenuBUOps(const std::string& identity) {
    ensureOpen("QuoteHeaders");
    return engine_
               .scalar("SELECT COUNT(*) FROM QuoteHeaders WHERE CurrentEditor IS NOT NULL AND CurrentEditor <> '' "
                       "AND CurrentEditor <> ?",
                       {identity})
               .toInt() > 0;
}

void TQuote::pClearRecordLock(const std::string& identity) {
    // Only this workstation's own mark: another workstation's lock stays until it leaves the
    // quote or "Restore Record Lock" frees every quote.
    if (!quoteNo_) return;
    ensureOpen("QuoteHeaders");
    // Matches only a row of this identity that still shows some lock, then clears both fields.
    engine_.exec("UPDATE QuoteHeaders SET CurrentEditor = '', Editing = 0 WHERE QuoteNo = ? AND "
                 "COALESCE(CurrentEditor, '') = ? AND (Editing = 1 OR COALESCE(CurrentEditor, '') <> '')",
                 {quoteNo_, identity});
    header_ = readOne("SELECT * FROM QuoteHeaders WHERE QuoteNo = ?", {quoteNo_});
}

// Clears this identity's locks on every quote, then rereads the current header.
void TQuote::pClearRecordLocksOf(const std::string& identity) {
    ensureOpen("QuoteHeaders");
    engine_.exec("UPDATE QuoteHeaders SET CurrentEditor = '', Editing = 0 WHERE COALESCE(CurrentEditor, '') = ? "
                 "AND (Editing = 1 OR COALESCE(CurrentEditor, '') <> '')",
                 {identity});
    if (quoteNo_) header_ = readOne("SELECT * FROM QuoteHeaders WHERE QuoteNo = ?", {quoteNo_});
}

// Frees every quote, whoever holds it.
void TQuote::pClearHeadersTableOfEditingLocks() {
    ensureOpen("QuoteHeaders");
    engine_.exec("UPDATE QuoteHeaders SET CurrentEditor = '', Editing = 0", {});
    if (quoteNo_) header_ = readOne("SELECT * FROM QuoteHeaders WHERE QuoteNo = ?", {quoteNo_});
}

// Lists every quote that is marked editing or has an editor, in QuoteNo order.
Rows TQuote::lockRows() {
    ensureOpen("QuoteHeaders");
    return engine_.query("SELECT QuoteNo, Editing, CurrentEditor FROM QuoteHeaders WHERE Editing = 1 OR "
                         "(CurrentEditor IS NOT NULL AND CurrentEditor <> '') ORDER BY QuoteNo",
                         {});
}

}  // namespace lumenta
