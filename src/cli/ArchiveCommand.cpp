// lumenta-cli archive ...: backup, restore, export and import of quotes as archive sets.
#include <filesystem>

#include "cli/QuoteCommands.h"
#include "quote/QuoteArchiveSet.h"
#include "ui/MainArchive.h"

namespace fs = std::filesystem;

namespace lumenta::cli::quotecmd {

namespace {

// A set's list given as the file itself or as the folder that holds `name`.ADT (any case).
std::string listFileIn(const std::string& given, const std::string& name) {
    // A path that is not a folder is used as given, whether it exists or not. A folder is searched
    // for the list, and when none is found the result is the folder joined with name plus ".ADT".
    if (!fs::is_directory(given)) return given;
    const std::string found = TableEngine::findTableFile(given, name);
    return found.empty() ? (fs::path(given) / (name + ".ADT")).string() : found;
}

// Checks the word count of each subcommand before the store opens, so a wrong call fails with a
// usage error before any quote is touched.
int runArchive(CliContext& c) {
    const bool append = c.args.flag("append");
    auto w = c.args.positional();
    if (w.empty()) throw UsageError("Missing subcommand.");
    const std::string& sub = w[0];
    const auto expect = [&](std::size_t n, const char* usage) {
        if (w.size() != n) throw UsageError(std::string("Expected \"") + usage + "\".");
        // --append is read from the whole argument list first, so it is refused here for any
        // subcommand but restore, once the word count has matched.
        if (append && sub != "restore") throw UsageError("--append belongs to \"archive restore\".");
    };
    if (sub == "backup")
        expect(2, "archive backup DIR");
    else if (sub == "restore")
        expect(2, "archive restore DIR [--append]");
    else if (sub == "export")
        expect(3, "archive export Q DIR");
    else if (sub == "import")
        expect(2, "archive import LISTFILE");
    else
        throw UsageError("Unknown subcommand \"" + sub + "\".");
    // Only export carries a quote number, and it is parsed before the store opens.
    const int quoteNo = sub == "export" ? number(w[1], "Q") : 0;

    Store s = openStore(c, CatalogUse::None);
    ProgramContext& p = c.program();
    ArchiveMenu menu(*s, p.session(), c.port(), p.clientLog(), lockIdentity(*s));
    bool done = false;
    if (sub == "backup")
        done = menu.backupAll(w[1]);
    else if (sub == "restore")
        done = menu.restoreAll(listFileIn(w[1], archiveListName(ArchiveKind::Backup, "")), append);
    else if (sub == "export")
        done = menu.exportQuote(quoteNo, w[2]);
    else
        done = menu.importQuote(w[1]);
    // A successful restore or import prints the current quote number to stdout; exit code 1 means
    // the menu reported failure.
    if (done && (sub == "restore" || sub == "import")) c.out << s->fGetQuoteNo() << "\n";
    return done ? 0 : 1;
}

const CommandRegistrar archiveCommand(
    "archive",
    "archive backup DIR\n"
    "archive restore DIR [--append]\n"
    "archive export Q DIR\n"
    "archive import LISTFILE\n"
    "Back up all quotes to a folder, restore them (replacing every quote, or with --append under new\n"
    "numbers), export one quote, or import an exported quote (its questions answered by --yes/--no).\n"
    "A restore or import prints the quote that is current afterwards.",
    runArchive);

}  // namespace

}  // namespace lumenta::cli::quotecmd
