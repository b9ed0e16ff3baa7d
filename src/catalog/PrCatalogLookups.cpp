// TCatalog: keyed lookups with their "not found" messages, and the SQL lookups.

#include <cctype>

#include "catalog/PrCatalogInternal.h"

namespace lumenta {

using namespace catalog_detail;

bool TCatalog::findIn(CatTable t, const std::string& key) {
    TableState& s = st(t);
    // Looks the key up in byKey and, on a hit, makes that row current so later field reads use it.
    auto it = s.byKey.find(key);
    if (it == s.byKey.end()) return false;  // the table stays on its previous row
    s.current = static_cast<long>(it->second);
    return true;
}

bool TCatalog::findNo(CatTable t, int no, const char* message) {
    // With a null message nothing is reported; otherwise the text is prefix, number, " Not Found".
    if (findIn(t, intKey(no))) return true;
    if (message) port_.error(std::string(message) + std::to_string(no) + " Not Found");
    return false;
}

namespace {
// A cabinet row has hundreds of price columns spread over several pages; reading one back
// costs far more than keeping it. The bound keeps a large catalog's memory in check.
constexpr std::size_t kCabinetRowCacheSize = 2048;
}  // namespace

namespace {

bool isPriceColumn(const std::string& name) {
    for (const char* prefix : {"PRICECOL-", "CBX-", "SPC-", "DRA-"})
        if (upperAscii(name).rfind(prefix, 0) == 0) return true;
    return false;
}

// Every column of a cabinet but its price columns, by part name.
std::string narrowCabinetSelect(TableEngine& engine, const std::string& sqlName) {
    std::string cols;
    for (const auto& f : engine.table(sqlName).fields()) {
        if (isPriceColumn(f.name)) continue;
        cols += (cols.empty() ? "" : ", ") + quoteIdent(f.name);
    }
    // If every column is a price column the select falls back to all columns.
    if (cols.empty()) cols = "*";
    return "SELECT " + cols + " FROM " + quoteIdent(sqlName) + " WHERE PartName = ?";
}

}  // namespace

Value TCatalog::lazyCabinetField(std::string_view column) const {
    const TableState& s = st(CatTable::Cabinets);
    // Values are cached per trimmed part name of the current cabinet and per upper-cased column,
    // so a column is queried once per part until that part leaves the row cache.
    const std::string key = rtrim(currentCabinet_.s("PartName"));
    // operator[] creates an empty map for a part on first use; lazyColumns is mutable, which lets
    // this const method fill it.
    auto& values = s.lazyColumns[key];
    const std::string upper = upperAscii(column);
    if (auto it = values.find(upper); it != values.end()) return it->second;
    Value v = engine_.scalar("SELECT " + quoteIdent(column) + " FROM " + quoteIdent(s.sqlName) + " WHERE PartName = ?",
                             {key});
    values.emplace(upper, v);
    return v;
}

bool TCatalog::FindPart(const std::string& partName) {
    const std::string key = rtrim(partName);
    // Only names in cabinetIndex_ are looked up; others return false without touching the current
    // cabinet.
    if (!cabinetIndex_.count(key)) return false;
    TableState& s = st(CatTable::Cabinets);
    if (auto hit = s.rowCacheIndex.find(key); hit != s.rowCacheIndex.end()) {
        // Moves the hit to the front of the recency list; splice keeps iterators valid, so the
        // index entry stays correct.
        s.rowCache.splice(s.rowCache.begin(), s.rowCache, hit->second);
        currentCabinet_ = hit->second->second;
    } else {
        // The narrow select is built once from the table's fields and reused.
        if (s.narrowSelect.empty()) s.narrowSelect = narrowCabinetSelect(engine_, s.sqlName);
        Rows rows = engine_.query(s.narrowSelect, {key});
        // A name in the index but not in the file returns false and keeps the previous current
        // cabinet.
        if (rows.empty()) return false;
        currentCabinet_ = rows[0];
        // At 2048 entries the least recent part is evicted; its key is read from back() before
        // pop_back, and its lazily read price columns go with it.
        if (s.rowCache.size() >= kCabinetRowCacheSize) {
            s.rowCacheIndex.erase(s.rowCache.back().first);
            s.lazyColumns.erase(s.rowCache.back().first);
            s.rowCache.pop_back();
        }
        s.rowCache.emplace_front(key, currentCabinet_);
        s.rowCacheIndex[key] = s.rowCache.begin();
    }
    // partType_ is refreshed on both the cache and the file path.
    partType_ = static_cast<int>(currentCabinet_.i("PartType"));
    return true;
}

// Style misses are not reported.
bool TCatalog::FindStyle(int styleNo) { return findNo(CatTable::CabStyles, styleNo, nullptr); }

bool TCatalog::FindGroup(int groupNo) {
    if (findIn(CatTable::CabGroups, intKey(groupNo))) return true;
    port_.error("Group No " + std::to_string(groupNo) + " Not Found");
    return false;
}

bool TCatalog::FindClass(int classNo) {
    if (findIn(CatTable::CabClasses, intKey(classNo))) return true;
    port_.error("Class No:  " + std::to_string(classNo) + "  Not Found ");
    return false;
}

// Each message ends with an opening quote, so a missing specie 7 reports: Specie Choice No:  "7
// Not Found.
bool TCatalog::fFindCabBoxConst(int no) { return findNo(CatTable::CabBoxConstruction, no, "Cabinet Box Const. No:  \""); }
bool TCatalog::fFindUpperDoorChoice(int no) { return findNo(CatTable::UpperDoorChoices, no, "Upper Door Choice No:  \""); }
bool TCatalog::fFindDrawerFrontChoice(int no) { return findNo(CatTable::DrawerFrontChoices, no, "Drawer Front Choice No:  \""); }
bool TCatalog::fFindSpecieChoice(int no) { return findNo(CatTable::SpecieChoices, no, "Specie Choice No:  \""); }
bool TCatalog::fFindCatalogChoice(int no) { return findNo(CatTable::CatalogChoices, no, "Catalog Choice No:  \""); }
bool TCatalog::fFindCustUpDoorChoice(int no) {
    return findNo(CatTable::CustomUpperDoorChoices, no, "Custom Upper Door Choice No:  \"");
}
bool TCatalog::fFindCustLoDoorChoice(int no) {
    return findNo(CatTable::CustomLowerDoorChoices, no, "Custom Lower Door Choice No:  \"");
}
bool TCatalog::fFindCustShallowDFChoice(int no) {
    return findNo(CatTable::CustomShallowDFChoices, no, "Custom Shallow DF Choice No:  \"");
}
bool TCatalog::fFindCustDeepDFChoice(int no) {
    return findNo(CatTable::CustomDeepDFChoices, no, "Custom Deep DF Choice No:  \"");
}
bool TCatalog::fFindCustOutEdgeChoice(int no) {
    return findNo(CatTable::CustomOutsideEdgeChoices, no, "Custom Outside Edge Choice No:  \"");
}
bool TCatalog::fFindCustInEdgeChoice(int no) {
    return findNo(CatTable::CustomInsideEdgeChoices, no, "Custom Inside Edge Choice No:  \"");
}
bool TCatalog::fFindCustStileWidthChoice(int no) {
    return findNo(CatTable::CustomStileWidthChoices, no, "Custom Stile Width Choice No:  \"");
}
bool TCatalog::fFindCustPanelChoice(int no) {
    return findNo(CatTable::CustomPanelChoices, no, "Custom Panel Choice No:  \"");
}

bool TCatalog::FindParmChoice(int parmNo, int choiceNo) {
    // The key combines parameter and choice number; the NoErrorMsg variant below does the same
    // lookup silently.
    if (findIn(CatTable::RmParmChoices, intKey(parmNo, choiceNo))) return true;
    port_.error("Parameter/Choice: \"" + std::to_string(parmNo) + "/" + std::to_string(choiceNo) + "\"  Not Found ");
    return false;
}

bool TCatalog::FindParmChoiceNoErrorMsg(int parmNo, int choiceNo) {
    return findIn(CatTable::RmParmChoices, intKey(parmNo, choiceNo));
}

bool TCatalog::FindParmOption(int parmNo, int choiceNo) {
    return findIn(CatTable::RmParmChoiceOptions, intKey(parmNo, choiceNo));
}

bool TCatalog::FindCustDoorParmOption(int parmNo, int choiceNo) {
    return findIn(CatTable::CustomDoorChoiceOptions, intKey(parmNo, choiceNo));
}

bool TCatalog::FindCabMod(int groupNo, int modNo) {
    if (findIn(CatTable::CabMods, intKey(groupNo, modNo))) return true;
    port_.error("Modification No " + std::to_string(modNo) + " Not Found");
    return false;
}

bool TCatalog::fFindCabModCode(const std::string& modCode) {
    TableState& s = st(CatTable::CabMods);
    const std::string code = rtrim(modCode);
    // Linear scan over the cached rows: the first trimmed ModCode match becomes current, whatever
    // its group.
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        if (rtrim(s.rows[i].s("ModCode")) == code) {
            s.current = static_cast<long>(i);
            return true;
        }
    }
    port_.error("Modification: " + modCode + " Not Found");
    return false;
}

