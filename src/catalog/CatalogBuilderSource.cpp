/*
 * Reads catalog CSV sources and turns their cells into typed values. listSourceFiles finds the
 * files and scanTable reads one of them fully; convertCell and binaryPath are the conversions that
 * both the scan and the builder's insert pass use. scanTable takes each column's type from a
 * declared ':type' suffix, from the table definition or from the values themselves. It records
 * every problem with file, row and column, and keeps the cells of columns the cross checks need.
 * Problems carry their column position so sortedProblems can order them by file, row and column.
 */
#include "catalog/CatalogBuilderSource.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unordered_map>

#include "catalog/Csv.h"
#include "core/NumberText.h"
#include "core/Text.h"

namespace fs = std::filesystem;

namespace lumenta::catalogsource {

namespace {

// Given to text columns without a width whose longest value fits; longer ones become Memo.
constexpr std::size_t kDefaultTextWidth = 255;
// binaryPath rejects picture files over 16 MiB.
constexpr std::uintmax_t kMaxBinaryBytes = 16u * 1024u * 1024u;

// Cells lose blanks and tabs around them; line breaks inside a quoted cell stay.
std::string trim(const std::string& s) { return lumenta::trim(s, " \t"); }

// A number cell may have blanks around it and a "+" before it.
std::string numberCell(const std::string& text) {
    std::string t = trim(text);
    // '+5' becomes '5' and a lone '+' becomes empty, which fails to parse; '+-5' keeps its plus so
    // it cannot read as -5.
    if (!t.empty() && t[0] == '+' && (t.size() == 1 || t[1] != '-')) t.erase(0, 1);
    return t;
}

bool parseDouble(const std::string& text, double& out) {
    const auto v = parseReal(numberCell(text));
    if (v) out = *v;
    return v.has_value();
}

bool parseInt(const std::string& text, std::int64_t& out) {
    const std::string t = numberCell(text);
    if (const auto n = parseInteger<std::int64_t>(t)) {
        out = *n;
        return true;
    }
    const auto d = parseReal(t);  // "3.0" is a whole number too
    // Only whole reals below 9e15 in magnitude are accepted, so the cast is exact: '3.0' gives 3,
    // but '3.5' and '1e20' fail.
    if (d && std::floor(*d) == *d && std::fabs(*d) < 9.0e15) {
        out = static_cast<std::int64_t>(*d);
        return true;
    }
    return false;
}

std::optional<bool> parseLogical(const std::string& text) {
    const std::string t = lowerAscii(trim(text));
    // Ignores case and surrounding blanks: 'Yes' and ' T ' are true, 'No' and '0' false, anything
    // else is no logical at all.
    if (t == "true" || t == "t" || t == "yes" || t == "y" || t == "1") return true;
    if (t == "false" || t == "f" || t == "no" || t == "n" || t == "0") return false;
    return std::nullopt;
}

// Stricter than parseLogical: only 'true' or 'false' can make an untyped column logical. Cells
// over 16 bytes are refused before lowercasing.
bool isBoolWord(const std::string& text) {
    if (text.size() > 16) return false;
    const std::string t = lowerAscii(trim(text));
    return t == "true" || t == "false";
}

bool validDate(int y, int m, int d) {
    // February allows 29 here; the leap test below refuses it in other years, and years divisible
    // by 100 but not by 400 are not leap years.
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > days[m - 1]) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return !(m == 2 && d == 29 && !leap);
}

std::optional<std::string> parseDate(const std::string& text) {
    const std::string t = trim(text);
    int y = 0, m = 0, d = 0;
    // The slice of len characters at pos must be consumed whole as one number.
    auto num = [&](std::size_t pos, std::size_t len, int& out) {
        if (pos + len > t.size()) return false;
        auto [p, ec] = std::from_chars(t.data() + pos, t.data() + pos + len, out);
        return ec == std::errc() && p == t.data() + pos + len;
    };
    bool ok = false;
    // Two ten-character forms are accepted, yyyy-MM-dd and MM/dd/yyyy, and both come back as
    // yyyy-MM-dd.
    if (t.size() == 10 && t[4] == '-' && t[7] == '-')
        ok = num(0, 4, y) && num(5, 2, m) && num(8, 2, d);
    else if (t.size() == 10 && t[2] == '/' && t[5] == '/')
        ok = num(0, 2, m) && num(3, 2, d) && num(6, 4, y);
    if (!ok || !validDate(y, m, d)) return std::nullopt;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return std::string(buf);
}

const char* typeWord(FieldType t) {
    switch (t) {
    case FieldType::Integer:
    case FieldType::AutoInc: return "a whole number";
    case FieldType::Short: return "a small whole number";
    case FieldType::Double:
    case FieldType::Money: return "a number";
    case FieldType::Logical: return "true or false";
    case FieldType::Date: return "a date (yyyy-MM-dd)";
    default: return "text";
    }
}

}  // namespace

