/*
 * Gives the path of this build's lumenta-cli program, fixed at build time by LUMENTA_CLI_PATH.
 */
#include "support/CliRun.h"

namespace lumenta::test {

const char* cliProgramPath() { return LUMENTA_CLI_PATH; }

}  // namespace lumenta::test
