#pragma once
// Inside the table engine layer: connections, the registry of open tables, statements.

#include <sqlcipher/sqlite3.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>

#include "app/data/TableEngine.h"

namespace lumenta {

struct CachedStmt {
    sqlite3_stmt* stmt = nullptr;
    std::shared_ptr<const Columns> columns;
};

struct Conn {
    sqlite3* db = nullptr;
    std::string path;                             // the file in "main", named in errors
    std::string mainTable;                        // upper-case name of the table in "main"; "" = scratch
    std::map<std::string, std::string> attached;  // upper-case table name → schema alias
    std::set<std::string> temps;                  // upper-case "#" tables living here
    std::unordered_map<std::string, CachedStmt> stmts;
    std::uint64_t lastUse = 0;
    int nextAlias = 1;
    bool exclusive = false;
    // Set on a connection kept for transactions over exactly these tables (upper-case,
    // sorted, one a line): its files are locked in that order and nothing else is attached.
    std::string orderKey;
    int busyMs = 10000;
    std::chrono::steady_clock::time_point busySince;

    bool holds(const std::string& upperName) const {
        return mainTable == upperName || attached.count(upperName) > 0;
    }
    bool ordered() const { return !orderKey.empty(); }
    std::string schemaOf(const std::string& upperName) const {
        return mainTable == upperName ? "main" : attached.at(upperName);
    }
    ~Conn();
};

struct TableInfo {
    std::string name;  // as opened
    std::string path;
    bool encrypted = true;
    bool exclusive = false;
    bool plain = false;  // may be unencrypted
    bool foreign = false;
    bool metaLoaded = false;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;  // as declared in the file, unique ones marked
};

struct TableEngine::Impl {
    std::string rawKey;  // "x'<64 hex>'"
    int busyMs = 10000;
    int maxAttached = 10;
    std::map<std::string, std::string> aliases;  // upper alias → folder
    std::map<std::string, TableInfo> tables;     // upper name → info
    std::vector<std::unique_ptr<Conn>> conns;
    TableEngine* self = nullptr;
    Conn* txConn = nullptr;
    int txDepth = 0;
    bool txDoomed = false;
    bool txWrite = false;  // false: a read that holds its shared locks
    std::uint64_t clock = 0;
    // The same few statements run again and again: translate each text once.
    std::unordered_map<std::string, std::shared_ptr<const TranslatedSql>> translations;
    std::unique_ptr<std::vector<TableEngine::Recorded>> recording;  // set while statements are recorded

    TableInfo& info(const std::string& name);
    // A connection of its own on one file, with the busy wait and the key; its errors name
    // `shownPath` (the file the user knows, when `path` is a temporary one).
    std::unique_ptr<Conn> fileConn(const std::string& path, bool encrypted, int flags,
                                   const std::string& shownPath = {});
    // journal_mode=DELETE, checked: the pragma answers with the mode actually in force.
    void journalDelete(Conn* c, const std::string& schema = "main", const std::string& path = {});
    // Attaches a file under `alias`; errors name the file.
    void attachFile(Conn* c, const std::string& path, const std::string& alias, bool encrypted);
    Conn* openConn(const std::string& path, bool encrypted, const std::string& mainUpper,
                   bool foreign = false);
    // The connection kept for transactions over these tables (upper-case, sorted).
    Conn* orderedConn(const std::vector<std::string>& sortedUpper);
    // Starts (or joins) a transaction over the named tables: a write takes every file's write
    // lock at once, a read every file's shared lock, always in the order of the table names,
    // so that workstations never wait for each other in a circle.
    void beginTx(const std::vector<std::string>& names, bool write);
    void attach(Conn* c, const TableInfo& t);
    void closeConn(Conn* c);
    Conn* homeConn(TableInfo& t);  // a connection where t is "main"
    Conn* route(const std::vector<std::string>& identifiers, const std::vector<std::string>& temps,
                bool creatingTemp);
    void evict();
    void loadMeta(TableInfo& t);
    void forgetTable(const std::string& upper);
    std::string filesOf(const std::vector<std::string>& names) const;  // the open ones' files, for errors
    std::size_t openTablesIn(const std::vector<std::string>& names) const;  // shared ones, each once

    std::shared_ptr<const TranslatedSql> translate(std::string_view sql);
    CachedStmt& prepare(Conn* c, const std::string& sql);
    Rows run(Conn* c, const std::string& sql, const Params& params, std::size_t& consumed,
             std::int64_t* changes = nullptr, std::int64_t* lastRowId = nullptr);
    void simple(Conn* c, const std::string& sql);
    // One translated statement, routed: the common path of query/exec.
    Rows statement(std::string_view sql, const Params& params, std::int64_t* changes, std::int64_t* lastRowId,
                   std::string_view tableHint = {});
};

// Waits for another workstation's lock in short, uneven naps until the busy timeout.
int busyWait(void* conn, int count);
[[noreturn]] void throwSqlite(sqlite3* db, const std::string& context = {});
// The error with the table file named, unless it names it already.
DbError withFile(const DbError& e, const std::string& path);
void bindParams(sqlite3_stmt* st, const Params& params, std::size_t offset, int count);
Value columnValue(sqlite3_stmt* st, int i);

// The statements below make their objects in the attached file `schema` when one is given.
// Triggers that cut texts to their widths and hand out AutoInc numbers.
std::string fitTriggersSql(const std::string& table, const std::vector<FieldDef>& fields,
                           const std::string& schema = {});
std::string createTableSql(const std::string& table, const std::vector<FieldDef>& fields,
                           const std::string& schema = {});
// True when an index key is a column name, false for an expression such as UPPER(Name).
bool keyIsColumn(const std::string& key);
// True when the index key reads the field (a column key of that name, or an expression naming it).
bool keyUsesField(const std::string& key, const std::string& field);
std::string createIndexSql(const std::string& table, const std::string& index,
                           const std::vector<std::string>& keys, bool unique, const std::string& schema = {});
// Replaces the table by one of the given fields and indexes, inside the caller's transaction:
// rows (and their record numbers) are kept, with the fields named in `copied` carried over.
std::string rebuildTableSql(const std::string& schema, const std::string& table,
                            const std::vector<FieldDef>& fields, const std::vector<IndexDef>& indexes,
                            const std::vector<std::string>& copied);

}  // namespace lumenta
