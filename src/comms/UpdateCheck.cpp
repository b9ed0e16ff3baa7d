/*
 * Checks the maker's web server for a newer program and downloads and opens its installer. A
 * version file is fetched over HTTP into CurrentVersion.dvk in the home folder, read as an INI
 * file and compared with the running version. The result picks a notice, and if the user agrees,
 * the installer and its ".sig" are fetched over FTP into the downloads folder. The download's
 * state lives in five version-info entries, which fVentoraDownloaded checks against the file size
 * on disk and a libsodium detached signature before offering the install. Any mismatch clears
 * those entries.
 */
#include "comms/UpdateCheck.h"

#include <sodium.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "app/data/Settings.h"
#include "core/Clock.h"
#include "core/FileUtil.h"
#include "core/NumberText.h"
#include "core/Session.h"
#include "core/Text.h"
#include "core/UserPort.h"

namespace lumenta {

namespace {

// These five entries are written together after a download and cleared together by
// pClearDownLoadVersionInfo.
const char* const kDownloadEntries[] = {"DownLoadFile", "FileSize", "VTDownLoaded", "DownLoadType",
                                        "DownLoadTypeInt"};

// Days since 1 March of year 0 (proleptic Gregorian): differences are day counts.
long dayNumber(const DateTime& d) {
    // January and February count as months 10 and 11 of the previous year, so a leap day falls at
    // the end of the counted year. For example, 1 March 2000 gives 730485 and 29 February 2000
    // gives 730484.
    const long y = d.year - (d.month <= 2 ? 1 : 0);
    const long m = d.month <= 2 ? d.month + 9 : d.month - 3;
    return 365 * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + d.day - 1;
}

// An empty or unreadable date falls back to 12/31/1899. A missing CurrentDate therefore sorts
// before any EffectiveDate, and the comparison then reports a version coming rather than an error.
long dayOf(const std::string& us) {
    auto d = parseUsDate(trim(us));
    if (!d) d = parseUsDate("12/31/1899");
    return dayNumber(*d);
}

// A name from the version file becomes a file of DownLoads/ and a path on the server: a plain
// file name only.
bool isPlainFileName(const std::string& name) {
    // Only letters, digits, '.', '-' and '_' are allowed, and "." and ".." are refused, so the
    // name cannot reach outside the downloads folder or the server's version folder.
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')) return false;
    return true;
}

// Returns -1 for a missing path or one that is not a regular file, so no stored size matches it.
long long fileSizeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? static_cast<long long>(st.st_size) : -1;
}

// Joined with "\r" between the lines and no trailing break.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += (i ? "\r" : "") + lines[i];
    return out;
}

}  // namespace

// A missing string key keeps the field's default, because the current value is passed as the
// default to read. VersionType becomes 0 when it is missing or not an integer.
VersionFile readVersionFile(const IniFile& ini) {
    VersionFile f;
    auto get = [&](const char* section, const char* key, std::string& into) {
        into = ini.read(section, key, into);
    };
    get("CurrentVersion", "VersionData", f.VersionData);
    get("CurrentVersion", "ProgramVersion", f.ProgramVersion);
    get("CurrentVersion", "EffectiveDate", f.EffectiveDate);
    get("CurrentVersion", "CurrentDate", f.CurrentDate);
    f.VersionType = parseInteger<int>(trim(ini.read("CurrentVersion", "VersionType", "0"))).value_or(0);
    get("DownLoad", "WindowsName", f.WindowsName);
    get("DownLoad", "VistaName", f.VistaName);
    get("Information", "InfoStartDate", f.InfoStartDate);
    get("Information", "InfoEndDate", f.InfoEndDate);
    get("Information", "InfoText", f.InfoText);
    return f;
}

int compareVersionFile(const VersionFile& f, const std::string& runningVersionData,
                       const std::string& runningProgramVersion) {
    // Both version texts are compared as strings, character by character, and both must be at
    // least the file's values to count as up to date.
    if (runningVersionData >= f.VersionData && runningProgramVersion >= f.ProgramVersion) return kUpToDate;
    // Otherwise the version is out of date once the file's current date has reached its effective
    // date. For example, effective 06/01/2024 with current 05/20/2024 gives kNewVersionComing.
    return dayOf(f.CurrentDate) >= dayOf(f.EffectiveDate) ? kOutOfDate : kNewVersionComing;
}

