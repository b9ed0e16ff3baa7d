// `room choices Q R CODE`: the choices the room page lists for a parameter of a room, each
// "ok" or "blocked: " with the rule that blocks it. The example quote's room is complete and
// every one of its choices is allowed.
#include <gtest/gtest.h>

#include <sstream>

#include "support/CliRun.h"
#include "support/TempDir.h"

namespace lumenta::test {
namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

class RoomChoicesCli : public ::testing::Test {
protected:
    TempDir tmp;
    std::string home = tmp / "home";
};

TEST_F(RoomChoicesCli, EachChoiceOkOrBlockedWithItsReason) {
    CliResult r = runCliAt(home, {"room", "choices", "1", "1", "SPC"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto l = lines(r.out);
    ASSERT_GE(l.size(), 2u) << r.out;
    EXPECT_EQ(l[0], "1\tM\tMaple\tok");
    EXPECT_EQ(l[1], "2\tC\tCherry\tblocked: Blocked by Door Style SHM: catalog mask position 1 is N");
    // A box construction refused by the room's catalog.
    r = runCliAt(home, {"room", "choices", "1", "1", "CBX"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(
        r.out.find(
            "7\tQR\tOstrana Quick-Ship Box\tblocked: Blocked by Catalog DEF: catalog mask position 1 is N\n"),
        std::string::npos)
        << r.out;
}

TEST_F(RoomChoicesCli, TheExampleRoomTakesOnlyAllowedChoices) {
    CliResult show = runCliAt(home, {"quote", "show", "1", "--json"});
    ASSERT_EQ(show.code, 0) << show.err;
    const std::pair<const char*, const char*> chosen[] = {
        {"CAT", "DEF"}, {"STY", "SHM"}, {"CBX", "STD"}, {"FIN", "HON"}, {"FOP", "NON"},
        {"FSN", "SAT"}, {"HIN", "HSC"}, {"DRA", "DFS"}, {"HAN", "DRL"}, {"HDO", "BNB"},
        {"HDR", "BNB"}, {"PAK", "CTN"}, {"FPR", "SQ"}};
    for (const auto& [code, abbrev] : chosen) {
        EXPECT_NE(show.out.find("\"" + std::string(code) + "\": \"" + abbrev + "\""), std::string::npos)
            << code;
        CliResult r = runCliAt(home, {"room", "choices", "1", "1", code});
        ASSERT_EQ(r.code, 0) << code << ": " << r.err;
        bool ok = false;
        for (const std::string& l : lines(r.out))
            if (l.find("\t" + std::string(abbrev) + "\t") != std::string::npos)
                ok = l.size() > 3 && l.substr(l.size() - 3) == "\tok";
        EXPECT_TRUE(ok) << code << "=" << abbrev << "\n" << r.out;
    }
}

TEST_F(RoomChoicesCli, UnknownParameterIsNamed) {
    CliResult r = runCliAt(home, {"room", "choices", "1", "1", "ZZZ"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("The catalog has no room parameter \"ZZZ\"."), std::string::npos) << r.err;
}

}  // namespace
}  // namespace lumenta::test
