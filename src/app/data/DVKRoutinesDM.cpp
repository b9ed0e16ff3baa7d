/*
 * Implements the shared routines. Ads.ini is found by name in any case, first in the program
 * folder and then in the system folder, and an alias's folder is taken from its "Databases" entry.
 * The old-engine settings are only recorded, and the system version text is built from uname.
 * fGetLocalAliasDirectory searches for Ads.ini again on every call, so a file created after
 * construction is found.
 */
#include "app/data/DVKRoutinesDM.h"

#include <cctype>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sys/utsname.h>
#include <system_error>
#include <vector>

#include "app/data/Settings.h"
#include "app/data/TableEngine.h"
#include "app/data/Value.h"

namespace lumenta {

namespace {

// The file name "Ads.ini" in any case, as the old file system ignored case.
std::string findIgnoringCase(const std::string& directory, const std::string& fileName) {
    // An empty folder gives "" instead of searching the current directory.
    if (directory.empty()) return {};
    std::error_code ec;
    // The exact name is tried first. Only when it is missing is the folder scanned, comparing
    // names without regard to case. The first regular file in readdir order wins, so a subfolder
    // named "ads.ini" is passed over.
    std::string exact = TDMDVKRoutines::fNeedBackSlash(directory) + fileName;
    if (std::filesystem::is_regular_file(exact, ec)) return exact;
    DIR* dir = ::opendir(directory.c_str());
    // A folder that cannot be opened counts as having no Ads.ini.
    if (!dir) return {};
    std::string found;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (iequals(name, fileName)) {
            std::string full = TDMDVKRoutines::fNeedBackSlash(directory) + name;
            if (std::filesystem::is_regular_file(full, ec)) {
                found = full;
                break;
            }
        }
    }
    ::closedir(dir);
    return found;
}

}  // namespace

TDMDVKRoutines::TDMDVKRoutines(UserPort& port, std::string programDirectory, std::string systemDirectory)
    : port_(port), programDirectory_(std::move(programDirectory)), systemDirectory_(std::move(systemDirectory)) {}

std::string TDMDVKRoutines::aliasFileIn(const std::string& directory) {
    return findIgnoringCase(directory, "Ads.ini");
}

std::string TDMDVKRoutines::findAliasFile() const {
    std::string f = findIgnoringCase(programDirectory_, "Ads.ini");
    if (f.empty()) f = findIgnoringCase(systemDirectory_, "Ads.ini");
    return f;
}

std::string TDMDVKRoutines::fGetLocalAliasDirectory(const std::string& InAlias) {
    // The file is read by its full name; the current directory is left alone so that
    // relative paths of the rest of the program keep pointing into the program folder.
    std::string file = findAliasFile();
    if (file.empty()) {
        port_.error(kMsgConfigCorrupt);
        port_.error(kMsgReloadSetup);
        return {};
    }
    IniFile ini(file);
    // "Error" is the marker for a missing key, so a value that is literally "Error" also counts as
    // missing.
    std::string value = ini.read("Databases", InAlias, "Error");
    if (value == "Error") return {};
    // For example, "Quotes;ADS_ADT" gives "Quotes" and "/srv/Quotes;ADS_ADT" gives "/srv/Quotes".
    // A relative folder is returned as it stands; callers put the program folder in front.
    auto semi = value.find(';');
    if (semi == std::string::npos) return {};
    return value.substr(0, semi);
}

std::string TDMDVKRoutines::fNeedBackSlash(const std::string& strSource) {
    // "" stays "", "a/" stays "a/", and "a" becomes "a/".
    if (strSource.empty() || strSource.back() == '/') return strSource;
    return strSource + "/";
}

bool TDMDVKRoutines::fChkCreateDirectory(const std::string& InDirName) {
    // An empty name fails without touching the file system.
    if (InDirName.empty()) return false;
    std::error_code ec;
    if (std::filesystem::is_directory(InDirName, ec)) return true;
    // Errors go into `ec` instead of throwing. Success is judged by both a clear `ec` and a folder
    // really being there.
    std::filesystem::create_directories(InDirName, ec);
    return !ec && std::filesystem::is_directory(InDirName, ec);
}

