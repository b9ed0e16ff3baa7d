// The quote store's commands, run in-process on a program folder of their own.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/Command.h"
#include "pricing/QuoteCatalogAdapter.h"
#include "quote/QuoteCatalog.h"
#include "support/CliRun.h"
#include "support/TempDir.h"

namespace lumenta::test {
namespace {

// Each test gets its own TempDir, and every run goes in-process through runCliAt against the same
// home folder, so what one command stores is what the next command of that test reads.
class QuoteCli : public ::testing::Test {
protected:
    TempDir tmp;
    // Built from tmp, so it depends on tmp being declared first; members are initialized in
    // declaration order.
    std::string home = tmp / "home";

    CliResult run(std::vector<std::string> args) { return runCliAt(home, std::move(args)); }
    // Plain substring search, used for all the output and error-text checks below.
    static bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }
};

// The home folder starts with example quote 1, so the first new quote gets number 2; "quote new"
// and "part add" print the number they assigned.
TEST_F(QuoteCli, NewQuoteGetsItsKitchenAndShowsAsJson) {
    CliResult n = run({"quote", "new", "--title", "Lake house", "--last-name", "Hale", "--order-type", "Rush",
                 "--ship-method", "Truck", "--marketing", "New Construction"});
    ASSERT_EQ(n.code, 0) << n.err;
    EXPECT_EQ(n.out, "2\n");
    // Parts are numbered by position in the room: B15 becomes part 1, W3030 part 2, and SB36
    // inserted "--at 1" takes part 1, pushing B15 to 2 and W3030 to 3.
    EXPECT_EQ(run({"part", "add", "2", "1", "B15"}).out, "1\n");
    EXPECT_EQ(run({"part", "add", "2", "1", "W3030", "--qty", "3"}).out, "2\n");
    EXPECT_EQ(run({"part", "add", "2", "1", "SB36", "--at", "1"}).out, "1\n");
    // RoomId 0 is expected in the JSON below, and --no-tax is expected as WithTax false.
    EXPECT_EQ(run({"addon", "add", "2", "--room", "0", "--name", "Delivery", "--price", "80", "--no-tax"}).out, "1\n");
    CliResult show = run({"quote", "show", "2", "--json"});
    ASSERT_EQ(show.code, 0) << show.err;
    const std::string& j = show.out;
    // Each fragment must appear verbatim, spacing included: the quote was given no room, yet it is
    // expected to hold one named Kitchen, and --order-type Rush is expected to show both as
    // OrderType and as RushOrder true.
    for (const char* part : {"{\"QuoteNo\": 2, \"PriceVers\": \"AB\"", "\"QuoteTitle\": \"Lake house\"",
                             "\"RushOrder\": true", "\"OrderType\": \"Rush\"", "\"RoomCount\": 1",
                             "\"rooms\": [{\"QuoteNo\": 2, \"RoomId\": 1, \"RoomNo\": 1, \"RoomName\": \"Kitchen\"",
                             "\"parts\": [{\"QuoteNo\": 2, \"RoomId\": 1, \"PartId\": 1,",
                             "\"PartName\": \"SB36\"", "\"PartName\": \"W3030\", \"ModsMask\": ",
                             "\"mods\": []}", "\"addons\": [{\"QuoteNo\": 2, \"RoomId\": 0, \"AddOnId\": 1, \"Qty\": 1, "
                                               "\"AddOnName\": \"Delivery\", \"AddOnPrice\": 80, \"WithTax\": false"})
        EXPECT_TRUE(has(j, part)) << part << "\n" << j;
    // Parts appear in PartId order, so the insert at position 1 puts SB36 before B15, and B15
    // before W3030.
    EXPECT_LT(j.find("\"SB36\""), j.find("\"B15\""));
    EXPECT_LT(j.find("\"B15\""), j.find("\"W3030\""));
    // The JSON ends by closing the last array and the object, then one newline.
    EXPECT_EQ(j.substr(j.size() - 3), "]}\n");

    // The example quote carries a mod FINEND on part 1 of room 1, which the copy test below relies
    // on.
    CliResult example = run({"quote", "show", "1", "--json"});
    EXPECT_TRUE(has(example.out, "\"mods\": [{\"QuoteNo\": 1, \"RoomId\": 1, \"PartId\": 1, \"ModId\": 1, \"ModCode\": "
                                 "\"FINEND\""))
        << example.out;
    std::string list = run({"quote", "list"}).out;
    EXPECT_TRUE(has(list, "1\t")) << list;
    // In the list, fields are tab-separated: the last name Hale, an empty field, the title, and an
    // empty last field.
    EXPECT_TRUE(has(list, "\tHale\t\tLake house\t\n")) << list;  // date shown as MM/dd/yyyy before it
}

// Quote 1 is the example and, at this point, also the only quote; the refusal is code 1 with the
// message on stderr.
TEST_F(QuoteCli, DeleteRefusesTheExampleAndTheOnlyQuote) {
    CliResult r = run({"--yes", "quote", "delete", "1"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(has(r.err, "Unable to Delete the Selected Quote.")) << r.err;
    ASSERT_EQ(run({"quote", "new"}).out, "2\n");
    // "--no" answers the confirmation negatively and the quote stays; "--yes" lets the delete go
    // through.
    EXPECT_EQ(run({"--no", "quote", "delete", "2"}).code, 1);
    EXPECT_EQ(run({"--yes", "quote", "delete", "2"}).code, 0);
    EXPECT_FALSE(has(run({"quote", "list"}).out, "\n2\t"));
    // A quote number that does not exist fails with code 1.
    EXPECT_EQ(run({"quote", "delete", "9"}).code, 1);
}

// Setting EmailStatus to FAXED freezes quote 1: field edits and room adds then fail with code 1,
// yet copying it still works and the copy, quote 2, can be edited.
TEST_F(QuoteCli, CopyAndFrozenQuotes) {
    ASSERT_EQ(run({"quote", "set", "1", "EmailStatus", "FAXED"}).code, 0);
    CliResult refused = run({"quote", "set", "1", "QuoteTitle", "x"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(has(refused.err, "No changes allowed for the following reason:")) << refused.err;
    EXPECT_EQ(run({"room", "add", "1", "Bath"}).code, 1);
    CliResult copy = run({"quote", "copy", "1"});
    ASSERT_EQ(copy.out, "2\n");
    EXPECT_EQ(run({"quote", "set", "2", "QuoteTitle", "Copy"}).code, 0);
    // The copy keeps the example quote's mod FINEND.
    EXPECT_TRUE(has(run({"quote", "show", "2"}).out, "Mod 1: FINEND"));
    EXPECT_EQ(run({"quote", "set", "2", "NoSuchField", "x"}).code, 1);
    // An unknown field name and a non-numeric value for a numeric field both fail with code 1.
    EXPECT_EQ(run({"quote", "set", "2", "RoomCount", "many"}).code, 1);
    // Quotes priced with another price version than the running one are frozen as well.
    ASSERT_EQ(run({"version-info", "set", "VersionData", "AA"}).code, 0);
    CliResult old = run({"quote", "set", "2", "QuoteTitle", "Old prices"});
    EXPECT_EQ(old.code, 1);
    // The message names the price version the quote was priced with, AB, while the running version
    // is now AA.
    EXPECT_TRUE(has(old.err, "This quote was priced with price version AB;")) << old.err;
    EXPECT_EQ(run({"room", "add", "2", "Bath"}).code, 1);
}

// Trace: parts B09, B12, B15 are 1, 2, 3 in room 1; swapping part 1 down gives B12, B09, B15;
// "--to 2" moves part 3, B15, into room 2; room 7 does not exist, so that move fails.
TEST_F(QuoteCli, RoomsAndPartsKeepTheirOrder) {
    ASSERT_EQ(run({"quote", "new"}).out, "2\n");
    // A quote's only room cannot be deleted.
    CliResult only = run({"--yes", "room", "delete", "2", "1"});
    EXPECT_EQ(only.code, 1);
    // The new room's number is printed: 2.
    EXPECT_EQ(run({"room", "add", "2", "Bath"}).out, "2\n");
    EXPECT_EQ(run({"room", "rename", "2", "2", "Guest Bath"}).code, 0);
    for (const char* n : {"B09", "B12", "B15"}) run({"part", "add", "2", "1", n});
    CliResult up = run({"part", "swap", "2", "1", "1", "up"});
    EXPECT_EQ(up.code, 1);
    EXPECT_TRUE(has(up.err, "This Part cannot be moved up."));
    EXPECT_EQ(run({"part", "swap", "2", "1", "1", "down"}).code, 0);
    EXPECT_EQ(run({"part", "move", "2", "1", "3", "--to", "2"}).code, 0);
    EXPECT_EQ(run({"part", "move", "2", "1", "1", "--to", "7"}).code, 1);
    // Part 1 is now B12; "+1" raises its quantity from 1 to 2 and prints the new quantity.
    EXPECT_EQ(run({"part", "qty", "2", "1", "1", "+1"}).out, "2\n");
    CliResult bad = run({"part", "qty", "2", "1", "1", "1000"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_TRUE(has(bad.err, "InValid Value: value must be between 1 and 999"));
    // Deleting part 2 of room 1 removes B09, leaving B12 alone there.
    EXPECT_EQ(run({"--yes", "part", "delete", "2", "1", "2"}).code, 0);
    std::string shown = run({"quote", "show", "2"}).out;
    // The first room took the catalog's first catalog when the quote was accepted.
    EXPECT_TRUE(has(shown, "Room 1: Kitchen\n  CAT: DEF\n  Parm22: 1\n  Part 1: B12  Qty 2")) << shown;
    EXPECT_FALSE(has(shown, "B09"));
    EXPECT_TRUE(has(shown, "Room 2: Guest Bath\n  Part 1: B15")) << shown;
    // After room 1 is deleted, the remaining room is renumbered from 2 to 1.
    EXPECT_EQ(run({"--yes", "room", "delete", "2", "1"}).code, 0);
    EXPECT_TRUE(has(run({"quote", "show", "2"}).out, "Room 1: Guest Bath\n  Part 1: B15"));
    // A direction other than up or down is a usage error, code 2, unlike the code 1 of a refused
    // action.
    EXPECT_EQ(run({"part", "swap", "2", "1", "1", "sideways"}).code, 2);
}

// The local catalog knows parameter STY as 1 and CBX as 18, choice SHK of STY as 12, and no
// cabinet at all.
TEST_F(QuoteCli, RoomParameterChoiceComesFromTheCatalog) {
    struct Catalog : QuoteCatalog {
        int GetParmNo(const std::string& code) override { return code == "STY" ? 1 : code == "CBX" ? 18 : 0; }
        int choiceNo(const std::string& code, const std::string& abbrev) override {
            return code == "STY" && abbrev == "SHK" ? 12 : 0;
        }
        std::optional<Cabinet> findCabinet(const std::string&) override { return std::nullopt; }
    };
    // From here on, every run builds this catalog; all the runs that need it come before
    // installQuoteCatalog, and the checks come after it.
    setQuoteCatalogFactory([](ProgramContext&) { return std::make_unique<Catalog>(); });
    ASSERT_EQ(run({"quote", "new"}).out, "2\n");
    CliResult set = run({"room", "set", "2", "1", "STY", "SHK"});
    // XXX gives choice 0 and ZZZ gives parameter 0, and both are refused with code 1.
    CliResult unknown = run({"room", "set", "2", "1", "STY", "XXX"});
    CliResult noParm = run({"room", "set", "2", "1", "ZZZ", "SHK"});
    CliResult notInCatalog = run({"part", "add", "2", "1", "B15"});
    installQuoteCatalog();  // back to the demo catalog for the tests that follow
    EXPECT_EQ(set.code, 0) << set.err;
    EXPECT_EQ(unknown.code, 1);
    EXPECT_EQ(noParm.code, 1);
    EXPECT_EQ(notInCatalog.code, 1);
    // findCabinet answers nullopt for every name, so the add fails and the quote keeps no parts.
    EXPECT_TRUE(has(notInCatalog.err, "Part:  \"B15\"  Not Found in Price List")) << notInCatalog.err;
    std::string j = run({"quote", "show", "2", "--json"}).out;
    // STY is parameter 1 and SHK is choice 12, so the room stores 12 in Parm1 and also shows the
    // pair by name.
    EXPECT_TRUE(has(j, "\"Parm1\": 12,")) << j;
    EXPECT_TRUE(has(j, "\"STY\": \"SHK\"")) << j;
    EXPECT_TRUE(has(j, "\"parts\": []"));
}

TEST_F(QuoteCli, UsersLocksDealerAndVersionEntriesKeepSecrets) {
    // The password file holds the password twice, one line each; tmp.write returns the file's
    // path.
    const std::string pw = tmp.write("user.pw", "secret12\nsecret12\n");
    // "Al" is refused by length, with the same message used for a short password below.
    CliResult shortName = run({"user", "add", "Al", pw});
    EXPECT_EQ(shortName.code, 1);
    EXPECT_TRUE(has(shortName.err, "You input is either too short or too long."));
    // A user's password never stands on a command line either: from a file, twice, alike.
    CliResult differ = run({"user", "add", "Alice", tmp.write("differ.pw", "secret12\nsecret13\n")});
    EXPECT_EQ(differ.code, 1);
    CliResult shortPw = run({"user", "add", "Alice", tmp.write("short.pw", "abc\nabc\n")});
    EXPECT_EQ(shortPw.code, 1);
    EXPECT_TRUE(has(shortPw.err, "You input is either too short or too long."));
    EXPECT_FALSE(has(run({"user", "list"}).out, "Alice"));
    CliResult add = run({"user", "add", "Alice", pw});
    ASSERT_EQ(add.code, 0) << add.err;
    // Success prints six characters and a newline; those six characters lead Alice's line in the
    // user list, followed by a tab.
    ASSERT_EQ(add.out.size(), 7u);
    std::string list = run({"user", "list"}).out;
    EXPECT_TRUE(has(list, add.out.substr(0, 6) + "\tAlice"));
    EXPECT_FALSE(has(list, "secret12"));
    EXPECT_FALSE(has(list, "argon"));

    // The customer password never on a command line: from a file, twice.
    EXPECT_EQ(run({"dealer", "set", "PassWord", "ABCD1234"}).code, 2);
    EXPECT_EQ(run({"dealer", "password", tmp.write("pw.txt", "ABCD1234\nABCD1234\n")}).code, 0);
    // The field name is accepted in lower case here; an unknown name such as Nope fails with code
    // 1.
    EXPECT_EQ(run({"dealer", "set", "salestax", "7.25"}).code, 0);
    EXPECT_EQ(run({"dealer", "set", "Nope", "1"}).code, 1);
    // Both the text and the JSON form show the password as asterisks, never as stored, while other
    // fields like the sales tax show as set.
    for (auto args : {std::vector<std::string>{"dealer", "show"}, std::vector<std::string>{"dealer", "show", "--json"}}) {
        std::string d = run(args).out;
        EXPECT_FALSE(has(d, "ABCD1234")) << d;
        EXPECT_TRUE(has(d, "********"));
        EXPECT_TRUE(has(d, "7.25"));
    }

    EXPECT_EQ(run({"version-info", "set", "NetWork", "True"}).code, 0);
    EXPECT_EQ(run({"version-info", "get", "NetWork"}).out, "True\n");
    // With no locks held, "lock show" prints nothing.
    EXPECT_EQ(run({"lock", "show"}).out, "");
    ASSERT_EQ(run({"quote", "new"}).code, 0);
    EXPECT_EQ(run({"--yes", "quote", "delete", "2"}).code, 0);  // takes the lock, then deletes
    EXPECT_EQ(run({"lock", "clear-all"}).code, 0);
}

}  // namespace
}  // namespace lumenta::test
