#pragma once
// The price files of an older price version, fetched from the maker for a quote that keeps its
// old prices: "<version>.zip" downloaded like the installer, then checked like any file from
// outside before the catalog folder gets anything of it.

#include <string>

namespace lumenta {

class TableEngine;
class TUpdateCheck;

inline constexpr const char* kMsgDownloadOldFailed = "Download Failed";

// Whether the tables of price version `version` are in `catalogDir`.
bool priceVersionPresent(const std::string& catalogDir, const std::string& version);

// Downloads "<version>.zip" into the downloads folder (continuing a broken download): "" when it
// is complete, otherwise why not. Touches no table: it may run beside the window.
std::string downloadOldPriceFiles(TUpdateCheck& update, const std::string& version);

// Checks the downloaded "<version>.zip" and moves its tables into `catalogDir`; "" when the
// version is there afterwards, otherwise why not, and the catalog folder is as it was. The
// archive is removed either way (a later try downloads it again).
std::string installOldPriceFiles(const std::string& downloadsFolder, TableEngine& engine,
                                 const std::string& catalogDir, const std::string& version);

// Downloads, checks and installs price version `version` into `catalogDir`. Returns "" when the
// version is there afterwards (also when it already was), otherwise why not; then the catalog
// folder is as it was. The archive must hold exactly the version's table files, each of which
// must open with the table password and the catalog's structure.
std::string fetchOldPriceFiles(TUpdateCheck& update, TableEngine& engine, const std::string& catalogDir,
                               const std::string& version);

}  // namespace lumenta
