/*
 * Works out which catalog price version to open and opens it. builtVersions and newestBuiltVersion
 * read the version from CabStyles file names in a folder. fReadVersionInfo reads one entry of the
 * VersionInfo table in the FAQuotes folder. openProgramCatalog chooses a version in this order:
 * the one asked for, then the VersionData entry, then the newest built one.
 */
#include "catalog/CatalogOpen.h"

#include <dirent.h>

#include "core/Text.h"

namespace lumenta {

std::vector<std::string> builtVersions(const std::string& directory) {
    std::vector<std::string> out;
    DIR* d = opendir(directory.c_str());
    if (!d) return out;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        const std::string upper = upperAscii(name);
        // The name must start with "CABSTYLES" (9 characters) and end with ".ADT" (4), in any
        // case; the text between them is the version. "CabStyles24A.ADT" (16 characters) gives
        // substr(9, 3) = "24A". A bare "CabStyles.ADT" gives an empty version.
        if (upper.rfind("CABSTYLES", 0) != 0 || upper.size() < 13 || upper.substr(upper.size() - 4) != ".ADT") continue;
        out.push_back(name.substr(9, name.size() - 13));
    }
    closedir(d);
    return out;
}

std::string newestBuiltVersion(const std::string& directory) {
    std::string best;
    bool found = false;
    for (const auto& version : builtVersions(directory)) {
        // A longer version is newer; a tie in length goes to the greater string, so "10" beats "9"
        // and "24B" beats "24A". The results come in readdir order, so the loop is what picks the
        // newest.
        if (!found || version.size() > best.size() || (version.size() == best.size() && version > best)) best = version;
        found = true;
    }
    return best;
}

std::string fReadVersionInfo(ProgramContext& program, const std::string& category) {
    const std::string dir = program.aliasDirectory("FAQuotes");
    if (dir.empty() || !TableEngine::tableFileExists(dir, "VersionInfo")) return "";
    TableEngine& engine = program.engine();
    // The table is closed afterwards only when this call opened it, so a VersionInfo table that
    // was already open stays open.
    const bool wasOpen = engine.isOpen("VersionInfo");
    if (!wasOpen) engine.openTable(dir, "VersionInfo");
    std::string value;
    try {
        Rows rows = engine.query("SELECT VersionInfo FROM VersionInfo WHERE VersionCategory = ?", {category});
        if (!rows.empty()) value = rows[0].s("VersionInfo");
    } catch (const DbError&) {
    }
    if (!wasOpen) engine.closeTable("VersionInfo");
    return rtrim(value);
}

std::unique_ptr<TCatalog> openProgramCatalog(ProgramContext& program, const std::string& versionWanted) {
    auto cat = std::make_unique<TCatalog>(program.engine(), program.port());
    cat->pSetCatalogTablesDBName("Lumenta");
    std::string version = versionWanted;
    if (version.empty()) version = fReadVersionInfo(program, "VersionData");
    if (version.empty()) version = newestBuiltVersion(cat->catalogDirectory());
    cat->pSetVersionLevel(fReadVersionInfo(program, "VersionNo"));
    // The RmParms index is set only after OpenAllTables succeeds; "VTSort" is the non-unique index
    // that RoomParms declares in catalogTables().
    if (!cat->OpenAllTables(version, true)) return nullptr;
    cat->pSetRmParmsIndex("VTSort");
    return cat;
}

}  // namespace lumenta
