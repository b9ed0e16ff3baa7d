// lumenta-cli doc --pdf on the small demo quote: each kind's PDF text equals its reviewed file,
// the totals are those of the price command, one font family is embedded.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "cli/DocQuoteFixture.h"
#include "print/PdfText.h"
#include "support/TestDataDir.h"

namespace lumenta::test {
namespace {

using DocPdf = DocQuoteFixture;

// The version date of the quote is today's.
std::string withoutDate(const std::string& text) {
    // The effective date is masked before comparing, so the golden files must hold "Effective
    // <date>" in its place. Only a date written as two digits, two digits and four digits is
    // matched.
    return std::regex_replace(text, std::regex("Effective [0-9]{2}/[0-9]{2}/[0-9]{4}"), "Effective <date>");
}

// Both the golden-text test and the totals test draw one PDF for each of these kinds.
const char* const kKinds[] = {"customer", "detailed", "po", "invoice"};

// The file is read in binary so line ends are compared as written. Any change to layout, spacing
// or wording of a document needs its reviewed golden file updated.
TEST_F(DocPdf, EachKindMatchesItsReviewedText) {
    const std::string q = makeQuote();
    for (const char* kind : kKinds) {
        const std::string pdf = tmp / (std::string(kind) + ".pdf");
        CliResult doc = run({"doc", q, "--kind", kind, "--pdf", pdf});
        ASSERT_EQ(doc.code, 0) << doc.err;
        // With --pdf alone nothing goes to stdout.
        EXPECT_EQ(doc.out, "");
        const std::string path = std::string(LUMENTA_TEST_DATA_DIR) + "/print/golden/doc-" + kind + ".txt";
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        std::stringstream golden;
        golden << in.rdbuf();
        EXPECT_EQ(withoutDate(pdfText(pdf)), golden.str()) << kind;
    }
}

TEST_F(DocPdf, TotalsAreThoseOfThePriceCommand) {
    const std::string q = makeQuote();
    CliResult priced = run({"price", q, "--json"});
    ASSERT_EQ(priced.code, 0) << priced.err;
    const std::string& j = priced.out;
    // roomField names the per-room JSON value expected after each occurrence of the caption, in
    // room order. jobField names the job value expected after those.
    struct Case {
        const char* kind;
        const char* caption;
        const char* roomField;  // empty: the caption is the job's only
        const char* jobField;
    };
    // The purchase order shows subtotals under its own captions, and the customer document shows
    // only the job's sales tax.
    const Case cases[] = {
        {"detailed", "ROOM TOTAL", "varRmTotal", ""},
        {"detailed", "JOB TOTAL", "", "varJobTotal"},
        {"detailed", "Sub Total", "varRmSubTotal", "varJobSubTotal"},
        {"detailed", "Sales Tax", "varRmSalesTax", "varJobSalesTax"},
        {"detailed", "Freight and Taxable AddOns", "varRmFreightAndTAO", "varJobFreightAndTAO"},
        {"detailed", "Cabinets & Parts, List Price", "varRmCabsAndPartsListPrice",
         "varJobCabsAndPartsListPrice"},
        {"detailed", "Freight (Min)", "", "varJobFreight"},
        {"customer", "ROOM TOTAL", "varRmTotal", ""},
        {"customer", "JOB TOTAL", "", "varJobTotal"},
        {"customer", "Sales Tax", "", "varJobSalesTax"},
        {"invoice", "ROOM TOTAL", "varRmTotal", ""},
        {"invoice", "JOB TOTAL", "", "varJobTotal"},
        {"po", "ROOM TOTAL", "varRmSubTotal", ""},
        {"po", "ORDER TOTAL", "", "varJobSubTotal"}};
    std::map<std::string, std::string> texts;
    for (const char* kind : kKinds) {
        const std::string pdf = tmp / (std::string(kind) + ".pdf");
        CliResult doc = run({"doc", q, "--kind", kind, "--pdf", pdf});
        ASSERT_EQ(doc.code, 0) << doc.err;
        texts[kind] = pdfText(pdf);
    }
    for (const Case& c : cases) {
        std::vector<std::string> expected;
        // The unused side of pricedAmounts is given a fixed field, and only the side this case
        // names is taken. Room amounts come first and the job amount is appended, matching the
        // order in which amountsOf reads the captions down the text.
        if (*c.roomField) expected = pricedAmounts(j, c.roomField, "varJobTotal").rooms;
        if (*c.jobField) expected.push_back(pricedAmounts(j, "varRmTotal", c.jobField).job);
        // A case with both fields empty would compare nothing, so it stops the test.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(amountsOf(texts[c.kind], c.caption), expected) << c.kind << " " << c.caption << "\n"
                                                                 << texts[c.kind];
    }
    // The demo quote has two rooms, so each room caption expects two amounts.
    EXPECT_EQ(pricedAmounts(j, "varRmTotal", "varJobTotal").rooms.size(), 2u) << j;
    // The purchase order must carry none of the selling captions.
    for (const char* absent : {"JOB TOTAL", "Sales Tax", "Freight", "Installation", "Customer Price"})
        EXPECT_EQ(texts["po"].find(absent), std::string::npos) << absent;
}

// A refused check and a file that cannot be written end with 1 and their message; no file.
TEST_F(DocPdf, RefusalsWriteNoFile) {
    const std::string q = makeQuote();
    CliResult copy = run({"quote", "copy", "1"});
    ASSERT_EQ(copy.code, 0) << copy.err;
    // The copy's number is taken as the leading integer of its output. The room added next is the
    // only room of that copy.
    const std::string empty = std::to_string(std::atoi(copy.out.c_str()));
    ASSERT_EQ(run({"room", "add", empty, "Empty"}).code, 0);
    // The parent directory does not exist, so the write fails and the message is expected to
    // contain the path itself.
    const std::string nowhere = tmp / "missing/q.pdf";
    const std::string refused = tmp / "refused.pdf";
    struct Case {
        std::string quote, path, message;
    };
    for (const Case& c : {Case{empty, refused, "Unable to print!"}, Case{q, nowhere, nowhere}}) {
        CliResult doc = run({"doc", c.quote, "--kind", "customer", "--pdf", c.path});
        EXPECT_EQ(doc.code, 1) << c.path;
        EXPECT_EQ(doc.out, "");
        EXPECT_NE(doc.err.find(c.message), std::string::npos) << doc.err;
        // Neither refusal may leave a file at its path.
        EXPECT_FALSE(std::ifstream(c.path).good()) << c.path;
    }
    // With --text as well, both outputs.
    const std::string both = tmp / "both.pdf";
    // With --text as well, the text document goes to stdout and the PDF is still written.
    CliResult doc = run({"doc", q, "--kind", "customer", "--pdf", both, "--text"});
    ASSERT_EQ(doc.code, 0) << doc.err;
    EXPECT_NE(doc.out.find("JOB TOTAL"), std::string::npos);
    EXPECT_NE(pdfText(both).find("JOB TOTAL"), std::string::npos);
}

TEST_F(DocPdf, OneFontFamilyIsEmbedded) {
    const std::string q = makeQuote();
    const std::string pdf = tmp / "d.pdf";
    ASSERT_EQ(run({"doc", q, "--kind", "detailed", "--pdf", pdf}).code, 0);
    // pdffonts prints two heading lines, then one font for each line.
    const std::string fonts = runTool("pdffonts", {QString::fromStdString(pdf)});
    std::istringstream in(fonts);
    std::string line;
    std::getline(in, line);
    std::getline(in, line);  // the heading and its rule
    int listed = 0;
    while (std::getline(in, line)) {
        ++listed;
        EXPECT_NE(line.find("DejaVuSans"), std::string::npos) << line;
        // name, type (two words), encoding, then emb sub uni
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string x; words >> x;)
            w.push_back(x);
        ASSERT_GE(w.size(), 7u) << line;
        // The type column can span several words, so the field is counted from the end. Object
        // number and generation follow uni, which puts emb five words from the end.
        EXPECT_EQ(w[w.size() - 5], "yes") << "not embedded: " << line;
    }
    EXPECT_GE(listed, 2) << fonts;  // regular and bold
}

}  // namespace
}  // namespace lumenta::test
