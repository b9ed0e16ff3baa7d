#pragma once
// Opening the catalog of a program folder: the running price version from the quote
// store's version entries, else the newest version built in the catalog folder.

#include <memory>
#include <string>
#include <vector>

#include "app/data/ProgramFolder.h"
#include "catalog/PrCatalog.h"

namespace lumenta {

// A version entry of the quote store ("" when the store or the entry is missing).
std::string fReadVersionInfo(ProgramContext& program, const std::string& category);
// The price versions whose table files are in `directory` (by their CabStyles<V>.ADT).
std::vector<std::string> builtVersions(const std::string& directory);
// The newest price version whose table files are in `directory` ("" when there is none).
std::string newestBuiltVersion(const std::string& directory);
// The catalog of `version` (empty: the running one), opened on the "Lumenta" alias with the
// room page's parameter order; nothing when it cannot be opened (the user was told).
std::unique_ptr<TCatalog> openProgramCatalog(ProgramContext& program, const std::string& version = {});

}  // namespace lumenta
