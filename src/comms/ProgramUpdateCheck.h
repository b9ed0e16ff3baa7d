#pragma once
// The update check's environment as both programs build it: the program folder's settings, the
// dealer's FTP port, the store's version entries and the client log.

#include "comms/UpdateCheck.h"

namespace lumenta {

class ProgramContext;
class TQuote;

// Everything but the user port and the installer's opener, which each program sets.
UpdateEnvironment fProgramUpdateEnvironment(ProgramContext& ctx, TQuote& q);

}  // namespace lumenta
