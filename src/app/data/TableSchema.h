#pragma once
// Table layouts declared as data: one list per store generates the files, cuts texts to
// their widths and answers "has this field".

#include <string>
#include <vector>

namespace lumenta {

enum class FieldType {
    Integer,    // 32-bit integer
    Short,      // small integer
    AutoInc,    // integer handed out by the engine
    Double,     // real number
    Money,      // currency amount, kept as a real number
    Logical,    // 0/1; null stays distinct from false
    Date,       // ISO text yyyy-MM-dd
    Time,       // text HH:mm:ss
    TimeStamp,  // ISO text yyyy-MM-dd HH:mm:ss
    Text,       // text of at most `width` characters, stored right-trimmed
    Memo,       // text without limit
    Blob        // bytes (pictures)
};

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Text;
    int width = 0;  // characters, for Text only
};

struct IndexDef {
    std::string name;
    // Each entry is a column name or an expression such as "UPPER(PartName)".
    std::vector<std::string> keys;
    bool unique = false;
};

struct TableSchema {
    std::string name;  // SQL name and file name before the extension
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
    bool encrypted = true;
    std::string extension = ".ADT";

    const FieldDef* field(std::string_view fieldName) const;
    bool hasField(std::string_view fieldName) const { return field(fieldName) != nullptr; }
    std::string fileName() const { return name + extension; }
};

// Declared SQL type of a field, chosen so the engine's type affinity and our reading back
// of the type both work ("VARCHAR(20)", "LOGICALINT", ...).
std::string declaredType(const FieldDef& f);
// The field type a declared SQL type stands for (also accepts the engine's plain names
// and the old engine's names used in ALTER TABLE: Logical, Char(n), Integer, ...).
FieldDef fieldFromDeclared(const std::string& name, const std::string& declared);

}  // namespace lumenta
