// A command that asks the catalog fails when the catalog cannot be opened, before it changes
// anything; a source that the check finds fault with is never built.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/CliRun.h"
#include "support/TempDir.h"

namespace lumenta::test {
namespace {

namespace fs = std::filesystem;

// The store's files with their sizes and times: a refused command leaves them as they were.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> storeFiles(const std::string& dir) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[e.path().string()] = {e.file_size(), e.last_write_time()};
    return out;
}

TEST(DamagedCatalog, EveryCommandThatAsksTheCatalogFailsAndChangesNothing) {
    TempDir tmp;
    CwdGuard cwd;
    const std::string home = tmp.makeSetUpProgramFolder();
    const std::vector<std::vector<std::string>> commands = {
        {"part", "add", "1", "1", "B15"},
        {"part", "add", "1", "1", "B15", "--at", "1"},
        {"part", "side", "1", "1", "1", "finish", "R"},
        {"room", "set", "1", "1", "STY", "SHM"},
        {"quote", "new"},
        {"mod", "add", "1", "1", "1", "RD", "--dim", "20"},
        {"cabinet", "price", "B15", "--quote", "1", "--room", "1"},
        {"price", "1"},
    };
    // A file of the group the catalog cannot open without, and one it can open without
    // when it is missing but not when it is there and unreadable.
    for (const char* damaged : {"CabinetsAB.ADT", "CustomDoorLimitsAB.ADT"}) {
        SCOPED_TRACE(damaged);
        const std::string file = home + "/Catalog/" + damaged;
        const std::string keep = tmp / "kept.ADT";
        fs::copy_file(file, keep, fs::copy_options::overwrite_existing);
        fs::resize_file(file, 100);
        const auto before = storeFiles(home + "/Quotes");
        for (const auto& command : commands) {
            SCOPED_TRACE(command[0] + " " + command[1]);
            CliResult r = runCliAt(home, command);
            EXPECT_EQ(r.code, 1) << r.out;
            EXPECT_NE(r.err.find(damaged), std::string::npos) << r.err;
        }
        EXPECT_EQ(storeFiles(home + "/Quotes"), before);
        // Commands that do not ask the catalog still work.
        EXPECT_EQ(runCliAt(home, {"quote", "show", "1"}).code, 0);
        fs::copy_file(keep, file, fs::copy_options::overwrite_existing);
    }
    CliResult added = runCliAt(home, {"part", "add", "1", "1", "B15"});
    EXPECT_EQ(added.code, 0) << added.err;
}

}  // namespace
}  // namespace lumenta::test