int TCatalog::fGetModNo(int groupNo, const std::string& modCode) {
    // Unlike fFindCabModCode, this queries the file and filters by group too; 0 when the table is
    // closed or nothing matches.
    const TableState& s = st(CatTable::CabMods);
    if (!s.open) return 0;
    Rows rows = engine_.query("SELECT ModNo FROM " + quoteIdent(s.sqlName) + " WHERE GroupNo = ? AND ModCode = ?",
                              {groupNo, rtrim(modCode)});
    return rows.empty() ? 0 : static_cast<int>(rows[0].i("ModNo"));
}

std::string TCatalog::fCabStyleCustomOrdered2(int styleNo, const std::string& priceVers) {
    std::string result;
    const std::string name = "CabStyles" + priceVers;
    // Built only for the error message.
    const std::string sql = "SELECT * FROM " + name + " WHERE StyleNo = " + std::to_string(styleNo);
    try {
        // priceVers becomes part of a table name, so any non-alphanumeric character raises
        // DbError, caught below and reported.
        for (char c : priceVers)
            if (!std::isalnum(static_cast<unsigned char>(c))) throw DbError("Invalid price version: " + priceVers);
        bool openedHere = false;
        // A table not already open is opened for this query only and closed again, also when the
        // query throws.
        if (!engine_.isOpen(name)) {
            if (!TableEngine::tableFileExists(catalogDirectory(), name))
                throw DbError("Table not found: " + catalogDirectory() + "/" + name + ".ADT");
            engine_.openTable(catalogDirectory(), name);
            openedHere = true;
        }
        Rows rows;
        try {
            rows = engine_.query("SELECT * FROM " + quoteIdent(name) + " WHERE StyleNo = ?", {styleNo});
        } catch (...) {
            if (openedHere) engine_.closeTable(name);
            throw;
        }
        if (openedHere) engine_.closeTable(name);
        if (!rows.empty()) {
            const Row& r = rows[0];
            // Later flags override earlier ones: Discontinued and EuroStyle both set give "Euro";
            // Marvessa beats both.
            if (r.b("Discontinued")) result = "Pellora";
            if (r.has("EuroStyle") && r.b("EuroStyle")) result = "Euro";
            if (r.has("Marvessa") && r.b("Marvessa")) result = "Marvessa";
        }
    } catch (const std::exception& e) {
        // Any failure is reported with the SQL text after a carriage return and yields an empty
        // result.
        port_.error(std::string(e.what()) + "\r" + sql);
    }
    return result;
}