std::vector<SourceFile> listSourceFiles(const std::string& dir) {
    std::vector<SourceFile> out;
    std::error_code ec;
    // The same error code serves opening the folder and each entry test; it is turned into an
    // exception after the loop.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const fs::path& p = entry.path();
        // The extension is compared without case, so 'Rooms.CSV' counts; the stem, with its case,
        // selects the table definition, and unknown names get none.
        if (lowerAscii(p.extension().string()) != ".csv") continue;
        SourceFile f;
        f.fileName = p.filename().string();
        f.path = p.string();
        f.baseName = p.stem().string();
        f.def = catalogTable(f.baseName);
        out.push_back(std::move(f));
    }
    if (ec) throw std::runtime_error("cannot read the folder " + dir + ": " + ec.message());
    // Sorting by file name makes the order independent of the directory listing, and the problem
    // report follows this order.
    std::sort(out.begin(), out.end(), [](const SourceFile& a, const SourceFile& b) { return a.fileName < b.fileName; });
    return out;
}

std::optional<Value> convertCell(const std::string& cell, const FieldDef& field, std::string& error) {
    // An empty cell is null in every type; a cell of blanks is not empty here and then fails as a
    // number.
    if (cell.empty()) return Value();
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Short: {
        std::int64_t v = 0;
        // Integer and AutoInc must fit 32 bits and Short 16 bits, so '40000' is a valid Integer
        // but not a Short.
        if (!parseInt(cell, v) || v < INT32_MIN || v > INT32_MAX ||
            (field.type == FieldType::Short && (v < -32768 || v > 32767))) {
            error = "'" + cell + "' is not " + typeWord(field.type);
            return std::nullopt;
        }
        return Value(static_cast<long long>(v));
    }
    case FieldType::Double:
    case FieldType::Money: {
        double v = 0;
        if (!parseDouble(cell, v)) {
            error = "'" + cell + "' is not a number";
            return std::nullopt;
        }
        return Value(v);
    }
    case FieldType::Logical: {
        auto v = parseLogical(cell);
        if (!v) {
            error = "'" + cell + "' is not true or false";
            return std::nullopt;
        }
        return Value(*v);
    }
    case FieldType::Date: {
        auto v = parseDate(cell);
        if (!v) {
            error = "'" + cell + "' is not a date (yyyy-MM-dd)";
            return std::nullopt;
        }
        return Value(*v);
    }
    case FieldType::Text:
    // Text and Memo lose trailing characters through rtrim; leading ones stay.
    case FieldType::Memo: return Value(rtrim(cell));
    // Binary and other types keep the cell unchanged.
    default: return Value(cell);
    }
}

