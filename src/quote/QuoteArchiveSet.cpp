// Archive sets: their names, their list table, and the whole check of a set from outside.
#include "quote/QuoteArchiveSet.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/Text.h"
#include "core/Utf8.h"
#include "quote/QuoteSchema.h"

namespace fs = std::filesystem;

namespace lumenta {

namespace {

// True for one to nine ASCII digits: "1234" passes, while "" and "1234567890" do not.
bool isDigits(const std::string& s) {
    return !s.empty() && s.size() <= 9 &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// What the list's name says: the store table it holds and the prefix it shares with the set.
struct ParsedName {
    std::string prefix;  // "1234$All%"
    std::string table;
};

// Splits customer$middle%table.ADT and checks each part. For "1234$All%QuoteParts.ADT", dollar is
// 4 and percent is 8, which gives customer "1234", middle "All", table "QuoteParts" and prefix
// "1234$All%". A backup needs the middle "All", an export a number, and the table must be one of
// archiveTables(kind).
ParsedName parseName(const std::string& name, ArchiveKind kind) {
    const auto bad = [&](const std::string& why) {
        return ArchiveSetError("the list names \"" + escapedField(name) + "\", " + why + ".");
    };
    if (!isValidUtf8(name) || hasControlCharacter(name)) throw bad("which is not a file name");
    if (utf8Length(name) > kArchiveNameWidth)
        throw bad("which is longer than " + std::to_string(kArchiveNameWidth) + " characters");
    // Separators, ".." and a leading dot are refused, so a name that passes can only be a file
    // directly inside the list's folder.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos || name.empty() || name[0] == '.')
        throw bad("which is not a file of the list's own folder");
    const std::size_t dollar = name.find('$'), percent = name.find('%');
    // The ".ADT" ending holds no '%', so percent lies before it and the table length below stays
    // positive; refusing percent < dollar keeps the middle's length from wrapping around.
    if (name.size() < 4 || !iequals(name.substr(name.size() - 4), ".ADT") || dollar == std::string::npos ||
        percent == std::string::npos || percent < dollar)
        throw bad("which is not a table of a quote set");
    const std::string customer = name.substr(0, dollar);
    const std::string middle = name.substr(dollar + 1, percent - dollar - 1);
    const std::string table = name.substr(percent + 1, name.size() - 4 - percent - 1);
    const bool middleOk = kind == ArchiveKind::Backup ? middle == "All" : isDigits(middle);
    const auto& tables = archiveTables(kind);
    if (!isDigits(customer) || !middleOk || std::find(tables.begin(), tables.end(), table) == tables.end())
        throw bad(kind == ArchiveKind::Backup ? "which is not a table of a backup of all quotes"
                                              : "which is not a table of an exported quote");
    return {name.substr(0, percent + 1), table};
}

// Count, names and types must match in order; width is compared only for Text fields.
bool sameLayout(const std::vector<FieldDef>& a, const std::vector<FieldDef>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].type != b[i].type ||
            (a[i].type == FieldType::Text && a[i].width != b[i].width))
            return false;
    return true;
}

// The list table open for one read, closed again whatever happens.
class OpenList {
public:
    // symlink_status does not follow links, so a symlink given as the list fails is_regular_file
    // and is refused like a missing file.
    OpenList(TableEngine& e, const std::string& listFile) : e_(e) {
        const fs::path p(listFile);
        std::error_code ec;
        if (!fs::is_regular_file(fs::symlink_status(p, ec)))
            throw ArchiveSetError("the list file " + listFile + " does not exist or is not a file.");
        name_ = e_.openForeignTable(p.parent_path().string(), p.filename().string(), {false, true}).name();
    }
    // Closes only a table still open, and swallows errors because the destructor may run while an
    // exception is already unwinding.
    ~OpenList() {
        try {
            if (e_.isOpen(name_)) e_.closeTable(name_);
        } catch (...) {
        }
    }
    const std::string& name() const { return name_; }

private:
    TableEngine& e_;
    std::string name_;
};

}  // namespace

ArchiveSetError::ArchiveSetError(const std::string& reason)
    : DbError(std::string(kMsgArchiveSetRefused) + reason) {}

