// Connections and statements of the table engine layer. Each table file is opened on
// demand; a statement is sent to a connection that holds all the tables it names, with the
// other files attached to it when needed.

#include "app/data/TableEngine.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/data/TableEngineImpl.h"

namespace fs = std::filesystem;

namespace lumenta {

// Destruction finalizes every cached statement before closing the handle, because sqlite3_close_v2
// only releases a connection fully once its statements are gone. The null check covers a Conn
// whose open never produced a handle.
Conn::~Conn() {
    for (auto& [_, s] : stmts)
        sqlite3_finalize(s.stmt);
    if (db) sqlite3_close_v2(db);
}

// A null handle is reported as SQLITE_NOMEM with a fixed message, since there is no connection to
// ask for the error text.
void throwSqlite(sqlite3* db, const std::string& context) {
    std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
    int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
    throw withFile(DbError(msg, code), context);
}

DbError withFile(const DbError& e, const std::string& path) {
    std::string msg = e.what();
    // The message is returned unchanged when it already names the path. An error rethrown through
    // several layers, such as run inside statement, therefore carries the file only once.
    if (path.empty() || msg.find(path) != std::string::npos) return e;
    return DbError(msg + " (" + path + ")", e.code());
}

// Binds params[offset] to params[offset+count-1] to SQLite slots 1 to count. It throws when the
// vector runs out, so a statement with 3 placeholders and offset 2 needs at least 5 params. Any
// params beyond that are left for the caller's next statement.
void bindParams(sqlite3_stmt* st, const Params& params, std::size_t offset, int count) {
    for (int i = 0; i < count; ++i) {
        std::size_t k = offset + static_cast<std::size_t>(i);
        if (k >= params.size()) throw DbError("Too few parameters for the SQL statement");
        const Value& v = params[k];
        int rc;
        if (v.isNull())
            rc = sqlite3_bind_null(st, i + 1);
        else if (v.isInt())
            rc = sqlite3_bind_int64(st, i + 1, v.toInt());
        else if (v.isReal())
            rc = sqlite3_bind_double(st, i + 1, v.toDouble());
        else if (v.isBytes()) {
            const auto& b = v.bytes();
            // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on
            // the Value or the local string outliving this loop.
            rc = sqlite3_bind_blob64(st, i + 1, b.data(), b.size(), SQLITE_TRANSIENT);
        } else {
            std::string s = v.toString();
            rc = sqlite3_bind_text64(st, i + 1, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        // The handle comes from the statement so the error text is that of the connection it
        // belongs to.
        if (rc != SQLITE_OK) throwSqlite(sqlite3_db_handle(st), "bind");
    }
}

Value columnValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return Value(static_cast<long long>(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(st, i));
        case SQLITE_TEXT:
            // The text pointer is fetched before its byte count, and the length is used instead of
            // a terminator, so text with embedded NUL bytes keeps its full content.
            return Value(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                     static_cast<std::size_t>(sqlite3_column_bytes(st, i))));
        case SQLITE_BLOB: {
            auto p = static_cast<const std::uint8_t*>(sqlite3_column_blob(st, i));
            return Value(Bytes(p, p + sqlite3_column_bytes(st, i)));
        }
        default:
            // SQLITE_NULL and any unknown type both map to a null Value.
            return Value();
    }
}

// ---------------------------------------------------------------------------------------

TableEngine::TableEngine(const std::string& tablePassword) : d(std::make_unique<Impl>()) {
    // The back pointer is kept so Impl can build Transaction objects for implicit transactions in
    // statement.
    d->self = this;
    if (sodium_init() < 0) throw DbError("Cannot initialise the crypto library");
    // One fast derivation per process; files are then opened with the raw key.
    static const char context[] = "Lumenta table key 1";
    // A 32-byte generic hash of the password, with the fixed context string mixed in, gives the
    // key. Every encrypted file then opens with this raw key instead of deriving one per file.
    unsigned char key[32];
    crypto_generichash(key, sizeof key, reinterpret_cast<const unsigned char*>(tablePassword.data()),
                       tablePassword.size(), reinterpret_cast<const unsigned char*>(context),
                       sizeof context - 1);
    // 65 chars hold 64 hex digits plus the terminator that sodium_bin2hex writes.
    char hex[65];
    sodium_bin2hex(hex, sizeof hex, key, sizeof key);
    d->rawKey = std::string("x'") + hex + "'";
    // Only the binary key on the stack is wiped; the hex form stays in rawKey for the engine's
    // lifetime.
    sodium_memzero(key, sizeof key);
}

TableEngine::~TableEngine() {
    // txConn is cleared first because it is a raw pointer into conns and would dangle once the
    // connections are destroyed.
    d->txConn = nullptr;
    d->conns.clear();
}

void TableEngine::setBusyTimeout(int ms) {
    d->busyMs = ms;
    // Connections already open get the new value now. Later ones copy d->busyMs when fileConn
    // creates them.
    for (auto& c : d->conns)
        sqlite3_busy_timeout(c->db, ms);
}

void TableEngine::setAlias(const std::string& alias, const std::string& directory) {
    // Aliases are stored upper-cased, so aliasDirectory finds them whatever the caller's case.
    d->aliases[upperAscii(alias)] = directory;
}

std::string TableEngine::aliasDirectory(const std::string& alias) const {
    auto it = d->aliases.find(upperAscii(alias));
    // An unknown alias gives an empty string, which openTableByAlias treats as an error.
    return it == d->aliases.end() ? std::string() : it->second;
}

std::string TableEngine::findTableFile(const std::string& directory, const std::string& name) {
    std::error_code ec;
    fs::path dir = directory.empty() ? fs::path(".") : fs::path(directory);
    // A name counts as having an extension only if it contains a dot and does not end in a digit.
    // "Orders.adt" is tried as given. "V1.2" is not, so "V1.2.ADT", "V1.2.adt" and "V1.2.Adt" are
    // tried instead.
    bool hasExt =
        name.find('.') != std::string::npos && !std::isdigit(static_cast<unsigned char>(name.back()));
    std::vector<std::string> candidates;
    if (hasExt)
        candidates = {name};
    else
        candidates = {name + ".ADT", name + ".adt", name + ".Adt"};
    for (const auto& c : candidates)
        if (fs::is_regular_file(dir / c, ec)) return (dir / c).string();
    // The old file system ignored case: look for any spelling.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        std::string fn = e.path().filename().string();
        for (const auto& c : candidates)
            if (iequals(fn, c) && e.is_regular_file(ec)) return e.path().string();
    }
    // Callers read an empty path as "not found".
    return {};
}

