#pragma once
// The program folder (Ads.ini, Lumenta.ini, LogFiles/, DownLoads/ and, in the default
// set-up, the stores) and the context a run of either program works in.

#include <memory>
#include <ostream>
#include <string>

#include "app/data/ClientLog.h"
#include "app/data/DVKConnections.h"
#include "app/data/DVKRoutinesDM.h"
#include "app/data/Settings.h"
#include "app/data/TableEngine.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "core/UserPort.h"

namespace lumenta {

// --home DIR, else $LUMENTA_HOME, else ~/.local/share/Lumenta.
std::string resolveProgramFolder(const std::string& homeFlag);
// Where the second Ads.ini is looked for: $LUMENTA_SYSTEM_DIR, else /etc/lumenta.
std::string systemConfigFolder();

class ProgramContext {
public:
    // Opens the program folder: makes it the current directory, reads Lumenta.ini and
    // Ads.ini, derives the table key once. Creates nothing: a missing Lumenta.ini or Ads.ini
    // (in the folder and in the system folder) is an error that names it, after the two
    // documented messages for Ads.ini.
    ProgramContext(std::string home, UserPort& port, Clock& clock = Clock::system());
    ~ProgramContext();

    const std::string& home() const { return home_; }
    Settings& settings() { return settings_; }
    TableEngine& engine() { return *engine_; }
    Session& session() { return session_; }
    UserPort& port() { return port_; }
    Clock& clock() { return clock_; }
    // Folder of an alias from Ads.ini (program folder first, then the system folder); "" when unknown.
    std::string aliasDirectory(const std::string& alias);
    // The folder of a store's alias; throws DbError naming the alias or the folder when Ads.ini
    // has none or it does not exist (an unmounted shared folder is never replaced by an empty one).
    std::string storeDirectory(const std::string& alias);
    TDMDVKRoutines& routines() { return *routines_; }
    TDMConnections& connections() { return connections_; }
    TCL& clientLog() { return *log_; }
    // Reads Ads.ini again and points the engine's aliases at its folders (after a set-up).
    void loadAliases();

private:
    void open();

    std::string home_;
    UserPort& port_;
    Clock& clock_;
    Settings settings_;
    Session session_;
    std::unique_ptr<TableEngine> engine_;
    std::string previousDirectory_;
    std::unique_ptr<TDMDVKRoutines> routines_;
    TDMConnections connections_;
    std::unique_ptr<TCL> log_;
};

// Creates what the program folder lacks: the folder, Lumenta.ini, LogFiles/, DownLoads/,
// README.TXT, and Ads.ini with the four aliases and their folders when neither the folder nor
// the system folder has an Ads.ini. Safe to run twice; never overwrites what exists.
// Reports each thing it created on `report`, and what was there already on `existing`.
void setUpProgramFolderBase(const std::string& home, std::ostream& report, std::ostream* existing = nullptr);

// The text of the default Ads.ini with the aliases' folders inside `home`.
std::string defaultAliasFileText(const std::string& home);

// The four aliases of Ads.ini and the subfolders of the program folder they point to.
struct DefaultAlias {
    const char* alias;
    const char* folder;
};
inline constexpr DefaultAlias kDefaultAliases[] = {
    {"FAQuotes", "Quotes"}, {"Lumenta", "Catalog"}, {"FAEMail", "EMail"}, {"DrPricing", "DrPricing"}};

}  // namespace lumenta