bool TCatalog::fAllowCustCabinet(int styleNo) {
    const TableState& s = st(CatTable::CabStyles);
    const std::string typed = "AllowCustCab" + oevtType_;
    // Uses the program-type column, AllowCustCab plus oevtType_, when the table has it, else the
    // generic column.
    const std::string column = s.has(typed) ? typed : "AllowCustCab";
    // Text used only for the error message.
    const std::string sql = "SELECT " + column + " FROM " + s.sqlName + " WHERE StyleNo = " + std::to_string(styleNo);
    try {
        Rows rows = engine_.query("SELECT " + quoteIdent(column) + " FROM " + quoteIdent(s.sqlName) + " WHERE StyleNo = ?",
                                  {styleNo});
        // A missing style gives false; a query error is reported and also gives false.
        return !rows.empty() && rows[0].at(0).toBool();
    } catch (const std::exception&) {
        port_.error(sql);
        return false;
    }
}

CustLimits TCatalog::pGetCustLimits(int partType) {
    CustLimits out;
    const TableState& s = st(CatTable::CustomDoorLimits);
    // Returns default limits with found false when the table is closed or the part type has no
    // row.
    if (!s.open) return out;
    Rows rows = engine_.query("SELECT * FROM " + quoteIdent(s.sqlName) + " WHERE PartType = ?", {partType});
    if (rows.empty()) return out;
    const Row& r = rows[0];
    out.found = true;
    out.MinWidth = r.i("MinWidth");
    out.MaxWidth = r.i("MaxWidth");
    out.MinHeight = r.i("MinHeight");
    out.MaxHeight = r.i("MaxHeight");
    // Columns the file may lack take the table's declared optional default instead.
    auto opt = [&](const char* col) { return r.has(col) ? r[col] : *optionalDefault(CatTable::CustomDoorLimits, col); };
    out.MinPrice = opt("MinPrice").toInt();
    out.PriceFactor = opt("PriceFactor").toInt();
    out.Increment = opt("Increment").toInt();
    out.DimensionMask = opt("DimensionMask").toString();
    return out;
}

