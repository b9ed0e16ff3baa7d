// The command line works as the workstation's dealer, read and made the way the window does.
#include <gtest/gtest.h>

#include "app/data/Settings.h"
#include "support/CliFolderTest.h"
#include "support/CliRun.h"
#include "support/TempDir.h"

namespace lumenta::test {
namespace {

class CliDealer : public CliFolderTest {
protected:
};

TEST_F(CliDealer, QuotesAndLogLinesBelongToTheWorkstationsDealer) {
    tmp.write("config/VTW/Version.ini", "[Version]\nDealerID=CLI001\n");
    CliResult made = run({"quote", "new", "--last-name", "Hale"});
    ASSERT_EQ(made.code, 0) << made.err;
    ASSERT_EQ(made.out, "2\n");
    const std::string json = run({"quote", "show", "2", "--json"}).out;
    EXPECT_TRUE(has(json, "\"SalesManId\": \"CLI001\"")) << json;
    // The window's Accept: the first room takes the first catalog of the running version.
    EXPECT_TRUE(has(json, "\"RoomName\": \"Kitchen\"")) << json;
    EXPECT_TRUE(has(json, "\"CAT\": \"DEF\"")) << json;
    EXPECT_TRUE(has(json, "\"Parm22\": 1")) << json;
    EXPECT_TRUE(has(json, "\"RoomCount\": 1")) << json;

    EXPECT_TRUE(has(tmp.read("home/LogFiles/C_CLI001_Log.dvk"), "Quote # 2 added."))
        << "the dealer's own log";
    EXPECT_FALSE(tmp.exists("home/LogFiles/C__Log.dvk"));
    CliResult log = run({"log", "show"});
    EXPECT_EQ(log.code, 0) << log.err;
    EXPECT_TRUE(has(log.out, "Quote # 2 added.")) << log.out;
    // Registered in the store as the window registers a workstation.
    EXPECT_TRUE(has(run({"user", "list"}).out, "CLI001\t")) << "user record";
}

TEST_F(CliDealer, WithoutADealerIdOneIsMadeAndKept) {
    CliResult first = run({"quote", "new"});
    ASSERT_EQ(first.code, 0) << first.err;
    const std::string id = IniFile(tmp / "config/VTW/Version.ini").read("Version", "DealerID");
    ASSERT_EQ(id.size(), 6u);
    EXPECT_EQ(id.find_first_not_of("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << id;
    EXPECT_TRUE(has(run({"quote", "show", "2", "--json"}).out, "\"SalesManId\": \"" + id + "\""));
    ASSERT_EQ(run({"quote", "new"}).out, "3\n");
    EXPECT_EQ(IniFile(tmp / "config/VTW/Version.ini").read("Version", "DealerID"), id)
        << "kept, not drawn again";
    EXPECT_TRUE(has(run({"quote", "show", "3", "--json"}).out, "\"SalesManId\": \"" + id + "\""));
}

}  // namespace
}  // namespace lumenta::test
