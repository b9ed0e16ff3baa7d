#pragma once
// Shared between the TCatalog units: the in-memory state of one catalog table.

#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "catalog/PrCatalog.h"
#include "core/Text.h"

namespace lumenta {

struct TCatalog::TableState {
    CatTable id{};
    std::string fileName;  // e.g. "CabStylesAB.ADT"
    std::string sqlName;   // e.g. "CabStylesAB"
    bool open = false;
    std::unordered_set<std::string> fields;  // upper-cased column names of the file
    Rows rows;                               // in key order (or record order)
    std::unordered_map<std::string, std::size_t> byKey;
    long current = -1;
    // Whole rows read by key on demand, most recent first (Cabinets is too wide to hold whole).
    std::list<std::pair<std::string, Row>> rowCache;
    std::unordered_map<std::string, std::list<std::pair<std::string, Row>>::iterator> rowCacheIndex;
    // Cabinets: a row is read without its price columns (hundreds of them, spilling over
    // several pages); a price column is read alone when asked for and kept per part.
    std::string narrowSelect;
    mutable std::unordered_map<std::string, std::unordered_map<std::string, Value>> lazyColumns;

    const Row* currentRow() const {
        return current >= 0 && static_cast<std::size_t>(current) < rows.size() ? &rows.rows[current] : nullptr;
    }
    bool has(std::string_view column) const { return fields.count(upperAscii(column)) > 0; }
};

struct TCatalog::CabinetEntry {
    std::string partName;
    std::string upperName;
    int groupNo = 0;
    int classNo = 0;
    int activeLevel = 0;
    bool avail = false;
    bool autoCustom = false, autoCustomGreen = false;
    bool euAutoCustom = false, euAutoCustomGreen = false;
};

namespace catalog_detail {

// List and display texts are cut to 255 characters.
inline std::string cut255(std::string_view s) { return utf8Prefix(s, 255); }
std::string intKey(std::int64_t a);
std::string intKey(std::int64_t a, std::int64_t b);
inline bool maskAllows(const std::string& mask, int n, bool optional) { return fMaskAllows(mask, n, optional); }

}  // namespace catalog_detail
}  // namespace lumenta
