// Tables, links, positions and the record helpers of the quote store.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "quote/PrQuote.h"
#include "quote/QuoteRecords.h"
#include "quote/QuoteSchema.h"
#include "quote/QuoteStoreStructure.h"

namespace lumenta {

namespace {
// Tables OpenAllTables opens, in this order, each after checking that its folder exists.
// QuoteCustomCabinets is left out because it is opened only after the migration step.
const char* const kOpenOrder[] = {"Dealer",          "QuoteHeaders",    "QuoteRooms",   "QuoteParts",
                                  "QuoteMods",       "QuoteAddOns",     "QuoteRoomNames", "QuoteControl",
                                  "QuoteShipTo",     "CabStyleForecast", "AcrossAllStyles", "UserInfo"};
// Tables CloseAllTables closes. Unlike kOpenOrder, it adds QuoteCustomCabinets and leaves out
// QuoteRoomNames and UserInfo.
const char* const kClosedByCloseAll[] = {"Dealer",     "QuoteHeaders", "QuoteRooms",       "QuoteParts",
                                         "QuoteMods",  "QuoteAddOns",  "QuoteControl",     "QuoteShipTo",
                                         "CabStyleForecast", "AcrossAllStyles", "QuoteCustomCabinets"};
}  // namespace

// When isBusy reports the engine error, the kMsgRecordEditedMenu text comes first, then two
// carriage returns, then the engine's own message. Any other error gives just the engine message.
std::string storeErrorText(const DbError& e) {
    return isBusy(e) ? std::string(kMsgRecordEditedMenu) + "\r\r" + e.what() : std::string(e.what());
}

// Only references are kept, so the engine, session, port and clock must outlive this TQuote.
TQuote::TQuote(TableEngine& engine, Session& session, UserPort& port, Clock& clock)
    : engine_(engine), session_(session), port_(port), clock_(clock) {}

TQuote::~TQuote() = default;

// ---- record helpers ---------------------------------------------------------------------

const std::vector<std::string>& TQuote::detailTables() {
    // The five tables holding a quote's header and its details. The function-local static is built
    // once, on the first call.
    static const std::vector<std::string> t = {"QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods",
                                               "QuoteAddOns"};
    return t;
}

const std::vector<std::string>& TQuote::quoteTables() {
    // detailTables plus QuoteCustomCabinets, six names in all. The lambda runs once, on the first
    // call.
    static const std::vector<std::string> t = [] {
        std::vector<std::string> all = detailTables();
        all.push_back("QuoteCustomCabinets");
        return all;
    }();
    return t;
}

// A per-table folder in tableDirs_ wins; otherwise the store folder dir_ is used. Both setters of
// dir_ clear tableDirs_, so overrides never carry over to a new store.
std::string TQuote::dirOf(const std::string& table) const {
    auto it = tableDirs_.find(table);
    return it != tableDirs_.end() ? it->second : dir_;
}

// Opens tables lazily. Every query helper calls this first, so a table need not be opened before
// its first use.
void TQuote::ensureOpen(const std::string& table) {
    if (!engine_.isOpen(table)) openStoreTable(dirOf(table), table);
}

// Names are matched case-insensitively against the store's schema list, and the first match is
// opened with its schema.
void TQuote::openStoreTable(const std::string& dir, const std::string& table) {
    // A table of the store's list opens as declared there: encrypted unless listed plain.
    for (const auto& s : quoteStoreSchemas())
        if (iequals(s.name, table)) {
            engine_.openTable(dir, s);
            return;
        }
    // Tables outside the schema list, such as PONCCodes, are opened by name only.
    engine_.openTable(dir, table);
}

Table TQuote::tbl(const std::string& table) {
    ensureOpen(table);
    return engine_.table(table);
}

void TQuote::step(std::string_view name) {
    if (stepHook) stepHook(name);
}

// Every named table is opened before the engine begins the transaction over that set of names.
Transaction TQuote::beginWrite(const std::vector<std::string>& tables) {
    for (const auto& t : tables) ensureOpen(t);
    return engine_.begin(tables);
}

// Locks the nine tables a whole-quote write can touch, so one transaction covers the header, the
// details, control, dealer, ship-to and custom cabinets.
Transaction TQuote::beginQuoteWrite() {
    return beginWrite({"QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods", "QuoteAddOns", "QuoteControl",
                       "Dealer", "QuoteShipTo", "QuoteCustomCabinets"});
}

Transaction TQuote::beginRead(const std::vector<std::string>& tables) {
    for (const auto& t : tables) ensureOpen(t);
    return engine_.beginRead(tables);
}

// Returns the names in the field order the engine reports for the table.
std::vector<std::string> TQuote::columnNames(const std::string& table) {
    std::vector<std::string> names;
    for (const auto& f : tbl(table).fields()) names.push_back(f.name);
    return names;
}

// Columns and "?" marks are built in the iteration order of values. Each value is passed through
// QuoteRecords::coerce for its table and column, so the stored type follows the record rules
// rather than the caller's Value.
void TQuote::insertRow(const std::string& table, const Fields& values) {
    ensureOpen(table);
    std::string cols, marks;
    Params params;
    for (const auto& [name, v] : values) {
        if (!cols.empty()) {
            cols += ", ";
            marks += ", ";
        }
        cols += quoteIdent(name);
        marks += "?";
        params.push_back(QuoteRecords::coerce(table, name, v));
    }
    engine_.exec("INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")", params);
}

// Returns the row count reported by engine_.exec. An empty set returns 0 without opening the
// table, and an empty where updates every row. Example: set {Editing: true}, where "QuoteNo = ?",
// params {7} gives "UPDATE … SET Editing = ? WHERE QuoteNo = ?" bound as [coerced true, 7].
std::int64_t TQuote::updateRows(const std::string& table, const Fields& set, const std::string& where,
                                const Params& params) {
    if (set.empty()) return 0;
    ensureOpen(table);
    std::string sql = "UPDATE " + table + " SET ";
    Params all;
    bool first = true;
    for (const auto& [name, v] : set) {
        if (!first) sql += ", ";
        first = false;
        sql += quoteIdent(name) + " = ?";
        all.push_back(QuoteRecords::coerce(table, name, v));
    }
    if (!where.empty()) sql += " WHERE " + where;
    // The caller's params go last because the WHERE placeholders follow the SET placeholders in
    // the SQL.
    all.insert(all.end(), params.begin(), params.end());
    return engine_.exec(sql, all);
}

// Returns the first row, or an empty Row when nothing matches. Callers test empty() to mean "not
// found".
Row TQuote::readOne(const std::string& sql, const Params& params) {
    Rows r = engine_.query(sql, params);
    return r.empty() ? Row() : r[0];
}

// ---- opening ----------------------------------------------------------------------------

void TQuote::pSetAllTableAlias(const std::string& aliasName) {
    // Tables are closed before the folder changes, so none stays open from the old folder. The
    // per-table overrides are dropped along with it.
    CloseAllTables();
    dir_ = engine_.aliasDirectory(aliasName);
    tableDirs_.clear();
}

void TQuote::setStoreDirectory(const std::string& directory) {
    CloseAllTables();
    dir_ = directory;
    tableDirs_.clear();
}

// Any DbError along the way is shown through port_, sets OpenFailed and returns false. Tables
// opened before the failure stay open. On success, the last header becomes current.
bool TQuote::OpenAllTables() {
    OpenFailed = false;
    try {
        for (const char* t : kOpenOrder) {
            // An unmounted shared folder is named as such, not as a missing table.
            const std::string dir = dirOf(t);
            std::error_code ec;
            // A store with no folder fails here, before any table is tried.
            if (dir.empty()) throw DbError("The quote store has no folder.");
            if (!std::filesystem::is_directory(dir, ec)) throw DbError("The quote folder " + dir + " does not exist.");
            openStoreTable(dir, t);
        }
        // The migration gets the VersionInfo folder, which is dir_ unless tableDirs_ overrides it.
        migrateQuoteStore(engine_, dirOf("VersionInfo"));
        // Opened once the migration has added it to an older store.
        openStoreTable(dirOf("QuoteCustomCabinets"), "QuoteCustomCabinets");
    } catch (const DbError& e) {
        port_.error(storeErrorText(e));
        OpenFailed = true;
        return false;
    }
    // This sits outside the try, so a DbError from positioning reaches the caller instead of
    // setting OpenFailed.
    pHeadersLast();
    return true;
}

void TQuote::CloseAllTables() {
    // Only tables that are open are closed, so calling this twice, or before opening, is harmless.
    for (const char* t : kClosedByCloseAll)
        if (engine_.isOpen(t)) engine_.closeTable(t);
}

// ---- header positions -------------------------------------------------------------------

std::string TQuote::headerWhere(Params& params) const {
    // With no filter, returns an empty string and leaves params untouched. Otherwise it appends
    // the filter's params and wraps the filter in parentheses so an AND added after it keeps its
    // meaning. Call it before pushing any other params, because the filter's placeholders come
    // first in the SQL.
    if (headerFilter_.empty()) return {};
    params.insert(params.end(), headerFilterParams_.begin(), headerFilterParams_.end());
    return "(" + headerFilter_ + ")";
}

namespace {
// Maps the three known index names, in any case, to their column. Any other name, including empty,
// maps to empty, which means order by QuoteNo.
std::string indexKey(const std::string& index) {
    std::string u = upperAscii(index);
    if (u == "PONO") return "PONo";
    if (u == "QUOTETITLE") return "QuoteTitle";
    if (u == "LASTNAME") return "LastName";
    return {};
}
}  // namespace

// Example: headerIndex_ "lastname" gives "COALESCE(LastName, ''), QuoteNo". NULLs sort with empty
// text, and QuoteNo breaks ties so every header has one place in the order.
std::string TQuote::headerOrder() const {
    std::string k = indexKey(headerIndex_);
    return k.empty() ? "QuoteNo" : "COALESCE(" + k + ", ''), QuoteNo";
}

// Quote number 0 means no quote. An unknown number also leaves header_ empty and quoteNo_ at 0. In
// every case the room and add-on positions are reset to match.
void TQuote::loadHeader(int quoteNo) {
    ensureOpen("QuoteHeaders");
    header_ = quoteNo ? readOne("SELECT * FROM QuoteHeaders WHERE QuoteNo = ?", {quoteNo}) : Row();
    quoteNo_ = header_.empty() ? 0 : static_cast<int>(header_.i("QuoteNo"));
    afterQuoteChange();
}

// Makes the room with the lowest RoomId current. A quote without rooms, or no quote at all, goes
// through afterRoomChange with roomId_ at 0. Add-ons move to their first record on both paths.
void TQuote::afterQuoteChange() {
    roomId_ = 0;
    room_ = Row();
    if (quoteNo_) {
        Value first = engine_.scalar("SELECT MIN(RoomId) FROM QuoteRooms WHERE QuoteNo = ?", {quoteNo_});
        if (!first.isNull()) {
            loadRoom(static_cast<int>(first.toInt()));
            pAddOnsFirst();
            return;
        }
    }
    afterRoomChange();
    pAddOnsFirst();
}

void TQuote::pRefreshHeader() {
    // In insert mode, reloading would replace the unposted new header, so nothing is done.
    if (headerMode_ == Mode::Insert) return;
    int q = quoteNo_;
    loadHeader(q);
    // If the current quote no longer exists, loadHeader leaves quoteNo_ at 0 and the last header
    // is taken instead.
    if (!quoteNo_) pHeadersLast();
}

void TQuote::pRefreshAll() {
    // After archive work: tables reread, the last quote current.
    if (headerMode_ == Mode::Insert) return;
    // Any pending header edit is dropped before both cursors are moved.
    headerMode_ = Mode::Browse;
    headerBuf_.clear();
    pShipToFirst();
    pHeadersLast();
}

namespace {
// The exact reverse of headerOrder, so "LIMIT 1" over it yields the last header in index order.
std::string descOrder(const std::string& index) {
    std::string k = indexKey(index);
    return k.empty() ? "QuoteNo DESC" : "COALESCE(" + k + ", '') DESC, QuoteNo DESC";
}
}  // namespace

void TQuote::pHeadersLast() {
    ensureOpen("QuoteHeaders");
    Params p;
    std::string w = headerWhere(p);
    Row r = readOne("SELECT QuoteNo FROM QuoteHeaders" + (w.empty() ? "" : " WHERE " + w) + " ORDER BY " +
                        descOrder(headerIndex_) + " LIMIT 1",
                    p);
    headerMode_ = Mode::Browse;
    // No matching header gives loadHeader(0): no quote and no rooms.
    loadHeader(r.empty() ? 0 : static_cast<int>(r.i("QuoteNo")));
}

void TQuote::pHeadersFirst() {
    ensureOpen("QuoteHeaders");
    Params p;
    std::string w = headerWhere(p);
    Row r = readOne("SELECT QuoteNo FROM QuoteHeaders" + (w.empty() ? "" : " WHERE " + w) + " ORDER BY " +
                        headerOrder() + " LIMIT 1",
                    p);
    headerMode_ = Mode::Browse;
    loadHeader(r.empty() ? 0 : static_cast<int>(r.i("QuoteNo")));
}

namespace {
// Rows before (or after) the current one in the order of the index.
std::string stepWhere(const std::string& key, bool before, const Row& cur, Params& p) {
    // "<" with descending order finds the nearest earlier row; ">" with ascending order finds the
    // nearest later one.
    const char* op = before ? "<" : ">";
    // With no index, position is decided by QuoteNo alone.
    if (key.empty()) {
        p.push_back(cur.i("QuoteNo"));
        return std::string("QuoteNo ") + op + " ?";
    }
    // A row comes before the current one if its key is smaller, or if the key is equal and its
    // QuoteNo is smaller. Example: LastName "Ames" at quote 12 going back binds ["Ames", "Ames",
    // 12]. The key value is pushed twice because it appears twice.
    std::string k = "COALESCE(" + key + ", '')";
    std::string v = cur.s(key);
    p.push_back(v);
    p.push_back(v);
    p.push_back(cur.i("QuoteNo"));
    return "(" + k + " " + op + " ? OR (" + k + " = ? AND QuoteNo " + op + " ?))";
}
}  // namespace

// The filter's params are pushed before the step params, matching their order in the WHERE. At the
// first header nothing is found and the current quote stays.
void TQuote::pHeadersPrior() {
    if (header_.empty()) return;
    Params p;
    std::string w = headerWhere(p);
    std::string s = stepWhere(indexKey(headerIndex_), true, header_, p);
    Row r = readOne("SELECT QuoteNo FROM QuoteHeaders WHERE " + (w.empty() ? s : w + " AND " + s) +
                        " ORDER BY " + descOrder(headerIndex_) + " LIMIT 1",
                    p);
    if (!r.empty()) loadHeader(static_cast<int>(r.i("QuoteNo")));
}

// Mirrors pHeadersPrior in ascending order. At the last header the current quote stays.
void TQuote::pHeadersNext() {
    if (header_.empty()) return;
    Params p;
    std::string w = headerWhere(p);
    std::string s = stepWhere(indexKey(headerIndex_), false, header_, p);
    Row r = readOne("SELECT QuoteNo FROM QuoteHeaders WHERE " + (w.empty() ? s : w + " AND " + s) +
                        " ORDER BY " + headerOrder() + " LIMIT 1",
                    p);
    if (!r.empty()) loadHeader(static_cast<int>(r.i("QuoteNo")));
}

// Every quote number that passes the header filter, in the same order the header cursor uses.
std::vector<std::int64_t> TQuote::quoteNumbers() {
    ensureOpen("QuoteHeaders");
    Params p;
    std::string w = headerWhere(p);
    std::vector<std::int64_t> out;
    for (const auto& r : engine_.query(
             "SELECT QuoteNo FROM QuoteHeaders" + (w.empty() ? "" : " WHERE " + w) + " ORDER BY " + headerOrder(), p))
        out.push_back(r.i("QuoteNo"));
    return out;
}

// Dispatches on the table name ("Headers" or "tShipTo") and the method name. Unknown names do
// nothing, and each action runs only in the mode it applies to.
void TQuote::pInvokeMethod(const std::string& table, const std::string& method) {
    if (table == "Headers") {
        if (method == "edit") {
            // Edit starts only from browse with a quote loaded. The buffer is cleared so it
            // collects only the changed fields.
            if (headerMode_ == Mode::Browse && quoteNo_) {
                headerMode_ = Mode::Edit;
                headerBuf_.clear();
            }
        } else if (method == "post") {
            // A new header is posted only once it has its number (fAppendNewQuote).
            if (headerMode_ == Mode::Edit) {
                // Written before the edit ends: a failed write keeps what was typed, in edit.
                headerMode_ = Mode::Browse;
                try {
                    setHeaderValues(headerBuf_);
                } catch (...) {
                    // The edit mode is restored and the buffer is kept, so the user can retry or
                    // cancel.
                    headerMode_ = Mode::Edit;
                    throw;
                }
                headerBuf_.clear();
            }
        } else if (method == "cancel") {
            // Cancelling an insert goes through pCancelNewHeader. Cancelling in browse does
            // nothing.
            if (headerMode_ == Mode::Insert) pCancelNewHeader();
            else if (headerMode_ == Mode::Edit) {
                headerBuf_.clear();
                headerMode_ = Mode::Browse;
            }
        } else if (method == "delete") {
            // Deleting a header always takes its details with it.
            if (headerMode_ == Mode::Browse && quoteNo_) pQuoteDeleteQuote(quoteNo_);
        }
    } else if (table == "tShipTo") {
        if (method == "edit") {
            if (shipMode_ == Mode::Browse && !ship_.empty()) {
                shipMode_ = Mode::Edit;
                shipBuf_.clear();
            }
        } else if (method == "post") {
            if (shipMode_ == Mode::Insert) {
                // The number is taken under the write lock: another workstation may have
                // added an address since the insert began.
                auto tx = beginWrite({"QuoteShipTo"});
                int rec =
                    static_cast<int>(engine_.scalar("SELECT MAX(RecNo) FROM QuoteShipTo", {}).toInt()) + 1;
                // Only an existing RecNo entry in the buffer is replaced; the loop adds none.
                for (auto& [n, v] : shipBuf_)
                    if (n == "RecNo") v = rec;
                insertRow("QuoteShipTo", shipBuf_);
                tx.commit();
                shipMode_ = Mode::Browse;
                shipBuf_.clear();
                // The address just written becomes current, found by its new number.
                FindShipTo(rec);
            } else if (shipMode_ == Mode::Edit) {
                // The edit is written to the record that was current when the edit began.
                updateRows("QuoteShipTo", shipBuf_, "RecNo = ?", {shipRecNo_});
                shipMode_ = Mode::Browse;
                shipBuf_.clear();
                FindShipTo(shipRecNo_);
            }
        } else if (method == "cancel") {
            shipMode_ = Mode::Browse;
            shipBuf_.clear();
            // Returns to the saved record, or to the first address if that record is gone.
            if (!FindShipTo(shipRecNo_)) pShipToFirst();
        } else if (method == "delete") {
            if (shipMode_ == Mode::Browse && !ship_.empty()) {
                ensureOpen("QuoteShipTo");
                // After the delete, the first address becomes current.
                engine_.exec("DELETE FROM QuoteShipTo WHERE RecNo = ?", {shipRecNo_});
                pShipToFirst();
            }
        }
    }
}

// ---- counts -----------------------------------------------------------------------------

int TQuote::NoHeaders() {
    // Counts only the headers that pass the current filter.
    ensureOpen("QuoteHeaders");
    Params p;
    std::string w = headerWhere(p);
    return static_cast<int>(
        engine_.scalar("SELECT COUNT(*) FROM QuoteHeaders" + (w.empty() ? "" : " WHERE " + w), p).toInt());
}

int TQuote::NoRooms() {
    // With no quote loaded, the count is 0 and nothing is queried. The part and mod counts below
    // follow the same rule for their parents.
    if (!quoteNo_) return 0;
    ensureOpen("QuoteRooms");
    return static_cast<int>(engine_.scalar("SELECT COUNT(*) FROM QuoteRooms WHERE QuoteNo = ?", {quoteNo_}).toInt());
}

int TQuote::NoParts() {
    if (!quoteNo_ || !roomId_) return 0;
    ensureOpen("QuoteParts");
    return static_cast<int>(engine_
                                .scalar("SELECT COUNT(*) FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ?",
                                        {quoteNo_, roomId_})
                                .toInt());
}

int TQuote::NoMods() {
    if (!quoteNo_ || !roomId_ || !partId_) return 0;
    ensureOpen("QuoteMods");
    return static_cast<int>(
        engine_
            .scalar("SELECT COUNT(*) FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                    {quoteNo_, roomId_, partId_})
            .toInt());
}

int TQuote::NoAddOns() {
    if (!quoteNo_) return 0;
    ensureOpen("QuoteAddOns");
    Params p;
    // addOnWhere supplies the whole condition and its params.
    std::string w = addOnWhere(p);
    return static_cast<int>(engine_.scalar("SELECT COUNT(*) FROM QuoteAddOns WHERE " + w, p).toInt());
}

// ---- dealer -----------------------------------------------------------------------------

Row TQuote::dealerRow() {
    // The Dealer row with the highest rowid counts as the current one. An empty table gives an
    // empty Row.
    ensureOpen("Dealer");
    return readOne("SELECT * FROM Dealer WHERE rowid = (SELECT MAX(rowid) FROM Dealer)", {});
}

Value TQuote::fGetDealerField(const std::string& field) { return dealerRow()[field]; }

// Every column is checked before anything is written, so one unknown name writes nothing. The
// newest row is updated; if that changes no row, as in an empty table, the values are inserted
// instead.
void TQuote::setDealerValues(const Fields& values) {
    ensureOpen("Dealer");
    Table t = tbl("Dealer");
    for (const auto& [n, v] : values)
        if (!t.hasField(n)) throw DbError("Column not found: " + n);
    auto tx = beginWrite({"Dealer"});
    if (updateRows("Dealer", values, "rowid = (SELECT MAX(rowid) FROM Dealer)", {}) == 0) insertRow("Dealer", values);
    tx.commit();
}

void TQuote::pSetDealerField(const std::string& field, const Value& value) { setDealerValues({{field, value}}); }

std::string TQuote::CompanyName() { return dealerRow().s("CompanyName"); }
// Both multipliers come from the current quote's header, not from the Dealer row.
double TQuote::Multiplier() { return fGetHeaderField("QuoteMult").toDouble(); }
double TQuote::DealerMultiplier() { return fGetHeaderField("DealerMult").toDouble(); }
double TQuote::SalesTax() { return dealerRow().d("SalesTax"); }
bool TQuote::ShowInstallPrice() { return dealerRow().b("ShowInstallPrice"); }
std::string TQuote::DInstallType() { return dealerRow().s("DInstallType"); }
double TQuote::DInstallFactor() { return dealerRow().d("DInstallFactor"); }
bool TQuote::ShowFreightPrice() { return dealerRow().b("ShowFreightPrice"); }
double TQuote::DFreightFactor() { return dealerRow().d("DFreightFactor"); }
double TQuote::DFreightMin() { return dealerRow().d("DFreightMin"); }
double TQuote::fGetDFreightMax() { return dealerRow().d("DFreightMax"); }
bool TQuote::fIncludeTaxOnFreight() { return dealerRow().b("TaxOnFreight"); }
int TQuote::fGetPackageUserDefault() { return static_cast<int>(dealerRow().i("PkgDefault")); }
void TQuote::pSetPackageUserDefault(int value) { pSetDealerField("PkgDefault", value); }
int TQuote::fGetCustomerNo() { return static_cast<int>(dealerRow().i("CustomerNo")); }

// A store whose Dealer row lacks RoomParmHeight gives 30.
int TQuote::fGetDealerRoomParmHeight() {
    Row d = dealerRow();
    return d.has("RoomParmHeight") ? static_cast<int>(d.i("RoomParmHeight")) : 30;
}

void TQuote::pSetDealerRoomParmHeight(int value) {
    // On a store without the column, the call does nothing.
    if (tbl("Dealer").hasField("RoomParmHeight")) pSetDealerField("RoomParmHeight", value);
}

void TQuote::pSetCabSearchTextSize(int value) {
    if (tbl("Dealer").hasField("SearchTextSize")) pSetDealerField("SearchTextSize", value);
}

// Both values are read from the current quote's header.
void TQuote::pGet_OS_SR(std::string& outOS, std::string& outSR) {
    outOS = fGetHeaderField("WinVersion").toString();
    outSR = fGetHeaderField("ScreenRes").toString();
}

void TQuote::pUpDate_OS_SR(const std::string& os, const std::string& sr) {
    setHeaderValues({{"WinVersion", os}, {"ScreenRes", sr}});
}

// The column name is checked first because it is spliced into the SQL. Entries read "Code * PONC",
// and the heading reads "Headings  -  Class" from the first row. No match gives an empty list and
// the heading "  -  ".
void TQuote::pGetPONCCodes(int classNo, const std::string& column, std::vector<std::string>& outList,
                           std::string& outHeading) {
    outList.clear();
    outHeading.clear();
    Table t = tbl("PONCCodes");
    if (!t.hasField(column)) throw DbError("Column not found: " + column);
    Rows rows = engine_.query("SELECT * FROM PONCCodes WHERE Class = ? AND " + quoteIdent(column) +
                                  " = 1 ORDER BY Code",
                              {classNo});
    for (const auto& r : rows) outList.push_back(r.s("Code") + " * " + r.s("PONC"));
    std::string heading = rows.empty() ? std::string() : rows[0].s("Headings");
    std::string cls = rows.empty() ? std::string() : rows[0].s("Class");
    outHeading = heading + "  -  " + cls;
}

void TQuote::AppendRoomName(const std::string& name) {
    ensureOpen("QuoteRoomNames");
    // The name is coerced first, so the duplicate test compares the form that would be stored.
    std::string v = QuoteRecords::coerce("QuoteRoomNames", "RoomName", name).toString();
    // The count and the insert share one write transaction, so two workstations cannot both add
    // the same name.
    auto tx = beginWrite({"QuoteRoomNames"});
    if (engine_.scalar("SELECT COUNT(*) FROM QuoteRoomNames WHERE RoomName = ?", {v}).toInt() == 0)
        insertRow("QuoteRoomNames", {{"RoomName", v}});
    tx.commit();
}

std::vector<std::string> TQuote::fLoadRoomNames() {
    ensureOpen("QuoteRoomNames");
    std::vector<std::string> out;
    for (const auto& r : engine_.query("SELECT RoomName FROM QuoteRoomNames ORDER BY RoomName", {}))
        out.push_back(r.s("RoomName"));
    return out;
}

}  // namespace lumenta