std::string versionTypeText(int type) {
    static const char* const texts[] = {"Unknown", "Price Change", "Product Change", "Program Change",
                                        "PATCH => URGENT"};
    // Any type outside 0 to 4 reads as "Unknown".
    return type >= 0 && type <= 4 ? texts[type] : texts[0];
}

// Positive when toUs is later than fromUs.
long daysBetween(const std::string& fromUs, const std::string& toUs) {
    return dayOf(toUs) - dayOf(fromUs);
}

// Every code other than kNewVersionComing gets the out-of-date lines.
std::vector<std::string> updateNoticeLines(int code, const VersionFile& f, const std::string& programTitle) {
    const std::string kind = versionTypeText(f.VersionType);
    if (code == kNewVersionComing)
        return {"There is new version of " + programTitle + " ( " + f.ProgramVersion + f.VersionData + " ) ",
                "This new version is a/an " + kind,
                "Effective " + f.EffectiveDate + " and is available for download"};
    return {"Your version of " + programTitle + " is out of Date. ",
            "There is a new version available for download.",
            "It is (" + f.ProgramVersion + f.VersionData + ") " + "and went into effect on " +
                f.EffectiveDate + ".",
            "This new version is a " + kind,
            "You are currently " + std::to_string(daysBetween(f.EffectiveDate, f.CurrentDate)) +
                " days past effective date."};
}

// Bytes become MiB rounded to two decimals, and the whole part is grouped with commas. For
// example, 1234567890 bytes gives 1177.38 and then "1,177.38".
std::string megabytesText(long long bytes) {
    const std::string fixed =
        formatFixed(std::round(static_cast<double>(bytes) / 1048576.0 * 100.0) / 100.0, 2);
    const std::size_t dot = fixed.find('.');
    std::string whole = fixed.substr(0, dot);
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(static_cast<std::size_t>(i), ",");
    return whole + fixed.substr(dot);
}

UpdateEnvironment updateEnvironment(const std::string& home, const Settings& settings,
                                    const std::string& ftpPort, const std::string& versionFileAlias) {
    UpdateEnvironment e;
    e.home = home;
    e.webServer = trim(settings.value("Web", "Server"));
    // A blank alias keeps the default name held by UpdateEnvironment.
    if (!trim(versionFileAlias).empty()) e.versionFileName = trim(versionFileAlias);
    e.download = ftpEndpoint(settings.downloadHost(), ftpPort);
    e.account = settings.downloadAccount();
    e.password = settings.downloadPassword();
    e.signingKeyHex = trim(settings.value("Download", "SigningKey"));
    e.net = netOptions(settings, home);
    return e;
}

TUpdateCheck::TUpdateCheck(UpdateEnvironment env) : env_(std::move(env)) {}

