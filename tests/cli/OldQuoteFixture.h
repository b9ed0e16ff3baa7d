#pragma once
// A quote made while the program ran the demo catalog's older price version AA, with the
// program since moved to AB: there cabinets cost more, the Basics Shaker abbreviation changed,
// Raised Panel Oak rooms take the all-plywood box and the farmhouse sink base was renamed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CliRun.h"
#include "support/TempDir.h"

namespace lumenta::test {

class OldQuoteFixture : public ::testing::Test {
protected:
    TempDir tmp;
    CwdGuard cwd;
    EnvGuard config{"XDG_CONFIG_HOME", (tmp / "config").c_str()};
    std::string home = tmp.makeSetUpProgramFolder();

    CliResult run(std::vector<std::string> args) { return runCliAt(home, std::move(args)); }
    void ok(std::vector<std::string> args) {
        CliResult r = run(args);
        ASSERT_EQ(r.code, 0) << args[0] << " " << args[1] << ": " << r.err;
    }
    static bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }
    std::string show(const std::string& q) { return run({"quote", "show", q, "--json"}).out; }

    // Quote 2, made while the program ran AA: a Raised Panel Oak kitchen (a base cabinet, the
    // farmhouse sink base, a wall cabinet with a reduced depth) and a Basics Shaker bath.
    void makeOldQuote() {
        ok({"version-info", "set", "VersionData", "AA"});
        ok({"version-info", "set", "VersionNo", "2"});
        ok({"quote", "new", "--title", "Old prices"});
        for (const char* kv : {"STY:RPO", "CBX:STD", "FIN:HON", "FOP:NON", "HIN:HSC", "DRA:DFS", "HAN:DRL",
                               "HDO:BNB", "HDR:BNB", "PAK:CTN", "FSN:SAT", "FPR:SQ"})
            ok({"room", "set", "2", "1", std::string(kv, 3), std::string(kv + 4)});
        ok({"part", "add", "2", "1", "B15"});
        ok({"part", "add", "2", "1", "SB36FL"});
        ok({"part", "add", "2", "1", "W3030"});
        ok({"mod", "add", "2", "1", "3", "RD", "--dim", "10"});
        ok({"room", "add", "2", "Bath"});
        for (const char* kv : {"CAT:HBB", "STY:BAS*V", "CBX:B"})
            ok({"room", "set", "2", "2", std::string(kv, 3), std::string(kv + 4)});
        ok({"part", "add", "2", "2", "B15"});
        ok({"version-info", "set", "VersionData", "AB"});
        ok({"version-info", "set", "VersionNo", "3"});
    }
};

}  // namespace lumenta::test
