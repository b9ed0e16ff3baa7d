// Whole-table operations of the table engine layer: creating table files from their
// layout, copies, in-place encryption, adding and dropping columns, emptying.

#include <unistd.h>

#include <system_error>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/data/TableEngine.h"
#include "app/data/TableEngineImpl.h"
#include "core/FileUtil.h"

namespace fs = std::filesystem;

namespace lumenta {
namespace {

// Each key of createIndexSql passes through here: keyIsColumn decides, so a key such as Cust No
// becomes a quoted identifier, while UCase(Name) is translated from the old dialect and pasted in
// as translated.
std::string keyExpr(const std::string& key) {
    // A plain column name is quoted; an expression (UCase(...)) is translated.
    if (keyIsColumn(key)) return quoteIdent(key);
    return translateSql(key).sql;
}

// The name sits in the same folder as the file, so a later rename stays on one file system: for
// /d/CUST.ADT it is /d/CUST.ADT.tmp<pid>-<random below 10^9>. The generator is seeded once per
// process.
std::string tempSibling(const std::string& path) {
    // The process id keeps forked workstations, which share the generator's state, apart.
    static std::mt19937_64 rng{std::random_device{}()};
    return path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(rng() % 1000000000ULL);
}

// Writes a finished file out to disk before callers rename it into place. A file that cannot be
// opened is passed over without an error.
void syncFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) {
        ::fsync(fileno(f));
        std::fclose(f);
    }
}

// Splits the column list of "CREATE INDEX name ON table (a, UPPER(b))".
std::vector<std::string> indexKeysFromSql(const std::string& sql) {
    // The key list is bounded by the first '(' after ' ON ' and the last ')', then cut at commas
    // outside nested brackets. For CREATE INDEX X ON T ("Name", UPPER(City)) the keys are Name and
    // UPPER(City). There are no keys when ' ON ' or the brackets are missing.
    std::vector<std::string> keys;
    std::size_t on = upperAscii(sql).find(" ON ");
    if (on == std::string::npos) return keys;
    std::size_t open = sql.find('(', on);
    std::size_t close = sql.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close <= open) return keys;
    std::string body = sql.substr(open + 1, close - open - 1);
    int depth = 0;
    std::string cur;
    auto flush = [&] {
        std::size_t a = cur.find_first_not_of(' '), b = cur.find_last_not_of(' ');
        std::string k = a == std::string::npos ? std::string() : cur.substr(a, b - a + 1);
        // Surrounding quotes are removed only when no other quote lies between them, so a name
        // written with doubled inner quotes keeps its quoting. Blank pieces are skipped.
        if (k.size() >= 2 && k.front() == '"' && k.back() == '"' && k.find('"', 1) == k.size() - 1)
            k = k.substr(1, k.size() - 2);
        if (!k.empty()) keys.push_back(k);
        cur.clear();
    };
    for (char c : body) {
        // The depth keeps the commas of a call such as SUBSTR(a, 1, 3) inside its key.
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ',' && depth == 0)
            flush();
        else
            cur += c;
    }
    // The last key has no comma after it.
    flush();
    return keys;
}

}  // namespace

namespace {

// One step that fails when the name exists: two workstations creating the same table cannot
// both succeed, and neither replaces the other's file.
bool moveIntoPlace(const std::string& from, const std::string& to) {
    // renameNoReplace answers false when the target exists. A system_error it throws reaches
    // callers as the engine's DbError.
    try {
        return renameNoReplace(from, to);
    } catch (const std::system_error& e) {
        throw DbError(e.what());
    }
}

}  // namespace

// Every character must be a letter, digit, underscore, blank, $ or -, so Cust No and Item-Code are
// columns, while UPPER(Name), with its brackets, is not. An empty key is neither.
bool keyIsColumn(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ' ' || c == '$' || c == '-'))
            return false;
    return true;
}

// Names compare without regard to case. For an expression, each identifier the dialect translator
// reports is checked, so UPPER(City) uses City.
bool keyUsesField(const std::string& key, const std::string& field) {
    if (keyIsColumn(key)) return iequals(key, field);
    for (const auto& id : translateSql(key).identifiers)
        if (iequals(id, field)) return true;
    return false;
}