// Errors come back as text in `error`, not as exceptions. Both fetches write to the same
// CurrentVersion.dvk, so each one replaces what the previous one stored.
bool TUpdateCheck::fetchVersionFile(const std::string& name, std::string& error) {
    try {
        if (env_.webServer.empty())
            throw std::runtime_error("No web server is set (Server in [Web] of Lumenta.ini).");
        if (!isPlainFileName(name)) throw std::runtime_error("\"" + name + "\" is not a file name.");
        const std::string body = httpGet(env_.webServer + "/downloads/version/" + name, env_.net.timeouts);
        writeFileAtomically(env_.home + "/CurrentVersion.dvk", body);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

// On failure the error is logged and `out` is left untouched. After a successful read, the
// effective date is always stored as NewVersionDate, which fVentoraDownloaded later counts days
// from.
int TUpdateCheck::pDownLoadAndReadVersionFileAndCompare(VersionFile& out) {
    std::string error;
    if (!fetchVersionFile(env_.versionFileName, error)) {
        if (env_.log) env_.log("HTTP Failed Getting CurrentVersion.txt - Error Msg" + error);
        return kUpdateNoFile;
    }
    out = readVersionFile(IniFile(env_.home + "/CurrentVersion.dvk"));
    const int code =
        compareVersionFile(out, env_.session->GlobalVersionData, env_.session->GlobalProgramVersion);
    env_.info.set("NewVersionDate", out.EffectiveDate);
    return code;
}

// Stores the CurrentDate from "currentversion.txt" as the date that fVentoraDownloaded counts days
// up to.
void TUpdateCheck::pGetCurrentDateFromWeb() {
    std::string error;
    if (!fetchVersionFile("currentversion.txt", error)) return;  // the program works on without it
    env_.info.set("CurrentDate", readVersionFile(IniFile(env_.home + "/CurrentVersion.dvk")).CurrentDate);
}

// The date is fetched before the version file. The info text is shown only when the version file
// was read and its CurrentDate lies between the start and end dates, compared as text.
void TUpdateCheck::pCheckForUpDatesOnStartUp() {
    pGetCurrentDateFromWeb();
    VersionFile f;
    const int code = pDownLoadAndReadVersionFileAndCompare(f);
    if (code == kNewVersionComing || code == kOutOfDate) pShowUpDateCheckMessage(code, f);
    if (code != kUpdateNoFile && !f.InfoText.empty() && f.InfoStartDate <= f.CurrentDate &&
        f.CurrentDate <= f.InfoEndDate)
        env_.port->info(f.InfoText);
}

void TUpdateCheck::pCheckForUpdatesOnXmit() {
    VersionFile f;
    // At transmission, only an out-of-date result leads to a notice.
    if (pDownLoadAndReadVersionFileAndCompare(f) == kOutOfDate) pShowUpDateCheckMessage(kOutOfDate, f);
}

// Returns early when fVentoraDownloaded finds a verified download, since it shows its own notice.
// The ".sig" is fetched only after the installer arrived. After the entries are recorded,
// fVentoraDownloaded runs again to verify the files and offer the install at once.
void TUpdateCheck::pShowUpDateCheckMessage(int code, const VersionFile& f) {
    if (fVentoraDownloaded()) return;
    UserPort& port = *env_.port;
    const std::string name = installerName(f);
    const std::string lines = joinLines(updateNoticeLines(code, f, env_.session->GlobalProgramTitle));
    if (!port.confirm(lines + "\r\r" + "Download " + name + "?", kDownloadNoticeCaption)) return;
    if (fGetInetFileFTP(name) && fGetInetFileFTP(name + ".sig")) {
        env_.info.set("DownLoadFile", name);
        env_.info.set("FileSize", std::to_string(fileSizeOf(downloadsFolder() + "/" + name)));
        env_.info.set("VTDownLoaded", "True");
        env_.info.set("DownLoadType", versionTypeText(f.VersionType));
        env_.info.set("DownLoadTypeInt", std::to_string(f.VersionType));
        port.info(kMsgDownloadSuccessful);
        fVentoraDownloaded();
    } else {
        pClearDownLoadVersionInfo();
        port.info(kMsgDownloadFailedOrCancelled);
    }
}

// Checks the name, the folder and the server before connecting, and each failure shows one error.
// The final progress(0, total, {}) call follows every attempt that logged in.
bool TUpdateCheck::fGetInetFileFTP(const std::string& file) {
    UserPort& port = *env_.port;
    const std::string folder = downloadsFolder();
    const std::string dest = folder + "/" + file;
    std::string problem;
    if (!isPlainFileName(file))
        problem = "\"" + file + "\" is not a file name.";
    else if (!std::filesystem::is_directory(folder))
        problem = "The downloads folder " + folder + " is missing.";
    else if (env_.download.host.empty())
        problem = "No download server is set (Host in [Download] of Lumenta.ini).";
    if (!problem.empty()) {
        port.error(kMsgDownloadFailed + problem);
        return false;
    }
    // Reset here so that an earlier cancel does not stop this download. The FTP session reads it
    // through net.cancel.
    kill_ = false;
    NetOptions net = env_.net;
    net.cancel = &kill_;
    long long total = 0;
    // Returning false cancels the transfer. For example, 524288 of 2097152 bytes shows "0.50 MB of
    // 2.00 MB downloaded\r25 %".
    net.progress = [&](long long done, long long all) {
        total = all;
        std::string text = megabytesText(done) + " MB of " + megabytesText(all) + " MB downloaded";
        if (done > 0 && all > 0)
            text +=
                "\r" +
                std::to_string(std::lround(static_cast<double>(done) / static_cast<double>(all) * 100.0)) +
                " %";
        if (!port.progress(done, all, text)) kill_ = true;
        return !kill_.load();
    };
    FtpClient ftp(env_.download, env_.account, env_.password, net);
    if (!ftp.login()) {
        port.error(kMsgUnableConnect + ftp.lastError());
        return false;
    }
    const DownloadResult r = ftp.download(file, dest);
    ftp.quit();
    port.progress(0, total, {});
    if (r.complete) return true;
    port.error(kMsgDownloadFailed + r.error);
    // A cancelled download is not continued later; a broken one is.
    if (kill_) std::filesystem::remove(dest);
    kill_ = false;
    return false;
}

bool TUpdateCheck::fFilesMatch(const std::string& fileName, long long size) const {
    // False for a name that is not a plain file name and for any size mismatch, which includes a
    // missing file (-1).
    return isPlainFileName(fileName) && fileSizeOf(downloadsFolder() + "/" + fileName) == size;
}

void TUpdateCheck::pClearDownLoadVersionInfo() {
    for (const char* e : kDownloadEntries)
        env_.info.set(e, "");
}

// sodium_init runs once for the whole process. The hex key must decode to exactly
// crypto_sign_PUBLICKEYBYTES, and the signature file must be exactly crypto_sign_BYTES. The whole
// installer is read into memory for the check. Returns "" when the signature verifies, otherwise a
// phrase the caller puts into its sentence.
std::string TUpdateCheck::fSignatureProblem(const std::string& installerPath) const {
    static const int ready = sodium_init();
    if (ready < 0) return "the signature library could not start";
    unsigned char key[crypto_sign_PUBLICKEYBYTES];
    std::size_t keyLen = 0;
    if (env_.signingKeyHex.empty()) return "no maker's key is set (SigningKey in [Download] of Lumenta.ini)";
    if (sodium_hex2bin(key, sizeof key, env_.signingKeyHex.c_str(), env_.signingKeyHex.size(), nullptr,
                       &keyLen, nullptr) != 0 ||
        keyLen != sizeof key)
        return "the maker's key in Lumenta.ini is not a key";
    const std::string sigPath = installerPath + ".sig";
    auto sig = readWholeFile(sigPath);
    if (!sig) return "its signature file " + sigPath + " is missing";
    if (sig->size() != crypto_sign_BYTES) return "its signature file " + sigPath + " is damaged";
    auto body = readWholeFile(installerPath);
    if (!body) return "it cannot be read";
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(sig->data()),
                                    reinterpret_cast<const unsigned char*>(body->data()), body->size(),
                                    key) != 0)
        return "its signature does not match the maker's key";
    return {};
}

