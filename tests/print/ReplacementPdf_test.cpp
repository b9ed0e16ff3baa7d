// The purchase order of a replacement order as a PDF: the replacement lines of the heading and
// the reason of each part below its line, as a reader of the file sees them.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/DocQuoteFixture.h"
#include "print/PdfText.h"

namespace lumenta::test {
namespace {

using ReplacementPdf = DocQuoteFixture;

TEST_F(ReplacementPdf, EachPartCarriesItsReasonBelowItsLine) {
    const std::string q = makeQuote();
    makeReplacement(q);
    const std::pair<const char*, const char*> parts[] = {
        {"1", "101"}, {"2", "402"}, {"3", "1201"}, {"4", "1101"}};
    for (const auto& [part, code] : parts)
        ASSERT_EQ(run({"part", "reason", q, "1", part, code}).code, 0) << part;
    ASSERT_EQ(run({"part", "reason", q, "2", "1", "702"}).code, 0);
    const std::string pdf = tmp / "po.pdf";
    CliResult doc = run({"doc", q, "--kind", "po", "--pdf", pdf});
    ASSERT_EQ(doc.code, 0) << doc.err;
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("* * * REPLACEMENT ORDER - SEE NOTE BELOW * * *"), std::string::npos) << text;
    EXPECT_NE(text.find("REPLACEMENT: 123456-1 / PO-77"), std::string::npos) << text;
    // Each reason line with the part name of the nearest part line above it.
    std::vector<std::pair<std::string, std::string>> found;
    std::istringstream in(text);
    std::string partName;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string first, second, third;
        words >> first >> second >> third;
        if (first == "PONC") {
            found.emplace_back(partName, line.substr(line.find("=>") + 3));
        } else if (!first.empty() && first.find_first_not_of("0123456789") == std::string::npos &&
                   !second.empty() && second.find_first_not_of("0123456789") == std::string::npos) {
            partName = third;
        }
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"B15", "101 * Freight Damage - Damaged in shipme"},
        {"SB36", "402 * Door Defect - Defect found on deli"},
        {"W3030", "1201 * Warranty - Damaged in shipment"},
        {"DB18-3", "1101 * Damage UPS etc - Damaged in shipm"},
        {"B15", "702 * Wrong Size - Defect found on deliv"}};
    EXPECT_EQ(found, expected) << text;
}

}  // namespace
}  // namespace lumenta::test
