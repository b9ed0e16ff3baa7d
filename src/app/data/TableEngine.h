#pragma once
// The table engine layer: one encrypted SQLite file per table, opened on demand, with the
// table operations the stores need (open by alias or folder, keyed search on named indexes,
// master/detail links, filters, ranges, record counts, copies, in-place encryption) and the
// old engine's SQL texts translated where needed.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/TableSchema.h"
#include "app/data/Value.h"

namespace lumenta {

class TableEngine;

struct OpenOptions {
    bool exclusive = false;  // no other connection may read or write the file while open
    // The table is one of the few kept unencrypted (ImportList, list files, conversion
    // tables): a plain file is accepted. Every other table must be encrypted; a plain file
    // in its place is refused, so that no row is ever written to disk in the clear.
    bool plain = false;
};

// A table as the stores use it: a named table plus the restriction and position of one
// "data set" on it (index order, filter, master link, range, current row). Several
// handles may share one table; handles are cheap to copy.
class Table {
public:
    Table() = default;
    Table(TableEngine* engine, std::string name);

    bool valid() const { return engine_ != nullptr; }
    const std::string& name() const { return name_; }
    std::string path() const;
    bool encrypted() const;
    bool isOpen() const;
    void close();

    // Fields in file order; a field the table lacks is reported as missing, never invented.
    std::vector<FieldDef> fields() const;
    bool hasField(std::string_view field) const;

    // Named indexes; ordering and key searches use the selected one ("" = record order).
    std::vector<std::string> indexNames() const;
    void setIndex(std::string_view indexName);
    const std::string& index() const { return index_; }
    std::vector<std::string> indexKeys() const;  // the key expressions of the selected index

    // Restrictions. Filter values are bound (use ? in the expression), never pasted.
    void setFilter(std::string expression, Params params = {});
    void clearFilter();
    bool filtered() const { return !filter_.empty(); }
    void setMasterLink(std::vector<std::string> detailFields, Params masterValues);
    void clearMasterLink();
    void setRange(Params low, Params high);  // on the leading keys of the selected index
    void clearRange();

    std::int64_t recordCount() const;  // honours filter, master link and range

    // Key searches on the selected index (a partial key matches its leading fields).
    // Both keep the found row as the current one.
    std::optional<Row> findKey(const Params& keys);
    std::optional<Row> findNearest(const Params& keys);  // first row whose key is >= keys

    // All rows under the restrictions, in index order; `where` narrows them further.
    Rows rows(std::string_view where = {}, const Params& params = {}) const;

    // Navigation over a snapshot of the restricted rows in index order.
    bool first();
    bool last();
    bool next();
    bool prior();
    bool eof() const { return pos_ >= static_cast<std::int64_t>(keys_.size()); }
    bool bof() const { return pos_ < 0; }
    bool hasCurrent() const { return !current_.empty(); }
    const Row& current() const { return current_; }
    std::int64_t bookmark() const { return currentRowId_; }
    bool gotoBookmark(std::int64_t bookmark);
    void refresh();  // reread the current row and the snapshot

    // Writes. Texts longer than their width are cut, trailing blanks dropped.
    std::int64_t append(const Fields& values);  // positions on the new row
    void edit(const Fields& values);            // updates the current row
    void remove();                              // deletes the current row
    void empty();                               // deletes every row, restrictions ignored

private:
    std::string whereClause(Params& params, bool withRange = true) const;
    std::string orderBy() const;
    bool loadAt(std::int64_t pos);
    std::optional<Row> findFirst(const std::string& where, const Params& params);
    void snapshot();

    TableEngine* engine_ = nullptr;
    std::string name_;
    std::string index_;
    std::string filter_;
    Params filterParams_;
    std::vector<std::string> linkFields_;
    Params linkValues_;
    Params rangeLow_, rangeHigh_;
    std::vector<std::int64_t> keys_;  // rowids of the snapshot
    std::int64_t pos_ = -1;
    std::int64_t currentRowId_ = 0;
    Row current_;
};

class Transaction;

class TableEngine {
public:
    // The table password is turned into a raw key once, here.
    explicit TableEngine(const std::string& tablePassword);
    ~TableEngine();
    TableEngine(const TableEngine&) = delete;
    TableEngine& operator=(const TableEngine&) = delete;

    // How long a statement waits for another workstation's lock before failing.
    void setBusyTimeout(int milliseconds);

    // Aliases map a name to a folder (from Ads.ini).
    void setAlias(const std::string& alias, const std::string& directory);
    std::string aliasDirectory(const std::string& alias) const;  // "" when unknown

    // Creates the table file `directory/<name><ext>`; fails when it exists.
    void createTable(const std::string& directory, const TableSchema& schema);
    static std::string findTableFile(const std::string& directory, const std::string& name);
    static bool tableFileExists(const std::string& directory, const std::string& name) {
        return !findTableFile(directory, name).empty();
    }
    // True when the file is not a plain SQLite file (we cannot read it without a key).
    static bool isEncryptedFile(const std::string& path);

