/*
 * Builds the demo catalog from shipped source folders and checks the result. shippedCatalogs sorts
 * the folders under the source root into price-version sets and conversion-only sets.
 * setUpDemoCatalog builds each set that is still missing from the catalog folder with
 * buildCatalog, collects the failures and throws only after trying every set. checkBuiltCatalog
 * opens each built version afterwards and reports the ones that fail.
 */
#include "catalog/CatalogSetup.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <tuple>

#include "catalog/CatalogBuilder.h"
#include "catalog/CatalogOpen.h"
#include "catalog/PrCatalog.h"
#include "catalog/CatalogSchema.h"
#include "core/SourceDir.h"

namespace fs = std::filesystem;

namespace lumenta {

std::string demoCatalogSourceDir() {
    std::error_code ec;
    // An environment variable that is set but empty counts as unset.
    if (const char* env = std::getenv("LUMENTA_DATA_DIR"); env && *env) {
        const fs::path catalog = fs::path(env) / "catalog";
        return fs::is_directory(catalog, ec) ? catalog.string() : std::string(env);
    }
    return std::string(LUMENTA_SOURCE_DIR) + "/data/catalog";
}

std::vector<ShippedCatalog> shippedCatalogs(const std::string& sourceRoot) {
    std::vector<ShippedCatalog> out;
    std::error_code ec;
    // The error code turns a missing or unreadable root into an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(sourceRoot, ec)) {
        if (!entry.is_directory(ec)) continue;
        const std::string name = entry.path().filename().string();
        auto has = [&](const std::string& base) {
            return fs::is_regular_file(entry.path() / (base + ".csv"), ec);
        };
        // A folder with CabStyles.csv is a price version even when it also holds conversion files.
        // Its folder name becomes the version, and a name that validPriceVersion rejects drops the
        // folder without a message. Folders with neither kind of file are ignored.
        if (has("CabStyles")) {
            if (validPriceVersion(name)) out.push_back({name, entry.path().string(), false});
        } else if (has("2020Conversion") || has("CabVisConversion")) {
            out.push_back({"", entry.path().string(), true});
        }
    }
    // Conversion-only sets first, so that a version folder's own copy never replaces them.
    std::sort(out.begin(), out.end(), [](const ShippedCatalog& a, const ShippedCatalog& b) {
        // Within each kind the sets are ordered by version, then by folder, so "AB" is built
        // before "AC".
        return std::make_tuple(!a.conversionOnly, a.version, a.directory) <
               std::make_tuple(!b.conversionOnly, b.version, b.directory);
    });
    return out;
}

void setUpDemoCatalog(TableEngine& engine, const std::string& sourceRoot, const std::string& catalogDir,
                      std::ostream& report) {
    std::error_code ec;
    if (!fs::is_directory(sourceRoot, ec)) {
        // Said only while there is no catalog at all.
        if (builtVersions(catalogDir).empty()) report << "Demo catalog: no sources at " << sourceRoot << "\n";
        return;
    }
    std::vector<std::string> failed;
    CatalogBuildOptions options;
    options.keepExistingUnversioned = true;  // a dealer's conversion tables stay as they are
    for (const auto& shipped : shippedCatalogs(sourceRoot)) {
        if (shipped.conversionOnly) {
            // A conversion set is built only when at least one of its .csv files names a known
            // catalog table whose unversioned file is absent. Files that name no catalog table are
            // not considered.
            bool missing = false;
            for (const auto& entry : fs::directory_iterator(shipped.directory, ec)) {
                const CatalogTableDef* def = catalogTable(entry.path().stem().string());
                if (def && lowerAscii(entry.path().extension().string()) == ".csv" &&
                    !TableEngine::tableFileExists(catalogDir, versionedTableName(def->baseName(), "")))
                    missing = true;
            }
            if (!missing) continue;
        } else if (TableEngine::tableFileExists(catalogDir, versionedTableName("CabStyles", shipped.version))) {
            continue;
        }
        try {
            // The build's counts go into this stream and are dropped, so the report gets only one
            // line per set.
            std::ostringstream counts;
            buildCatalog(engine, shipped.directory, catalogDir, shipped.version, &counts, options);
            if (shipped.conversionOnly)
                report << "Demo catalog: conversion tables built in " << catalogDir << "\n";
            else
                report << "Demo catalog: price version " << shipped.version << " built in " << catalogDir << "\n";
        } catch (const std::exception& e) {
            const std::string what = shipped.conversionOnly ? "conversion tables" : "price version " + shipped.version;
            report << "Demo catalog: " << what << " not built: " << e.what() << "\n";
            failed.push_back(what);
        }
    }
    // For example, two failing sets give "The demo catalog could not be built (conversion tables,
    // price version AB)."
    if (!failed.empty()) {
        std::string list;
        for (const auto& f : failed) list += (list.empty() ? "" : ", ") + f;
        throw std::runtime_error("The demo catalog could not be built (" + list + ").");
    }
}

std::vector<std::string> checkBuiltCatalog(TableEngine& engine, const std::string& catalogDir) {
    std::vector<std::string> problems;
    for (const auto& version : builtVersions(catalogDir)) {
        CollectingPort port;
        // Each version gets a fresh catalog and port, so one version's messages never appear in
        // another version's line.
        TCatalog cat(engine, port);
        cat.setCatalogDirectory(catalogDir);
        if (cat.OpenAllTables(version, true)) continue;
        std::string line = "Price version " + version + " cannot be opened";
        for (const auto& t : port.texts) line += ": " + t;
        problems.push_back(line);
    }
    return problems;
}

void setUpDemoCatalog(ProgramContext& ctx, std::ostream& report) {
    const std::string catalogDir = ctx.aliasDirectory("Lumenta");
    // A missing alias is reported, but unlike a failed build it is not thrown.
    if (catalogDir.empty()) {
        report << "Demo catalog: the alias \"Lumenta\" has no folder in Ads.ini\n";
        return;
    }
    setUpDemoCatalog(ctx.engine(), demoCatalogSourceDir(), catalogDir, report);
}

}  // namespace lumenta