namespace {
// The schema goes in as given, unquoted, before the quoted name. With no schema, the bare quoted
// name is used.
std::string qualified(const std::string& schema, const std::string& name) {
    return schema.empty() ? quoteIdent(name) : schema + "." + quoteIdent(name);
}
}  // namespace

// Columns follow the order of `fields`, each with the type declaredType gives it. No key or
// constraint is declared, so rows are addressed by their rowid.
std::string createTableSql(const std::string& table, const std::vector<FieldDef>& fields,
                           const std::string& schema) {
    std::string sql = "CREATE TABLE " + qualified(schema, table) + " (";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) sql += ", ";
        sql += quoteIdent(fields[i].name) + " " + declaredType(fields[i]);
    }
    return sql + ")";
}

// Only the index name carries the schema: SQLite makes the index in that schema and takes the
// unqualified table after ON from the same one.
std::string createIndexSql(const std::string& table, const std::string& index,
                           const std::vector<std::string>& keys, bool unique, const std::string& schema) {
    std::string sql = std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " +
                      qualified(schema, index) + " ON " + quoteIdent(table) + " (";
    for (std::size_t i = 0; i < keys.size(); ++i)
        sql += (i ? ", " : "") + keyExpr(keys[i]);
    return sql + ")";
}

// The result is a run of statements, each ending in ';', or an empty text when no field needs a
// trigger. Text fields use their width, or 255 when none is set. The INSERT and UPDATE triggers
// fire only when some text is too long or ends in blanks.
std::string fitTriggersSql(const std::string& table, const std::vector<FieldDef>& fields,
                           const std::string& schema) {
    std::string cond, set, sql;
    for (const auto& f : fields) {
        if (f.type != FieldType::Text) continue;
        std::string col = "NEW." + quoteIdent(f.name);
        std::string w = std::to_string(f.width > 0 ? f.width : 255);
        if (!cond.empty()) cond += " OR ";
        cond += "length(" + col + ") > " + w + " OR " + col + " <> rtrim(" + col + ")";
        if (!set.empty()) set += ", ";
        // With width 5, 'abcdefg' becomes 'abcde' and 'ab  ' becomes 'ab'. Once cut, every value
        // passes the WHEN test, so a further firing finds nothing to change.
        set += quoteIdent(f.name) + " = rtrim(substr(" + col + ", 1, " + w + "))";
    }
    std::string q = quoteIdent(table);
    if (!set.empty()) {
        for (const char* ev : {"INSERT", "UPDATE"}) {
            sql += "CREATE TRIGGER " + qualified(schema, table + "__fit_" + ev) + " AFTER " + ev + " ON " +
                   q + " WHEN " + cond + " BEGIN UPDATE " + q + " SET " + set +
                   " WHERE _rowid_ = NEW._rowid_; END;";
        }
    }
    // An AutoInc field left NULL on insert gets its column's largest value plus one. With 41 as
    // the highest it gets 42; in an empty table it gets 1. A value given explicitly is kept.
    for (const auto& f : fields) {
        if (f.type != FieldType::AutoInc) continue;
        std::string c = quoteIdent(f.name);
        sql += "CREATE TRIGGER " + qualified(schema, table + "__autoinc_" + f.name) + " AFTER INSERT ON " +
               q + " WHEN NEW." + c + " IS NULL BEGIN UPDATE " + q + " SET " + c + " = (SELECT IFNULL(MAX(" +
               c + "), 0) + 1 FROM " + q + ") WHERE _rowid_ = NEW._rowid_; END;";
    }
    return sql;
}