void TDMDVKRoutines::pSeperateDirFromFile(const std::string& InFullName, std::string& OutDir, std::string& OutFile) {
    // For example, "/q/file.adt" gives "/q/" and "file.adt". A name without "/" leaves the folder
    // empty, and names over 100 characters are cut.
    auto pos = InFullName.find_last_of('/');
    if (pos == std::string::npos) {
        OutDir.clear();
        OutFile = InFullName.substr(0, 100);
    } else {
        OutDir = InFullName.substr(0, pos + 1);
        OutFile = InFullName.substr(pos + 1, 100);
    }
}

void TDMDVKRoutines::pResetThisQuery() {
    // The count goes to 0 and back to 25 as the old engine's reset did. `queryResets_` lets
    // callers see that a reset happened.
    pSetAdsSettingsNumCachedCursors(0);
    pSetAdsSettingsNumCachedCursors(25);
    ++queryResets_;
}

bool TDMDVKRoutines::pEncryptTable(TableEngine& engine, const std::string& directory, const std::string& tableName) {
    // Only DbError is turned into a message and false; any other exception reaches the caller.
    try {
        engine.encryptTable(directory, tableName);
        return true;
    } catch (const DbError& e) {
        port_.error(e.what());
        return false;
    }
}

std::string TDMDVKRoutines::formatSystemVersion(const std::string& name, const std::string& release) {
    // Leading "major.minor.build" of the release; missing parts count as 0.
    std::vector<long> parts;
    std::size_t i = 0;
    // Reads up to three dot-separated numbers from the start of the release. For example,
    // "6.1.0-18-amd64" gives 6, 1, 0 and stops at "-", while "5.15" gives 5, 15, padded to 5_15_0.
    // Each number is capped at 10⁹ so it cannot overflow a `long`.
    while (parts.size() < 3 && i < release.size() && std::isdigit(static_cast<unsigned char>(release[i]))) {
        long v = 0;
        while (i < release.size() && std::isdigit(static_cast<unsigned char>(release[i]))) {
            v = v * 10 + (release[i] - '0');
            if (v > 1000000000L) v = 1000000000L;
            ++i;
        }
        parts.push_back(v);
        if (i < release.size() && release[i] == '.')
            ++i;
        else
            break;
    }
    // A release that starts with a non-digit or is empty, or an empty name, gives "UNKNOWN".
    if (parts.empty() || name.empty()) return "UNKNOWN";
    while (parts.size() < 3) parts.push_back(0);
    return name + "_" + std::to_string(parts[0]) + "_" + std::to_string(parts[1]) + "_" + std::to_string(parts[2]);
}

std::string TDMDVKRoutines::GetWinVersion() {
    std::string name;
    std::string release;
    struct utsname u{};
    // A failed uname leaves both name and release empty.
    if (::uname(&u) == 0) {
        name = u.sysname;
        release = u.release;
    }
    // The fallback supplies only the name. The release still comes from uname, so if uname itself
    // failed the result is "UNKNOWN" anyway.
    if (name.empty()) {
        // No kernel answer: the distribution's own name, first word of NAME=.
        std::ifstream osr("/etc/os-release");
        std::string line;
        // If several lines start with NAME=, the last one wins. The quotes are dropped and the
        // first word kept, so NAME="Debian GNU/Linux" gives "Debian".
        while (std::getline(osr, line))
            if (line.rfind("NAME=", 0) == 0) {
                name = line.substr(5);
                std::erase(name, '"');
                name = name.substr(0, name.find(' '));
            }
    }
    // Every system we run on is the "newer" kind.
    isVista_ = true;
    return formatSystemVersion(name, release);
}

}  // namespace lumenta
