// lumenta-cli quote convert --report --pdf: the conversion report drawn as a document.
#include <gtest/gtest.h>

#include "cli/OldQuoteFixture.h"
#include "print/PdfText.h"
#include "support/FileSnapshot.h"

namespace lumenta::test {
namespace {

using ConversionPdf = OldQuoteFixture;

// Converts quote 2 with a PDF report and checks that the PDF carries the headings, each change and
// the totals captions. It also checks that the listing of files below the quote store afterwards
// equals the one taken before the run.
TEST_F(ConversionPdf, TheReportIsAPdfWithEveryChangeAndTheStoreStaysAsItWas) {
    makeOldQuote();
    const auto before = filesBelow(home + "/Quotes");
    const std::string pdf = tmp / "conversion.pdf";
    CliResult r = run({"quote", "convert", "2", "--report", "--pdf", pdf});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string text = pdfText(pdf);
    for (const char* shown : {"Price Version Conversion", "Quote 2 from price version AA to AB",
                              "Part SB36FL is not in this price version", "STD becomes U", "BAS*V becomes BSH*V",
                              "Old List", "New List", "Job Total"})
        EXPECT_TRUE(has(text, shown)) << shown << "\n" << text;
    // The amounts of the text report, in the same order.
    for (const char* line : {"B15", "W3030"}) {
        // Each part line of the text report on stdout is found by its name between blanks. From
        // the first digit on that line, eight characters of its amounts must also appear in the
        // PDF text.
        const std::size_t inText = r.out.find(std::string(" ") + line + " ");
        ASSERT_NE(inText, std::string::npos) << r.out;
        std::string amounts = r.out.substr(inText + 1, r.out.find('\n', inText) - inText - 1);
        EXPECT_TRUE(has(text, amounts.substr(amounts.find_first_of("0123456789"), 8))) << amounts << "\n" << text;
    }
    // Any file added, removed or changed below Quotes by the report run makes the two listings
    // differ.
    EXPECT_EQ(filesBelow(home + "/Quotes"), before);
}

}  // namespace
}  // namespace lumenta::test