bool TUpdateCheck::fVentoraDownloaded() {
    // When the flag is not "True" this returns false and leaves the entries untouched.
    if (env_.info.get("VTDownLoaded") != "True") return false;
    const std::string name = env_.info.get("DownLoadFile");
    const auto size = parseInteger<long long>(trim(env_.info.get("FileSize")));
    if (!size || !fFilesMatch(name, *size)) {
        pClearDownLoadVersionInfo();
        return false;
    }
    UserPort& port = *env_.port;
    const std::string folder = downloadsFolder();
    const std::string path = folder + "/" + name;
    // A program from the network runs only when the maker signed it.
    if (const std::string problem = fSignatureProblem(path); !problem.empty()) {
        port.error("The downloaded program " + name + " will not be run: " + problem + ".");
        pClearDownLoadVersionInfo();
        std::filesystem::remove(path);
        std::filesystem::remove(path + ".sig");
        return false;
    }
    // The days line appears only when the count is positive.
    const long days = daysBetween(env_.info.get("NewVersionDate"), env_.info.get("CurrentDate"));
    const std::string title = env_.session->GlobalProgramTitle;
    const std::string daysLine = "You are currently " + std::to_string(days) + " days past effective date.";
    // A network session gets only a notice for the administrator and never opens the installer.
    if (env_.session->GlobalNetwork) {
        port.info("Notice: \r\r" + name + " has been downloaded to the Server." + "\r" + name +
                  " can be found at " + folder + "\r" + (days > 0 ? daysLine + "\r\r" : "") +
                  "Please get your Administrator " + "to Install " + title + " on the Server computer");
        return true;
    }
    std::vector<std::string> lines = {"Notice: ", ""};
    if (days > 0) lines.insert(lines.end(), {daysLine, "Please Install now!", ""});
    lines.insert(lines.end(),
                 {name + " has been downloaded to your computer.", "Do you want to install it now?",
                  "Clicking Yes will start the Install and close " + title + "."});
    // The installer is opened only when the user agrees and an opener is wired. Either way the
    // function returns true, because a verified download exists.
    if (port.confirm(joinLines(lines), kInstallCaption) && env_.openInstaller) env_.openInstaller(path);
    return true;
}

}  // namespace lumenta
