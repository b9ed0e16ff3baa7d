/*
 * Converts values into what each quote-store field holds, checks text typed by the user against a
 * field's type, formats stored values for display, and names the fields only the program writes.
 * coerce cuts and trims texts and parses numbers, and the table-and-field form looks the field up
 * in the store schema first. fromInput is stricter: it refuses bad input with
 * std::invalid_argument instead of truncating it. The kept-field lookup and the date and logical
 * parsing ignore case.
 */
#include "quote/QuoteRecords.h"

#include <cctype>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <stdexcept>

#include "core/Clock.h"
#include "core/Money.h"
#include "core/NumberText.h"
#include "core/Text.h"
#include "quote/QuoteSchema.h"

namespace lumenta {

namespace {
// Texts are stored without trailing blanks or tabs.
constexpr std::string_view kTrailing = " \t";

// Surrounding blanks are ignored; integer parsing uses 64 bits, so only the whole-number check
// depends on range.
bool looksNumber(const std::string& s, bool integer) {
    const std::string t = trim(s);
    return integer ? parseInteger<std::int64_t>(t).has_value() : parseReal(t).has_value();
}
}  // namespace

Value QuoteRecords::coerce(const FieldDef& f, const Value& v) {
    if (v.isNull()) return v;
    switch (f.type) {
    case FieldType::Text: {
        const std::string s = v.toString();
        // A width of 0 or less means no cut. Otherwise the text is cut to that many UTF-8
        // characters before the trailing blanks and tabs are removed.
        return Value(rtrim(f.width > 0 ? utf8Prefix(s, static_cast<std::size_t>(f.width)) : s, kTrailing));
    }
    case FieldType::Memo:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::TimeStamp:
        return Value(rtrim(v.toString(), kTrailing));
    case FieldType::Integer:
    case FieldType::Short:
    case FieldType::AutoInc:
        // Blank text becomes null. Text that is real but not whole is truncated toward zero: "3.7"
        // gives 3 and "-2.5" gives -2.
        if (v.isText()) {
            std::string t = trim(v.toString());
            if (t.empty()) return Value();
            if (!looksNumber(t, true)) {
                if (looksNumber(t, false)) return Value(static_cast<long long>(*parseReal(t)));
                throw std::invalid_argument("\"" + t + "\" is not a whole number");
            }
        }
        return Value(static_cast<long long>(v.toInt()));
    case FieldType::Double:
    case FieldType::Money:
        if (v.isText()) {
            std::string t = trim(v.toString());
            if (t.empty()) return Value();
            if (!looksNumber(t, false)) throw std::invalid_argument("\"" + t + "\" is not a number");
        }
        return Value(v.toDouble());
    case FieldType::Logical:
        return Value(v.toBool());
    case FieldType::Blob:
        return v;
    }
    // Reached only for a type value outside the listed cases; the value is then kept as it is.
    return v;
}

Value QuoteRecords::coerce(const std::string& table, const std::string& field, const Value& v) {
    try {
        const TableSchema& s = quoteSchema(table);
        // An unknown table (quoteSchema throws out_of_range) or an unknown field leaves the value
        // as given.
        if (const FieldDef* f = s.field(field)) return coerce(*f, v);
    } catch (const std::out_of_range&) {
    }
    return v;
}

std::string QuoteRecords::display(const FieldDef& f, const Value& v) {
    if (v.isNull()) return {};
    switch (f.type) {
    case FieldType::Logical: return v.toBool() ? "True" : "False";
    case FieldType::Date: {
        std::string d = v.toString();
        // Only yyyy-MM-dd text is reordered to MM/dd/yyyy; any other date text is shown as stored.
        if (d.size() == 10 && d[4] == '-' && d[7] == '-') return d.substr(5, 2) + "/" + d.substr(8, 2) + "/" + d.substr(0, 4);
        return d;
    }
    case FieldType::Double:
    case FieldType::Money: {
        return formatReal(v.toDouble(), 15);
    }
    default: return v.toString();
    }
}

namespace {

using NameSet = std::unordered_set<std::string, NoCaseHash, NoCaseEqual>;

// Both the table key and the field names compare without case; a table not in the map gets the
// shared empty set, so no field of it is kept.
const NameSet& keptFields(const std::string& table) {
    static const std::unordered_map<std::string, NameSet, NoCaseHash, NoCaseEqual> kept = {
        // Numbering, price version, record lock, room count, totals, stamps of this
        // workstation, and the marks that follow the order type.
        {"QuoteHeaders",
         {"QuoteNo", "PriceVers", "EffectiveDate", "QuoteDate", "RoomCount", "Editing", "CurrentEditor",
          "CustomerTotal", "DealerTotal", "SalesManId", "ProgramType", "WinVersion", "ScreenRes", "RushOrder",
          "Replacement"}},
        {"Dealer", {"LastQuoteNo", "CurrentQuoteNo", "OnExitQuoteNo"}},
    };
    static const NameSet none;
    auto it = kept.find(table);
    return it == kept.end() ? none : it->second;
}

[[noreturn]] void refuse(const FieldDef& f, const std::string& what, const std::string& text) {
    throw std::invalid_argument(f.name + " must be " + what + ", not \"" + escapedField(text) + "\".");
}

// For Short the message reads "from 0 to 32767"; a negative or unparsable text is refused.
template <class T>
Value wholeNumber(const FieldDef& f, const std::string& text) {
    const auto n = parseInteger<T>(text);
    if (!n || *n < 0)
        refuse(f, "a whole number from 0 to " + std::to_string(std::numeric_limits<T>::max()), text);
    return Value(static_cast<long long>(*n));
}

}  // namespace

bool QuoteRecords::keptByProgram(const std::string& table, const std::string& field) {
    return keptFields(table).count(field) > 0;
}

// Unlike coerce, the text is neither trimmed nor cut: an over-long value or a bad number is
// refused whole.
Value QuoteRecords::fromInput(const FieldDef& f, const std::string& text) {
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        if (!isValidUtf8(text)) throw std::invalid_argument(f.name + " is not valid UTF-8 text.");
        // A memo keeps its line breaks; a one-line field takes none.
        if (hasControlCharacter(text, f.type == FieldType::Memo ? "\t\r\n" : ""))
            throw std::invalid_argument(f.name + " must not contain control characters.");
        if (f.type == FieldType::Text && f.width > 0 && utf8Length(text) > static_cast<std::size_t>(f.width))
            throw std::invalid_argument(f.name + " takes at most " + std::to_string(f.width) + " characters.");
        return Value(text);
    }
    case FieldType::Integer: return wholeNumber<std::int32_t>(f, text);
    case FieldType::Short: return wholeNumber<std::int16_t>(f, text);
    case FieldType::Double:
    case FieldType::Money: {
        const auto v = parseReal(text);
        if (!v || !isSaneAmount(*v)) refuse(f, "a number from -1e9 to 1e9", text);
        return Value(*v);
    }
    case FieldType::Date: {
        if (text.empty()) return Value();
        auto d = parseUsDate(text);
        // US order is tried first, then ISO, and the date is always stored as ISO text.
        if (!d) d = parseIsoDate(text);
        if (!d) refuse(f, "a date (MM/dd/yyyy) that exists", text);
        return Value(d->isoDate());
    }
    case FieldType::Logical: {
        const std::string u = upperAscii(text);
        // Case is ignored: "yes", "t" and "1" all give true.
        if (u == "TRUE" || u == "T" || u == "YES" || u == "Y" || u == "1") return Value(true);
        if (u == "FALSE" || u == "F" || u == "NO" || u == "N" || u == "0") return Value(false);
        refuse(f, "True or False", text);
    }
    // Time, TimeStamp, AutoInc and Blob fields have no typed form and are always refused.
    default: throw std::invalid_argument(f.name + " cannot be set.");
    }
}

}  // namespace lumenta
