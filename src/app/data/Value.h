#pragma once
// A field value as the table engine hands it out: null, integer, real, text or bytes.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace lumenta {

using Bytes = std::vector<std::uint8_t>;

class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(static_cast<std::int64_t>(v)) {}
    Value(long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(long long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(unsigned v) : v_(static_cast<std::int64_t>(v)) {}
    Value(bool v) : v_(static_cast<std::int64_t>(v ? 1 : 0)) {}
    Value(double v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(std::string_view v) : v_(std::string(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(Bytes v) : v_(std::move(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInt() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isReal() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }
    bool isBytes() const { return std::holds_alternative<Bytes>(v_); }

    // Conversions never throw: null reads as 0, "" or false, as the old data sets did.
    std::int64_t toInt() const;
    double toDouble() const;
    std::string toString() const;
    bool toBool() const;
    const Bytes& bytes() const;

    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    std::variant<std::monostate, std::int64_t, double, std::string, Bytes> v_;
};

using Params = std::vector<Value>;

// Hash and equality of names with ASCII case ignored; a lookup needs no upper-cased copy.
struct NoCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept;
};
struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept;
};

// Column names shared by all rows of one result; lookup ignores case as field names did.
class Columns {
public:
    explicit Columns(std::vector<std::string> names);
    const std::vector<std::string>& names() const { return names_; }
    int indexOf(std::string_view name) const;  // -1 when missing
    std::size_t size() const { return names_.size(); }

private:
    std::vector<std::string> names_;
    std::unordered_map<std::string, int, NoCaseHash, NoCaseEqual> index_;
};

class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const Columns> cols, std::vector<Value> values)
        : cols_(std::move(cols)), values_(std::move(values)) {}

    bool empty() const { return !cols_; }
    bool has(std::string_view field) const { return cols_ && cols_->indexOf(field) >= 0; }
    // A missing field reads as null; use has() to tell the two apart.
    const Value& operator[](std::string_view field) const;
    const Value& at(std::size_t i) const { return values_.at(i); }
    void set(std::string_view field, Value v);
    const std::vector<Value>& values() const { return values_; }
    const std::vector<std::string>& names() const;
    std::size_t size() const { return values_.size(); }

    std::int64_t i(std::string_view f) const { return (*this)[f].toInt(); }
    double d(std::string_view f) const { return (*this)[f].toDouble(); }
    std::string s(std::string_view f) const { return (*this)[f].toString(); }
    bool b(std::string_view f) const { return (*this)[f].toBool(); }

private:
    std::shared_ptr<const Columns> cols_;
    std::vector<Value> values_;
};

// Named values for writing a record: field name → value, in the order given.
using Fields = std::vector<std::pair<std::string, Value>>;

struct Rows {
    std::shared_ptr<const Columns> columns;
    std::vector<Row> rows;
    std::size_t size() const { return rows.size(); }
    bool empty() const { return rows.empty(); }
    const Row& operator[](std::size_t i) const { return rows[i]; }
    auto begin() const { return rows.begin(); }
    auto end() const { return rows.end(); }
};

// Every failing engine call raises this; what() is the engine's own message.
class DbError : public std::runtime_error {
public:
    explicit DbError(const std::string& msg, int code = 0) : std::runtime_error(msg), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

std::string upperAscii(std::string_view s);
std::string lowerAscii(std::string_view s);
bool iequals(std::string_view a, std::string_view b);

}  // namespace lumenta
