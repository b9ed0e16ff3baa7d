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
    // A value typed by the user (command line) for a field, checked by the field's type:
    // texts valid UTF-8, within the width in characters and free of control characters
    // (a memo keeps line breaks and tabs); whole numbers in range and not negative; reals
    // finite and sane (kMoneyLimit); dates that exist (MM/dd/yyyy or yyyy-MM-dd, empty =
    // none); logicals True/False. Throws std::invalid_argument naming the field.
    static Value fromInput(const FieldDef& field, const std::string& text);
    // Fields only the program writes (numbers, locks, totals, stamps): never set by the user.
    static bool keptByProgram(const std::string& table, const std::string& field);
    // The value as the command line and listings show it.
    static std::string display(const FieldDef& field, const Value& v);
};

}  // namespace lumenta
