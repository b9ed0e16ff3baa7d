#include "comms/OldPriceFiles.h"


#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "catalog/CatalogSchema.h"
#include "catalog/PrCatalog.h"
#include "comms/UpdateCheck.h"
#include "core/FileUtil.h"
#include "core/Text.h"
#include "core/Utf8.h"
#include "core/UserPort.h"

namespace fs = std::filesystem;

namespace lumenta {

namespace {

// A price version names files and a download: letters and digits only, as the quote stores it.
bool isVersionName(const std::string& v) {
    return !v.empty() && v.size() <= 4 &&
           std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Said of a version name that is not one; text from outside is shown escaped, never raw.
std::string notAVersion(const std::string& v) {
    return (isValidUtf8(v) ? "\"" + escapedField(v) + "\"" : std::string("The text given")) +
           " is not a price version.";
}

// The file names a price version consists of (the conversion tables belong to no version).
std::set<std::string> versionFiles(const std::string& version) {
    std::set<std::string> names;
    for (const auto& def : catalogTables()) {
        const std::string name = versionedFileName(def.baseName(), version);
        if (name != versionedFileName(def.baseName(), "")) names.insert(name);
    }
    return names;
}

}  // namespace

bool priceVersionPresent(const std::string& catalogDir, const std::string& version) {
    return isVersionName(version) &&
           TableEngine::tableFileExists(catalogDir, versionedTableName("CabStyles", version));
}

std::string downloadOldPriceFiles(TUpdateCheck& update, const std::string& version) {
    if (!isVersionName(version)) return notAVersion(version);
    return update.fGetInetFileFTP(version + ".zip") ? std::string() : std::string(kMsgDownloadOldFailed);
}

std::string fetchOldPriceFiles(TUpdateCheck& update, TableEngine& engine, const std::string& catalogDir,
                               const std::string& version) {
    if (!isVersionName(version)) return notAVersion(version);
    if (priceVersionPresent(catalogDir, version)) return {};
    if (std::string problem = downloadOldPriceFiles(update, version); !problem.empty()) return problem;
    return installOldPriceFiles(update.downloadsFolder(), engine, catalogDir, version);
}

std::string installOldPriceFiles(const std::string& downloadsFolder, TableEngine& engine,
                                 const std::string& catalogDir, const std::string& version) {
    if (!isVersionName(version)) return notAVersion(version);
    if (!fs::is_directory(catalogDir)) return "The catalog folder " + catalogDir + " does not exist.";
    const std::string zipName = version + ".zip";
    const std::string zipPath = downloadsFolder + "/" + zipName;
    // A whole download is used once, taken or refused: a later try fetches it again.
    struct RemoveAfterwards {
        std::string path;
        ~RemoveAfterwards() {
            std::error_code ec;
            fs::remove(path, ec);
        }
    } removeAfterwards{zipPath};

    StagingFolder staging(catalogDir, "prices-");
    if (!TCatalog::fUnZipFile(zipPath, staging.path()))
        return zipName + " is not a readable archive of price files.";
    const std::set<std::string> wanted = versionFiles(version);
    std::set<std::string> found;
    for (const auto& e : fs::directory_iterator(staging.path())) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file() || !wanted.count(name))
            return zipName + " holds " + name + ", which is not a table of price version " + version + ".";
        found.insert(name);
    }
    if (found != wanted) {
        for (const auto& name : wanted)
            if (!found.count(name)) return zipName + " lacks " + name + ".";
    }
    // Put there meanwhile (another workstation): nothing to do. Otherwise files of the version
    // without its style table are what an interrupted install left; they are replaced.
    if (priceVersionPresent(catalogDir, version)) return {};

    // The style table goes in last: the version counts as here only once all its files are.
    std::vector<std::string> order(wanted.begin(), wanted.end());
    const std::string styles = versionedFileName("CabStyles", version);
    std::stable_partition(order.begin(), order.end(), [&](const std::string& n) { return n != styles; });
    std::vector<fs::path> moved;
    const auto takeBack = [&] {
        std::error_code ec;
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) fs::remove(*it, ec);
    };
    try {
        for (const auto& name : order) {
            fs::rename(fs::path(staging.path()) / name, fs::path(catalogDir) / name);
            moved.push_back(fs::path(catalogDir) / name);
        }
        syncDirectory(catalogDir);
    } catch (const fs::filesystem_error& e) {
        takeBack();
        return std::string("The price files could not be put in place: ") + e.what();
    }
    // Every table must open as this program's catalog, or none of them stays.
    const auto before = engine.openTables();
    std::string problem;
    {
        CollectingPort quiet;
        TCatalog check(engine, quiet);
        check.setCatalogDirectory(catalogDir);
        try {
            if (check.OpenAllTables(version, true)) {
                // Its styles start with this dealer's client defaults.
                check.pSetStyleEnabledClient(version);
            } else {
                problem = zipName + " does not hold a catalog this program can read";
                if (!quiet.texts.empty()) problem += ": " + quiet.texts.front();
                problem += ".";
            }
        } catch (const DbError& e) {
            problem = zipName + " does not hold a catalog this program can read: " + e.what();
        }
    }
    for (const auto& t : engine.openTables())
        if (std::find(before.begin(), before.end(), t) == before.end()) engine.closeTable(t);
    if (!problem.empty()) takeBack();
    return problem;
}

}  // namespace lumenta
