// Quote lifecycle and numbering: the counter, new quotes, copies, deletion, the header
// filter and search, order and replacement data, readiness for transmission.
#include <cctype>
#include <cstdio>

#include "core/NumberText.h"
#include "quote/OriginalOrder.h"
#include "quote/PrQuote.h"
#include "quote/QuoteRecords.h"
#include "quote/QuoteSchema.h"

namespace lumenta {

namespace {
// "MM/dd/yyyy" becomes ISO; ISO and empty text stay as they are.
std::string isoDate(const std::string& text) {
    // parseUsDate gives an empty result for text it can't read, and that text is returned
    // unchanged.
    auto t = parseUsDate(text);
    return t ? t->isoDate() : text;
}
}  // namespace

// Returns the first problem found as a message, or an empty string when the number is valid. The
// part before the dash is the order number and the rest is the room number. Text without a dash
// has an empty order part, so it fails the six-character check. Example: "123456-2" gives order
// 123456 and room 2, is 8 long and passes; "12345-12" fails on the order length.
std::string originalOrderNoProblem(const std::string& t) {
    if (t.find('+') != std::string::npos) return "Original Order No has invalid character!";
    auto dash = t.find('-');
    std::string order = dash == std::string::npos ? std::string() : t.substr(0, dash);
    std::string room = dash == std::string::npos ? t : t.substr(dash + 1);
    if (order.size() < 6) return "Order No needs to be at least 6 characters long!";
    // This length is checked on the whole text, dash included, so six order digits need at least a
    // one-digit room.
    if (t.size() < 8) return "Original Order No does not have enough characters!";
    const auto orderNo = parseInteger<int>(order);
    if (!orderNo) return "OrderNo is not Numeric!";
    // Zero or negative values are rejected with the invalid-character message, as "000000-1" would
    // be.
    if (*orderNo <= 0) return "Order No has invalid character!";
    const auto roomNo = parseInteger<int>(room);
    if (!roomNo) return "RoomNo is not Numeric!";
    if (*roomNo <= 0) return "Room No has invalid character";
    return {};
}

// ---- counter ----------------------------------------------------------------------------

int TQuote::fGetNextQuoteNo() {
    // Read and advance under the write lock: no two workstations get the same number, and
    // inside a larger change (a copy) the number is given back when that change fails.
    // An empty counter (a fresh diskette store) starts after the last quote.
    auto tx = beginWrite({"QuoteControl", "QuoteHeaders"});
    // Only the row with the lowest rowid in QuoteControl serves as the counter.
    Row r = readOne("SELECT rowid AS ControlRow, QuoteNo FROM QuoteControl ORDER BY rowid LIMIT 1", {});
    int n = 0;
    if (r.empty()) {
        // The stored value is always one ahead of the number handed out: with a highest quote of
        // 41 this returns 42 and stores 43.
        n = static_cast<int>(engine_.scalar("SELECT MAX(QuoteNo) FROM QuoteHeaders", {}).toInt()) + 1;
        insertRow("QuoteControl", {{"QuoteNo", n + 1}});
    } else {
        // The stored value is handed out and the row advanced by one inside the same write.
        n = static_cast<int>(r.i("QuoteNo"));
        step("counter read");
        engine_.exec("UPDATE QuoteControl SET QuoteNo = ? WHERE rowid = ?", {n + 1, r.i("ControlRow")});
    }
    tx.commit();
    return n;
}

void TQuote::pUpdateControlTable() {
    // The filter is cleared first so that pHeadersLast is not limited to the filtered quotes.
    pClearHeaderFilter();
    auto tx = beginWrite({"QuoteControl", "QuoteHeaders"});
    pHeadersLast();
    // quoteNo_ here is whatever pHeadersLast left current, so the counter is set to one past it.
    int next = quoteNo_ + 1;
    Row r = readOne("SELECT rowid AS ControlRow FROM QuoteControl ORDER BY rowid LIMIT 1", {});
    if (r.empty()) insertRow("QuoteControl", {{"QuoteNo", next}});
    else engine_.exec("UPDATE QuoteControl SET QuoteNo = ? WHERE rowid = ?", {next, r.i("ControlRow")});
    tx.commit();
}

// ---- new quote --------------------------------------------------------------------------

void TQuote::pStartNewHeader(const std::string& dealerId, const std::string& versionDate,
                             const std::string& programType) {
    // While in Insert mode, values go to headerBuf_ instead of the table until fAppendNewQuote
    // saves them.
    headerMode_ = Mode::Insert;
    headerBuf_ = {{"RushOrder", false},
                  {"Replacement", false},
                  {"EffectiveDate", isoDate(versionDate)},
                  {"SalesManId", dealerId},
                  {"ProgramType", programType}};
    // With no quote number, fActiveQuoteNo reports 0 and setHeaderValues only fills the buffer.
    quoteNo_ = 0;
    header_ = Row();
    afterQuoteChange();
}

bool TQuote::fAppendNewQuote(const std::string& programType) {
    // Only a header begun by pStartNewHeader can be saved.
    if (headerMode_ != Mode::Insert) return false;
    try {
        Row d = dealerRow();
        setHeaderValues({{"QuoteDate", clock_.now().isoDate()}});
        // The number is taken after the dealer row is read, so a failed dealer read uses up no
        // number.
        int n = fGetNextQuoteNo();
        // InvoiceNo starts equal to the quote number, and the multipliers come from the dealer's
        // first set.
        setHeaderValues({{"QuoteNo", n},
                         {"InvoiceNo", n},
                         {"QuoteMult", d.d("QuoteMultpl1")},
                         {"DealerMult", d.d("DealerMultpl1")},
                         {"ProgramType", programType},
                         {"SixWeekLeadTime", false}});
        // The buffer is written as one row, then cleared, and the mode returns to Browse so that
        // later setters update the table.
        insertRow("QuoteHeaders", headerBuf_);
        headerBuf_.clear();
        headerMode_ = Mode::Browse;
        loadHeader(n);
        return true;
    } catch (const std::exception& e) {
        // On any failure the buffered header is dropped and the last quote is made current.
        port_.error(std::string(kMsgNewQuoteProblem) +
                    e.what());
        pCancelNewHeader();
        return false;
    }
}

// Returns the default, empty choice unless both the CAT parameter number and an available catalog
// are positive.
FirstRoomChoice fFirstRoomCatalog(FirstRoomCatalog& catalog) {
    FirstRoomChoice c;
    const int parm = catalog.GetParmNo("CAT");
    const int choice = catalog.fGetFirstAvailableCatalog();
    if (parm > 0 && choice > 0) c = {parm, choice, catalog.ChoiceAbbrev(parm, choice)};
    return c;
}

bool TQuote::fAcceptNewQuote(const std::string& programType, const std::string& priceVers,
                             const std::string& versionDate, FirstRoomCatalog* catalog) {
    if (headerMode_ != Mode::Insert) return false;
    try {
        // Asked before the transaction: the catalog's tables are not part of it.
        const FirstRoomChoice cat = catalog ? fFirstRoomCatalog(*catalog) : FirstRoomChoice{};
        // Every step below runs in one transaction, so a header without its room, ship-to or price
        // version is not kept.
        Transaction tx = beginQuoteWrite();
        // fAppendNewQuote handles its own errors, so its failures arrive here as false rather than
        // as an exception.
        if (!fAppendNewQuote(programType)) return false;  // told; rolled back with the counter
        step("new quote header");
        // Each new quote starts with one room named "Kitchen"; the ship-to and price version are
        // set after it.
        AppendRoom("Kitchen");
        ShipInfoToQuote();
        pSetQuotePriceVers(priceVers, versionDate);
        // The catalog is set only when fFirstRoomCatalog found one.
        if (cat.parmNo > 0) {
            SetChoiceNo(cat.parmNo, cat.choiceNo);
            SetChoiceAbbrev("CAT", cat.abbrev);
        }
        pUpdateRoomCount();
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        // The transaction is rolled back by now: nothing of the quote is kept.
        port_.error(std::string(kMsgNewQuoteProblem) + e.what());
        pCancelNewHeader();
        pHeadersLast();
        return false;
    }
}

void TQuote::pCancelNewHeader() {
    // Outside Insert mode nothing is changed.
    if (headerMode_ != Mode::Insert) return;
    headerBuf_.clear();
    headerMode_ = Mode::Browse;
    pHeadersLast();
}

// Reports 0 while a new header is unsaved.
int TQuote::fActiveQuoteNo() { return headerMode_ == Mode::Insert ? 0 : quoteNo_; }

bool TQuote::FindQuote(int quoteNo) {
    ensureOpen("QuoteHeaders");
    Row r = readOne("SELECT QuoteNo FROM QuoteHeaders WHERE QuoteNo = ?", {quoteNo});
    // On a miss the current quote and mode stay as they are; on a hit any unsaved header buffer is
    // dropped.
    if (r.empty()) return false;
    headerMode_ = Mode::Browse;
    headerBuf_.clear();
    loadHeader(quoteNo);
    return true;
}

// ---- header values ----------------------------------------------------------------------

Row TQuote::headerRow() { return header_; }

Value TQuote::fGetHeaderField(const std::string& field) {
    // Outside Browse mode a buffered value wins, matched without regard to case; otherwise the
    // loaded row is read.
    if (headerMode_ != Mode::Browse)
        for (const auto& [n, v] : headerBuf_)
            if (iequals(n, field)) return v;
    return header_[field];
}

void TQuote::setHeaderValues(const Fields& values) {
    // Every name is checked before anything is written, so one unknown column throws and changes
    // nothing; a name is accepted when either the schema or the open table has it.
    const TableSchema& s = quoteSchema("QuoteHeaders");
    for (const auto& [n, v] : values)
        if (!s.hasField(n) && !tbl("QuoteHeaders").hasField(n)) throw DbError("Column not found: " + n);
    if (headerMode_ != Mode::Browse) {
        for (const auto& [n, v] : values) {
            // Each value is coerced to its column's type before buffering; every buffered entry
            // with the same name in any case is replaced, and a new name is appended.
            Value cv = QuoteRecords::coerce("QuoteHeaders", n, v);
            bool found = false;
            for (auto& [bn, bv] : headerBuf_)
                if (iequals(bn, n)) {
                    bv = cv;
                    found = true;
                }
            if (!found) headerBuf_.emplace_back(n, cv);
        }
        return;
    }
    // In Browse mode with no current quote the values are dropped silently.
    if (!quoteNo_) return;
    updateRows("QuoteHeaders", values, "QuoteNo = ?", {quoteNo_});
    // The row is read back so header_ shows the stored values.
    header_ = readOne("SELECT * FROM QuoteHeaders WHERE QuoteNo = ?", {quoteNo_});
}

void TQuote::pSetHeaderField(const std::string& field, const Value& value) {
    // setHeaderValues itself allows QuoteNo, which fAppendNewQuote needs; only this setter refuses
    // it.
    if (iequals(field, "QuoteNo")) throw DbError("The quote number cannot be changed.");
    setHeaderValues({{field, value}});
}

std::string TQuote::InvoiceNo() { return fGetHeaderField("InvoiceNo").toString(); }
std::string TQuote::fGetPONo() { return fGetHeaderField("PONo").toString(); }

// ---- delete and copy --------------------------------------------------------------------

void TQuote::pQuoteDeleteQuote(int quoteNo) {
    auto tx = beginWrite(quoteTables());
    // The child tables are emptied before QuoteHeaders, each only for the given quote.
    const char* order[] = {"QuoteCustomCabinets", "QuoteAddOns", "QuoteMods", "QuoteParts", "QuoteRooms",
                           "QuoteHeaders"};
    for (const char* t : order) {
        engine_.exec(std::string("DELETE FROM ") + t + " WHERE QuoteNo = ?", {quoteNo});
        step(std::string("delete ") + t);
    }
    tx.commit();
    // The header moves to the last quote only when the deleted quote was the current one.
    if (quoteNo == quoteNo_ || headerMode_ == Mode::Browse) {
        if (quoteNo == quoteNo_) pHeadersLast();
    }
}

// Copies the rows matching where into newQuoteNo with one INSERT ... SELECT. Every other column
// keeps its value, so room, part and mod ids stay the same in the target quote.
void TQuote::copyRows(const std::string& table, const std::string& where, const Params& params, int newQuoteNo,
                      const Fields& overrides) {
    std::vector<std::string> cols = columnNames(table);
    // The first column must be QuoteNo, because its slot is filled by the first parameter.
    if (cols.empty() || !iequals(cols[0], "QuoteNo")) throw DbError(table + " has no leading QuoteNo");
    std::string list, select = "?";
    Params p{newQuoteNo};
    for (std::size_t i = 0; i < cols.size(); ++i) {
        if (i) list += ", ";
        list += quoteIdent(cols[i]);
        if (i == 0) continue;
        bool over = false;
        // An override replaces a column with a bound, coerced value. Example: columns QuoteNo,
        // RoomId and Name, with an override for Name, give the column list "QuoteNo, RoomId,
        // Name", the select "?, RoomId, ?" and the parameters newQuoteNo and then the override.
        for (const auto& [n, v] : overrides)
            if (iequals(n, cols[i])) {
                select += ", ?";
                p.push_back(QuoteRecords::coerce(table, n, v));
                over = true;
            }
        if (!over) select += ", " + quoteIdent(cols[i]);
    }
    // The where parameters go last, matching the WHERE placeholders that follow those of the
    // select list.
    p.insert(p.end(), params.begin(), params.end());
    engine_.exec("INSERT INTO " + table + " (" + list + ") SELECT " + select + " FROM " + table + " WHERE " + where, p);
}

namespace {
// Maps the short names callers use to table names; any other name throws before a transaction
// starts.
std::string sqlName(const std::string& component) {
    if (component == "Headers") return "QuoteHeaders";
    if (component == "Rooms") return "QuoteRooms";
    if (component == "Parts") return "QuoteParts";
    if (component == "Mods") return "QuoteMods";
    if (component == "AddOns") return "QuoteAddOns";
    throw DbError("Unknown table " + component);
}
}  // namespace

void TQuote::pCopyCurrentItemToQuoteNo(const std::string& table, int quoteNo) {
    std::string t = sqlName(table);
    auto tx = beginWrite({t});
    // Each branch copies only when that level has a current record; otherwise nothing is copied
    // and the empty transaction is committed.
    if (t == "QuoteHeaders" && quoteNo_) copyRows(t, "QuoteNo = ?", {quoteNo_}, quoteNo);
    else if (t == "QuoteRooms" && roomId_) copyRows(t, "QuoteNo = ? AND RoomId = ?", {quoteNo_, roomId_}, quoteNo);
    else if (t == "QuoteParts" && partId_)
        copyRows(t, "QuoteNo = ? AND RoomId = ? AND PartId = ?", {quoteNo_, roomId_, partId_}, quoteNo);
    else if (t == "QuoteMods" && modId_)
        copyRows(t, "QuoteNo = ? AND RoomId = ? AND PartId = ? AND ModId = ?", {quoteNo_, roomId_, partId_, modId_},
                 quoteNo);
    else if (t == "QuoteAddOns" && !addOn_.empty())
        copyRows(t, "QuoteNo = ? AND AddOnId = ? AND RoomId = ?", {quoteNo_, addOnId_, addOnRoom_}, quoteNo);
    tx.commit();
    // After a header copy, the target quote becomes current.
    if (t == "QuoteHeaders") loadHeader(quoteNo);
}

void TQuote::pCopyActiveRecordsToQuoteNo(const std::string& table, int quoteNo) {
    std::string t = sqlName(table);
    auto tx = beginWrite({t});
    // Copies the whole set shown at each level: all rooms of the quote, the parts of the current
    // room, or the mods of the current part.
    if (t == "QuoteRooms") copyRows(t, "QuoteNo = ?", {quoteNo_}, quoteNo);
    else if (t == "QuoteParts") copyRows(t, "QuoteNo = ? AND RoomId = ?", {quoteNo_, roomId_}, quoteNo);
    else if (t == "QuoteMods")
        copyRows(t, "QuoteNo = ? AND RoomId = ? AND PartId = ?", {quoteNo_, roomId_, partId_}, quoteNo);
    else if (t == "QuoteAddOns") {
        Params p;
        // Add-ons follow the add-on filter, so while it is on only one room's add-ons are copied.
        std::string w = addOnWhere(p);
        copyRows(t, w, p, quoteNo);
    } else if (t == "QuoteHeaders" && quoteNo_) {
        copyRows(t, "QuoteNo = ?", {quoteNo_}, quoteNo);
    }
    tx.commit();
}

void TQuote::pCopyRoomRecordsToQuoteNo(int quoteNo) {
    // The rooms, parts and mods of the whole current quote are copied in one transaction, parents
    // first.
    auto tx = beginWrite({"QuoteRooms", "QuoteParts", "QuoteMods"});
    copyRows("QuoteRooms", "QuoteNo = ?", {quoteNo_}, quoteNo);
    step("copy rooms");
    copyRows("QuoteParts", "QuoteNo = ?", {quoteNo_}, quoteNo);
    step("copy parts");
    copyRows("QuoteMods", "QuoteNo = ?", {quoteNo_}, quoteNo);
    step("copy mods");
    tx.commit();
}

void TQuote::pCopyPartRecordsToQuoteNo(int quoteNo) {
    auto tx = beginWrite({"QuoteParts", "QuoteMods"});
    // Only the current room's parts and their mods are copied.
    copyRows("QuoteParts", "QuoteNo = ? AND RoomId = ?", {quoteNo_, roomId_}, quoteNo);
    step("copy parts");
    copyRows("QuoteMods", "QuoteNo = ? AND RoomId = ?", {quoteNo_, roomId_}, quoteNo);
    step("copy mods");
    tx.commit();
}

int TQuote::fCopyCurrentQuote() {
    // Throws when no quote is loaded or a new header is unsaved.
    if (!quoteNo_ || headerMode_ != Mode::Browse) throw DbError("There is no quote to copy.");
    int from = quoteNo_;
    std::vector<std::string> tables = quoteTables();
    // QuoteControl joins the write because the counter is advanced inside it.
    tables.push_back("QuoteControl");
    auto tx = beginWrite(tables);
    // The number is taken inside the copy: a copy that fails gives it back.
    int n = fGetNextQuoteNo();
    // pCopyRoomRecordsToQuoteNo reads quoteNo_, which still holds the source quote at this point.
    pCopyRoomRecordsToQuoteNo(n);
    // Rooms and parts keep their ids: the custom cabinets' costs go over as they are.
    copyRows("QuoteCustomCabinets", "QuoteNo = ?", {from}, n);
    // Every add-on of the quote, whatever the add-on filter shows.
    copyRows("QuoteAddOns", "QuoteNo = ?", {from}, n);
    step("copy add-ons");
    // A copy is a new quote: no status, today's date, and held by no one.
    copyRows("QuoteHeaders", "QuoteNo = ?", {from}, n,
             {{"EmailStatus", ""}, {"QuoteDate", clock_.now().isoDate()}, {"Editing", false}, {"CurrentEditor", ""}});
    step("copy header");
    tx.commit();
    // The copy becomes the current quote only after the commit.
    loadHeader(n);
    return n;
}

void TQuote::pSetQuoteDate() { setHeaderValues({{"QuoteDate", clock_.now().isoDate()}}); }

// ---- remembered numbers, filter, search --------------------------------------------------

void TQuote::pSetLastQuote() {
    // The store's last quote, even when this user sees only some of them.
    auto tx = beginWrite({"QuoteHeaders", "Dealer"});
    // MAX covers all quotes in the table, whatever the header filter shows.
    Value last = engine_.scalar("SELECT MAX(QuoteNo) FROM QuoteHeaders", {});
    pSetDealerField("LastQuoteNo", static_cast<int>(last.toInt()));
    tx.commit();
    pHeadersLast();
}

void TQuote::SetExitQuoteNo() {
    auto tx = beginWrite({"QuoteHeaders", "Dealer"});
    Value last = engine_.scalar("SELECT MAX(QuoteNo) FROM QuoteHeaders", {});
    pSetDealerField("OnExitQuoteNo", static_cast<int>(last.toInt()));
    tx.commit();
}

void TQuote::pFilterQuotes(const std::string& dealerId) {
    // The filter keeps the dealer's own quotes and those with no salesman.
    headerFilter_ = "SalesManId = ? OR SalesManId IS NULL OR SalesManId = ''";
    headerFilterParams_ = {dealerId};
    // Outside Browse mode only the filter is stored, and the current quote is not checked.
    if (headerMode_ != Mode::Browse) return;
    Params p;
    std::string w = headerWhere(p);
    // The current quote number is added as a last condition; when the filter hides that quote, the
    // header moves to the last quote.
    p.push_back(quoteNo_);
    ensureOpen("QuoteHeaders");
    if (engine_.scalar("SELECT COUNT(*) FROM QuoteHeaders WHERE " + w + " AND QuoteNo = ?", p).toInt() == 0)
        pHeadersLast();
}

void TQuote::pClearHeaderFilter() {
    headerFilter_.clear();
    headerFilterParams_.clear();
}

void TQuote::pSetHeaderTableIndex(const std::string& indexName) {
    // Names are matched in any case and stored upper-cased; an unknown name throws and leaves the
    // index as it was.
    std::string u = upperAscii(indexName);
    if (u != "PRIMARY" && u != "PONO" && u != "QUOTETITLE" && u != "LASTNAME")
        throw DbError("Index not found: " + indexName);
    headerIndex_ = u;
}

// Makes current the first quote, in the current index order and inside the filter, whose key is at
// or after text. False leaves the current quote unchanged.
bool TQuote::pFindNearestQuote(const std::string& text) {
    ensureOpen("QuoteHeaders");
    Params p;
    std::string w = headerWhere(p);
    std::string u = upperAscii(headerIndex_);
    std::string cond;
    if (u == "PRIMARY") {
        cond = "QuoteNo >= ?";
        // Text that is not a number becomes 0, which finds the first quote.
        p.push_back(parseInteger<std::int64_t>(text).value_or(0));
    } else {
        std::string k = u == "PONO" ? "PONo" : u == "QUOTETITLE" ? "QuoteTitle" : "LastName";
        // Null keys compare as empty text; for example "SM" under LASTNAME finds the first last
        // name that sorts at or after "SM".
        cond = "COALESCE(" + k + ", '') >= ?";
        p.push_back(text);
    }
    Row r = readOne("SELECT QuoteNo FROM QuoteHeaders WHERE " + (w.empty() ? cond : w + " AND " + cond) +
                        " ORDER BY " + headerOrder() + " LIMIT 1",
                    p);
    if (r.empty()) return false;
    loadHeader(static_cast<int>(r.i("QuoteNo")));
    return true;
}

// ---- header setters ---------------------------------------------------------------------

void TQuote::pSetQuotePriceVers(const std::string& vers, const std::string& versDate) {
    // The date goes through isoDate, so "MM/dd/yyyy" input is stored in ISO form.
    setHeaderValues({{"PriceVers", vers}, {"EffectiveDate", isoDate(versDate)}});
}

std::string TQuote::fGetQuotePriceVers() { return fGetHeaderField("PriceVers").toString(); }

void TQuote::pSetHeaderToDefaultMult() {
    Row d = dealerRow();
    setHeaderValues({{"QuoteMult", d.d("ActiveQMultpl")}, {"DealerMult", d.d("ActiveDMultpl")}});
}

void TQuote::pSetQuoteMult(const std::string& num, const std::string& letter) {
    // num picks a numbered dealer column, so num "2" with letter "Q" reads QuoteMultpl2. Any other
    // letter does nothing, and a missing column throws.
    std::string field = letter == "Q" ? "QuoteMultpl" + num : letter == "D" ? "DealerMultpl" + num : "";
    if (field.empty()) return;
    Row d = dealerRow();
    if (!d.has(field)) throw DbError("Column not found: " + field);
    // The chosen value is always written to the header's QuoteMult.
    setHeaderValues({{"QuoteMult", d.d(field)}});
}

bool TQuote::fIsDealerQuoteNotZero(const std::string& num) {
    Row d = dealerRow();
    std::string field = "DealerMultpl" + num;
    // False both when the dealer has no such column and when it holds zero or less.
    return d.has(field) && d.d(field) > 0;
}

void TQuote::pSetQuoteInstallDate(const std::string& date) { setHeaderValues({{"InstallDate", isoDate(date)}}); }
void TQuote::pSetRushOrder(bool v) { setHeaderValues({{"RushOrder", v}}); }
void TQuote::pSetReplacement(bool v) { setHeaderValues({{"Replacement", v}}); }
void TQuote::pSetOrderType(const std::string& v) { setHeaderValues({{"OrderType", v}}); }
void TQuote::pSetHeaderProgramType(const std::string& v) { setHeaderValues({{"ProgramType", v}}); }
void TQuote::pSetHeaderToDefaultSixWeekLeadTime() { setHeaderValues({{"SixWeekLeadTime", false}}); }

namespace {
const char* const kShipFields[] = {"ShipName",    "ShipAddress1", "ShipAddress2", "ShipCity",     "ShipState",
                                   "ShipZip",     "ShipContact",  "ShipPhone",    "ShipCellular", "ShipBeeper"};
}

void TQuote::ShipInfoToQuote() {
    // With no ship-to address loaded, the first saved one is tried.
    if (ship_.empty()) pShipToFirst();
    // Without saved addresses the dealer record's copy of the default address is used.
    Row src = ship_.empty() ? dealerRow() : ship_;
    Fields f;
    // All ten ship fields are written in a single setHeaderValues call.
    for (const char* n : kShipFields) f.emplace_back(n, src.s(n));
    setHeaderValues(f);
}

void TQuote::pCustAddressToShipTo() {
    auto h = [&](const char* n) { return fGetHeaderField(n).toString(); };
    // The ship name is the last name, a comma and space, then the first name; the other fields are
    // taken from the header's customer fields as listed.
    setHeaderValues({{"ShipName", h("LastName") + ", " + h("FirstName")},
                     {"ShipAddress1", h("Address1")},
                     {"ShipAddress2", h("Address2")},
                     {"ShipCity", h("City")},
                     {"ShipState", h("State")},
                     {"ShipZip", h("Zip")},
                     {"ShipContact", h("SalesPersn")},
                     {"ShipPhone", h("HomePhone")},
                     {"ShipCellular", h("CellPhone")},
                     {"ShipBeeper", h("BusPhone")}});
}

void TQuote::pClearShipToFromHeaders() {
    Fields f;
    // Every ship field is set to empty text.
    for (const char* n : kShipFields) f.emplace_back(n, "");
    setHeaderValues(f);
}

std::string TQuote::fGetEMailStatus() { return fGetHeaderField("EmailStatus").toString(); }

void TQuote::pSetEMailStatus(bool xmit) {
    if (!xmit) {
        // Without transmission the status becomes "FAXED" only if none is set yet, so an earlier
        // transmission stamp is kept.
        if (fGetEMailStatus().empty()) setHeaderValues({{"EmailStatus", "FAXED"}});
        return;
    }
    DateTime t = clock_.now();
    // Hours 0 and 12 both show as 12; hour 13, minute 5 prints as "01:05 PM".
    int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d at %02d:%02d %s", t.month, t.day, t.year, h12, t.minute,
                  t.hour < 12 ? "AM" : "PM");
    setHeaderValues({{"EmailStatus", std::string("Successfully Transmitted ") + buf}});
}

