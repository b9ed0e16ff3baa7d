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

// A catalog without the species group (DEF) does not show "SPC": choosing it anyway would
// change the room's price column and leave every cabinet unpriced. A catalog that shows it
// takes it. A blocked choice is refused with its rule.
TEST_F(RoomChoicesCli, OnlyAShownParameterAndAnAllowedChoiceCanBeChosen) {
    CliResult n = runCliAt(home, {"quote", "new", "--title", "Species"});
    ASSERT_EQ(n.code, 0) << n.err;
    const std::string q = std::to_string(std::atoi(n.out.c_str()));
    CliResult hidden = runCliAt(home, {"room", "set", q, "1", "SPC", "M"});
    EXPECT_EQ(hidden.code, 1);
    EXPECT_NE(hidden.err.find("The room parameter \"SPC\" is not offered for this room's catalog."),
              std::string::npos)
        << hidden.err;
    EXPECT_NE(runCliAt(home, {"quote", "show", q, "--json"}).out.find("\"Parm21\": 0"), std::string::npos);
    // A choice the rules block is refused with the rule, as the page greys it.
    CliResult blocked = runCliAt(home, {"room", "set", q, "1", "CBX", "QR"});
    EXPECT_EQ(blocked.code, 1);
    EXPECT_NE(blocked.err.find("CBX QR cannot be chosen for this room: Blocked by Catalog DEF: catalog mask "
                               "position 1 is N"),
              std::string::npos)
        << blocked.err;
    ASSERT_EQ(runCliAt(home, {"room", "set", q, "1", "CAT", "HFU"}).code, 0);
    CliResult shown = runCliAt(home, {"room", "set", q, "1", "SPC", "M"});
    EXPECT_EQ(shown.code, 0) << shown.err;
    EXPECT_NE(runCliAt(home, {"quote", "show", q, "--json"}).out.find("\"SPC\": \"M\""), std::string::npos);
}

TEST_F(RoomChoicesCli, UnknownParameterIsNamed) {
    CliResult r = runCliAt(home, {"room", "choices", "1", "1", "ZZZ"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("The catalog has no room parameter \"ZZZ\"."), std::string::npos) << r.err;
}

}  // namespace
}  // namespace lumenta::test
