#pragma once
// Turning values into what a field of the quote store holds: texts cut to their width and
// right-trimmed, numbers parsed, logicals as 0/1, nulls kept.

#include <string>

#include "app/data/TableSchema.h"
#include "app/data/Value.h"

namespace lumenta {

struct QuoteRecords {
    static Value coerce(const FieldDef& field, const Value& v);
    // Looks the field up in the store's schema; an unknown field keeps its value.
    static Value coerce(const std::string& table, const std::string& field, const Value& v);
    // The value as the command line and listings show it.
    static std::string display(const FieldDef& field, const Value& v);
};

}  // namespace lumenta
