#pragma once
// Builds the catalog's table files for one price version from the maker's CSV sources,
// and checks a source folder for what would break pricing or the choice rules.

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/data/TableEngine.h"

namespace lumenta {

struct CatalogProblem {
    std::string file;    // e.g. "Cabinets.csv"
    int row = 0;         // 1-based data row (the header is row 0)
    std::string column;  // column name, may be empty
    std::string message;
};

// "file:row:column: message".
std::string formatProblem(const CatalogProblem& p);

// The sources cannot be built; problems() tells where (same form as checkCatalog).
class CatalogBuildError : public std::runtime_error {
public:
    CatalogBuildError(const std::string& what, std::vector<CatalogProblem> problems);
    const std::vector<CatalogProblem>& problems() const { return problems_; }

private:
    std::vector<CatalogProblem> problems_;
};

struct CatalogBuildOptions {
    // Leave an existing conversion table (fixed name, shared by all versions) as it is.
    bool keepExistingUnversioned = false;
};

// Writes every table of the source folder as `<BaseName><version>.ADT` (encrypted) into
// outDir, the conversion tables unversioned and plain. The tables are built in a temporary
// folder inside outDir and then renamed over that version's files, so a failed build
// leaves outDir as it was. Tables of the same names open in `engine` are closed first.
// Throws CatalogBuildError on malformed sources (CSV, values, headers, pictures, duplicate
// keys, unknown tables), std::invalid_argument on a version that cannot be part of a file
// name, DbError from the engine.
void buildCatalog(TableEngine& engine, const std::string& sourceDir, const std::string& outDir,
                  const std::string& version, std::ostream* report = nullptr);
void buildCatalog(TableEngine& engine, const std::string& sourceDir, const std::string& outDir,
                  const std::string& version, std::ostream* report, const CatalogBuildOptions& options);

// Everything that would break pricing or the rules; empty when the sources are sound.
// Ordered by file, row, then column position.
std::vector<CatalogProblem> checkCatalog(const std::string& sourceDir);

}  // namespace lumenta