    // Opening registers the table under its SQL name, so statements may name it; opening
    // a name that is open already repoints it to the new file.
    Table openTable(const std::string& directory, const std::string& name, OpenOptions = {});
    // The same for a table declared in a store's layout list: plain only when declared so.
    Table openTable(const std::string& directory, const TableSchema& schema, OpenOptions = {});
    Table openTableByAlias(const std::string& alias, const std::string& name, OpenOptions = {});
    // Opens a file from outside (archives, downloads): on a connection of its own, with cell
    // checks on from the first page, the whole file is checked before anything reads it; the
    // table is then read with cell checks on as well.
    Table openForeignTable(const std::string& directory, const std::string& name, OpenOptions = {});
    Table table(const std::string& name);  // handle on an open table
    bool isOpen(const std::string& name) const;
    std::string pathOf(const std::string& name) const;
    bool isEncrypted(const std::string& name) const;
    void closeTable(const std::string& name);
    void closeAll();
    std::vector<std::string> openTables() const;

    // SQL in the old engine's dialect (UCase, "#" temporary tables, True/False, "; ").
    // Values are bound to ? placeholders.
    Rows query(std::string_view sql, const Params& params = {});
    Value scalar(std::string_view sql, const Params& params = {});
    std::int64_t exec(std::string_view sql, const Params& params = {});  // rows changed
    // Several statements separated by ";" in one transaction: all or nothing. The
    // parameters are consumed by the statements in order.
    void batch(std::string_view sql, const Params& params = {});

    // A write transaction over the named tables: the write locks of all their files are
    // taken at once (BEGIN IMMEDIATE), always in the order of the table names, and every
    // statement on them runs on one connection until commit; leaving the scope without
    // commit rolls back. Nested calls join the outer transaction. Other tables may be read
    // meanwhile, not written.
    Transaction begin(const std::vector<std::string>& tables);
    // A read of several tables that sees one state of them all: their shared locks are
    // taken at once, in the same order; writers wait until it ends.
    Transaction beginRead(const std::vector<std::string>& tables);
    bool inTransaction() const;

    // Whole-table operations.
    void emptyTable(const std::string& name);
    // Copies keep field order, indexes and widths; the copy is encrypted when asked.
    void copyTable(const std::string& name, const std::string& destDirectory,
                   const std::string& destName, bool encrypt);
    // The same for the rows `where` selects (values bound to its ?), the copy's file stamped
    // with the structure number `structure` (see structureOf).
    void copyTableRows(const std::string& name, const std::string& where, const Params& params,
                       const std::string& destDirectory, const std::string& destName, bool encrypt,
                       int structure);
    void copyQuery(std::string_view sql, const Params& params, const std::string& destDirectory,
                   const std::string& destName, bool encrypt);
    // Encrypt a plain table file in place, or remove the encryption; rows are kept.
    void encryptTable(const std::string& directory, const std::string& name);
    void decryptTable(const std::string& directory, const std::string& name);
    void addColumn(const std::string& table, const FieldDef& field);
    void dropColumn(const std::string& table, const std::string& field);  // rebuilds the table
    // Gives an open table the fields (order, types, widths) and indexes of `layout`, keeping
    // every row and its record number; fields of the same name are carried over, new ones are
    // empty. Runs inside the current write transaction (which must hold the table), so that a
    // change of several tables is all or nothing, or else in one of its own.
    void rebuildTable(const std::string& table, const TableSchema& layout);
    // The structure number an open table's file carries (0 when never set), and setting it:
    // inside the current write transaction when that holds the table, else on its own.
    int structureOf(const std::string& table);
    void setStructureOf(const std::string& table, int number);

    // For measuring what the engine itself costs: while a recording runs, every statement
    // that reaches the files is kept with its connection and bound values; `replay` runs
    // them again through bare prepared statements, reading every column of every row.
    struct Recorded {
        const void* connection = nullptr;
        std::string sql;
        Params params;
        bool plain = false;  // run as it stands (transaction control, pragmas)
    };
    void startRecording();
    std::vector<Recorded> stopRecording();
    // Returns the number of rows read; a statement that fails ends the replay with its error.
    std::size_t replay(const std::vector<Recorded>& statements);

    struct Impl;

private:
    Table open(const std::string& directory, const std::string& name, OpenOptions opt, bool foreign);
    void recrypt(const std::string& directory, const std::string& name, bool encrypt);
    friend class Table;
    friend class Transaction;
    std::unique_ptr<Impl> d;
};

class Transaction {
public:
    Transaction(Transaction&& o) noexcept;
    Transaction& operator=(Transaction&&) = delete;
    ~Transaction();
    void commit();
    void rollback();

private:
    friend class TableEngine;
    friend struct TableEngine::Impl;
    explicit Transaction(TableEngine* e) : engine_(e) {}
    TableEngine* engine_;
    bool done_ = false;
};

// Translation of the old dialect for one statement, and the names it mentions (for
// routing). Exposed for tests.
struct TranslatedSql {
    std::string sql;
    std::vector<std::string> identifiers;  // every identifier, as written, unquoted
    std::vector<std::string> tempTables;   // "#" names mentioned
};
TranslatedSql translateSql(std::string_view sql);
std::vector<std::string> splitStatements(std::string_view sql);

// Quote an identifier for SQL ("a""b").
std::string quoteIdent(std::string_view name);

// True when the error is another workstation's lock that outlasted the busy timeout.
bool isBusy(const DbError& e);

}  // namespace lumenta
