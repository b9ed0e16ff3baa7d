#pragma once
// The catalog's tables as data: base names, the fields the program reads with their types,
// the indexes by their documented names, encryption and versioning. Catalog tables carry
// many columns that are not known in advance (price columns, dealer flag columns): the
// sources decide the actual columns; this list supplies the types and widths of the known
// ones, the patterns of the open-ended families, the indexes and the fields that must exist.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/TableSchema.h"

namespace lumenta {

class TableEngine;

// A family of columns named by a prefix and/or suffix ("PriceCol-" + code, prefix +
// "HingeType", "CustDoor" + n). An empty prefix or suffix matches anything.
struct CatalogFieldPattern {
    std::string prefix;
    std::string suffix;
    FieldType type = FieldType::Double;
    int width = 0;
};

// A mask column and the choice table whose numbers its positions stand for.
struct CatalogMaskRef {
    std::string field;        // e.g. "StyleMask"
    std::string targetTable;  // e.g. "CabStyles"
    std::string targetKey;    // e.g. "StyleNo"
    bool allWhenA = false;    // a mask beginning with "A" ("ALL") allows everything
};

struct CatalogTableDef {
    // schema.name is the base name; schema.fields the known fields (a Text field with
    // width 0 takes its width from the data); schema.indexes by their documented names.
    TableSchema schema;
    std::string component;     // the data set name the catalog code uses ("RmParms")
    bool versioned = true;     // false: fixed file name, never a version suffix
    int openGroup = 0;         // 1 or 2: group in which the catalog opens it; 0: on demand
    std::vector<CatalogFieldPattern> patterns;
    // Fields without which the rules or pricing cannot work. An entry "A|B" is satisfied
    // by either column (typed flag columns: "StyleEnabledFA|StyleEnabled").
    std::vector<std::string> required;
    // Masks over the numbers of another table (checked by the source checker).
    std::vector<CatalogMaskRef> masks;

    const std::string& baseName() const { return schema.name; }
    // The known type of a column: a named field first, then the first matching pattern.
    std::optional<FieldDef> knownField(std::string_view column) const;
    // The index named "PRIMARY" (nullptr when the table has none).
    const IndexDef* primaryIndex() const;
};

// Every catalog table, in the catalog's open order (first group, second group, then the
// conversion tables).
const std::vector<CatalogTableDef>& catalogTables();
// Lookup by base name, ignoring case ("cabstyles" finds "CabStyles"); nullptr when unknown.
const CatalogTableDef* catalogTable(std::string_view baseName);

// The file name of a catalog table for a price version: "CabStyles" + "AB" + ".ADT"
// ("CabStyles.ADT" for an empty version); the conversion tables keep their fixed name
// ("2020Conversion.adt") whatever the version.
std::string versionedFileName(std::string_view baseName, std::string_view version);
// The name used in SQL statements: the file name before its first ".".
std::string versionedTableName(std::string_view baseName, std::string_view version);
// The schema of one table as written for a version: name with the suffix, known fields
// and indexes only.
TableSchema catalogTableSchema(std::string_view baseName, std::string_view version);

// The structure of the catalog's files this program builds and reads; each built file carries
// it. A file built before the number was recorded carries 0 and has structure 1.
inline constexpr int kCatalogStructure = 1;
// Refuses an open catalog table whose file was built by a newer program (DbError naming the
// file); nothing is written to it.
void checkCatalogStructure(TableEngine& engine, const std::string& table);

// A price version text is used inside file names: letters, digits, "_" and "-" only
// (empty allowed).
bool validPriceVersion(std::string_view version);

}  // namespace lumenta