// A backup lists nine tables, including Dealer, QuoteControl and QuoteShipTo; an export lists the
// six tables of one quote.
const std::vector<std::string>& archiveTables(ArchiveKind kind) {
    static const std::vector<std::string> all = {"Dealer",      "QuoteHeaders", "QuoteRooms",
                                                 "QuoteParts",  "QuoteMods",    "QuoteAddOns",
                                                 "QuoteControl", "QuoteShipTo", "QuoteCustomCabinets"};
    static const std::vector<std::string> one = {"QuoteHeaders", "QuoteRooms",  "QuoteParts",
                                                 "QuoteMods",    "QuoteAddOns", "QuoteCustomCabinets"};
    return kind == ArchiveKind::Backup ? all : one;
}

// archiveFileName(1234, "All", "", "Dealer") gives "1234$All%Dealer.ADT"; a non-empty extra adds
// extra + "#" before the table.
std::string archiveFileName(int customerNo, const std::string& middle, const std::string& extra,
                            const std::string& table) {
    return std::to_string(customerNo) + "$" + middle + "%" + (extra.empty() ? "" : extra + "#") + table +
           ".ADT";
}

std::string archiveListName(ArchiveKind kind, const std::string& quoteNo) {
    // A backup gives "RestoreAll"; an export of quote "57" gives "Import57".
    return kind == ArchiveKind::Backup ? "RestoreAll" : "Import" + quoteNo;
}

std::vector<std::pair<std::string, std::int64_t>> readArchiveList(TableEngine& engine,
                                                                  const std::string& listFile) {
    std::vector<std::pair<std::string, std::int64_t>> out;
    try {
        // OpenList closes the list when the try block ends, before the rows are returned or an
        // error leaves.
        OpenList list(engine, listFile);
        Table t = engine.table(list.name());
        if (!t.hasField("FileName") || !t.hasField("FileSize"))
            throw ArchiveSetError("the list file " + listFile + " is not a list of files.");
        for (const Row& r :
             engine.query("SELECT FileName, FileSize FROM " + quoteIdent(list.name()) + " ORDER BY rowid")) {
            const Value& size = r["FileSize"];
            // A null or non-text name, or a non-integer size, stops the whole read; no partial
            // list is returned.
            if (!r["FileName"].isText() || !size.isInt())
                throw ArchiveSetError("the list file " + listFile +
                                      " holds a row that is not a file name and size.");
            out.emplace_back(r.s("FileName"), size.toInt());
        }
    } catch (const ArchiveSetError&) {
        throw;
    } catch (const DbError& e) {
        throw ArchiveSetError("the list file cannot be read: " + std::string(e.what()));
    }
    return out;
}

// The list table is created and opened before the guard exists. Its rows are inserted inside one
// transaction and committed only after every insert succeeded.
void writeArchiveList(TableEngine& engine, const std::string& directory, const std::string& name,
                      const std::vector<std::pair<std::string, std::int64_t>>& rows) {
    TableSchema s = quoteSchema("ImportList");
    s.name = name;
    s.extension = ".ADT";
    engine.createTable(directory, s);
    engine.openTable(directory, s);
    struct Close {
        TableEngine& e;
        std::string n;
        ~Close() {
            try {
                e.closeTable(n);
            } catch (...) {
            }
        }
    } close{engine, name};
    // Declared after close, tx is destroyed first, so the table is closed only after the
    // transaction object has ended.
    Transaction tx = engine.begin({name});
    for (const auto& [file, size] : rows)
        engine.exec("INSERT INTO " + quoteIdent(name) + " (FileName, FileSize) VALUES (?, ?)", {file, size});
    tx.commit();
}

