#pragma once
// A test on a program folder as `init` leaves it, with lumenta-cli run in-process on it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CliRun.h"
#include "support/TempDir.h"

namespace lumenta::test {

class CliFolderTest : public ::testing::Test {
protected:
    TempDir tmp;
    CwdGuard cwd;
    EnvGuard config{"XDG_CONFIG_HOME", (tmp / "config").c_str()};
    std::string home = tmp.makeSetUpProgramFolder();

    CliResult run(std::vector<std::string> args) { return runCliAt(home, std::move(args)); }
    static bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }
};

}  // namespace lumenta::test
