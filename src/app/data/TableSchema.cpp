/*
 * Translates between field definitions and declared SQL type text in both directions, and finds
 * fields by name with ASCII case ignored. declaredType gives each FieldType a word of its own, and
 * fieldFromDeclared recognises those words by their prefix, so a table read back yields the types
 * it was created with. Text alone carries its width, written in parentheses.
 */
#include "app/data/TableSchema.h"

#include "app/data/Value.h"
#include "core/NumberText.h"

namespace lumenta {

// A linear search in declaration order, so the first of two names that differ only in case wins.
// It returns null when no field matches.
const FieldDef* TableSchema::field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (iequals(f.name, fieldName)) return &f;
    return nullptr;
}

std::string declaredType(const FieldDef& f) {
    switch (f.type) {
    case FieldType::Integer: return "INTEGER";
    case FieldType::Short: return "SHORTINT";
    case FieldType::AutoInc: return "AUTOINCINT";
    case FieldType::Double: return "DOUBLE";
    case FieldType::Money: return "MONEYDOUBLE";
    case FieldType::Logical: return "LOGICALINT";
    case FieldType::Date: return "DATETEXT";
    case FieldType::Time: return "TIMETEXT";
    case FieldType::TimeStamp: return "TIMESTAMPTEXT";
    // A width of zero or less is written as 255.
    case FieldType::Text: return "VARCHAR(" + std::to_string(f.width > 0 ? f.width : 255) + ")";
    case FieldType::Memo: return "MEMOTEXT";
    case FieldType::Blob: return "BLOB";
    }
    return "TEXT";
}

FieldDef fieldFromDeclared(const std::string& name, const std::string& declared) {
    FieldDef f{name, FieldType::Text, 0};
    std::string u = upperAscii(declared);
    // Reads the number between the first '(' and the next ')'. "CHAR(20)" gives 20. Missing
    // parentheses or an unreadable number give def, so "VARCHAR(X)" reads as 255.
    auto width = [&](int def) {
        const auto open = u.find('('), close = u.find(')', open);
        if (open == std::string::npos || close == std::string::npos) return def;
        return parseInteger<int>(std::string_view(u).substr(open + 1, close - open - 1)).value_or(def);
    };
    auto starts = [&](const char* s) { return u.rfind(s, 0) == 0; };
    if (starts("VARCHAR") || starts("CHAR") || starts("CICHARACTER") || starts("CHARACTER") ||
        starts("NCHAR") || starts("NVARCHAR")) {
        f.type = FieldType::Text;
        f.width = width(255);
    } else if (starts("SHORT")) f.type = FieldType::Short;
    else if (starts("AUTOINC")) f.type = FieldType::AutoInc;
    else if (starts("INT") || starts("LONG")) f.type = FieldType::Integer;
    else if (starts("MONEY") || starts("CURDOUBLE") || starts("CURRENCY")) f.type = FieldType::Money;
    else if (starts("DOUBLE") || starts("REAL") || starts("FLOAT") || starts("NUMERIC")) f.type = FieldType::Double;
    else if (starts("LOGICAL") || starts("BOOL")) f.type = FieldType::Logical;
    else if (starts("DATE")) f.type = FieldType::Date;
    else if (starts("TIMESTAMP")) f.type = FieldType::TimeStamp;
    else if (starts("TIME")) f.type = FieldType::Time;
    else if (starts("MEMO") || u == "TEXT") f.type = FieldType::Memo;
    else if (starts("BLOB") || starts("BINARY") || starts("IMAGE") || starts("RAW")) f.type = FieldType::Blob;
    else if (u.empty()) f.type = FieldType::Memo;
    // Any name not recognised stays Text with width 0.
    return f;
}

}  // namespace lumenta
