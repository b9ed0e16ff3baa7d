/*
 * Converts Value between its kinds and supplies the case-ignoring name lookup that Row uses. All
 * rows of one result share a Columns object, whose map turns a field name into a position in the
 * row's value vector. The hash and the equality test fold only ASCII letters, so names that differ
 * only in case hash alike and compare equal. Conversions fall back to zero, empty or false instead
 * of throwing, while writing to an unknown field throws.
 */
#include "app/data/Value.h"

#include <cctype>
#include <cmath>

#include "core/NumberText.h"
#include "core/Text.h"

namespace lumenta {

namespace {
// A real cut towards zero, 0 when it does not fit.
std::int64_t wholePart(double d) {
    // 9.2e18 lies just below 2^63, so the cast stays in range. NaN, infinities and larger
    // magnitudes give 0, and -2.7 gives -2.
    return std::isfinite(d) && std::fabs(d) < 9.2e18 ? static_cast<std::int64_t>(d) : 0;
}
}  // namespace

std::int64_t Value::toInt() const {
    if (auto p = std::get_if<std::int64_t>(&v_)) return *p;
    if (auto p = std::get_if<double>(&v_)) return wholePart(*p);
    if (auto p = std::get_if<std::string>(&v_)) {
        // A number kept as text reads with white space around it ignored; other text reads as 0.
        const std::string t = trim(*p);
        // The integer parse comes first so that large integers keep full 64-bit precision. Only
        // then is the text read as a real, so " 12.9 " gives 12 and "abc" gives 0.
        if (auto n = parseInteger<std::int64_t>(t)) return *n;
        return wholePart(parseReal(t).value_or(0));
    }
    // Null and bytes read as 0.
    return 0;
}

double Value::toDouble() const {
    if (auto p = std::get_if<double>(&v_)) return *p;
    if (auto p = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*p);
    if (auto p = std::get_if<std::string>(&v_)) return parseReal(trim(*p)).value_or(0);
    return 0.0;
}

std::string Value::toString() const {
    if (auto p = std::get_if<std::string>(&v_)) return *p;
    if (auto p = std::get_if<std::int64_t>(&v_)) return std::to_string(*p);
    // Bytes are copied into the text byte for byte.
    if (auto p = std::get_if<double>(&v_)) return formatReal(*p, 15);
    if (auto p = std::get_if<Bytes>(&v_)) return std::string(p->begin(), p->end());
    return {};
}

bool Value::toBool() const {
    if (auto p = std::get_if<std::string>(&v_)) {
        std::string u = upperAscii(*p);
        // Only these five spellings, in any case, read as true. "2", "0.5" or "on" read as false.
        return u == "TRUE" || u == "T" || u == "Y" || u == "YES" || u == "1";
    }
    // The second test catches reals between -1 and 1 such as 0.5, whose whole part is 0. Null and
    // bytes give false.
    return toInt() != 0 || toDouble() != 0.0;
}

const Bytes& Value::bytes() const {
    // A shared empty vector is returned for every other kind, so the returned reference stays
    // valid.
    static const Bytes none;
    if (auto p = std::get_if<Bytes>(&v_)) return *p;
    return none;
}

namespace {
inline unsigned char upperChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Folds only a to z and leaves every other byte as it is, whatever the C locale.
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - ('a' - 'A')) : u;
}
}  // namespace

std::size_t NoCaseHash::operator()(std::string_view s) const noexcept {
    // Hashing the upper-cased bytes gives names that NoCaseEqual treats as equal the same hash.
    std::size_t h = 14695981039346656037ull;  // FNV-1a
    for (char c : s) h = (h ^ upperChar(c)) * 1099511628211ull;
    return h;
}

bool NoCaseEqual::operator()(std::string_view a, std::string_view b) const noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperChar(a[i]) != upperChar(b[i])) return false;
    return true;
}

// Walking backwards lets the lower index overwrite the higher one: with {"A", "a"}, both spellings
// map to 0.
Columns::Columns(std::vector<std::string> names) : names_(std::move(names)) {
    // The first of equal names wins.
    for (int i = static_cast<int>(names_.size()) - 1; i >= 0; --i) index_[names_[static_cast<std::size_t>(i)]] = i;
}

int Columns::indexOf(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? -1 : it->second;
}

const Value& Row::operator[](std::string_view field) const {
    static const Value null;
    // An empty row and an unknown field both return the shared null value.
    if (!cols_) return null;
    int i = cols_->indexOf(field);
    return i < 0 ? null : values_[static_cast<std::size_t>(i)];
}

void Row::set(std::string_view field, Value v) {
    int i = cols_ ? cols_->indexOf(field) : -1;
    // Unlike reading, writing to an unknown field throws.
    if (i < 0) throw DbError("Field not found: " + std::string(field));
    values_[static_cast<std::size_t>(i)] = std::move(v);
}

const std::vector<std::string>& Row::names() const {
    static const std::vector<std::string> none;
    return cols_ ? cols_->names() : none;
}

std::string upperAscii(std::string_view s) {
    std::string r(s);
    // std::toupper follows the current C locale, unlike upperChar.
    for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

std::string lowerAscii(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace lumenta
