#pragma once
// The update check: the maker's version file, its comparison with the running versions, the
// notices, the installer download with resume, and the offer to install, which is made only
// for an installer whose detached signature verifies with the maker's public key.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "comms/FtpClient.h"

namespace lumenta {

class IniFile;
class Settings;
class UserPort;
struct Session;

struct VersionFile {
    std::string VersionData = "AB";
    std::string ProgramVersion = "3.04";
    std::string EffectiveDate = "12/31/1899";
    std::string CurrentDate = "12/31/1899";
    int VersionType = 0;
    std::string WindowsName, VistaName;
    std::string InfoStartDate = "12/31/1899", InfoEndDate = "12/31/1899", InfoText;
};
// Every key with its default when missing.
VersionFile readVersionFile(const IniFile& ini);

// Result codes of the comparison.
inline constexpr int kUpdateNoFile = 0;
inline constexpr int kUpToDate = 1;
inline constexpr int kNewVersionComing = 2;  // newer, not in effect yet
inline constexpr int kOutOfDate = 3;         // newer and already in effect
int compareVersionFile(const VersionFile& f, const std::string& runningVersionData,
                       const std::string& runningProgramVersion);

// "Unknown", "Price Change", ...; "Unknown" for a number outside 0 to 4.
std::string versionTypeText(int type);
// Days from one "mm/dd/yyyy" date to another (an unreadable date counts as 12/31/1899).
long daysBetween(const std::string& fromUs, const std::string& toUs);

inline constexpr const char* kDownloadNoticeCaption = "Software Download Availbility Notice";
inline constexpr const char* kInstallCaption = "Ventora Installation Request Notice";
inline constexpr const char* kDownloadStatusCaption = "Software Download Status";
inline constexpr const char* kMsgDownloadSuccessful = "Download Successful";
inline constexpr const char* kMsgDownloadFailedOrCancelled = "Download Failed or Cancelled";
inline constexpr const char* kMsgDownloadFailed = "Download failed - ";
inline constexpr const char* kMsgUnableConnect = "Unable to Connect to FTP Server: ";

// The lines of the notice for code 2 or 3.
std::vector<std::string> updateNoticeLines(int code, const VersionFile& f, const std::string& programTitle);
// "1,234.50 MB of 2,000.00 MB downloaded" style amounts: megabytes, two decimals, separators.
std::string megabytesText(long long bytes);

// VersionInfo entries of the quote store.
struct VersionInfoAccess {
    std::function<std::string(const std::string&)> get;
    std::function<void(const std::string&, const std::string&)> set;
};

struct UpdateEnvironment {
    std::string home;  // the program folder (CurrentVersion.dvk, DownLoads/)
    Session* session = nullptr;
    UserPort* port = nullptr;
    VersionInfoAccess info;
    std::function<void(const std::string&)> log;  // a client-log line of kind TRANSMIT
    std::string webServer;                        // "http://host[:port]"
    std::string versionFileName = "currentversion.txt";
    FtpEndpoint download;  // host, port and mode of the download server
    std::string account, password;
    std::string signingKeyHex;  // the maker's public key
    NetOptions net;
    // Opens an installer the user agreed to run (the desktop's opener).
    std::function<void(const std::string&)> openInstaller;
};
// The environment from Lumenta.ini, Proxy.ini and the dealer's FTP port setting.
UpdateEnvironment updateEnvironment(const std::string& home, const Settings& settings,
                                    const std::string& ftpPort, const std::string& versionFileAlias);

class TUpdateCheck {
public:
    explicit TUpdateCheck(UpdateEnvironment env);

    // Fetches the version file into CurrentVersion.dvk and compares; kUpdateNoFile (logged)
    // when it cannot be fetched.
    int pDownLoadAndReadVersionFileAndCompare(VersionFile& out);
    void pCheckForUpDatesOnStartUp();
    void pCheckForUpdatesOnXmit();
    void pShowUpDateCheckMessage(int code, const VersionFile& f);
    void pGetCurrentDateFromWeb();
    // Downloads one file into DownLoads/ (continuing a partial one); true when complete.
    bool fGetInetFileFTP(const std::string& file);
    bool fFilesMatch(const std::string& fileName, long long size) const;
    // Offers a waiting installer; true when one waits.
    bool fVentoraDownloaded();
    void pClearDownLoadVersionInfo();
    void pSetKillDownLoad(bool value) { kill_ = value; }
    // "" when the installer's signature ("<name>.sig" beside it) verifies; otherwise why not.
    std::string fSignatureProblem(const std::string& installerPath) const;
    std::string downloadsFolder() const { return env_.home + "/DownLoads"; }
    // The installer this system takes.
    static std::string installerName(const VersionFile& f) { return f.VistaName; }

private:
    bool fetchVersionFile(const std::string& url, std::string& error);

    UpdateEnvironment env_;
    std::atomic<bool> kill_{false};
};

}  // namespace lumenta
