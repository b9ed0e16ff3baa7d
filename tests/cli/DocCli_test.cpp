// lumenta-cli doc on the demo catalog: a two-room quote with a modification, room and job
// add-ons (taxable and not), freight raised to its minimum, installation and sales tax.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/CliRun.h"
#include "support/TempDir.h"

namespace lumenta::test {
namespace {

class DocCli : public ::testing::Test {
protected:
    TempDir tmp;
    std::string home = tmp / "home";
    CliResult run(std::vector<std::string> args) { return runCliAt(home, std::move(args)); }

    // The example quote (a kitchen with a modification and a taxable job add-on) copied, with
    // a bath of one cabinet, a taxable room add-on, a non-taxable one and a freight minimum.
    std::string makeQuote() {
        CliResult copy = run({"quote", "copy", "1"});
        EXPECT_EQ(copy.code, 0) << copy.err;
        const std::string q = std::to_string(std::atoi(copy.out.c_str()));
        const std::vector<std::vector<std::string>> steps = {
            {"room", "add", q, "Bath"},
            {"part", "add", q, "2", "B15"},
            {"part", "side", q, "2", "1", "finish", "L"},
            {"part", "side", q, "2", "1", "hinge", "R"},
            {"addon", "add", q, "--room", "2", "--name", "Haul", "--price", "30", "--no-tax"},
            {"addon", "add", q, "--room", "1", "--name", "Crown", "--price", "80"},
            {"dealer", "set", "DFreightMin", "500"}};
        for (const auto& s : steps)
            EXPECT_EQ(run(s).code, 0) << s[0] << " " << s[1];
        for (const char* kv : {"CAT:DEF", "STY:SHM", "FIN:HON", "FOP:NON", "HIN:HSC", "DRA:DFS", "HAN:DRL",
                               "HDO:BNB", "HDR:BNB", "PAK:CTN", "FSN:SAT", "FPR:SQ", "CBX:STD"}) {
            const std::string code(kv, 3);
            EXPECT_EQ(run({"room", "set", q, "2", code, std::string(kv + 4)}).code, 0) << kv;
        }
        return q;
    }
};

// The number after `"name": ` from `from` on.
double jsonValue(const std::string& j, const std::string& name, std::size_t from) {
    const std::size_t at = j.find("\"" + name + "\": ", from);
    if (at == std::string::npos) return -1;
    return std::strtod(j.c_str() + at + name.size() + 4, nullptr);
}

// "#,##0.00" written out independently of the program's formatting.
std::string amount(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    const std::string s = buf;
    const std::size_t dot = s.find('.');
    std::string out;
    for (std::size_t i = 0; i < dot; ++i) {
        if (i > 0 && s[i - 1] != '-' && (dot - i) % 3 == 0) out += ',';
        out += s[i];
    }
    return out + s.substr(dot);
}

// The amount at the end of the lines that begin (after blanks) with `caption`, in order.
std::vector<std::string> amountsOf(const std::string& text, const std::string& caption) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos || line.compare(start, caption.size(), caption) != 0) continue;
        out.push_back(line.substr(line.find_last_of(' ') + 1));
    }
    return out;
}

TEST_F(DocCli, TotalsAreThoseOfThePriceCommand) {
    const std::string q = makeQuote();
    CliResult priced = run({"price", q, "--json"});
    ASSERT_EQ(priced.code, 0) << priced.err;
    const std::string& j = priced.out;
    std::vector<std::string> roomTotals, roomSubTotals;
    for (std::size_t at = j.find("\"totals\": "); at != std::string::npos;
         at = j.find("\"totals\": ", at + 1)) {
        roomTotals.push_back(amount(jsonValue(j, "varRmTotal", at)));
        roomSubTotals.push_back(amount(jsonValue(j, "varRmSubTotal", at)));
    }
    ASSERT_EQ(roomTotals.size(), 2u) << j;
    const std::size_t job = j.find("\"job\": ");
    for (const char* kind : {"detailed", "customer", "invoice"}) {
        CliResult doc = run({"doc", q, "--kind", kind});
        ASSERT_EQ(doc.code, 0) << doc.err;
        EXPECT_EQ(amountsOf(doc.out, "ROOM TOTAL"), roomTotals) << kind << "\n" << doc.out;
        EXPECT_EQ(amountsOf(doc.out, "JOB TOTAL"),
                  std::vector<std::string>{amount(jsonValue(j, "varJobTotal", job))})
            << kind;
        EXPECT_EQ(amountsOf(doc.out, "Freight (Min)"),
                  std::vector<std::string>{amount(jsonValue(j, "varJobFreight", job))})
            << kind;
        const std::vector<std::string> roomTaxes = {
            amount(jsonValue(j, "varRmSalesTax", j.find("\"totals\": "))),
            amount(jsonValue(j, "varRmSalesTax", j.rfind("\"totals\": ")))};
        std::vector<std::string> taxes =
            kind == std::string("detailed") ? roomTaxes : std::vector<std::string>{};
        taxes.push_back(amount(jsonValue(j, "varJobSalesTax", job)));
        EXPECT_EQ(amountsOf(doc.out, "Sales Tax"), taxes) << kind;
    }
    // The order prints the list prices only: the room sub totals as "ROOM TOTAL".
    CliResult po = run({"doc", q, "--kind", "po"});
    ASSERT_EQ(po.code, 0) << po.err;
    EXPECT_EQ(amountsOf(po.out, "ROOM TOTAL"), roomSubTotals) << po.out;
    EXPECT_EQ(amountsOf(po.out, "ORDER TOTAL"),
              std::vector<std::string>{amount(jsonValue(j, "varJobSubTotal", job))});
    for (const char* absent : {"JOB TOTAL", "Sales Tax", "Freight", "Installation", "Customer Price"})
        EXPECT_EQ(po.out.find(absent), std::string::npos) << absent;
}

// Each kind's text equals its reviewed file; the version date of the quote is today's, so it
// is written as <date>.
TEST_F(DocCli, EachKindMatchesItsReviewedText) {
    const std::string q = makeQuote();
    for (const char* kind : {"customer", "detailed", "po", "invoice"}) {
        CliResult doc = run({"doc", q, "--kind", kind});
        ASSERT_EQ(doc.code, 0) << doc.err;
        const std::string text = std::regex_replace(
            doc.out, std::regex("Effective [0-9]{2}/[0-9]{2}/[0-9]{4}"), "Effective <date>");
        const std::string path = std::string(LUMENTA_TEST_DATA_DIR) + "/cli/golden/doc-" + kind + ".txt";
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        std::stringstream golden;
        golden << in.rdbuf();
        EXPECT_EQ(text, golden.str()) << kind;
    }
}

TEST_F(DocCli, ARefusedCheckEndsWithItsMessage) {
    CliResult copy = run({"quote", "copy", "1"});
    ASSERT_EQ(copy.code, 0) << copy.err;
    const std::string q = std::to_string(std::atoi(copy.out.c_str()));
    ASSERT_EQ(run({"room", "add", q, "Empty"}).code, 0);
    CliResult doc = run({"doc", q, "--kind", "customer"});
    EXPECT_EQ(doc.code, 1);
    EXPECT_EQ(doc.out, "");
    EXPECT_NE(doc.err.find("Unable to print!"), std::string::npos) << doc.err;
    EXPECT_EQ(run({"doc", q, "--kind", "letter"}).code, 2);
    EXPECT_EQ(run({"doc", q}).code, 2);
}

}  // namespace
}  // namespace lumenta::test
