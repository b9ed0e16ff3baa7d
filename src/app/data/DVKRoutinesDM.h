#pragma once
// Shared routines: data locations (alias lookup in Ads.ini), directory helpers, the engine
// settings of the old engine and the operating system's version text.

#include <string>

#include "core/UserPort.h"

namespace lumenta {

class TableEngine;

class TDMDVKRoutines {
public:
    // `programDirectory` is searched first for Ads.ini, then `systemDirectory`.
    TDMDVKRoutines(UserPort& port, std::string programDirectory,
                   std::string systemDirectory = "/etc/lumenta");

    // The folder of an alias from section "Databases" of Ads.ini: the text before the first
    // ";" of the value; "" when the key is missing or the value has no ";". Without any
    // Ads.ini the user is told twice and "" comes back.
    std::string fGetLocalAliasDirectory(const std::string& InAlias);
    // The Ads.ini that fGetLocalAliasDirectory reads, "" when there is none (no messages).
    std::string findAliasFile() const;
    // The Ads.ini of one folder, its name in any case; "" when there is none.
    static std::string aliasFileIn(const std::string& directory);

    // The text with a trailing "/" unless it is empty or ends with one already.
    static std::string fNeedBackSlash(const std::string& strSource);
    // True when the folder exists or was created now (with its parents).
    static bool fChkCreateDirectory(const std::string& InDirName);
    // Splits at the last "/": the folder keeps its "/", the name is cut to 100 characters.
    static void pSeperateDirFromFile(const std::string& InFullName, std::string& OutDir, std::string& OutFile);

    // Settings of the old engine. Our engine has no server types, cursor cache or string
    // matching mode to switch, so these only remember what was asked, for callers that
    // read them back.
    void pSetAdsSettingsToL() { localServerOnly_ = true; }
    void pSetAdsSettingsNumCachedCursors(int InValue) { cachedCursors_ = InValue; }
    // Our statements are prepared per call and finalised at once, so no stale cursor can
    // stay behind; the cursor count goes to 0 and back to 25 as documented.
    void pResetThisQuery();
    void pSetACEBugFix() { exactMatching_ = true; }
    bool localServerOnly() const { return localServerOnly_; }
    int cachedCursors() const { return cachedCursors_; }
    bool exactMatching() const { return exactMatching_; }
    int queryResets() const { return queryResets_; }
    static const char* dateFormat() { return "MM/dd/ccyy"; }

    // Encrypts a plain table file in place with the table password. A database error is
    // shown with its own text and the table stays as it was; false then.
    bool pEncryptTable(TableEngine& engine, const std::string& directory, const std::string& tableName);

    // The system as name_major_minor_build ("Linux_6_1_0"); also sets the newer-system flag.
    std::string GetWinVersion();
    bool fIsVista() const { return isVista_; }
    // The text for a system name and kernel release ("6.1.0-18-amd64"); "UNKNOWN" when
    // the release holds no version number.
    static std::string formatSystemVersion(const std::string& name, const std::string& release);

    const std::string& programDirectory() const { return programDirectory_; }
    const std::string& systemDirectory() const { return systemDirectory_; }

private:
    UserPort& port_;
    std::string programDirectory_;
    std::string systemDirectory_;
    bool localServerOnly_ = false;
    int cachedCursors_ = 25;
    bool exactMatching_ = false;
    int queryResets_ = 0;
    bool isVista_ = false;
};

// The messages shown when no Ads.ini can be found.
inline constexpr const char* kMsgConfigCorrupt = "Your Configuration Files are Corrupt!";
inline constexpr const char* kMsgReloadSetup = "Reload Client Setup!";

}  // namespace lumenta
