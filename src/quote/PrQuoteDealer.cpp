// Dealer record, saved ship-to addresses, version entries and per-user client settings.
#include <cctype>

#include "quote/PrQuote.h"
#include "quote/QuoteRecords.h"

namespace lumenta {

namespace {
// These are the ten address fields copied from a ship-to row into the dealer record.
const char* const kAddressFields[] = {"ShipName",    "ShipAddress1", "ShipAddress2", "ShipCity",     "ShipState",
                                      "ShipZip",     "ShipContact",  "ShipPhone",    "ShipCellular", "ShipBeeper"};

// Dealer IDs become column names, so only plain letters and digits are accepted.
std::string clientColumn(const std::string& id) {
    // For example, "A12" passes and becomes column "CA12". An empty ID, one longer than 20
    // characters, or one with any other character throws.
    if (id.empty() || id.size() > 20) throw DbError("Invalid dealer ID: " + id);
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c))) throw DbError("Invalid dealer ID: " + id);
    return "C" + id;
}
}  // namespace

// The password is kept in the dealer record's "PassWord" field.
void TQuote::pSetCustNoPassword(const std::string& pw) { pSetDealerField("PassWord", pw); }

// ---- ship-to addresses ------------------------------------------------------------------

bool TQuote::FindShipTo(int recNo) {
    ensureOpen("QuoteShipTo");
    // A record number of 0 skips the query and clears the current row. A number that matches no
    // row also leaves shipRecNo_ at 0.
    ship_ = recNo ? readOne("SELECT * FROM QuoteShipTo WHERE RecNo = ?", {recNo}) : Row();
    shipRecNo_ = ship_.empty() ? 0 : recNo;
    return !ship_.empty();
}

bool TQuote::pShipToFirst() {
    ensureOpen("QuoteShipTo");
    // Moving to the first row leaves insert mode and discards any buffered new address.
    shipMode_ = Mode::Browse;
    shipBuf_.clear();
    // The default address sorts first, with a null Default counted as 0, and then rows follow by
    // RecNo.
    Row r = readOne("SELECT RecNo FROM QuoteShipTo ORDER BY COALESCE(\"Default\", 0) DESC, RecNo LIMIT 1", {});
    if (r.empty()) {
        ship_ = Row();
        shipRecNo_ = 0;
        return false;
    }
    return FindShipTo(static_cast<int>(r.i("RecNo")));
}

bool TQuote::pShipToNext() {
    if (ship_.empty()) return false;
    // The whole order is read again and the current RecNo is searched in it. The method returns
    // false at the last row or when the current row has gone.
    Rows all = engine_.query("SELECT RecNo FROM QuoteShipTo ORDER BY COALESCE(\"Default\", 0) DESC, RecNo", {});
    for (std::size_t i = 0; i + 1 < all.size(); ++i)
        if (all[i].i("RecNo") == shipRecNo_) return FindShipTo(static_cast<int>(all[i + 1].i("RecNo")));
    return false;
}

bool TQuote::pShipToPrior() {
    if (ship_.empty()) return false;
    // This mirrors pShipToNext one step back, returning false at the first row.
    Rows all = engine_.query("SELECT RecNo FROM QuoteShipTo ORDER BY COALESCE(\"Default\", 0) DESC, RecNo", {});
    for (std::size_t i = 1; i < all.size(); ++i)
        if (all[i].i("RecNo") == shipRecNo_) return FindShipTo(static_cast<int>(all[i - 1].i("RecNo")));
    return false;
}

Row TQuote::shipToRow() { return ship_; }

bool TQuote::fIsTableEmpty() {
    ensureOpen("QuoteShipTo");
    return engine_.scalar("SELECT COUNT(*) FROM QuoteShipTo", {}).toInt() == 0;
}

void TQuote::pAddNewAddressToShipToTable() {
    ensureOpen("QuoteShipTo");
    int last = static_cast<int>(engine_.scalar("SELECT MAX(RecNo) FROM QuoteShipTo", {}).toInt());
    shipMode_ = Mode::Insert;
    // Nothing is written here: the new row is only a buffer, starting with RecNo one above the
    // highest and with Default false.
    shipBuf_ = {{"RecNo", last + 1}, {"Default", false}};
}

void TQuote::pSetShipToField(const std::string& field, const Value& v) {
    if (!tbl("QuoteShipTo").hasField(field)) throw DbError("Column not found: " + field);
    // In browse mode a field is written straight to the current row and re-read. In insert mode
    // the coerced value goes into the buffer, replacing a case-insensitive match of the field
    // name.
    if (shipMode_ == Mode::Browse) {
        if (ship_.empty()) return;
        updateRows("QuoteShipTo", {{field, v}}, "RecNo = ?", {shipRecNo_});
        FindShipTo(shipRecNo_);
        return;
    }
    Value cv = QuoteRecords::coerce("QuoteShipTo", field, v);
    for (auto& [n, bv] : shipBuf_)
        if (iequals(n, field)) {
            bv = cv;
            return;
        }
    shipBuf_.emplace_back(field, cv);
}

