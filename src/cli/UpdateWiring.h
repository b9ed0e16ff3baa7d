#pragma once
// The update check as the command line runs it: the program folder's settings, the store's
// version entries and the client log.

#include "cli/Command.h"
#include "comms/UpdateCheck.h"

namespace lumenta {
class TQuote;
}

namespace lumenta::cli::quotecmd {

TUpdateCheck cliUpdateCheck(CliContext& c, TQuote& q);

}  // namespace lumenta::cli::quotecmd
