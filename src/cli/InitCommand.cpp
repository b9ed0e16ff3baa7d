// lumenta-cli init: sets up the program folder the way a first start does.

#include <sstream>

#include "cli/Command.h"

namespace lumenta::cli {

namespace {

int runInit(CliContext& c) {
    if (!c.args.positional().empty()) throw UsageError("init takes no arguments.");
    const std::string home = resolveProgramFolder(c.homeFlag);
    c.out << "Program folder: " << home << "\n";
    std::ostringstream created;
    std::ostringstream existing;
    c.program(created, &existing);
    c.out << created.str();
    c.out << existing.str();
    if (created.str().empty()) c.out << "Nothing to set up: everything was there already.\n";
    return 0;
}

const CommandRegistrar initCommand(
    "init",
    "init\n"
    "Set up the program folder: Lumenta.ini, Ads.ini with its aliases, the folders, the\n"
    "quote store and the demo catalog. Keeps whatever exists; safe to run again.",
    runInit);

}  // namespace

}  // namespace lumenta::cli
