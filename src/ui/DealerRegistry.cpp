/*
 * Keeps the workstation's dealer ID under the Version section of VTW/Version.ini in the config
 * home, and draws new random IDs. The path is fixed once at construction. A read gives "" when the
 * file cannot be loaded.
 */
#include "ui/DealerRegistry.h"

#include <cstdlib>
#include <random>

#include "app/data/DVKRoutinesDM.h"
#include "app/data/Settings.h"

namespace lumenta {

namespace {
constexpr const char* kSection = "Version";
constexpr const char* kKey = "DealerID";
}  // namespace

IniDealerRegistry::IniDealerRegistry(std::string configHome) {
    if (configHome.empty()) {
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        const char* home = std::getenv("HOME");
        // An empty XDG_CONFIG_HOME counts as unset; with neither variable set the folder is
        // ./.config.
        configHome = (xdg && *xdg) ? xdg : std::string(home ? home : ".") + "/.config";
    }
    path_ = TDMDVKRoutines::fNeedBackSlash(configHome) + "VTW/Version.ini";
}

std::string IniDealerRegistry::readDealerId() {
    IniFile ini;
    if (!ini.load(path_)) return {};
    return ini.read(kSection, kKey);
}

void IniDealerRegistry::writeDealerId(const std::string& id) {
    std::string dir, file;
    TDMDVKRoutines::pSeperateDirFromFile(path_, dir, file);
    TDMDVKRoutines::fChkCreateDirectory(dir);
    IniFile ini;
    // A failed load is ignored, so a missing file starts empty and other keys in an existing file
    // survive the save.
    ini.load(path_);
    ini.write(kSection, kKey, id);
    ini.saveAs(path_);
}

std::string fNewDealerId(std::uint64_t seed) {
    static const std::string alphabet = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::mt19937_64 gen(seed);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string id;
    for (int i = 0; i < 6; ++i) id += alphabet[pick(gen)];
    return id;
}

}  // namespace lumenta
