#pragma once
// Runs one lumenta-cli command line in-process on a program folder of the test's own.

#include <sstream>
#include <string>
#include <vector>

#include "cli/Command.h"

namespace lumenta::test {

struct CliResult {
    int code;
    std::string out, err;
};

// The lumenta-cli program of this build, for tests that run it as its own process.
const char* cliProgramPath();

inline CliResult runCliAt(const std::string& home, std::vector<std::string> args) {
    args.insert(args.begin(), {"--home", home});
    std::ostringstream out, err;
    int code = cli::runCli(args, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace lumenta::test