std::string TQuote::fNoChangesReason(const std::string& runningVersion) {
    // An empty result means changes are allowed; an unsaved new header or no quote is never
    // blocked.
    if (headerMode_ == Mode::Insert || !quoteNo_) return {};
    const std::string status = fGetEMailStatus();
    // A quote with any e-mail status, transmitted or faxed, is blocked, and the status is shown.
    if (!status.empty()) return kMsgNoChanges + status;
    const std::string vers = fGetQuotePriceVers();
    // A quote priced with a version other than the running one is also blocked.
    if (vers != runningVersion)
        return std::string(kMsgNoChanges) + "This quote was priced with price version " + (vers.empty() ? "(none)" : vers) +
               ";\rthe program runs price version " + runningVersion +
               ".\r\rUpdate the quote to the current prices first.";
    return {};
}

void TQuote::pReSetEMailStatus() { setHeaderValues({{"EmailStatus", ""}}); }

bool TQuote::fOrderTypeComplete() { return !fGetHeaderField("OrderType").toString().empty(); }
bool TQuote::fShipMethodInfoComplete() { return !fGetHeaderField("ShipMethod").toString().empty(); }
bool TQuote::fMarketingInfoComplete() { return !fGetHeaderField("Marketing").toString().empty(); }

// Collects one line, ended by "\r", for each missing setup item; empty text means everything is in
// place. A customer number of zero or less counts as missing.
std::string TQuote::fSetupInfoEntered() {
    Row d = dealerRow();
    const std::string setup = "See Options/Setup Menu";
    std::string out;
    if (d.s("CompanyName").empty()) out += "Bill To Name             -  " + setup + "\r";
    if (d.i("CustomerNo") <= 0) out += "Customer Number          -  " + setup + "\r";
    if (d.s("EMailHostName").empty()) out += "DVK`s FTP Host Name      -  " + setup + "\r";
    if (d.s("EMailUserId").empty()) out += "DVK`s FTP UserId         -  " + setup + "\r";
    if (d.s("EMailSMTPPortId").empty()) out += "FTP PortId               -  " + setup + "\r";
    if (d.s("EMailReplyTo").empty()) out += "Reply To E-Mail Address  -  " + setup + "\r";
    if (d.s("PassWord").empty()) out += "PassWord  -  " + setup + "\r";
    if (!fShipMethodInfoComplete()) out += "ShipMethod - See Customer Tab\r";
    if (!fMarketingInfoComplete()) out += "Marketing Info - See Customer Tab\r";
    return out;
}

