// The quote store asking the demo catalog: choice numbers for room parameters and the side
// defaults of appended cabinets, through the command line as a dealer's script would.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/Command.h"
#include "support/CliRun.h"
#include "support/TempDir.h"

namespace lumenta::test {
namespace {

class QuoteOnDemoCatalog : public ::testing::Test {
protected:
    TempDir tmp;
    std::string home = tmp / "home";

    std::pair<int, std::string> run(std::vector<std::string> args) {
        CliResult r = runCliAt(home, std::move(args));
        return {r.code, r.out + r.err};
    }
};

TEST_F(QuoteOnDemoCatalog, RoomChoicesGetTheCatalogsNumbersAndPartsTheirSides) {
    auto q = run({"quote", "new", "--title", "Lee kitchen", "--last-name", "Lee", "--order-type", "Regular",
                  "--ship-method", "Truck", "--marketing", "Re-Modeling"});
    ASSERT_EQ(q.first, 0) << q.second;
    // Style "SHM" is choice 1 of the demo catalog, box "U" choice 3, catalog "HFU" choice 3.
    for (auto [code, abbrev] : {std::pair{"STY", "SHM"}, {"CAT", "HFU"}, {"CBX", "U"}})
        ASSERT_EQ(run({"room", "set", "2", "1", code, abbrev}).first, 0) << code;
    auto bad = run({"room", "set", "2", "1", "CBX", "NOPE"});
    EXPECT_NE(bad.first, 0);
    ASSERT_EQ(run({"part", "add", "2", "1", "B15"}).first, 0);
    auto show = run({"quote", "show", "2", "--json"});
    ASSERT_EQ(show.first, 0) << show.second;
    EXPECT_NE(show.second.find("\"Parm1\": 1"), std::string::npos) << show.second;
    EXPECT_NE(show.second.find("\"Parm18\": 3"), std::string::npos) << show.second;
    EXPECT_NE(show.second.find("\"Parm22\": 3"), std::string::npos) << show.second;
    // The cabinet came from the catalog: its group and a hinge side to choose.
    EXPECT_NE(show.second.find("\"GroupNo\": 1"), std::string::npos) << show.second;
    EXPECT_NE(show.second.find("\"HingeSide\": \"Choose\""), std::string::npos) << show.second;
}

}  // namespace
}  // namespace lumenta::test