bool parseHeaderCell(const std::string& cell, std::string& name, std::optional<FieldDef>& type, std::string& error) {
    type.reset();
    // The last colon splits name from type: 'Width:real' is column Width of type real, and
    // 'A:B:text' is column 'A:B'.
    const auto colon = cell.rfind(':');
    name = trim(colon == std::string::npos ? cell : cell.substr(0, colon));
    if (name.empty()) {
        error = "empty column name";
        return false;
    }
    // Without a colon nothing is declared; the caller then uses the table definition or infers a
    // type.
    if (colon == std::string::npos) return true;
    const std::string word = lowerAscii(trim(cell.substr(colon + 1)));
    static const std::unordered_map<std::string, FieldType> types{
        {"integer", FieldType::Integer}, {"short", FieldType::Short},     {"real", FieldType::Double},
        {"text", FieldType::Text},       {"logical", FieldType::Logical}, {"date", FieldType::Date},
        {"binary", FieldType::Blob}};
    if (auto it = types.find(word); it != types.end()) {
        type = FieldDef{name, it->second, 0};
        return true;
    }
    // 'text(N)' gives a text column of width N from 1 to 65535, e.g. 'text(40)'; 'text()' is too
    // short to match and falls through to the error.
    if (word.size() > 6 && word.compare(0, 5, "text(") == 0 && word.back() == ')') {
        int width = 0;
        const char* b = word.data() + 5;
        const char* e = word.data() + word.size() - 1;
        auto [p, ec] = std::from_chars(b, e, width);
        if (ec == std::errc() && p == e && width > 0 && width <= 65535) {
            type = FieldDef{name, FieldType::Text, width};
            return true;
        }
    }
    error = "unknown column type '" + cell.substr(colon + 1) + "'";
    return false;
}

// Resolves a picture cell to an existing regular file inside dir; it returns an empty string with
// error set otherwise.
std::string binaryPath(const std::string& dir, const std::string& cell, std::string& error) {
    const std::string rel = trim(cell);
    const fs::path p(rel);
    // Backslashes and colons are refused along with absolute paths, so only relative paths with
    // '/' separators get through.
    if (rel.empty() || p.is_absolute() || rel.find('\\') != std::string::npos || rel.find(':') != std::string::npos) {
        error = "picture file '" + rel + "' must be a path inside the source folder";
        return {};
    }
    // Any '..' part is refused, even one that would stay inside dir, such as 'a/../b.png'.
    for (const auto& part : p)
        if (part == "..") {
            error = "picture file '" + rel + "' must be a path inside the source folder";
            return {};
        }
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(fs::path(dir), ec);
    const fs::path full = fs::weakly_canonical(fs::path(dir) / p, ec);
    if (ec || !fs::exists(full, ec)) {
        error = "picture file '" + rel + "' not found";
        return {};
    }
    // A symbolic link may not lead out of the source folder either.
    auto [b, f] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    // The comparison goes by path element, so a sibling folder named 'src2' does not pass as
    // inside 'src'.
    if (b != base.end()) {
        error = "picture file '" + rel + "' must be a path inside the source folder";
        return {};
    }
    if (!fs::is_regular_file(full, ec)) {
        error = "picture file '" + rel + "' is not a file";
        return {};
    }
    // On error, file_size with an error code returns the largest value, which is reported as too
    // large as well.
    if (fs::file_size(full, ec) > kMaxBinaryBytes) {
        error = "picture file '" + rel + "' is too large";
        return {};
    }
    return full.string();
}

// Reads the whole file as bytes; binaryPath has already limited its size.
Bytes readBinary(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Case-insensitive; with repeated names the first match wins, and -1 means absent.
int ScannedTable::columnPos(const std::string& name) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (iequals(columns[i], name)) return static_cast<int>(i);
    return -1;
}

// Kept columns are keyed in upper case, so the lookup ignores case; nullptr means the column was
// not kept.
const std::vector<std::optional<std::string>>* ScannedTable::keptColumn(const std::string& name) const {
    auto it = kept.find(upperAscii(name));
    return it == kept.end() ? nullptr : &it->second;
}

void addProblem(std::vector<Problem>& to, const ScannedTable* t, std::string file, int row, std::string column,
                std::string message) {
    Problem p;
    // Position -1 sorts a file-level or column-less problem ahead of the row's column problems.
    p.columnPos = (t && !column.empty()) ? t->columnPos(column) : -1;
    p.p = CatalogProblem{std::move(file), row, std::move(column), std::move(message)};
    to.push_back(std::move(p));
}

