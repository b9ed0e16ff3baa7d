/*
 * Turns a folder of CSV sources into table files for one price version. Every file is scanned and
 * cross-checked first, and any problem stops the build before outDir is touched. Each table is
 * then created and filled through the TableEngine in a temporary subfolder of outDir, one
 * transaction per table. Only after all tables are written are they renamed into outDir. On any
 * exception the tables that may be open are closed and the temporary folder is removed before the
 * exception is rethrown.
 */
#include "catalog/CatalogBuilder.h"

#include <filesystem>
#include <random>

#include <unistd.h>

#include "catalog/CatalogBuilderSource.h"
#include "catalog/CatalogSchema.h"
#include "catalog/Csv.h"

namespace fs = std::filesystem;

namespace lumenta {

using namespace catalogsource;

// Joins the parts with colons: file Cabinets.csv, row 3, column Width and message X give
// 'Cabinets.csv:3:Width: X'. An empty column leaves two colons side by side.
std::string formatProblem(const CatalogProblem& p) {
    return p.file + ":" + std::to_string(p.row) + ":" + p.column + ": " + p.message;
}

namespace {

// Lists at most the first 20 problems, each after a newline; with 27 problems it adds a last line
// '... 7 more'. An empty list yields an empty string, so the error message is then only the
// caller's text.
std::string summary(const std::vector<CatalogProblem>& problems) {
    std::string s;
    for (std::size_t i = 0; i < problems.size() && i < 20; ++i) s += "\n" + formatProblem(problems[i]);
    if (problems.size() > 20) s += "\n... " + std::to_string(problems.size() - 20) + " more";
    return s;
}

// Combines the version ('none' when empty), the process id and a random number, so two builds into
// the same outDir are unlikely to pick the same folder.
std::string tempFolderName(const std::string& version) {
    std::random_device rd;
    return ".build-" + (version.empty() ? std::string("none") : version) + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(rd());
}

// Second pass over a file that the scan found sound: every row appended in one transaction.
std::int64_t insertRows(TableEngine& engine, const std::string& sourceDir, const ScannedTable& t,
                        const std::string& tableName) {
    const std::size_t n = t.columns.size();
    // The table was created with the header's columns in their order, so no column list:
    // the statement stays short for tables of hundreds of price columns.
    std::string sql = "INSERT INTO " + quoteIdent(tableName) + " VALUES (";
    // One placeholder per column, e.g. n = 3 gives '?,?,?'.
    for (std::size_t i = 0; i < n; ++i) sql += i ? ",?" : "?";
    sql += ")";

    // The file is read again from its start; the scan already ran the same conversions, so the
    // throws below carry messages of the same form as the checker's problems.
    CsvTableReader reader(CsvReader::fromFile(t.source.path));
    std::vector<std::string> cells;
    Params params(n);
    std::int64_t count = 0;
    // The commit is reached only when every row went in; any throw leaves it uncommitted and
    // propagates to buildCatalog.
    auto tx = engine.begin({tableName});
    while (reader.next(cells)) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::string& cell = cells[i];
            // An empty cell becomes null in every column type; binary columns need this test
            // before binaryPath, which would reject an empty path.
            if (cell.empty()) {
                params[i] = Value();
            } else if (t.binary[i]) {
                std::string error;
                const std::string path = binaryPath(sourceDir, cell, error);
                if (path.empty())
                    throw CatalogBuildError(error, {{t.source.fileName, reader.row(), t.columns[i], error}});
                params[i] = Value(readBinary(path));
            } else {
                std::string error;
                auto v = convertCell(cell, t.fields[i], error);
                if (!v) throw CatalogBuildError(error, {{t.source.fileName, reader.row(), t.columns[i], error}});
                params[i] = std::move(*v);
            }
        }
        // The same params are reused for every row; every slot is overwritten first, so nothing
        // carries over from the previous row.
        engine.exec(sql, params);
        ++count;
    }
    tx.commit();
    return count;
}

}  // namespace

// The message is the caller's text followed by the summary lines, while problems() keeps the full
// list.
CatalogBuildError::CatalogBuildError(const std::string& what, std::vector<CatalogProblem> problems)
    : std::runtime_error(what + summary(problems)), problems_(std::move(problems)) {}

void buildCatalog(TableEngine& engine, const std::string& sourceDir, const std::string& outDir,
                  const std::string& version, std::ostream* report) {
    // Default options: an existing unversioned table is replaced too.
    buildCatalog(engine, sourceDir, outDir, version, report, CatalogBuildOptions{});
}

