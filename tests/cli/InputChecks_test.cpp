// The command line checks what it is given before anything is stored, and its listings
// cannot be forged by what is stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "app/data/ProgramFolder.h"
#include "quote/QuoteSetup.h"
#include "support/CliRun.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"

namespace lumenta::test {
namespace {

// Runs the command line on a fresh program folder in a temporary directory, where SetUp adds quote
// 2 as the quote most tests change. Most tests give a value that must be refused, check the exit
// code, and compare the `show` JSON from before and after to prove nothing was stored. The tests
// expect 2 where the command's own arguments cannot be parsed and 1 where a parsed value breaks a
// field's rules. `inStore` writes bad values past the command line so that listings and JSON
// output can be checked for escaping.
class InputChecks : public ::testing::Test {
protected:
    TempDir tmp;
    std::string home = tmp / "home";

    // The new quote must print as number 2, so a quote 1 already exists; an ASSERT here stops the
    // test before its body runs.
    void SetUp() override { ASSERT_EQ(run({"quote", "new", "--title", "Second"}).out, "2\n"); }
    CliResult run(std::vector<std::string> args) { return runCliAt(home, std::move(args)); }
    std::string show(const char* quoteNo) { return run({"quote", "show", quoteNo, "--json"}).out; }
    static bool has(const std::string& s, const std::string& part) {
        return s.find(part) != std::string::npos;
    }

