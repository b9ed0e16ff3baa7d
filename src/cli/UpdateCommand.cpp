// lumenta-cli update check | download: the maker's version file, and the installer download.
#include "cli/QuoteCommands.h"
#include "cli/UpdateWiring.h"
#include "comms/ProgramUpdateCheck.h"
#include "comms/OldPriceFiles.h"
#include "comms/UpdateCheck.h"

namespace lumenta::cli::quotecmd {

namespace {

// Maps the comparison codes to the words printed after the number. Any other code, kUpdateNoFile
// included, falls to "no version file".
const char* resultText(int code) {
    switch (code) {
        case kUpToDate:
            return "up to date";
        case kNewVersionComing:
            return "a new version is available";
        case kOutOfDate:
            return "out of date";
        default:
            return "no version file";
    }
}

}  // namespace

// Takes the program's update environment for this quote, then sends its messages to the command's
// port. Instead of opening the installer, it prints a line naming the installer's path.
TUpdateCheck cliUpdateCheck(CliContext& c, TQuote& q) {
    UpdateEnvironment env = fProgramUpdateEnvironment(c.program(), q);
    env.port = &c.port();
    // No desktop here: the command says where the installer is instead of opening it.
    env.openInstaller = [&c](const std::string& path) { c.out << "Open " << path << " to install.\n"; };
    return TUpdateCheck(env);
}

namespace {

// Accepts exactly "check", "download", or "prices" followed by one version; anything else is a
// usage error. The return value is the process exit code.
int runUpdate(CliContext& c) {
    auto w = c.args.positional();
    const bool prices = w.size() == 2 && w[0] == "prices";
    if (!prices && (w.size() != 1 || (w[0] != "check" && w[0] != "download")))
        throw UsageError("update check | update download | update prices VERSION");
    Store s = openStore(c, CatalogUse::None);
    // q refers into s, so the store stays open for the whole command.
    TQuote& q = *s;
    Session& session = c.program().session();
    TUpdateCheck u = cliUpdateCheck(c, q);
    if (prices) {
        const std::string catalogDir = c.program().aliasDirectory("Lumenta");
        // A version whose style table is already in the catalog folder is neither downloaded nor
        // installed.
        if (priceVersionPresent(catalogDir, w[1])) {
            c.out << "Price version " << w[1] << " is already on this workstation.\n";
            return 0;
        }
        // An empty text means the files were fetched and installed; otherwise it is the reason
        // they were not.
        if (const std::string problem = fetchOldPriceFiles(u, c.program().engine(), catalogDir, w[1]);
            !problem.empty()) {
            c.port().error(problem);
            return 1;
        }
        c.out << "Price version " << w[1] << " is on this workstation now.\n";
        return 0;
    }
    if (w[0] == "download") {
        u.pCheckForUpDatesOnStartUp();
        // Success is judged only by the store's "VTDownLoaded" entry reading exactly "True" after
        // the startup check has run.
        return q.fGetVersionInfo("VTDownLoaded") == "True" ? 0 : 1;
    }
    VersionFile f;
    const int code = u.pDownLoadAndReadVersionFileAndCompare(f);
    c.out << "Result: " << code << " (" << resultText(code) << ")\n";
    // Notice lines and the installer name are printed only for the two codes that mean the running
    // version is behind.
    if (code == kNewVersionComing || code == kOutOfDate) {
        for (const auto& line : updateNoticeLines(code, f, session.GlobalProgramTitle))
            c.out << line << "\n";
        c.out << "Installer: " << TUpdateCheck::installerName(f) << "\n";
    }
    // The exit code is 1 only when no version file could be read; "up to date" and both "behind"
    // results give 0.
    return code == kUpdateNoFile ? 1 : 0;
}

// The command is registered during static initialisation, before main runs.
const CommandRegistrar updateCommand(
    "update",
    "update check | update download [--yes|--no] | update prices VERSION\n"
    "check: fetch the maker's version file and compare it with the running versions.\n"
    "download: the same, then download the installer when answered yes (progress on stderr);\n"
    "it is offered for installing only when its signature verifies.\n"
    "prices: download the price files of an older price version (VERSION.zip) for quotes that keep\n"
    "their old prices; they join the catalog only when every table checks out.",
    runUpdate);

}  // namespace

}  // namespace lumenta::cli::quotecmd