bool TableEngine::isEncryptedFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[16] = {};
    in.read(head, sizeof head);
    // Files of 1 to 15 bytes leave the rest of head zeroed and are then compared as usual.
    if (in.gcount() == 0) return false;  // empty file: a new plain database
    // The 16 compared bytes include the literal's terminating NUL, matching the plain SQLite
    // header. Any file whose start differs is treated as encrypted.
    return std::memcmp(head, "SQLite format 3", 16) != 0;
}

TableInfo& TableEngine::Impl::info(const std::string& name) {
    auto it = tables.find(upperAscii(name));
    // Every lookup through info throws for a name that is not open, so pathOf, isEncrypted and
    // table fail the same way.
    if (it == tables.end()) throw DbError("Table not open: " + name);
    return it->second;
}

std::unique_ptr<Conn> TableEngine::Impl::fileConn(const std::string& path, bool encrypted, int flags,
                                                  const std::string& shownPath) {
    auto c = std::make_unique<Conn>();
    c->path = shownPath.empty() ? path : shownPath;
    // NOMUTEX drops SQLite's per-connection locking, so calls on one engine must not overlap
    // across threads. A handle allocated by a failed open is still closed by the Conn destructor
    // as c unwinds.
    if (sqlite3_open_v2(path.c_str(), &c->db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::string msg = c->db ? sqlite3_errmsg(c->db) : "cannot open";
        throw DbError(msg + ": " + c->path);
    }
    // Extended codes are switched on so DbError carries the detailed result code.
    sqlite3_extended_result_codes(c->db, 1);
    c->busyMs = busyMs;
    // The busy handler receives the Conn itself, so it can read the busyMs stored on that
    // connection.
    sqlite3_busy_handler(c->db, busyWait, c.get());
    // The key is set before any other statement on the connection; openConn's first read then
    // tests it. simple leaves this statement out of any recording, so the key is never recorded.
    if (encrypted) simple(c.get(), "PRAGMA key = \"" + rawKey + "\"");
    return c;
}

void TableEngine::Impl::journalDelete(Conn* c, const std::string& schema, const std::string& path) {
    const std::string& file = path.empty() ? c->path : path;
    std::size_t consumed = 0;
    Rows r;
    try {
        r = run(c, "PRAGMA " + schema + ".journal_mode=DELETE", {}, consumed);
    } catch (const DbError& e) {
        throw withFile(e, file);
    }
    std::string mode = r.empty() ? std::string() : lowerAscii(r[0].at(0).toString());
    if (mode != "delete")
        throw DbError("The journal mode of " + file + " cannot be set (it stays \"" + mode + "\")");
}

void TableEngine::Impl::attachFile(Conn* c, const std::string& path, const std::string& alias,
                                   bool encrypted) {
    sqlite3_stmt* st = nullptr;
    // The KEY clause lets an attached file use its own key. Plain files get an empty key bound in
    // its place.
    if (sqlite3_prepare_v2(c->db, "ATTACH DATABASE ? AS ? KEY ?", -1, &st, nullptr) != SQLITE_OK)
        throwSqlite(c->db, path);
    std::string key = encrypted ? rawKey : std::string();
    sqlite3_bind_text(st, 1, path.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, alias.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, key.c_str(), -1, SQLITE_TRANSIENT);
    int rc = sqlite3_step(st);
    // The statement is finalized before the result is checked, so an error does not leak it; the
    // error text is still read from the connection.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throwSqlite(c->db, path);
}

Conn* TableEngine::Impl::openConn(const std::string& path, bool encrypted, const std::string& mainUpper,
                                  bool foreign) {
    // Eviction runs first so the new connection counts against the limit of 48.
    evict();
    int flags = SQLITE_OPEN_READWRITE;
    // Only the in-memory scratch database may be created. A table path must already exist, so a
    // missing file fails instead of appearing empty.
    if (path == ":memory:") flags |= SQLITE_OPEN_CREATE;
    auto c = fileConn(path, encrypted, flags);
    c->mainTable = mainUpper;
    // A file from outside is read with checked cells from its very first page on.
    if (foreign) simple(c.get(), "PRAGMA cell_size_check=ON");
    if (path != ":memory:") {
        // The key is checked on the first read: a wrong password fails here, with the
        // engine's own message.
        simple(c.get(), "SELECT count(*) FROM sqlite_master");
        journalDelete(c.get());
        simple(c.get(), "PRAGMA synchronous=FULL");
    }
    // The attach limit is read from each new connection; all connections report the same SQLite
    // limit.
    maxAttached = sqlite3_limit(c->db, SQLITE_LIMIT_ATTACHED, -1);
    // lastUse is a shared counter, so evict can pick the least recently used connection.
    c->lastUse = ++clock;
    conns.push_back(std::move(c));
    return conns.back().get();
}

void TableEngine::Impl::simple(Conn* c, const std::string& sql) {
    if (recording && sql.rfind("PRAGMA key", 0) != 0) recording->push_back({c->db, sql, {}, true});
    char* err = nullptr;
    if (sqlite3_exec(c->db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errmsg(c->db);
        int code = sqlite3_extended_errcode(c->db);
        sqlite3_free(err);
        // Errors on the in-memory scratch database are not tagged with a path.
        throw withFile(DbError(msg, code), c->path == ":memory:" ? std::string() : c->path);
    }
}

void TableEngine::Impl::attach(Conn* c, const TableInfo& t) {
    // Aliases t0, t1, ... are numbered per connection and never reused, even after a detach.
    std::string alias = "t" + std::to_string(c->nextAlias++);
    // A file from outside is read with checked cells from its very first page on.
    if (t.foreign) simple(c, "PRAGMA cell_size_check=ON");
    attachFile(c, t.path, alias, t.encrypted);
    c->attached[upperAscii(t.name)] = alias;
    try {
        // If the attached file cannot take the DELETE journal mode, the attach is undone. Cached
        // statements are finalized first so none still refers to the attached schema. The file is
        // then detached, its map entry removed, and the original error rethrown.
        journalDelete(c, alias, t.path);
    } catch (...) {
        for (auto& [_, st] : c->stmts)
            sqlite3_finalize(st.stmt);
        c->stmts.clear();
        sqlite3_exec(c->db, ("DETACH DATABASE " + alias).c_str(), nullptr, nullptr, nullptr);
        c->attached.erase(upperAscii(t.name));
        throw;
    }
}

void TableEngine::Impl::closeConn(Conn* c) {
    // The transaction's connection is never closed, so its transaction cannot be lost half-way.
    if (c == txConn) throw DbError("Cannot close a table during its transaction");
    // Erasing the unique_ptr runs ~Conn, which finalizes the cached statements and closes the
    // handle.
    conns.erase(std::remove_if(conns.begin(), conns.end(), [c](const auto& p) { return p.get() == c; }),
                conns.end());
}

void TableEngine::Impl::evict() {
    constexpr std::size_t maxConns = 48;
    // Eviction skips the transaction connection, connections holding temporary tables (their
    // tables would vanish) and exclusive ones. If all 48 are in use this way, it stops and the new
    // connection takes the count above the limit.
    while (conns.size() >= maxConns) {
        Conn* victim = nullptr;
        for (auto& c : conns)
            if (c.get() != txConn && c->temps.empty() && !c->exclusive &&
                (!victim || c->lastUse < victim->lastUse))
                victim = c.get();
        if (!victim) return;
        closeConn(victim);
    }
}

Conn* TableEngine::Impl::homeConn(TableInfo& t) {
    std::string up = upperAscii(t.name);
    // A connection whose main file is this table is reused unless ordered() is set.
    for (auto& c : conns)
        if (c->mainTable == up && !c->ordered()) return c.get();
    Conn* c = openConn(t.path, t.encrypted, up, t.foreign);
    // In exclusive locking mode the lock taken by BEGIN EXCLUSIVE is kept after COMMIT until the
    // connection closes, so other processes stay locked out of the file.
    if (t.exclusive) {
        c->exclusive = true;
        simple(c, "PRAGMA locking_mode=EXCLUSIVE");
        simple(c, "BEGIN EXCLUSIVE");
        simple(c, "COMMIT");
    }
    return c;
}

Conn* TableEngine::Impl::route(const std::vector<std::string>& identifiers,
                               const std::vector<std::string>& temps, bool creatingTemp) {
    // The open tables the statement names.
    std::vector<std::string> need;
    for (const auto& id : identifiers) {
        std::string up = upperAscii(id);
        // Only names of open tables count, each once. Other identifiers in the statement, such as
        // columns, are ignored.
        if (tables.count(up) && std::find(need.begin(), need.end(), up) == need.end()) need.push_back(up);
    }
    Conn* fixed = nullptr;
    if (txConn) {
        // Tables outside the transaction are read on other connections.
        bool tempsHere = std::any_of(temps.begin(), temps.end(),
                                     [&](const auto& n) { return txConn->temps.count(upperAscii(n)) > 0; });
        bool inTx = std::any_of(need.begin(), need.end(), [&](const auto& up) { return txConn->holds(up); });
        // During a transaction the statement stays on txConn if it touches a table in the
        // transaction, a temporary table there, or no open table. Otherwise it may run elsewhere,
        // and statement then lets it only read.
        if (inTx || tempsHere || need.empty()) fixed = txConn;
    }
    for (const auto& tname : temps) {
        std::string up = upperAscii(tname);
        for (auto& c : conns)
            if (c->temps.count(up)) {
                // A temporary table exists on one connection only, so two of them on different
                // connections, or one off the transaction connection, cannot meet in one
                // statement.
                if (fixed && fixed != c.get())
                    throw DbError("Temporary table " + tname + " is not reachable here");
                fixed = c.get();
            }
    }
    for (const auto& up : need) {
        TableInfo& t = tables[up];
        // An exclusive table is reachable only through its home connection, which is opened here
        // if needed.
        if (t.exclusive) {
            Conn* h = homeConn(t);
            if (fixed && fixed != h) throw DbError("Table " + t.name + " is open exclusively");
            fixed = h;
        }
    }
    // complete attaches every missing table to c and reports whether c now holds them all. It
    // refuses inside a transaction, when the attach limit would be exceeded, or when a missing
    // table is exclusive. attached.size() counts only attached files, not the main one.
    auto complete = [&](Conn* c) {
        std::size_t missing = 0;
        for (const auto& up : need)
            if (!c->holds(up)) ++missing;
        if (missing == 0) return true;
        if (c == txConn) return false;  // no attach inside a transaction
        if (c->attached.size() + missing > static_cast<std::size_t>(maxAttached)) return false;
        for (const auto& up : need)
            if (!c->holds(up)) {
                if (tables[up].exclusive) return false;
                attach(c, tables[up]);
            }
        return true;
    };
    Conn* chosen = nullptr;
    if (fixed) {
        // The failure is reported for the first needed table the fixed connection still lacks.
        if (!complete(fixed)) {
            for (const auto& up : need)
                if (!fixed->holds(up))
                    throw DbError("Table " + tables[up].name +
                                  (fixed == txConn ? " is not part of the current transaction"
                                                   : " cannot be reached from this statement"));
        }
        chosen = fixed;
    } else if (need.empty()) {
        // With no open table named, the last connection without a main table (the scratch
        // database) is used, and one is created if none exists.
        for (auto& c : conns)
            if (c->mainTable.empty()) chosen = c.get();
        if (!chosen) chosen = openConn(":memory:", false, "");
    } else {
        // A connection that has them all; else the one that has most and room for the rest.
        for (auto& c : conns) {
            if (c->exclusive || c.get() == txConn) continue;
            bool all = std::all_of(need.begin(), need.end(), [&](const auto& up) { return c->holds(up); });
            // Among connections holding every table, the one with the fewest attached files wins.
            if (all && (!chosen || c->attached.size() < chosen->attached.size())) chosen = c.get();
        }
        if (!chosen) {
            Conn* best = nullptr;
            std::size_t bestHave = 0;
            for (auto& c : conns) {
                if (c->exclusive || c->mainTable.empty() || c->ordered() || c.get() == txConn) continue;
                std::size_t have = 0;
                for (const auto& up : need)
                    have += c->holds(up) ? 1 : 0;
                // The connection holding the most needed tables with room for the rest wins; on a
                // tie the earlier one stays. For need {A,B,C}, a connection holding A and B beats
                // one holding only A, and then C is attached to it.
                if (have > 0 && have >= bestHave &&
                    c->attached.size() + (need.size() - have) <= static_cast<std::size_t>(maxAttached) &&
                    (!best || have > bestHave)) {
                    best = c.get();
                    bestHave = have;
                }
            }
            // When no connection holds any of them, the home connection of the first named table
            // is used and the others are attached to it.
            if (!best) best = homeConn(tables[need.front()]);
            if (!complete(best)) throw DbError("Too many tables in one statement");
            chosen = best;
        }
    }
    (void)creatingTemp;
    // The chosen connection becomes the most recently used for eviction.
    chosen->lastUse = ++clock;
    return chosen;
}

std::shared_ptr<const TranslatedSql> TableEngine::Impl::translate(std::string_view sql) {
    std::string key(sql);
    // Translations are cached by the exact statement text.
    if (auto it = translations.find(key); it != translations.end()) return it->second;
    auto t = std::make_shared<const TranslatedSql>(translateSql(sql));
    // The whole cache is dropped at 500 entries. Callers hold shared_ptrs, so a translation in use
    // stays valid after the clear.
    if (translations.size() >= 500) translations.clear();  // texts built with values in them
    translations.emplace(std::move(key), t);
    return t;
}

CachedStmt& TableEngine::Impl::prepare(Conn* c, const std::string& sql) {
    // Each connection has its own cache keyed by SQL text. A hit returns the statement as left by
    // run's reset.
    auto it = c->stmts.find(sql);
    if (it != c->stmts.end()) return it->second;
    CachedStmt cs;
    const char* tail = nullptr;
    // The tail is not used, so only the first statement in the text is compiled.
    if (sqlite3_prepare_v2(c->db, sql.c_str(), static_cast<int>(sql.size()), &cs.stmt, &tail) != SQLITE_OK)
        throwSqlite(c->db);
    // SQLite returns no statement for text that is only whitespace or comments.
    if (!cs.stmt) throw DbError("Empty SQL statement");
    std::vector<std::string> names;
    for (int i = 0; i < sqlite3_column_count(cs.stmt); ++i)
        names.emplace_back(sqlite3_column_name(cs.stmt, i));
    // Column names are captured once and shared by every Rows and row built from this statement.
    cs.columns = std::make_shared<Columns>(std::move(names));
    // Statements that change the schema are not kept: their plans go stale at once.
    if (c->stmts.size() > 200) {
        for (auto& [_, s] : c->stmts)
            sqlite3_finalize(s.stmt);
        c->stmts.clear();
    }
    return c->stmts.emplace(sql, std::move(cs)).first->second;
}

Rows TableEngine::Impl::run(Conn* c, const std::string& sql, const Params& params, std::size_t& consumed,
                            std::int64_t* changes, std::int64_t* lastRowId) {
    CachedStmt& cs = prepare(c, sql);
    sqlite3_stmt* st = cs.stmt;
    // The guard resets the statement and clears its bindings on every exit, including a throw, so
    // the cached statement can be reused next time.
    struct Reset {
        sqlite3_stmt* s;
        ~Reset() {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    } reset{st};
    int n = sqlite3_bind_parameter_count(st);
    // The recorded parameters are this statement's slice of params, clamped to the vector's size.
    if (recording) {
        const auto from = std::min(consumed, params.size());
        const auto to = std::min(consumed + static_cast<std::size_t>(n), params.size());
        recording->push_back({c->db, sql, Params(params.begin() + from, params.begin() + to), false});
    }
    bindParams(st, params, consumed, n);
    // consumed advances by the placeholder count, so a caller running several statements from one
    // parameter list gets the next slice.
    consumed += static_cast<std::size_t>(n);
    Rows out;
    out.columns = cs.columns;
    int cols = sqlite3_column_count(st);
    for (;;) {
        int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            std::vector<Value> vals;
            vals.reserve(static_cast<std::size_t>(cols));
            for (int i = 0; i < cols; ++i)
                vals.push_back(columnValue(st, i));
            out.rows.emplace_back(cs.columns, std::move(vals));
        } else if (rc == SQLITE_DONE) {
            break;
        } else {
            std::string msg = sqlite3_errmsg(c->db);
            int code = sqlite3_extended_errcode(c->db);
            throw DbError(msg, code);
        }
    }
    // changes and the last rowid are read only after the statement has run to completion.
    if (changes) *changes = sqlite3_changes(c->db);
    if (lastRowId) *lastRowId = sqlite3_last_insert_rowid(c->db);
    return out;
}

namespace {

bool startsWithWord(const std::string& sql, const char* w) {
    std::size_t n = std::strlen(w);
    // The word must be followed by the end of the text or a non-alphanumeric character, so
    // "SELECTED" does not match SELECT. The comparison ignores case.
    return sql.size() >= n && iequals(std::string_view(sql).substr(0, n), w) &&
           (sql.size() == n || !std::isalnum(static_cast<unsigned char>(sql[n])));
}

}  // namespace

std::string TableEngine::Impl::filesOf(const std::vector<std::string>& names) const {
    std::string out;
    std::set<std::string> seen;
    for (const auto& n : names) {
        auto it = tables.find(upperAscii(n));
        // Each open table appears once, in first-named order; names that are not open are skipped.
        if (it == tables.end() || !seen.insert(it->first).second) continue;
        out += (out.empty() ? "" : ", ") + it->second.path;
    }
    return out;
}

// Counts distinct open tables that are not exclusive; statement uses this count to decide on an
// implicit transaction.
std::size_t TableEngine::Impl::openTablesIn(const std::vector<std::string>& names) const {
    std::set<std::string> open;
    for (const auto& n : names) {
        std::string up = upperAscii(n);
        if (tables.count(up) && !tables.at(up).exclusive) open.insert(up);
    }
    return open.size();
}

Rows TableEngine::Impl::statement(std::string_view sqlText, const Params& params, std::int64_t* changes,
                                  std::int64_t* lastRowId, std::string_view tableHint) {
    const auto translated = translate(sqlText);
    const TranslatedSql& t = *translated;
    std::vector<std::string> ids = t.identifiers;
    if (!tableHint.empty()) ids.emplace_back(tableHint);
    // A statement is taken to create a temporary table when it starts with CREATE and contains
    // "TEMP TABLE".
    bool createsTemp = startsWithWord(t.sql, "CREATE") && t.sql.find("TEMP TABLE") != std::string::npos;
    std::vector<std::string> existingTemps;
    std::string newTemp;
    // Named temporary tables are split into those already on some connection and the first new one
    // this statement creates.
    for (const auto& tt : t.tempTables) {
        bool exists = false;
        for (auto& c : conns)
            exists = exists || c->temps.count(upperAscii(tt));
        if (exists)
            existingTemps.push_back(tt);
        else if (createsTemp && newTemp.empty())
            newTemp = tt;
    }
    // A statement over several table files takes their locks in the one fixed order too.
    std::optional<Transaction> implicit;
    // The implicit transaction is used only outside a transaction, without temporary tables, and
    // with at least two open non-exclusive tables. The second argument of beginTx is true for
    // anything not starting with SELECT.
    if (!txConn && existingTemps.empty() && newTemp.empty() && openTablesIn(ids) >= 2) {
        beginTx(ids, !startsWithWord(t.sql, "SELECT"));
        implicit.emplace(Transaction(self));
    }
    Rows r;
    Conn* c = nullptr;
    try {
        c = route(ids, existingTemps, createsTemp);
        std::size_t consumed = 0;
        CachedStmt& cs = prepare(c, t.sql);
        // Once a transaction is open, a connection other than txConn may run only read-only
        // statements.
        if (txConn && c != txConn && !sqlite3_stmt_readonly(cs.stmt))
            throw DbError("A table outside the current transaction cannot be changed in it");
        r = run(c, t.sql, params, consumed, changes, lastRowId);
        // The implicit transaction is committed only after the statement has run to completion.
        if (implicit) implicit->commit();
    } catch (const DbError& e) {
        // Errors from routing, preparing or running are tagged with the files of the tables named.
        throw withFile(e, filesOf(ids));
    }
    // The new temporary table is recorded on the connection that created it, so route can find it
    // later.
    if (!newTemp.empty()) c->temps.insert(upperAscii(newTemp));
    // A DROP removes its named temporary tables from every connection's set.
    if (startsWithWord(t.sql, "DROP")) {
        for (const auto& tt : t.tempTables)
            for (auto& cc : conns)
                cc->temps.erase(upperAscii(tt));
    }
    // After a schema change, the connection's statement cache is emptied and every table's
    // metadata is marked for reloading.
    if (startsWithWord(t.sql, "CREATE") || startsWithWord(t.sql, "DROP") || startsWithWord(t.sql, "ALTER")) {
        for (auto& [_, s] : c->stmts)
            sqlite3_finalize(s.stmt);
        c->stmts.clear();
        for (auto& [_, ti] : tables)
            ti.metaLoaded = false;
    }
    return r;
}

// ---------------------------------------------------------------------------------------

Table TableEngine::openTable(const std::string& directory, const std::string& name, OpenOptions opt) {
    return open(directory, name, opt, false);
}

Table TableEngine::openTable(const std::string& directory, const TableSchema& schema, OpenOptions opt) {
    // A layout that is not encrypted always allows a plain file, whatever the caller passed.
    opt.plain = opt.plain || !schema.encrypted;
    // A missing file is named as the layout names it ("QuoteControl.adt").
    if (!tableFileExists(directory, schema.name))
        throw DbError("Table file not found: " + (fs::path(directory) / schema.fileName()).string());
    return open(directory, schema.name, opt, false);
}

Table TableEngine::open(const std::string& directory, const std::string& name, OpenOptions opt, bool foreign) {
    std::string path = findTableFile(directory, name);
    if (path.empty())
        throw DbError("Table file not found: " + (fs::path(directory) / (name + ".ADT")).string());
    // The absolute path lets the file be reopened or attached from any connection whatever the
    // working directory.
    path = fs::absolute(path).string();
    const bool encrypted = isEncryptedFile(path);
    // A plain file is accepted only when the options allow it.
    if (!encrypted && !opt.plain) throw DbError("The table file " + path + " is not encrypted and is refused.");
    std::string sqlName = name;
    // When the name carries an extension, the SQL name is the file name up to its first dot, so
    // "Orders.adt" becomes "Orders".
    if (name.find('.') != std::string::npos) {
        sqlName = fs::path(path).filename().string();
        sqlName = sqlName.substr(0, sqlName.find('.'));
    }
    std::string up = upperAscii(sqlName);
    // Reopening a table closes its earlier connections and attachments first.
    if (d->tables.count(up)) closeTable(sqlName);
    TableInfo t;
    t.name = sqlName;
    t.path = path;
    t.encrypted = encrypted;
    t.exclusive = opt.exclusive;
    t.plain = opt.plain;
    t.foreign = foreign;
    // The table is registered before its connection is opened because homeConn works on the stored
    // TableInfo. Any failure below unregisters it again.
    d->tables[up] = t;
    try {
        Conn* c = d->homeConn(d->tables[up]);
        // The table must be in the file under its name.
        std::size_t consumed = 0;
        // The file must hold a table with the derived name, compared without case.
        Rows r =
            d->run(c, "SELECT count(*) FROM main.sqlite_master WHERE type='table' AND name=? COLLATE NOCASE",
                   {Value(sqlName)}, consumed);
        if (r.rows.empty() || r.rows[0].at(0).toInt() == 0)
            throw DbError("Table " + sqlName + " is missing in " + path);
    } catch (...) {
        // forgetTable closes whatever connection was opened, so a failed open leaves nothing
        // behind.
        d->forgetTable(up);
        throw;
    }
    return Table(this, sqlName);
}

Table TableEngine::openTableByAlias(const std::string& alias, const std::string& name, OpenOptions opt) {
    std::string dir = aliasDirectory(alias);
    if (dir.empty()) throw DbError("Unknown alias: " + alias);
    return openTable(dir, name, opt);
}

Table TableEngine::openForeignTable(const std::string& directory, const std::string& name, OpenOptions opt) {
    std::string path = findTableFile(directory, name);
    if (path.empty()) throw DbError("Table file not found: " + (fs::path(directory) / name).string());
    const bool encrypted = isEncryptedFile(path);
    if (!encrypted && !opt.plain) throw DbError("The table file " + path + " is not encrypted and is refused.");
    {
        // A separate read-only connection runs the integrity check, and it is closed at the end of
        // this block before the real open.
        auto probe = d->fileConn(path, encrypted, SQLITE_OPEN_READONLY);
        d->simple(probe.get(), "PRAGMA cell_size_check=ON");
        std::size_t consumed = 0;
        Rows r;
        try {
            r = d->run(probe.get(), "PRAGMA quick_check", {}, consumed);
        } catch (const DbError& e) {
            throw withFile(e, path);
        }
        // quick_check reports "ok" in its first row only when it finds no damage.
        if (r.rows.empty() || r.rows[0].at(0).toString() != "ok")
            throw DbError("The table file is damaged: " + path);
    }
    // The foreign flag makes every later connection or attach of this file turn on cell checks.
    return open(directory, name, opt, true);
}

Table TableEngine::table(const std::string& name) {
    // The returned Table uses the name as stored when the table was opened, not the caller's
    // spelling.
    return Table(this, d->info(name).name);
}

bool TableEngine::isOpen(const std::string& name) const {
    return d->tables.count(upperAscii(name)) > 0;
}

std::string TableEngine::pathOf(const std::string& name) const {
    return d->info(name).path;
}

bool TableEngine::isEncrypted(const std::string& name) const {
    return d->info(name).encrypted;
}

void TableEngine::Impl::forgetTable(const std::string& up) {
    std::vector<Conn*> toClose;
    // Connections whose main file is the table are closed after the loop, so conns is not changed
    // while it is iterated. Connections that only attached it detach it, after finalizing their
    // statements.
    for (auto& c : conns) {
        if (c->mainTable == up)
            toClose.push_back(c.get());
        else if (auto it = c->attached.find(up); it != c->attached.end()) {
            // Detaching from the transaction connection is refused, like closing it.
            if (c.get() == txConn) throw DbError("Cannot close a table during its transaction");
            for (auto& [_, s] : c->stmts)
                sqlite3_finalize(s.stmt);
            c->stmts.clear();
            simple(c.get(), "DETACH DATABASE " + it->second);
            c->attached.erase(it);
        }
    }
    for (Conn* c : toClose)
        closeConn(c);
    tables.erase(up);
}

void TableEngine::closeTable(const std::string& name) {
    d->forgetTable(upperAscii(name));
}

void TableEngine::closeAll() {
    // During a transaction nothing is closed, since txConn points into conns.
    if (d->txConn) throw DbError("Cannot close the tables during a transaction");
    // Connections are cleared before the table records.
    d->conns.clear();
    d->tables.clear();
}

std::vector<std::string> TableEngine::openTables() const {
    std::vector<std::string> out;
    for (const auto& [_, t] : d->tables)
        out.push_back(t.name);
    return out;
}

Rows TableEngine::query(std::string_view sql, const Params& params) {
    return d->statement(sql, params, nullptr, nullptr);
}

Value TableEngine::scalar(std::string_view sql, const Params& params) {
    Rows r = query(sql, params);
    // No rows or no columns give a null Value; otherwise the first column of the first row is
    // returned.
    if (r.rows.empty() || r.rows[0].size() == 0) return Value();
    return r.rows[0].at(0);
}

std::int64_t TableEngine::exec(std::string_view sql, const Params& params) {
    // Dropping a column needs a rebuild of the table on this engine.
    const auto translated = d->translate(sql);
    const TranslatedSql& t = *translated;
    // The ALTER form is recognised from the translated identifiers: words[2] is the table and
    // words[4] the field, or words[5] after COLUMN.
    if (startsWithWord(t.sql, "ALTER")) {
        std::vector<std::string> words;
        for (const auto& id : t.identifiers)
            words.push_back(id);
        // ALTER TABLE name DROP [COLUMN] field
        if (words.size() >= 5 && iequals(words[0], "ALTER") && iequals(words[1], "TABLE") &&
            iequals(words[3], "DROP")) {
            std::string field = iequals(words[4], "COLUMN") && words.size() >= 6 ? words[5] : words[4];
            dropColumn(words[2], field);
            // The rebuild reports no changed rows.
            return 0;
        }
    }
    std::int64_t changes = 0;
    d->statement(sql, params, &changes, nullptr);
    return changes;
}

void TableEngine::batch(std::string_view sql, const Params& params) {
    auto stmts = splitStatements(sql);
    std::vector<std::string> ids;
    // Identifiers from every statement are gathered first, so one transaction covers all the
    // tables the batch touches.
    for (const auto& s : stmts) {
        auto t = translateSql(s);
        ids.insert(ids.end(), t.identifiers.begin(), t.identifiers.end());
    }
    Transaction tx = begin(ids);
    std::size_t consumed = 0;
    for (const auto& s : stmts) {
        TranslatedSql t = translateSql(s);
        // Count this statement's placeholders to hand it its share of the parameters.
        Params mine;
        std::size_t n = 0;
        for (char ch : t.sql)
            n += ch == '?' ? 1 : 0;  // strings with '?' are bound anyway
        sqlite3_stmt* probe = nullptr;
        // When the statement prepares on the transaction connection, SQLite's own placeholder
        // count replaces the character count. A statement that does not prepare yet, for example
        // one on a table made earlier in the batch, keeps the counted value.
        if (sqlite3_prepare_v2(d->txConn->db, t.sql.c_str(), -1, &probe, nullptr) == SQLITE_OK && probe) {
            n = static_cast<std::size_t>(sqlite3_bind_parameter_count(probe));
            sqlite3_finalize(probe);
        }
        // Each statement gets its own slice of params; a short list gives fewer values, and
        // bindParams then throws.
        for (std::size_t i = 0; i < n && consumed + i < params.size(); ++i)
            mine.push_back(params[consumed + i]);
        consumed += n;
        // The original text is passed on, so statement translates it again through its cache.
        d->statement(s, mine, nullptr, nullptr);
    }
    // The batch is committed only after every statement has succeeded.
    tx.commit();
}

}  // namespace lumenta
