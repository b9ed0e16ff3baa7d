#pragma once
// The demo catalog of the default set-up: every shipped price version built into the
// catalog folder (alias "Lumenta"), never over tables that exist.

#include <ostream>
#include <string>
#include <vector>

#include "app/data/ProgramFolder.h"

namespace lumenta {

// Where the shipped catalog sources are: $LUMENTA_DATA_DIR/catalog (or $LUMENTA_DATA_DIR
// itself when it has no "catalog" folder), else the sources next to the program's code.
std::string demoCatalogSourceDir();

// A shipped source set: a folder holding <Table>.csv files. `version` is the folder name
// for a price version (it has CabStyles.csv); a folder with only the conversion tables
// has `conversionOnly` set.
struct ShippedCatalog {
    std::string version;
    std::string directory;
    bool conversionOnly = false;
};
std::vector<ShippedCatalog> shippedCatalogs(const std::string& sourceRoot);

// Builds each shipped price version whose CabStyles<V>.ADT is missing from the catalog
// folder, and the conversion tables when missing; reports each step. Throws after trying
// every version when one of them could not be built.
void setUpDemoCatalog(ProgramContext& ctx, std::ostream& report);
// What is wrong with the price versions built in a catalog folder: one line for each version
// that cannot be opened, with the catalog's message; empty when all open.
std::vector<std::string> checkBuiltCatalog(TableEngine& engine, const std::string& catalogDir);
// The same with explicit folders (the program's set-up passes its alias folder).
void setUpDemoCatalog(TableEngine& engine, const std::string& sourceRoot, const std::string& catalogDir,
                      std::ostream& report);

}  // namespace lumenta