    // Writes straight into the store, as an older program or an imported archive may have.
    template <class F>
    void inStore(F&& change) {
        // Locals are destroyed in reverse order, so `q` closes before the program context and port
        // it was opened through.
        CwdGuard cwd;
        ScriptedUserPort port;
        ProgramContext program(home, port);
        auto q = openQuoteStore(program);
        change(*q);
    }
};

TEST_F(InputChecks, NumbersAreReadWholeAndNeverWrap) {
    // Each line is one way a number can be longer, padded, signed, suffixed, hexadecimal,
    // fractional, empty, infinite, not a number or too large for its field.
    const std::vector<std::vector<std::string>> lines = {
        {"--yes", "quote", "delete", "4294967298"},  // wrapped to 2
        {"--yes", "quote", "delete", "2 "},
        {"--yes", "quote", "delete", " 2"},
        {"--yes", "quote", "delete", "+2"},
        {"--yes", "quote", "delete", "2x"},
        {"--yes", "quote", "delete", "0x2"},
        {"--yes", "quote", "delete", "2.0"},
        {"--yes", "quote", "delete", ""},
        {"room", "rename", "2", "4294967297", "Den"},  // wrapped to room 1
        {"quote", "set", "4294967298", "QuoteTitle", "Wrapped"},
        {"addon", "add", "2", "--room", "4294967296", "--name", "Crate", "--price", "5"},
        {"addon", "add", "2", "--room", "0", "--name", "Crate", "--price", "1e999"},
        {"addon", "add", "2", "--room", "0", "--name", "Crate", "--price", "nan"},
        {"addon", "add", "2", "--room", "0", "--name", "Crate", "--price", "5e9"},
    };
    const std::string before = show("2");
    for (const auto& line : lines) {
        CliResult r = run(line);
        EXPECT_EQ(r.code, 2) << ::testing::PrintToString(line) << r.err;
    }
    // Comparing the whole JSON shows that none of the refused lines touched quote 2.
    EXPECT_EQ(show("2"), before);
    // A plain "2" still deletes the quote, so the refusals above came from the text of the number
    // and not from a missing quote.
    EXPECT_EQ(run({"--yes", "quote", "delete", "2"}).code, 0);
}

// Cases run in order, and each one's result becomes the next `before`, so a refused case is
// compared against the state left by the last accepted case.
TEST_F(InputChecks, QuoteSetChecksEachFieldByTypeAndRefusesProgramFields) {
    struct Case {
        const char* field;
        std::string value;
        int code;
        const char* stored;  // JSON fragment after an accepted change
    };
    // Eighty copies of one three-byte sequence (240 bytes) are accepted, and one byte more is
    // refused, so the title's length limit sits exactly at this string.
    const std::string euro80 = [] {
        std::string s;
        for (int i = 0; i < 80; ++i)
            s += "\xe2\x82\xac";
        return s;
    }();
    const Case cases[] = {
        {"QuoteMult", "nan", 1, nullptr},
        {"QuoteMult", "1e999", 1, nullptr},
        {"QuoteMult", "-inf", 1, nullptr},
        {"DiscAmt", "1e12", 1, nullptr},
        {"QuoteMult", "0.85", 0, "\"QuoteMult\": 0.85"},
        {"InstallDate", "02/30/2026", 1, nullptr},
        {"InstallDate", "2026-13-01", 1, nullptr},
        {"InstallDate", "02/28/2026", 0, "\"InstallDate\": \"2026-02-28\""},
        {"InvoiceNo", "-5", 1, nullptr},
        {"InvoiceNo", "4294967298", 1, nullptr},
        {"InvoiceNo", "17", 0, "\"InvoiceNo\": 17"},
        {"RoomCount", "-1", 1, nullptr},
        {"RoomCount", "3", 1, nullptr},
        {"Editing", "True", 1, nullptr},
        {"CurrentEditor", "someone else", 1, nullptr},
        {"PriceVers", "ZZ", 1, nullptr},
        {"QuoteNo", "9", 1, nullptr},
        {"CustomerTotal", "5", 1, nullptr},
        {"Discounted", "maybe", 1, nullptr},
        {"Discounted", "yes", 0, "\"Discounted\": true"},
        {"QuoteTitle", "two\nlines", 1, nullptr},
        {"QuoteTitle", "tab\there", 1, nullptr},
        {"QuoteTitle", "\xff\xfe", 1, nullptr},
        {"QuoteTitle", euro80 + "e", 1, nullptr},
        {"QuoteTitle", euro80, 0, nullptr},  // checked below: kept whole
        {"Notes", "line one\nline two", 0, "\"Notes\": \"line one\\nline two\""},
        {"OrderType", "Express", 1, nullptr},
        {"ShipMethod", "UPS", 0, "\"ShipMethod\": \"UPS\""},
    };
    std::string before = show("2");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        CliResult r = run({"quote", "set", "2", c.field, c.value});
        EXPECT_EQ(r.code, c.code) << r.err;
        const std::string after = show("2");
        // Only a refused change must leave the JSON unchanged; an accepted one with `stored` null
        // is checked only by its exit code.
        if (c.code != 0) {
            EXPECT_EQ(after, before);
        }
        if (c.stored) {
            EXPECT_TRUE(has(after, c.stored)) << after;
        }
        before = after;
    }
    // The 240-byte title must come back whole, not cut at some shorter byte count.
    EXPECT_TRUE(has(show("2"), "\"QuoteTitle\": \"" + euro80 + "\"")) << show("2");
}

TEST_F(InputChecks, DealerAndUserValuesAreCheckedToo) {
    struct Case {
        std::vector<std::string> line;
        int code;
    };
    // The same password on two lines, as `user add` is given it here.
    const std::string pw = tmp.write("user.pw", "secret1\nsecret1\n");
    const Case cases[] = {
        {{"dealer", "set", "SalesTax", "1e999"}, 1},
        {{"dealer", "set", "SalesTax", "nan"}, 1},
        {{"dealer", "set", "SalesTax", "7.25"}, 0},
        {{"dealer", "set", "LastQuoteNo", "1"}, 1},
        {{"dealer", "set", "PageLength", "-3"}, 1},
        {{"dealer", "set", "CompanyName", "Line\nbreak"}, 1},
        {{"user", "add", "J\xc3\xbcr", pw}, 1},  // 3 characters (4 bytes): too short
        {{"user", "add", "\xc3\x84\xc3\x96\xc3\x9c\xc3\x84\xc3\x96\xc3\x9c\xc3\x84\xc3\x96\xc3\x9c\xc3\x84",
          pw},
         0},  // 10 characters (20 bytes)
        {{"user", "add", "Tab\tName", pw}, 1},
        {{"room", "add", "2", "Den\nForged"}, 1},
        {{"addon", "add", "2", "--room", "0", "--name", "Crate\r", "--price", "5"}, 1},
    };
    for (const auto& c : cases) {
        CliResult r = run(c.line);
        EXPECT_EQ(r.code, c.code) << ::testing::PrintToString(c.line) << r.err;
    }
    CliResult dealer = run({"dealer", "show", "--json"});
    EXPECT_TRUE(has(dealer.out, "\"SalesTax\": 7.25")) << dealer.out;
    // The room name with a line break was refused, so its second half must appear nowhere in quote
    // 2.
    EXPECT_FALSE(has(show("2"), "Forged"));
}

TEST_F(InputChecks, ListingsEscapeWhatCouldForgeALine) {
    // These values skip the command line's checks, as stored data from elsewhere could.
    inStore([](TQuote& q) {
        ASSERT_TRUE(q.FindQuote(2));
        q.pSetHeaderField("QuoteTitle", Value("Two\n3\t01/01/2026\tForged"));
        q.pSetHeaderField("LastName", Value("Hale\r"));
    });
    const std::string list = run({"quote", "list"}).out;
    // Two line breaks, one for each of quotes 1 and 2, show that the newline stored in the title
    // did not split a row.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 2) << list;
    // Line break, tab and carriage return print as backslash escapes, so the forged columns stay
    // inside one field.
    EXPECT_TRUE(has(list, "\tHale\\r\t\tTwo\\n3\\t01/01/2026\\tForged\t\n")) << list;
    const std::string text = run({"quote", "show", "2"}).out;
    EXPECT_TRUE(has(text, "\nQuoteTitle: Two\\n3\\t01/01/2026\\tForged\n")) << text;
    // No real line may start with the forged "3" and a tab.
    EXPECT_FALSE(has(text, "\n3\t")) << text;
}

TEST_F(InputChecks, JsonNeverPrintsInfinityOrNan) {
    inStore([](TQuote& q) {
        q.pSetDealerField("SalesTax", Value(std::numeric_limits<double>::infinity()));
        ASSERT_TRUE(q.FindQuote(1));
        q.pSetHeaderField("QuoteMult", Value(std::numeric_limits<double>::quiet_NaN()));
    });
    for (const std::vector<std::string>& line : {std::vector<std::string>{"price", "1", "--json"},
                                                 std::vector<std::string>{"quote", "show", "1", "--json"},
                                                 std::vector<std::string>{"dealer", "show", "--json"}}) {
        CliResult r = run(line);
        ASSERT_EQ(r.code, 0) << ::testing::PrintToString(line) << r.err;
        // Each spelling a stream could give an infinity or NaN is looked for after the colon of a
        // JSON value.
        for (const char* bad : {": inf", ": -inf", ": nan", ": -nan"})
            EXPECT_FALSE(has(r.out, bad)) << r.out;
    }
    // The job's sales tax derived from the infinite rate is written as JSON null.
    EXPECT_TRUE(has(run({"price", "1", "--json"}).out, "\"varJobSalesTax\": null"));
}

}  // namespace
}  // namespace lumenta::test
