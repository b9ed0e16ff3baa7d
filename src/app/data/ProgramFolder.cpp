/*
 * Finds the program folder and opens the context a run works in. The constructor changes into the
 * folder and calls open(), which checks Lumenta.ini and Ads.ini and then builds the settings,
 * routines, client log and table engine. Last, it points the engine's aliases at the folders
 * Ads.ini names. That order matters, because loadAliases needs both the routines and the engine.
 * The destructor returns to the directory that was current before. setUpProgramFolderBase creates
 * only the missing pieces of a folder and reports each one.
 */
#include "app/data/ProgramFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

#include "core/FileUtil.h"
#include "core/HelpText.h"

namespace lumenta {

namespace fs = std::filesystem;

namespace {

std::string userHome() {
    // An unset or empty HOME falls back to the password entry of the current user, and failing
    // that to "/tmp".
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

std::string normalFolder(const std::string& dir) {
    std::error_code ec;
    // If the absolute path cannot be formed, the path is used as given. lexically_normal removes
    // "." and ".." by text alone, and the loop then drops trailing slashes while keeping "/" for
    // the root.
    fs::path p = fs::absolute(fs::path(dir), ec);
    if (ec) p = fs::path(dir);
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

// A non-empty --home flag beats $LUMENTA_HOME, which beats the default under the user's home
// folder.
std::string resolveProgramFolder(const std::string& homeFlag) {
    if (!homeFlag.empty()) return normalFolder(homeFlag);
    if (const char* env = std::getenv("LUMENTA_HOME"); env && *env) return normalFolder(env);
    return normalFolder(userHome() + "/.local/share/Lumenta");
}

std::string systemConfigFolder() {
    if (const char* env = std::getenv("LUMENTA_SYSTEM_DIR"); env && *env) return normalFolder(env);
    return "/etc/lumenta";
}

ProgramContext::ProgramContext(std::string home, UserPort& port, Clock& clock)
    : home_(normalFolder(home)), port_(port), clock_(clock) {
    // The old directory is remembered before chdir, so a failure inside open() can return there.
    previousDirectory_ = currentDirectory();
    if (::chdir(home_.c_str()) != 0)
        throw std::system_error(errno, std::generic_category(), "Cannot open the program folder " + home_);
    try {
        open();
    } catch (...) {
        // The destructor does not run when the constructor throws, so the directory is restored
        // here before rethrowing.
        if (!previousDirectory_.empty()) (void)::chdir(previousDirectory_.c_str());
        throw;
    }
}

void ProgramContext::open() {
    const std::string ini = home_ + "/Lumenta.ini";
    std::error_code ec;
    if (!fs::is_regular_file(ini, ec))
        throw std::runtime_error("The settings file " + ini + " is missing. Run \"lumenta-cli init\" to create it.");
    settings_ = Settings(home_);
    routines_ = std::make_unique<TDMDVKRoutines>(port_, home_, systemConfigFolder());
    // Ads.ini is checked before the log and engine exist. The user sees the two messages, and then
    // the exception names both folders searched.
    if (routines_->findAliasFile().empty()) {
        port_.error(kMsgConfigCorrupt);
        port_.error(kMsgReloadSetup);
        throw std::runtime_error("There is no Ads.ini in " + home_ + " nor in " + systemConfigFolder() +
                                 ". Run \"lumenta-cli init\" to create it.");
    }
    log_ = std::make_unique<TCL>(home_, clock_);
    // The engine is created with the table password from Lumenta.ini, before any alias is pointed
    // at a folder.
    engine_ = std::make_unique<TableEngine>(settings_.tablePassword());
    engine_->setBusyTimeout(settings_.busyTimeoutMs());
    routines_->pSetACEBugFix();
    routines_->pSetAdsSettingsToL();
    // The switched connections get the pricing alias of the session's program type; for "FA" that
    // is "Lumenta".
    connections_.pSetConnectionsForLocal(session_.GlobalProgramType);
    loadAliases();
}

ProgramContext::~ProgramContext() {
    // The engine is released while the program folder is still the current directory.
    engine_.reset();
    // Tests open several program folders in one process; leave the directory as found.
    if (!previousDirectory_.empty()) (void)::chdir(previousDirectory_.c_str());
}

void ProgramContext::loadAliases() {
    std::string file = routines_->findAliasFile();
    if (file.empty()) return;  // said when the context was opened
    IniFile ini(file);
    // Keys whose value has no ";" give "" and are skipped.
    for (const auto& alias : ini.keys("Databases")) {
        std::string dir = routines_->fGetLocalAliasDirectory(alias);
        if (dir.empty()) continue;
        // For example, with home "/h", "Quotes" becomes "/h/Quotes".
        if (dir.front() != '/') dir = home_ + "/" + dir;  // relative to the program folder
        engine_->setAlias(alias, dir);
    }
}

std::string ProgramContext::aliasDirectory(const std::string& alias) {
    // The engine's registered folder is used first. Ads.ini is read directly only for an alias
    // loadAliases did not register.
    std::string dir = engine_->aliasDirectory(alias);
    if (!dir.empty()) return dir;
    dir = routines_->fGetLocalAliasDirectory(alias);
    if (!dir.empty() && dir.front() != '/') dir = home_ + "/" + dir;
    return dir;
}

std::string ProgramContext::storeDirectory(const std::string& alias) {
    const std::string dir = aliasDirectory(alias);
    if (dir.empty())
        throw DbError("The alias \"" + alias + "\" has no folder in " + routines_->findAliasFile() + ".");
    std::error_code ec;
    // A folder that is missing is reported, not created.
    if (!fs::is_directory(dir, ec))
        throw DbError("The folder " + dir + " of the alias \"" + alias + "\" does not exist.");
    return dir;
}

std::string defaultAliasFileText(const std::string& home) {
    std::string text = "[Databases]\n";
    // For example, with home "/h" the first line after the header is "FAQuotes=/h/Quotes;ADS_ADT".
    for (const auto& a : kDefaultAliases) text += std::string(a.alias) + "=" + home + "/" + a.folder + ";ADS_ADT\n";
    return text;
}

void setUpProgramFolderBase(const std::string& homeIn, std::ostream& report, std::ostream* existing) {
    const std::string home = normalFolder(homeIn);
    // An existing folder is only reported, and only when `existing` is given. A folder that cannot
    // be created throws.
    auto folder = [&](const std::string& path) {
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            if (existing) *existing << "Already there: " << path << "/\n";
            return;
        }
        fs::create_directories(path, ec);
        if (ec) throw std::system_error(ec, "Cannot create the folder " + path);
        report << "Created folder " << path << "/\n";
    };
    auto file = [&](const std::string& path, bool created) {
        if (created)
            report << "Created " << path << "\n";
        else if (existing)
            *existing << "Already there: " << path << "\n";
    };

    folder(home);

    const std::string iniPath = home + "/Lumenta.ini";
    // Any existing entry at that path counts as present, so its content is never replaced.
    bool iniExisted = fs::exists(iniPath);
    if (!iniExisted) Settings::writeDefaults(home);
    file(iniPath, !iniExisted);

    // Ads.ini in any case counts as present: the lookup ignores case. The system folder's
    // Ads.ini stands for a missing one, with whatever folders it names.
    std::string ads = TDMDVKRoutines::aliasFileIn(home);
    // When only the system folder has Ads.ini, no default Ads.ini or store folders are created.
    // That system file is reported as already there.
    if (ads.empty()) ads = TDMDVKRoutines::aliasFileIn(systemConfigFolder());
    if (ads.empty()) {
        file(home + "/Ads.ini", createFileIfMissing(home + "/Ads.ini", defaultAliasFileText(home)));
        for (const auto& a : kDefaultAliases) folder(home + "/" + a.folder);
    } else {
        file(ads, false);
    }

    // This is the same LogFiles folder the client log writes into.
    folder(home + "/LogFiles");
    folder(home + "/DownLoads");

    const std::string readme = home + "/README.TXT";
    // README.TXT is written with the help text only when it is missing.
    file(readme, createFileIfMissing(readme, helpText()));
}

}  // namespace lumenta