bool TQuote::fIsItAReplacementOrder() { return fGetHeaderField("Replacement").toBool(); }

bool TQuote::fAllReplacementDataEntered() {
    // With no quote, nothing is counted as missing.
    if (!quoteNo_) return true;
    ensureOpen("QuoteParts");
    // True when no part of the quote lacks a PONC value.
    return engine_
               .scalar("SELECT COUNT(*) FROM QuoteParts WHERE QuoteNo = ? AND (PONC IS NULL OR PONC = '')",
                       {quoteNo_})
               .toInt() == 0;
}

bool TQuote::fIsValidFormatOriginalOrderNo() {
    // The first format problem is shown to the user and false is returned.
    std::string problem = originalOrderNoProblem(fGetHeaderField("OriginalOrderNo").toString());
    if (problem.empty()) return true;
    port_.info(problem);
    return false;
}

// Collects every message for the user. Both numbers empty give two messages, and an empty order
// number skips the format check. A bad format adds its specific problem followed by the expected
// pattern.
std::vector<std::string> fOriginalNumberProblems(const std::string& originalOrderNo,
                                                 const std::string& originalPONo) {
    std::vector<std::string> out;
    if (originalPONo.empty()) out.push_back("Please enter your Original Purchase Order No. before continuing.");
    if (originalOrderNo.empty()) {
        out.push_back("Please enter an Original DVK Order No. before continuing.");
        return out;
    }
    if (std::string problem = originalOrderNoProblem(originalOrderNo); !problem.empty()) {
        out.push_back(problem);
        out.push_back("Original Order # is not in a valid format!\rIt should have this format:  999999-9     \r"
                      "                            OrderNo-RoomNo");
    }
    return out;
}

bool TQuote::fIsOriginalOrderNoAndPONoGood() {
    const std::vector<std::string> problems = fOriginalNumberProblems(fGetHeaderField("OriginalOrderNo").toString(),
                                                                      fGetHeaderField("OriginalPONo").toString());
    // Each message is shown on its own.
    for (const std::string& m : problems)
        port_.info(m);
    return problems.empty();
}

}  // namespace lumenta