void buildCatalog(TableEngine& engine, const std::string& sourceDir, const std::string& outDir,
                  const std::string& version, std::ostream* report, const CatalogBuildOptions& options) {
    // Checked before anything touches the disk, since the version becomes part of every table and
    // file name.
    if (!validPriceVersion(version))
        throw std::invalid_argument("price version '" + version + "' may hold only letters, digits, '_' and '-'");
    std::error_code ec;
    if (!fs::is_directory(sourceDir, ec)) throw std::runtime_error("no catalog source folder " + sourceDir);

    // The list is sorted by file name, so tables and order follow the same sequence and problems
    // are reported in it.
    const auto files = listSourceFiles(sourceDir);
    if (files.empty()) throw CatalogBuildError("no catalog sources (*.csv) in " + sourceDir, {});
    std::vector<ScannedTable> tables;
    std::vector<std::string> order;
    for (const auto& f : files) {
        tables.push_back(scanTable(sourceDir, f));
        order.push_back(f.fileName);
    }
    // Whatever the check reports would break the rules or pricing once built.
    auto problems = checkScanned(tables, std::move(order));
    // Any problem at all stops the build before outDir is created or changed.
    if (!problems.empty())
        throw CatalogBuildError("the catalog sources in " + sourceDir + " cannot be built:", std::move(problems));

    fs::create_directories(outDir);
    const fs::path temp = fs::path(outDir) / tempFolderName(version);
    // The temporary folder sits inside outDir, so the final renames stay on the same file system.
    fs::create_directory(temp);

    // Result per table for the rename loop and the report; kept marks an unversioned table left as
    // it was.
    struct Built {
        std::string name, fileName;
        std::int64_t rows = 0;
        bool kept = false;
    };
    std::vector<Built> built;
    try {
        for (const auto& t : tables) {
            const CatalogTableDef& def = *t.source.def;
            Built b{versionedTableName(def.baseName(), version), versionedFileName(def.baseName(), version)};
            // Only an unversioned table can be kept, and only when the option asks for it and
            // outDir already has its file. It still goes into built so the report names it.
            if (!def.versioned && options.keepExistingUnversioned && TableEngine::tableFileExists(outDir, b.name)) {
                b.kept = true;
                built.push_back(b);
                continue;
            }
            TableSchema schema;
            schema.name = b.name;
            // Fields come from the scan, so declared and inferred types and widths apply; indexes,
            // encryption and extension come from the table definition.
            schema.fields = t.fields;
            schema.indexes = def.schema.indexes;
            schema.encrypted = def.schema.encrypted;
            schema.extension = def.schema.extension;
            // A same-named table, e.g. one opened from outDir, is closed so that this name refers
            // to the temporary copy created next.
            if (engine.isOpen(b.name)) engine.closeTable(b.name);
            engine.createTable(temp.string(), schema);
            engine.openTable(temp.string(), schema);
            b.rows = insertRows(engine, sourceDir, t, b.name);
            // Closed after filling so its file can be moved in the rename loop.
            engine.setStructureOf(b.name, kCatalogStructure);
            engine.closeTable(b.name);
            built.push_back(b);
        }
        // Only now are the old files of this version replaced, one rename each.
        for (const auto& b : built) {
            if (b.kept) continue;
            if (engine.isOpen(b.name)) engine.closeTable(b.name);
            const std::string existing = TableEngine::findTableFile(outDir, b.name);
            // An existing file of this table under a different name would survive the rename, so
            // it is deleted; a file of the same name is replaced by the rename itself.
            if (!existing.empty() && fs::path(existing).filename() != b.fileName) fs::remove(existing);
            fs::rename(temp / b.fileName, fs::path(outDir) / b.fileName);
        }
    } catch (...) {
        // Same-named tables were closed before the build: what is open now is a temporary one.
        for (const auto& t : tables) {
            const std::string name = versionedTableName(t.source.def->baseName(), version);
            // A failing close is swallowed so the original exception is the one rethrown.
            try {
                if (engine.isOpen(name)) engine.closeTable(name);
            } catch (const std::exception&) {
            }
        }
        // The error code absorbs cleanup failures, which therefore cannot replace the exception
        // being rethrown.
        fs::remove_all(temp, ec);
        throw;
    }
    // Removed with errors ignored, so a leftover folder does not fail a finished build.
    fs::remove_all(temp, ec);

    // 'row' is used only for exactly one, e.g. '0 rows', '1 row', '2 rows'. The total counts kept
    // tables too.
    if (report) {
        for (const auto& b : built) {
            if (b.kept) *report << b.fileName << ": kept (exists)\n";
            else *report << b.fileName << ": " << b.rows << (b.rows == 1 ? " row\n" : " rows\n");
        }
        *report << built.size() << " tables of price version " << (version.empty() ? "(none)" : version)
                << " in " << outDir << "\n";
    }
}

}  // namespace lumenta