Bytes TCatalog::fGetStyleImage(const std::string& imageAbbrev) {
    // Cleared first so a failed lookup never leaves an earlier image's comment.
    styleImageComment_.clear();
    TableState& s = st(CatTable::CabStyleDetail);
    if (!s.open) {
        try {
            // s is a reference, so once fSetOEVTTableName opens the table its sqlName is used
            // below; an open failure gives empty bytes.
            fSetOEVTTableName(CatTable::CabStyleDetail, version_);
        } catch (const DbError&) {
            return {};
        }
    }
    Rows rows = engine_.query("SELECT * FROM " + quoteIdent(s.sqlName) + " WHERE ImageAbbrev = ?", {rtrim(imageAbbrev)});
    if (rows.empty()) return {};
    const Row& r = rows[0];
    styleImageComment_ = r.has("ImageComment") ? r.s("ImageComment") : std::string();
    const Value& v = r["StyleImage"];
    // A binary value is returned as is; anything else is converted to text and its bytes returned.
    if (v.isBytes()) return v.bytes();
    const std::string text = v.toString();
    return Bytes(text.begin(), text.end());
}

std::string TCatalog::fGetRmParmTranslateValue(const std::string& InOldValue, const std::string& InChoiceCode) const {
    const TableState& s = st(CatTable::RmParmTranslate);
    if (!s.open) return InOldValue;
    for (const Row& r : s.rows)
        if (rtrim(r.s("ParmType")) == InChoiceCode && rtrim(r.s("STY")) == InOldValue) return r.s("GoodVal");
    return InOldValue;
}

std::string TCatalog::fCatalogLookup() {
    const std::string mask = fGetText(CatTable::CabStyles, "CatalogMask");
    // The last position is never examined.
    for (std::size_t i = 0; i + 1 < mask.size(); ++i) {
        // Mask position i stands for catalog i+1, e.g. "NYNN" picks catalog 2; only the first 'Y'
        // is tried, so a missing catalog gives "" even if later positions are 'Y'.
        if (mask[i] == 'Y') {
            const int n = static_cast<int>(i) + 1;
            // findIn also leaves CatalogChoices on that row.
            if (!findIn(CatTable::CatalogChoices, intKey(n))) return "";
            return fGetText(CatTable::CatalogChoices, "CATAbbrev");
        }
    }
    return "";
}

}  // namespace lumenta
