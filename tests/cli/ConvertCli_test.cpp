// lumenta-cli quote convert on the demo catalog: a quote made under the older price version AA
// moved to the running AB.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "cli/OldQuoteFixture.h"
#include "support/FileSnapshot.h"

namespace lumenta::test {
namespace {

using ConvertCli = OldQuoteFixture;

// The number after `"name": ` from `from` on.
double jsonValue(const std::string& j, const std::string& name, std::size_t from = 0) {
    const std::size_t at = j.find("\"" + name + "\": ", from);
    if (at == std::string::npos) return -1;
    return std::strtod(j.c_str() + at + name.size() + 4, nullptr);
}

// The report line of part `name` in the room whose heading contains `room`.
std::string reportLine(const std::string& report, const std::string& room, const std::string& name) {
    const std::size_t r = report.find(room);
    if (r == std::string::npos) return {};
    std::size_t at = report.find("\n", r);
    while (at != std::string::npos) {
        const std::size_t end = report.find('\n', at + 1);
        const std::string line = report.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        if (line.find(" " + name + " ") != std::string::npos) return line;
        at = end;
    }
    return {};
}

// The amounts of a report line, left to right.
std::vector<double> amounts(const std::string& line) {
    std::vector<double> out;
    std::string word;
    for (char ch : line + " ") {
        if (ch != ' ') {
            word += ch;
            continue;
        }
        if (word.find('.') != std::string::npos && word.find_first_not_of("0123456789,.-") == std::string::npos) {
            std::string digits;
            for (char d : word)
                if (d != ',') digits += d;
            out.push_back(std::strtod(digits.c_str(), nullptr));
        }
        word.clear();
    }
    return out;
}

// The cabinet page's price of a cabinet in a room, in whole dollars.
double pagePrice(const std::string& out) { return std::strtod(out.c_str() + out.rfind('$') + 1, nullptr); }

TEST_F(ConvertCli, TheReportShowsOldAndNewPricesAndWhatDropsOutAndChangesNothing) {
    makeOldQuote();
    // What the cabinets cost under AA, as the cabinet page showed them.
    ok({"version-info", "set", "VersionData", "AA"});
    const double oldB15 = pagePrice(run({"cabinet", "price", "B15", "--quote", "2", "--room", "1"}).out);
    ok({"version-info", "set", "VersionData", "AB"});
    // The same kitchen made new under AB: the plywood box its style takes there.
    ok({"quote", "new", "--title", "New prices"});
    for (const char* kv : {"STY:RPO", "CBX:U", "FIN:HON", "FOP:NON", "HIN:HSC", "DRA:DFS", "HAN:DRL",
                           "HDO:BNB", "HDR:BNB", "PAK:CTN", "FSN:SAT", "FPR:SQ"})
        ok({"room", "set", "3", "1", std::string(kv, 3), std::string(kv + 4)});
    const double newB15 = pagePrice(run({"cabinet", "price", "B15", "--quote", "3", "--room", "1"}).out);
    ASSERT_GT(oldB15, 0);
    ASSERT_GT(newB15, oldB15) << "AB raised the prices";

    const auto before = filesBelow(home + "/Quotes");
    CliResult report = run({"quote", "convert", "2", "--report"});
    ASSERT_EQ(report.code, 0) << report.err;
    const std::string& text = report.out;
    EXPECT_TRUE(has(text, "Quote 2 from price version AA to AB")) << text;
    const auto b15 = amounts(reportLine(text, "Kitchen", "B15"));
    ASSERT_EQ(b15.size(), 4u) << text;
    EXPECT_NEAR(b15[0], oldB15, 0.5) << text;
    EXPECT_NEAR(b15[1], newB15, 0.5) << text;
    // The farmhouse sink base is no longer in AB under its old name.
    const std::string sink = reportLine(text, "Kitchen", "SB36FL");
    EXPECT_TRUE(has(sink, "Part SB36FL is not in this price version")) << text;
    EXPECT_EQ(amounts(sink)[1], 0) << sink;
    EXPECT_TRUE(has(text, "The PartName \"SB36FL\" was not found !")) << text;
    // Room choices: the kitchen's style takes the plywood box, the bath's style its new name.
    EXPECT_TRUE(has(text, "STD becomes U")) << text;
    EXPECT_TRUE(has(text, "BAS*V becomes BSH*V")) << text;
    EXPECT_TRUE(has(text, "Job Total")) << text;
    EXPECT_EQ(filesBelow(home + "/Quotes"), before) << "a report leaves every file as it was";
    EXPECT_TRUE(has(show("2"), "\"PriceVers\": \"AA\""));
}

TEST_F(ConvertCli, ConvertingRepointsTheRecordsAndUnfreezesTheQuote) {
    makeOldQuote();
    const std::string old = show("2");
    // Declined: nothing changes, the quote stays frozen.
    CliResult no = run({"--no", "quote", "convert", "2"});
    EXPECT_EQ(no.code, 0) << no.err;
    EXPECT_TRUE(has(no.out, "Quote 2 keeps price version AA.")) << no.out;
    EXPECT_EQ(show("2"), old);
    EXPECT_EQ(run({"part", "add", "2", "1", "B18"}).code, 1);

    CliResult yes = run({"--yes", "quote", "convert", "2"});
    ASSERT_EQ(yes.code, 0) << yes.err;
    EXPECT_TRUE(has(yes.err, "The PartName \"SB36FL\" was not found !")) << yes.err;
    const std::string now = show("2");
    EXPECT_TRUE(has(now, "\"PriceVers\": \"AB\"")) << now;
    EXPECT_TRUE(has(now, "\"STY\": \"BSH*V\"")) << now;
    EXPECT_TRUE(has(now, "\"CBX\": \"U\"")) << now;
    // The numbers are those the running catalog gives the new abbreviations.
    CliResult styles = run({"room", "choices", "2", "2", "STY"});
    ASSERT_EQ(styles.code, 0) << styles.err;
    const std::size_t bsh = styles.out.find("\tBSH*V\t");
    ASSERT_NE(bsh, std::string::npos) << styles.out;
    const std::size_t lineStart = styles.out.rfind('\n', bsh) == std::string::npos ? 0 : styles.out.rfind('\n', bsh) + 1;
    const int bshNo = std::atoi(styles.out.c_str() + lineStart);
    const std::size_t bath = now.find("\"RoomName\": \"Bath\"");
    ASSERT_NE(bath, std::string::npos);
    EXPECT_EQ(jsonValue(now, "Parm1", now.rfind('{', bath)), bshNo) << now;

    // The quote may be changed again and is valued with the running catalog.
    EXPECT_EQ(run({"part", "add", "2", "1", "B18"}).code, 0);
    CliResult priced = run({"price", "2", "--json"});
    EXPECT_EQ(priced.code, 0) << priced.err;
    EXPECT_TRUE(has(run({"log", "show"}).out, "Quote # 2 updated to version AB"));
    CliResult again = run({"quote", "convert", "2"});
    EXPECT_EQ(again.code, 0);
    EXPECT_TRUE(has(again.out, "nothing to convert")) << again.out;
}

TEST_F(ConvertCli, BadRequestsAreRefused) {
    EXPECT_EQ(run({"quote", "convert", "99"}).code, 1);
    EXPECT_EQ(run({"quote", "convert", "x"}).code, 2);
    EXPECT_EQ(run({"quote", "convert"}).code, 2);
}

}  // namespace
}  // namespace lumenta::test