std::vector<CatalogProblem> sortedProblems(std::vector<Problem> problems, const std::vector<std::string>& fileOrder) {
    // A file missing from fileOrder ranks after all listed ones, and equal ranks fall back to the
    // name.
    auto rank = [&](const std::string& file) {
        auto it = std::find(fileOrder.begin(), fileOrder.end(), file);
        return std::make_pair(static_cast<std::size_t>(it - fileOrder.begin()), file);
    };
    // Stable, so problems with equal file, row and column stay in the order they were found.
    std::stable_sort(problems.begin(), problems.end(), [&](const Problem& a, const Problem& b) {
        return std::make_tuple(rank(a.p.file), a.p.row, a.columnPos) <
               std::make_tuple(rank(b.p.file), b.p.row, b.columnPos);
    });
    std::vector<CatalogProblem> out;
    out.reserve(problems.size());
    for (auto& p : problems) out.push_back(std::move(p.p));
    return out;
}

// Reads one source file fully. Errors in the source become entries of t.problems instead of
// stopping the scan, wherever the reader allows it to continue.
ScannedTable scanTable(const std::string& dir, const SourceFile& source) {
    ScannedTable t;
    t.source = source;
    const std::string& file = source.fileName;
    auto problem = [&](int row, const std::string& column, std::string message) {
        addProblem(t.problems, &t, file, row, column, std::move(message));
    };
    const CatalogTableDef* def = source.def;
    // An unknown table is still read, so its CSV and value errors are reported as well.
    if (!def) problem(0, "", "'" + source.baseName + "' is not a catalog table");

    std::optional<CsvTableReader> reader;
    try {
        reader.emplace(CsvReader::fromFile(source.path));
    } catch (const CsvError& e) {
        problem(e.row(), "", e.reason());
        // Returns before readable is set, so the cross checks leave this file out.
        return t;
    } catch (const std::exception& e) {
        problem(0, "", e.what());
        return t;
    }

    // Header: names, declared types, duplicates.
    const auto& header = reader->header();
    const std::size_t n = header.size();
    t.columns.resize(n);
    t.fields.resize(n);
    t.binary.assign(n, false);
    // Per column, for untyped columns: whether every value so far reads as a number or as
    // true/false, and the longest text seen.
    std::vector<bool> inferred(n, false), allNumber(n, true), allBool(n, true), anyValue(n, false);
    std::vector<std::size_t> maxLen(n, 0);
    std::vector<bool> keep(n, false);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < n; ++i) {
        std::string name, error;
        std::optional<FieldDef> declared;
        if (!parseHeaderCell(header[i], name, declared, error)) {
            // A column without a usable name is shown as '#' and its 1-based position, e.g. '#3'.
            problem(0, name.empty() ? "#" + std::to_string(i + 1) : name, error);
            t.columns[i] = name.empty() ? "#" + std::to_string(i + 1) : name;
            // A bad header cell still gets a text field, so the cells of each row keep their
            // positions.
            t.fields[i] = FieldDef{t.columns[i], FieldType::Text, 0};
            continue;
        }
        t.columns[i] = name;
        // Names are compared in upper case, so 'Width' and 'WIDTH' collide; the second one is
        // reported and never kept.
        const bool twice = !seen.insert(upperAscii(name)).second;
        if (twice) problem(0, name, "column named twice");
        std::optional<FieldDef> known = def ? def->knownField(name) : std::nullopt;
        // A declared type wins over the definition's field, which wins over inference from the
        // values.
        if (declared) {
            t.fields[i] = *declared;
        } else if (known) {
            t.fields[i] = *known;
            t.fields[i].name = name;
        } else {
            t.fields[i] = FieldDef{name, FieldType::Text, 0};
            inferred[i] = true;
        }
        t.binary[i] = t.fields[i].type == FieldType::Blob;
        // Only schema fields are kept here; index keys are added next.
        keep[i] = def && !twice && def->schema.hasField(name);
    }
    t.readable = true;
    if (def) {
        for (std::size_t i = 0; i < n; ++i)
            for (const auto& ix : def->schema.indexes)
                for (const auto& k : ix.keys)
                    if (iequals(k, t.columns[i]) && t.columnPos(k) == static_cast<int>(i)) keep[i] = true;
        for (std::size_t i = 0; i < n; ++i)
            if (keep[i]) t.kept[upperAscii(t.columns[i])];
    }

    // Unique indexes: the columns of their keys, to find duplicates and empty keys.
    struct UniqueKey {
        const IndexDef* index;
        std::vector<int> cols;
        // Key text to the row where it first appeared.
        std::unordered_map<std::string, int> firstRow;
    };
    std::vector<UniqueKey> uniques;
    if (def) {
        for (const auto& ix : def->schema.indexes) {
            UniqueKey u{&ix, {}, {}};
            bool complete = true;
            for (const auto& k : ix.keys) {
                const int pos = t.columnPos(k);
                // An index with a missing key is not added to uniques, so the -1 stored in its
                // cols is never used.
                if (pos < 0) {
                    complete = false;
                    problem(0, k, "missing column '" + k + "' (key of the index \"" + ix.name + "\")");
                }
                u.cols.push_back(pos);
            }
            if (complete && ix.unique) uniques.push_back(std::move(u));
        }
        for (const auto& req : def->required) {
            std::vector<std::string> alternatives;
            std::size_t start = 0;
            // A required entry may name alternatives separated by '|': 'A|B' is met by either
            // column.
            while (true) {
                auto bar = req.find('|', start);
                alternatives.push_back(req.substr(start, bar - start));
                if (bar == std::string::npos) break;
                start = bar + 1;
            }
            const bool present = std::any_of(alternatives.begin(), alternatives.end(),
                                             [&](const std::string& a) { return t.columnPos(a) >= 0; });
            bool isIndexKey = false;
            for (const auto& ix : def->schema.indexes)
                for (const auto& k : ix.keys) isIndexKey = isIndexKey || iequals(k, alternatives.front());
            // A required column whose first alternative is an index key is not reported again,
            // since the index loop covers it.
            if (!present && !isIndexKey) problem(0, alternatives.front(), "missing column '" + req + "'");
        }
    }

    // Marks the columns of complete unique indexes, which need a normalized value for duplicate
    // detection.
    std::vector<bool> isKey(n, false);
    for (const auto& u : uniques)
        for (int c : u.cols) isKey[c] = true;

    std::vector<std::string> cells;
    while (true) {
        try {
            if (!reader->next(cells)) break;
        } catch (const CsvError& e) {
            // The CsvError column is 1-based; one outside the header gives an empty column name.
            const int pos = e.column() - 1;
            problem(e.row(), pos >= 0 && pos < static_cast<int>(n) ? t.columns[pos] : "", e.reason());
            // After a recoverable error the row still counts, and each kept column gets a null so
            // kept entries stay aligned with row numbers.
            if (!e.recoverable()) break;
            t.rows = e.row();
            for (auto& [k, v] : t.kept) v.emplace_back();
            continue;
        }
        const int row = reader->row();
        t.rows = row;
        // Key cells are compared after conversion or trimming, so differently written cells that
        // convert to the same value collide.
        std::vector<std::string> normalized(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::string& cell = cells[i];
            const FieldDef& f = t.fields[i];
            if (keep[i]) {
                auto& col = t.kept[upperAscii(t.columns[i])];
                // Kept cells are trimmed; an empty cell is stored as nullopt, while a cell of
                // blanks becomes an empty string.
                if (cell.empty()) col.emplace_back();
                else col.emplace_back(trim(cell));
            }
            // Empty cells pass in every column; empty unique keys are reported after the row.
            if (cell.empty()) continue;
            // What the stores keep and the reports print must be text: no broken bytes, no
            // line breaks or tabs that would split a row or a line.
            if (!isValidUtf8(cell)) {
                problem(row, t.columns[i], "not valid UTF-8 text");
                continue;
            }
            if (hasControlCharacter(cell)) {
                problem(row, t.columns[i], "holds a control character (line break, tab, ...)");
                continue;
            }
            // Picture cells are only checked for a valid path here; the build reads the file.
            if (t.binary[i]) {
                std::string error;
                if (binaryPath(dir, cell, error).empty()) problem(row, t.columns[i], error);
                if (isKey[i]) normalized[i] = trim(cell);
                continue;
            }
            // Untyped cells are not converted; they only update the counters that fix the column's
            // type at the end.
            if (inferred[i]) {
                double d = 0;
                anyValue[i] = true;
                if (allNumber[i] && !parseDouble(cell, d)) allNumber[i] = false;
                if (allBool[i] && !isBoolWord(cell)) allBool[i] = false;
                // Length is measured only once a non-number has appeared in the column.
                if (!allNumber[i]) maxLen[i] = std::max(maxLen[i], utf8Length(rtrim(cell)));
                if (isKey[i]) normalized[i] = rtrim(cell);
                continue;
            }
            std::string error;
            auto v = convertCell(cell, f, error);
            if (!v) {
                problem(row, t.columns[i], error);
                continue;
            }
            if (isKey[i]) normalized[i] = v->toString();
            if (f.type == FieldType::Text || f.type == FieldType::Memo) {
                const std::size_t len = utf8Length(v->toString());
                maxLen[i] = std::max(maxLen[i], len);
                // Width counts UTF-8 characters, not bytes.
                if (f.type == FieldType::Text && f.width > 0 && len > static_cast<std::size_t>(f.width))
                    problem(row, t.columns[i],
                            "longer than " + std::to_string(f.width) + " characters: '" + v->toString() + "'");
            }
        }
        // One report per row: a duplicate part name is also a duplicate of the wider keys.
        bool reported = false;
        std::set<int> emptyReported;
        for (auto& u : uniques) {
            std::string key;
            bool empty = false;
            for (int c : u.cols) {
                // A key of blanks counts as empty; each empty column is reported once per row,
                // even when several indexes use it.
                if (cells[c].empty() || trim(cells[c]).empty()) {
                    empty = true;
                    if (emptyReported.insert(c).second)
                        problem(row, t.columns[c], "empty key field (index \"" + u.index->name + "\")");
                }
                key += normalized[c];
                // A separator byte keeps 'ab' + 'c' distinct from 'a' + 'bc'.
                key += '\x1f';
            }
            if (empty) continue;
            // emplace keeps the first row, so later duplicates can name where the key first
            // appeared.
            auto [it, fresh] = u.firstRow.emplace(key, row);
            if (!fresh && !reported) {
                reported = true;
                std::string shown;
                for (int c : u.cols) shown += (shown.empty() ? "" : ", ") + normalized[c];
                problem(row, t.columns[u.cols.front()],
                        "duplicate key '" + shown + "' (index \"" + u.index->name + "\", first in row " +
                            std::to_string(it->second) + ")");
            }
        }
    }

    // Columns the sources do not type: numbers, true/false or text.
    for (std::size_t i = 0; i < n; ++i) {
        FieldDef& f = t.fields[i];
        // A column with values that all read as numbers becomes Double; failing that, all
        // 'true'/'false' makes it Logical. A column with no values stays text.
        if (inferred[i] && anyValue[i] && allNumber[i]) f.type = FieldType::Double;
        else if (inferred[i] && anyValue[i] && allBool[i]) f.type = FieldType::Logical;
        // Text without a width gets 255 when its longest value fits; otherwise it becomes Memo, so
        // a 300-character value makes the column Memo.
        if (f.type == FieldType::Text && f.width <= 0) {
            if (maxLen[i] <= kDefaultTextWidth) f.width = static_cast<int>(kDefaultTextWidth);
            else f.type = FieldType::Memo;
        }
    }
    return t;
}

}  // namespace lumenta::catalogsource
