#include "quote/QuoteRecords.h"

#include <cctype>
#include <stdexcept>

#include "core/NumberText.h"
#include "quote/QuoteSchema.h"

namespace lumenta {

namespace {
std::string rtrim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

std::string trim(const std::string& s) {
    std::size_t b = 0;
    while (b < s.size() && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    return rtrim(s.substr(b));
}

bool looksNumber(const std::string& s, bool integer) {
    const std::string t = trim(s);
    return integer ? parseInteger<std::int64_t>(t).has_value() : parseReal(t).has_value();
}
}  // namespace

Value QuoteRecords::coerce(const FieldDef& f, const Value& v) {
    if (v.isNull()) return v;
    switch (f.type) {
    case FieldType::Text: {
        std::string s = v.toString();
        if (f.width > 0 && static_cast<int>(s.size()) > f.width) s.resize(static_cast<std::size_t>(f.width));
        return Value(rtrim(s));
    }
    case FieldType::Memo:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::TimeStamp:
        return Value(rtrim(v.toString()));
    case FieldType::Integer:
    case FieldType::Short:
    case FieldType::AutoInc:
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
    return v;
}

Value QuoteRecords::coerce(const std::string& table, const std::string& field, const Value& v) {
    try {
        const TableSchema& s = quoteSchema(table);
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

}  // namespace lumenta
