// Recording the statements the engine runs and replaying them bare: the floor that the
// engine's own bookkeeping (translation, routing, values, rows) is measured against.

#include <sqlcipher/sqlite3.h>

#include <map>
#include <memory>
#include <utility>

#include "app/data/TableEngine.h"
#include "app/data/TableEngineImpl.h"

namespace lumenta {

// Replaces any recording in progress with a fresh empty one, so whatever was recorded before this
// call is dropped.
void TableEngine::startRecording() {
    d->recording = std::make_unique<std::vector<Recorded>>();
}

// Hands back the statements recorded since startRecording and ends recording. Without a recording
// in progress it returns an empty list.
std::vector<TableEngine::Recorded> TableEngine::stopRecording() {
    std::vector<Recorded> out;
    if (d->recording) out = std::move(*d->recording);
    d->recording.reset();
    return out;
}

std::size_t TableEngine::replay(const std::vector<Recorded>& statements) {
    // Statements are cached by connection and SQL text, so text repeated in a recording is
    // prepared only once per connection. The destructor finalizes every cached statement, even
    // when a throw leaves the loop early.
    struct Prepared {
        std::map<std::pair<const void*, std::string>, sqlite3_stmt*> stmts;
        ~Prepared() {
            for (auto& [_, st] : stmts) sqlite3_finalize(st);
        }
    } prepared;
    std::size_t rows = 0;
    for (const Recorded& r : statements) {
        auto* db = static_cast<sqlite3*>(const_cast<void*>(r.connection));
        // Plain statements run through sqlite3_exec without parameters and add nothing to the row
        // count.
        if (r.plain) {
            if (sqlite3_exec(db, r.sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) throwSqlite(db, r.sql);
            continue;
        }
        // operator[] inserts a null entry for a new key, so a null pointer here means the
        // statement is not prepared yet.
        sqlite3_stmt*& st = prepared.stmts[{r.connection, r.sql}];
        if (!st && sqlite3_prepare_v2(db, r.sql.c_str(), static_cast<int>(r.sql.size()), &st, nullptr) != SQLITE_OK)
            throwSqlite(db, r.sql);
        bindParams(st, r.params, 0, sqlite3_bind_parameter_count(st));
        const int cols = sqlite3_column_count(st);
        int rc;
        // Every row stepped is counted.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++rows;
            for (int i = 0; i < cols; ++i) {
                // Read as the engine would, so that the floor pays for the values too.
                switch (sqlite3_column_type(st, i)) {
                    case SQLITE_INTEGER: (void)sqlite3_column_int64(st, i); break;
                    case SQLITE_FLOAT: (void)sqlite3_column_double(st, i); break;
                    case SQLITE_TEXT: (void)sqlite3_column_text(st, i); break;
                    case SQLITE_BLOB: (void)sqlite3_column_blob(st, i); break;
                    default: break;
                }
            }
        }
        // The statement is reset and its bindings are cleared before the result check, so the
        // cached statement is ready for its next use even when this run ends in an error.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc != SQLITE_DONE) throwSqlite(db, r.sql);
    }
    // The total of rows stepped across all statements that are not plain.
    return rows;
}

}  // namespace lumenta
