// lumenta-cli init: sets up the program folder; the only command that creates its pieces.

#include <sstream>

#include "cli/Command.h"
#include "core/DefaultSetup.h"

namespace lumenta::cli {

namespace {

int runInit(CliContext& c) {
    // Only the program folder is resolved here, not c.program(), which would open the folder and
    // set it up on its own.
    if (!c.args.positional().empty()) throw UsageError("init takes no arguments.");
    const std::string home = resolveProgramFolder(c.homeFlag);
    c.out << "Program folder: " << home << "\n";
    std::ostringstream created;
    std::ostringstream existing;
    // Created and existing pieces are gathered apart and printed in that order.
    const InitResult r = initProgramFolder(home, c.port(), created, &existing);
    c.out << created.str();
    c.out << existing.str();
    // Any damaged piece goes to the error stream and ends the command with 1, even when other
    // pieces were created.
    if (!r.damaged.empty()) {
        for (const auto& d : r.damaged)
            c.err << d << "\n";
        c.err << "Nothing was set up over what is damaged. Repair or move it away, then run init again.\n";
        return 1;
    }
    if (!r.created) c.out << "Nothing to set up: everything was there already.\n";
    return 0;
}

const CommandRegistrar initCommand(
    "init",
    "init\n"
    "Set up the program folder: Lumenta.ini, Ads.ini with its aliases, the folders, the\n"
    "quote store and the demo catalog. Keeps whatever exists and checks it; exits 1 when a\n"
    "store is damaged. Safe to run again.",
    runInit);

}  // namespace

}  // namespace lumenta::cli