void TQuote::pCopyDefaultAddressToDealer() {
    if (ship_.empty()) return;
    Fields f;
    for (const char* n : kAddressFields) f.emplace_back(n, ship_.s(n));
    setDealerValues(f);
}

void TQuote::pSetCurrentAddressAsDefault() {
    if (ship_.empty() || shipMode_ != Mode::Browse) return;
    int rec = shipRecNo_;
    // The new default is set, copied to the dealer record, and then every other default is
    // cleared, all in one change of both tables. pShipToFirst then moves to the new default.
    auto tx = beginWrite({"QuoteShipTo", "Dealer"});
    engine_.exec("UPDATE QuoteShipTo SET \"Default\" = 1 WHERE RecNo = ?", {rec});
    pCopyDefaultAddressToDealer();
    engine_.exec("UPDATE QuoteShipTo SET \"Default\" = 0 WHERE RecNo <> ? AND \"Default\" = 1", {rec});
    tx.commit();
    pShipToFirst();
}

// ---- version entries --------------------------------------------------------------------

std::string TQuote::fGetVersionInfo(const std::string& category) {
    ensureOpen("VersionInfo");
    Row r = readOne("SELECT VersionInfo FROM VersionInfo WHERE VersionCategory = ?", {category});
    return r.s("VersionInfo");
}

void TQuote::pUpdateVersionInfo(const std::string& category, const std::string& value) {
    auto tx = beginWrite({"VersionInfo"});
    Value cat = QuoteRecords::coerce("VersionInfo", "VersionCategory", category);
    // When no row matches the category, a new one is inserted, so each category ends up with one
    // stored value.
    if (updateRows("VersionInfo", {{"VersionInfo", value}}, "VersionCategory = ?", {cat}) == 0)
        insertRow("VersionInfo", {{"VersionCategory", cat}, {"VersionInfo", value}});
    tx.commit();
}

void TQuote::pOpenVersionInfoTable() { ensureOpen("VersionInfo"); }

void TQuote::pCloseVersionInfoTable() {
    if (engine_.isOpen("VersionInfo")) engine_.closeTable("VersionInfo");
}

std::string TQuote::fGetVersionDate() {
    std::string d = fGetHeaderField("EffectiveDate").toString();
    // The first ten characters are read as an ISO date and returned in US form. If they do not
    // parse, the raw text is returned.
    auto t = parseIsoDate(std::string_view(d).substr(0, 10));
    return t ? t->usDate() : d;
}

// ---- client settings --------------------------------------------------------------------

void TQuote::pCreateClientField(const std::string& id) {
    std::string col = clientColumn(id);
    if (tbl("ClientSettings").hasField(col)) return;
    // A new column is filled at once from CDefault, row by row.
    engine_.addColumn("ClientSettings", FieldDef{col, FieldType::Logical, 0});
    pSetValuesForNewClient(col);
}

bool TQuote::fHasClientField(const std::string& id) {
    // Another program may have added the column since the table was opened here.
    if (engine_.isOpen("ClientSettings") && !engine_.inTransaction()) engine_.closeTable("ClientSettings");
    return tbl("ClientSettings").hasField(clientColumn(id));
}

void TQuote::pSetValuesForNewClient(const std::string& column) {
    if (!tbl("ClientSettings").hasField(column)) throw DbError("Column not found: " + column);
    engine_.exec("UPDATE ClientSettings SET " + quoteIdent(column) + " = CDefault", {});
}

void TQuote::pDeleteClientField(const std::string& id) {
    std::string col = clientColumn(id);
    // Dropping a column that is not there is silently skipped.
    if (tbl("ClientSettings").hasField(col)) engine_.dropColumn("ClientSettings", col);
}

void TQuote::pWriteToMasterClient(const std::string& option, const std::string& column, bool value) {
    if (!tbl("ClientSettings").hasField(column)) throw DbError("Column not found: " + column);
    auto tx = beginWrite({"ClientSettings"});
    // When no row exists for the option yet, one is inserted holding only this column's value.
    if (updateRows("ClientSettings", {{column, value}}, "OptionName = ?", {option}) == 0)
        insertRow("ClientSettings", {{"OptionName", option}, {column, value}});
    tx.commit();
}

bool TQuote::fGetClientData(const std::string& option, const std::string& id) {
    std::string col = clientColumn(id);
    ensureOpen("ClientSettings");
    if (!tbl("ClientSettings").hasField(col)) throw DbError("Column not found: " + col);
    Row r = readOne("SELECT " + quoteIdent(col) + " AS V FROM ClientSettings WHERE OptionName = ?", {option});
    // A missing option row reads as false.
    return !r.empty() && r.b("V");
}

}  // namespace lumenta