// The new table is built as table__rebuild and filled with _rowid_ plus the `copied` columns.
// Every row keeps its record number, and fields outside `copied` start as NULL. No BEGIN or COMMIT
// is added: the caller's transaction makes the drop and the rename all or nothing.
std::string rebuildTableSql(const std::string& schema, const std::string& table,
                            const std::vector<FieldDef>& fields, const std::vector<IndexDef>& indexes,
                            const std::vector<std::string>& copied) {
    const std::string rebuilt = table + "__rebuild";
    std::string cols = "_rowid_";
    for (const auto& f : copied)
        cols += ", " + quoteIdent(f);
    // Dropping the old table drops its indexes and triggers; the new ones are made after the
    // rename, under the names the table always had.
    std::string sql = createTableSql(rebuilt, fields, schema) + ";INSERT INTO " + qualified(schema, rebuilt) +
                      " (" + cols + ") SELECT " + cols + " FROM " + qualified(schema, table) +
                      ";DROP TABLE " + qualified(schema, table) + ";ALTER TABLE " +
                      qualified(schema, rebuilt) + " RENAME TO " + quoteIdent(table) + ";";
    // Indexes are made after the rename, so they belong to the table under its final name.
    for (const auto& ix : indexes)
        sql += createIndexSql(table, ix.name, ix.keys, ix.unique, schema) + ";";
    return sql + fitTriggersSql(table, fields, schema);
}

// The file is built complete under a temporary sibling name. Only then is it moved to its final
// name with a rename that refuses to replace, so no half-made table file ever appears there. The
// early existence checks give a clear error; the rename is what decides between two workstations
// racing.
void TableEngine::createTable(const std::string& directory, const TableSchema& schema) {
    std::error_code ec;
    fs::create_directories(directory, ec);
    std::string path = (fs::path(directory) / schema.fileName()).string();
    if (!findTableFile(directory, schema.fileName()).empty() || fs::exists(path))
        throw DbError("Table file exists: " + path);
    std::string tmp = tempSibling(path);
    {
        // Table, indexes and triggers are made in one transaction.
        std::string sql = "BEGIN;" + createTableSql(schema.name, schema.fields) + ";";
        for (const auto& ix : schema.indexes)
            sql += createIndexSql(schema.name, ix.name, ix.keys, ix.unique) + ";";
        sql += fitTriggersSql(schema.name, schema.fields) + "COMMIT;";
        std::unique_ptr<Conn> c;
        try {
            // Errors from this connection name the final path rather than the temporary one.
            c = d->fileConn(tmp, schema.encrypted, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path);
            d->journalDelete(c.get());
            d->simple(c.get(), sql);
        } catch (...) {
            // The connection is closed before its file is removed.
            c.reset();
            fs::remove(tmp, ec);
            throw;
        }
    }
    syncFile(tmp);
    try {
        // When another file took the name meanwhile, the rename fails, the temporary file is
        // removed and the other file is left as it is.
        if (!moveIntoPlace(tmp, path)) throw DbError("Table file exists: " + path);
    } catch (...) {
        fs::remove(tmp, ec);
        throw;
    }
}

// A table's fields and indexes are read from its file once and kept in t until metaLoaded is
// cleared; each structure change below clears it. Fields come from table_info in file order.
// Indexes come from sqlite_master in the order they were made, leaving out those SQLite made
// itself (they have no sql text). Unique flags come from index_list.
void TableEngine::Impl::loadMeta(TableInfo& t) {
    if (t.metaLoaded) return;
    Conn* c = homeConn(t);
    std::size_t consumed = 0;
    Rows cols = run(c, "PRAGMA main.table_info(" + quoteIdent(t.name) + ")", {}, consumed);
    t.fields.clear();
    for (const auto& r : cols)
        t.fields.push_back(fieldFromDeclared(r.s("name"), r.s("type")));
    consumed = 0;
    Rows ix = run(c,
                  "SELECT name, sql FROM main.sqlite_master WHERE type='index' AND tbl_name=? COLLATE NOCASE "
                  "AND sql IS NOT NULL ORDER BY rowid",
                  {Value(t.name)}, consumed);
    consumed = 0;
    Rows flags = run(c, "PRAGMA main.index_list(" + quoteIdent(t.name) + ")", {}, consumed);
    // Index names compare without case. An index missing from index_list counts as not unique.
    auto isUnique = [&](const std::string& ixName) {
        for (const auto& f : flags)
            if (iequals(f.s("name"), ixName)) return f.i("unique") != 0;
        return false;
    };
    t.indexes.clear();
    for (const auto& r : ix)
        t.indexes.push_back({r.s("name"), indexKeysFromSql(r.s("sql")), isUnique(r.s("name"))});
    t.metaLoaded = true;
}