// Checks run in two phases. Names, prefixes, duplicates and sizes are checked against the folder
// without opening anything. Then every file is opened and compared with the store. An empty list
// passes both phases with no entries.
ArchiveSet::ArchiveSet(TableEngine& engine, const std::string& listFile, ArchiveKind kind, int structure)
    : engine_(engine) {
    const fs::path dir = fs::path(listFile).parent_path();
    const auto list = readArchiveList(engine, listFile);
    std::string prefix;
    std::set<std::string> seen;
    // Names and sizes first: nothing outside the list's folder is ever opened.
    for (const auto& [name, size] : list) {
        ParsedName p = parseName(name, kind);
        // The first listed name fixes the prefix; every later name must share it, so one set never
        // mixes customers or quotes.
        if (prefix.empty()) prefix = p.prefix;
        if (p.prefix != prefix)
            throw ArchiveSetError("the list names files of different sets (" + escapedField(prefix) +
                                  " and " + escapedField(p.prefix) + ").");
        // insert reports false for a table already seen, which refuses a list naming the same
        // table twice.
        if (!seen.insert(p.table).second)
            throw ArchiveSetError("the list names the " + p.table + " table twice.");
        if (size < 0 || size > kArchiveFileLimit)
            throw ArchiveSetError("the list gives " + name + " a size of " + std::to_string(size) +
                                  " bytes.");
        std::error_code ec;
        const fs::path file = dir / name;
        const auto st = fs::symlink_status(file, ec);
        if (!fs::is_regular_file(st)) throw ArchiveSetError(name + " is missing in " + dir.string() + ".");
        // If file_size fails, ec is set and the file is refused even when the sizes happen to
        // compare equal.
        const auto actual = static_cast<std::int64_t>(fs::file_size(file, ec));
        if (ec || actual != size)
            throw ArchiveSetError(name + " has " + std::to_string(actual) + " bytes, the list says " +
                                  std::to_string(size) + ".");
        entries_.push_back({name, size, p.table, {}});
    }
    // Then every table: it opens with the table password, passes the engine's check and holds
    // the store's layout and structure.
    try {
        for (auto& e : entries_) {
            try {
                e.openName = engine_.openForeignTable(dir.string(), e.fileName).name();
                // Compares the file with the store's own table of the same name, which this engine
                // already has open.
                if (!sameLayout(engine_.table(e.openName).fields(), engine_.table(e.table).fields()))
                    throw ArchiveSetError(e.fileName + " does not hold the fields of the store's " + e.table +
                                          " table.");
                // An older structure with the same layout is the same table; a newer one is not read.
                if (const int found = engine_.structureOf(e.openName); found > structure || found < 1)
                    throw ArchiveSetError(e.fileName + " was written with the store structure " +
                                          std::to_string(found) + "; this store has " +
                                          std::to_string(structure) + ".");
            } catch (const ArchiveSetError&) {
                throw;
            } catch (const DbError& err) {
                throw ArchiveSetError(e.fileName + " cannot be read: " + err.what());
            }
        }
        // An export must hold exactly one header row with a positive integer QuoteNo; a backup has
        // no such check.
        if (kind == ArchiveKind::SingleQuote) {
            const ArchiveSetEntry* h = entry("QuoteHeaders");
            if (!h) throw ArchiveSetError("the list names no quote header.");
            const Rows r = rows(*h);
            if (r.size() != 1 || !r.rows[0]["QuoteNo"].isInt() || r.rows[0].i("QuoteNo") <= 0)
                throw ArchiveSetError(h->fileName + " does not hold exactly one quote.");
        }
    } catch (...) {
        close();
        throw;
    }
}

ArchiveSet::~ArchiveSet() {
    close();
}

// Entries with an empty openName were never opened, for example when phase two stopped partway,
// and are skipped.
void ArchiveSet::close() noexcept {
    for (const auto& e : entries_)
        try {
            if (!e.openName.empty() && engine_.isOpen(e.openName)) engine_.closeTable(e.openName);
        } catch (...) {
        }
}

// Returns the first match; the constructor has already refused duplicate tables, so there is at
// most one.
const ArchiveSetEntry* ArchiveSet::entry(const std::string& table) const {
    for (const auto& e : entries_)
        if (e.table == table) return &e;
    return nullptr;
}

Rows ArchiveSet::rows(const ArchiveSetEntry& e) const {
    return engine_.query("SELECT * FROM " + quoteIdent(e.openName) + " ORDER BY rowid");
}

}  // namespace lumenta
