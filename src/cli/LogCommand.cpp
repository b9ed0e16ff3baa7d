// lumenta-cli log show: prints the client log of a dealer.

#include "cli/Command.h"
#include "cli/CliUserPort.h"
#include "core/FileUtil.h"
#include "ui/DealerRegistry.h"

namespace lumenta::cli {

namespace {

int runLog(CliContext& c) {
    auto dealer = c.args.option("dealer");
    auto words = c.args.positional();
    if (words.size() != 1 || words[0] != "show") throw UsageError("Expected \"log show\".");
    ProgramContext& ctx = c.program();
    // Without --dealer: the workstation's dealer, as the window and the other commands use it.
    const std::string id = dealer ? *dealer : IniDealerRegistry().readDealerId();
    const std::string file = ctx.clientLog().logFileName(id);
    auto text = readWholeFile(file);
    if (!text) {
        c.err << "No client log for dealer \"" << id << "\" (" << file << ").\n";
        return 1;
    }
    std::string shown;
    shown.reserve(text->size());
    for (std::size_t i = 0; i < text->size(); ++i)
        if (!((*text)[i] == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n')) shown += (*text)[i];
    c.out << shown;
    return 0;
}

const CommandRegistrar logCommand("log", "log show [--dealer ID]\nPrint the client log of a dealer, newest entry first.",
                                  runLog);

}  // namespace

}  // namespace lumenta::cli
