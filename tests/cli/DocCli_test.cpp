// lumenta-cli doc on the demo catalog: a two-room quote with a modification, room and job
// add-ons (taxable and not), freight raised to its minimum, installation and sales tax.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "cli/DocQuoteFixture.h"
#include "support/TestDataDir.h"

namespace lumenta::test {
namespace {

using DocCli = DocQuoteFixture;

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

// An item made to measure prints its size in the type column instead of its class.
TEST_F(DocCli, AnItemMadeToMeasurePrintsItsSize) {
    const std::string q = makeQuote();
    ASSERT_EQ(run({"part", "add", q, "1", "CD-SQIN", "--width", "12.5", "--height", "30"}).code, 0);
    CliResult doc = run({"doc", q, "--kind", "detailed"});
    ASSERT_EQ(doc.code, 0) << doc.err;
    std::string line;
    std::istringstream in(doc.out);
    for (std::string l; std::getline(in, l);)
        if (l.find("CD-SQIN") != std::string::npos) line = l;
    EXPECT_NE(line.find("12 1/2  x  30"), std::string::npos) << doc.out;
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

// These tests link the core without the drawing library, as lumenta-cli without the window is.
TEST_F(DocCli, WithoutTheDrawingLibraryPdfIsRefusedWithAClearMessage) {
    const std::string q = makeQuote();
    const std::string pdf = tmp / "q.pdf";
    CliResult doc = run({"doc", q, "--kind", "customer", "--pdf", pdf});
    EXPECT_EQ(doc.code, 1);
    EXPECT_EQ(doc.out, "");
    EXPECT_NE(
        doc.err.find("This lumenta-cli was built without the window and cannot write PDF files: build it "
                     "with the window (-DLUMENTA_GUI=ON) or use --text."),
        std::string::npos)
        << doc.err;
    EXPECT_FALSE(std::ifstream(pdf).good());
}

}  // namespace
}  // namespace lumenta::test