// This goes through exec like any other statement and deletes every row.
void TableEngine::emptyTable(const std::string& name) {
    exec("DELETE FROM " + quoteIdent(d->info(name).name));
}

namespace {

// Creates a table file from the fields and indexes given and fills it from `fill`, which
// runs on a private connection holding the new file as "main".
template <class Fill>
void createAndFill(TableEngine& e, TableEngine::Impl& d, const std::string& destDir,
                   const TableSchema& schema, Fill fill) {
    // The file is built in a fresh temporary folder beside the destination. createTable makes it
    // empty with indexes and triggers, fill adds rows on a private connection whose errors name
    // `dest`, and a rename that will not replace moves it out. Cleanup removes the folder on every
    // exit, success included.
    std::string dest = (fs::path(destDir) / schema.fileName()).string();
    if (fs::exists(dest)) throw DbError("Table file exists: " + dest);
    // Build under a temporary name so that a failure leaves nothing half-made behind.
    TableSchema tmpSchema = schema;
    std::string tmpDir = tempSibling((fs::path(destDir) / (".build-" + schema.name)).string());
    fs::create_directories(tmpDir);
    struct Cleanup {
        std::string dir;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{tmpDir};
    e.createTable(tmpDir, tmpSchema);
    std::string tmpPath = (fs::path(tmpDir) / schema.fileName()).string();
    {
        // No CREATE flag is used: the file must exist, as createTable has just made it.
        auto c = d.fileConn(tmpPath, schema.encrypted, SQLITE_OPEN_READWRITE, dest);
        d.journalDelete(c.get());
        fill(*c);
    }
    syncFile(tmpPath);
    if (!moveIntoPlace(tmpPath, dest)) throw DbError("Table file exists: " + dest);
}

}  // namespace

// A structure number of 0 leaves the copy's user_version untouched.
void TableEngine::copyTable(const std::string& name, const std::string& destDirectory,
                            const std::string& destName, bool encrypt) {
    copyTableRows(name, {}, {}, destDirectory, destName, encrypt, 0);
}

// Fields and indexes are read from the source file, so the copy has the same column order, which
// INSERT ... SELECT * relies on. The copy keeps the source's extension, or takes .ADT when it has
// none.
void TableEngine::copyTableRows(const std::string& name, const std::string& where, const Params& params,
                                const std::string& destDirectory, const std::string& destName, bool encrypt,
                                int structure) {
    TableInfo& src = d->info(name);
    d->loadMeta(src);
    TableSchema s;
    s.name = destName;
    s.fields = src.fields;
    s.indexes = src.indexes;
    s.encrypted = encrypt;
    std::string ext = fs::path(src.path).extension().string();
    s.extension = ext.empty() ? ".ADT" : ext;
    std::string srcPath = src.path;
    bool srcEnc = src.encrypted;
    createAndFill(*this, *d, destDirectory, s, [&](Conn& c) {
        // The source is attached as src to the new file's connection, so rows move in one
        // statement. The new table's triggers cut texts and number NULL AutoInc fields as rows
        // arrive.
        d->attachFile(&c, srcPath, "src", srcEnc);
        try {
            d->simple(&c, "BEGIN");
            std::size_t consumed = 0;
            d->run(&c,
                   "INSERT INTO main." + quoteIdent(destName) + " SELECT * FROM src." + quoteIdent(name) +
                       (where.empty() ? std::string() : " WHERE " + where),
                   params, consumed);
            // The number is written in the same transaction as the rows.
            if (structure) d->simple(&c, "PRAGMA main.user_version = " + std::to_string(structure));
            d->simple(&c, "COMMIT; DETACH DATABASE src;");
        } catch (const DbError& e) {
            // Errors are reported against the source file.
            throw withFile(e, srcPath);
        }
    });
}

// The query runs once for its rows. Its translated text is then prepared again on the routed
// connection, only to ask the declared type of each result column.
void TableEngine::copyQuery(std::string_view sql, const Params& params, const std::string& destDirectory,
                            const std::string& destName, bool encrypt) {
    Rows rows = query(sql, params);
    TableSchema s;
    s.name = destName;
    s.encrypted = encrypt;
    // Field types from the declared types of the source columns where the engine knows
    // them, else from the values.
    TranslatedSql t = translateSql(sql);
    std::vector<std::string> decl(rows.columns->size());
    {
        Conn* c = d->route(t.identifiers, t.tempTables, false);
        CachedStmt& cs = d->prepare(c, t.sql);
        for (int i = 0; i < sqlite3_column_count(cs.stmt); ++i)
            if (const char* dt = sqlite3_column_decltype(cs.stmt, i)) decl[static_cast<std::size_t>(i)] = dt;
    }
    for (std::size_t i = 0; i < rows.columns->size(); ++i) {
        const std::string& n = rows.columns->names()[i];
        if (!decl[i].empty()) {
            s.fields.push_back(fieldFromDeclared(n, decl[i]));
            continue;
        }
        // A column with no declared type, such as COUNT(*) AS N, takes its type from its first
        // non-NULL value: integer gives Integer, real gives Double, bytes give Blob, anything else
        // Memo. A column that is NULL in every row stays Memo. Widths stay 0.
        FieldDef f{n, FieldType::Memo, 0};
        for (const auto& r : rows) {
            const Value& v = r.at(i);
            if (v.isNull()) continue;
            f.type = v.isInt()     ? FieldType::Integer
                     : v.isReal()  ? FieldType::Double
                     : v.isBytes() ? FieldType::Blob
                                   : FieldType::Memo;
            break;
        }
        s.fields.push_back(f);
    }
    createAndFill(*this, *d, destDirectory, s, [&](Conn& c) {
        // Values go in by position, one ? per result column, and all rows are written in one
        // transaction.
        std::string ins = "INSERT INTO " + quoteIdent(destName) + " VALUES (";
        for (std::size_t i = 0; i < s.fields.size(); ++i)
            ins += i ? ",?" : "?";
        ins += ")";
        d->simple(&c, "BEGIN");
        for (const auto& r : rows) {
            std::size_t consumed = 0;
            Params p(r.values().begin(), r.values().end());
            d->run(&c, ins, p, consumed);
        }
        d->simple(&c, "COMMIT");
    });
}

namespace {

// sqlcipher_export copies the whole file into a temporary sibling attached with the wanted
// encryption, and the sibling then replaces the file. A failure before the rename removes the
// sibling and leaves the file as it was.
void exportFile(TableEngine::Impl& d, const std::string& path, bool fromEncrypted, bool toEncrypted) {
    std::string tmp = tempSibling(path);
    {
        // Created by the attach below, which opens with this connection's flags.
        auto c = d.fileConn(path, fromEncrypted, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // SQLCipher checks a key on the first read, so a wrong key or a file that is no database
        // fails here, before the sibling exists.
        d.simple(c.get(), "SELECT count(*) FROM sqlite_master");
        std::error_code ec;
        try {
            d.attachFile(c.get(), tmp, "target", toEncrypted);
            d.simple(c.get(), "SELECT sqlcipher_export('target'); DETACH DATABASE target;");
        } catch (...) {
            c.reset();
            fs::remove(tmp, ec);
            throw;
        }
    }
    syncFile(tmp);
    std::error_code ec;
    // Unlike moveIntoPlace, this rename replaces the existing file.
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        throw DbError("Cannot replace " + path + ": " + ec.message());
    }
}

}  // namespace

void TableEngine::encryptTable(const std::string& directory, const std::string& name) {
    recrypt(directory, name, true);
}

void TableEngine::decryptTable(const std::string& directory, const std::string& name) {
    recrypt(directory, name, false);
}

// Nothing happens when the file already has the wanted state. An open table on the same file,
// matched with fs::equivalent so that differently written paths agree, is closed first and then
// reopened under its name, options and foreign flag.
void TableEngine::recrypt(const std::string& directory, const std::string& name, bool encrypt) {
    std::string path = findTableFile(directory, name);
    if (path.empty()) throw DbError("Table file not found: " + name);
    if (isEncryptedFile(path) == encrypt) return;
    // Our own connections to the file are closed first and the table reopened after, as it
    // was opened; a table whose encryption was removed on purpose may then be plain.
    std::string reopen;
    OpenOptions again;
    bool foreign = false;
    for (const auto& [up, t] : d->tables)
        if (fs::equivalent(t.path, path)) {
            reopen = t.name;
            // After decryption plain is forced on; otherwise the reopen would refuse the now-plain
            // file.
            again = OpenOptions{t.exclusive, t.plain || !encrypt};
            foreign = t.foreign;
        }
    if (!reopen.empty()) closeTable(reopen);
    exportFile(*d, path, !encrypt, encrypt);
    if (!reopen.empty()) open(directory, reopen, again, foreign);
}

namespace {

// Every trigger on the table, fit and AutoInc alike, is dropped, and fitTriggersSql makes them
// again from t.fields, so a new Text field is cut like the others.
void reinstallTriggers(TableEngine::Impl& d, Conn* c, const TableInfo& t) {
    std::size_t consumed = 0;
    Rows trig =
        d.run(c, "SELECT name FROM main.sqlite_master WHERE type='trigger' AND tbl_name=? COLLATE NOCASE",
              {Value(t.name)}, consumed);
    std::string sql;
    for (const auto& r : trig)
        sql += "DROP TRIGGER main." + quoteIdent(r.s("name")) + ";";
    sql += fitTriggersSql(t.name, t.fields);
    d.simple(c, sql);
}

}  // namespace

// Refused inside a transaction. Statements prepared on every connection are finalized first, as
// they were compiled against the old structure. The ALTER and the new triggers commit together
// under BEGIN IMMEDIATE, and any failure rolls both back. metaLoaded is cleared either way, so the
// fields are reread from the file.
void TableEngine::addColumn(const std::string& table, const FieldDef& field) {
    TableInfo& t = d->info(table);
    if (d->txConn) throw DbError("Cannot change a table during a transaction");
    Conn* c = d->homeConn(t);
    d->loadMeta(t);
    for (auto& cc : d->conns) {
        for (auto& [_, s] : cc->stmts)
            sqlite3_finalize(s.stmt);
        cc->stmts.clear();
    }
    d->simple(c, "BEGIN IMMEDIATE");
    try {
        d->simple(c, "ALTER TABLE main." + quoteIdent(t.name) + " ADD COLUMN " + quoteIdent(field.name) +
                         " " + declaredType(field));
        // The field is pushed only so that reinstallTriggers sees it.
        t.fields.push_back(field);
        reinstallTriggers(*d, c, t);
        d->simple(c, "COMMIT");
    } catch (...) {
        sqlite3_exec(c->db, "ROLLBACK", nullptr, nullptr, nullptr);
        t.metaLoaded = false;
        throw;
    }
    t.metaLoaded = false;
}

// Field names match without case, and an unknown field or the last remaining one is refused. An
// index is dropped whole when any key reads the field, so dropping City removes an index on (City,
// Name).
void TableEngine::dropColumn(const std::string& table, const std::string& field) {
    TableInfo& t = d->info(table);
    if (d->txConn) throw DbError("Cannot change a table during a transaction");
    d->loadMeta(t);
    std::vector<FieldDef> kept;
    for (const auto& f : t.fields)
        if (!iequals(f.name, field)) kept.push_back(f);
    if (kept.size() == t.fields.size()) throw DbError("Field not found: " + field + " in " + t.path);
    if (kept.empty()) throw DbError("A table needs at least one field: " + t.path);
    auto indexes = t.indexes;
    // The rebuild runs on the file alone; other connections let go of it first.
    std::string name = t.name, dir = fs::path(t.path).parent_path().string();
    const OpenOptions again{t.exclusive, t.plain};
    const bool foreign = t.foreign;
    // Closing lets our other connections let go of the file. The rebuild runs on a connection of
    // its own, and the table is reopened with its former options after success or failure.
    closeTable(name);
    TableInfo tmp;
    tmp.name = name;
    tmp.path = (fs::path(dir) / fs::path(findTableFile(dir, name)).filename()).string();
    // Whether the file is encrypted is read from the file itself.
    tmp.encrypted = isEncryptedFile(tmp.path);
    auto c = d->fileConn(tmp.path, tmp.encrypted, SQLITE_OPEN_READWRITE);
    std::vector<std::string> cols;
    for (const auto& f : kept)
        cols.push_back(f.name);
    std::vector<IndexDef> keptIndexes;
    for (const auto& ix : indexes)
        if (std::none_of(ix.keys.begin(), ix.keys.end(),
                         [&](const auto& k) { return keyUsesField(k, field); }))
            keptIndexes.push_back(ix);
    const std::string sql =
        "BEGIN IMMEDIATE;" + rebuildTableSql("main", name, kept, keptIndexes, cols) + "COMMIT;";
    try {
        d->simple(c.get(), sql);
    } catch (...) {
        sqlite3_exec(c->db, "ROLLBACK", nullptr, nullptr, nullptr);
        c.reset();
        open(dir, name, again, foreign);
        throw;
    }
    c.reset();
    open(dir, name, again, foreign);
}

// This joins the current write transaction or starts one over this table alone. A transaction of
// its own commits at the end, or rolls back when `own` leaves scope on an error. A read
// transaction, or a write not holding the table, is refused.
void TableEngine::rebuildTable(const std::string& table, const TableSchema& layout) {
    TableInfo& t = d->info(table);
    const std::string up = upperAscii(t.name);
    std::optional<Transaction> own;
    if (!d->txConn) own.emplace(begin({t.name}));
    Conn* c = d->txConn;
    if (!d->txWrite || !c->holds(up)) throw DbError("Table " + t.name + " is not part of the current change");
    d->loadMeta(t);
    // These are the layout's fields the table already has, matched without case. Their values are
    // carried over; all other fields start empty.
    std::vector<std::string> copied;
    for (const auto& f : layout.fields)
        if (std::any_of(t.fields.begin(), t.fields.end(),
                        [&](const FieldDef& g) { return iequals(g.name, f.name); }))
            copied.push_back(f.name);
    // Statements prepared on the old table must not hold it while it is replaced.
    for (auto& cc : d->conns) {
        for (auto& [_, s] : cc->stmts)
            sqlite3_finalize(s.stmt);
        cc->stmts.clear();
    }
    // Cleared before the rebuild, so the fields are reread whether it succeeds or fails.
    t.metaLoaded = false;
    try {
        // schemaOf gives main, or the alias the table has on the transaction's connection.
        d->simple(c, rebuildTableSql(c->schemaOf(up), t.name, layout.fields, layout.indexes, copied));
    } catch (const DbError& e) {
        throw withFile(e, t.path);
    }
    if (own) own->commit();
}

namespace {

// The connection and schema name that reach the table's file: the transaction's when it holds
// the table, else the table's own connection.
std::pair<Conn*, std::string> fileOf(TableEngine::Impl& d, const std::string& table) {
    // A table the transaction holds is reached through its alias on the transaction's connection;
    // any other through a connection where it is main.
    TableInfo& t = d.info(table);
    const std::string up = upperAscii(t.name);
    if (d.txConn && d.txConn->holds(up)) return {d.txConn, d.txConn->schemaOf(up)};
    return {d.homeConn(t), "main"};
}

}  // namespace

// This reads SQLite's user_version of the file; a file never stamped answers 0.
int TableEngine::structureOf(const std::string& table) {
    auto [c, schema] = fileOf(*d, table);
    std::size_t consumed = 0;
    Rows r;
    try {
        r = d->run(c, "PRAGMA " + schema + ".user_version", {}, consumed);
    } catch (const DbError& e) {
        throw withFile(e, d->info(table).path);
    }
    return r.empty() ? 0 : static_cast<int>(r[0].at(0).toInt());
}

void TableEngine::setStructureOf(const std::string& table, int number) {
    auto [c, schema] = fileOf(*d, table);
    if (d->txConn && c != d->txConn)
        throw DbError("A table outside the current transaction cannot be changed in it");
    d->simple(c, "PRAGMA " + schema + ".user_version = " + std::to_string(number));
}

}  // namespace lumenta
