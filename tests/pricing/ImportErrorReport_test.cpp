// The import error report as a document: the import's own line breaks, empty lines kept, the
// title block of every page.
#include <gtest/gtest.h>

#include "pricing/ImportErrorReport.h"

namespace lumenta::test {
namespace {

TEST(ImportErrorReport, TextKeepsEmptyLinesAndEveryLineBreak) {
    const ReportDocument d =
        buildImportErrorReport("B15X: Part not found\r\r#1 Glass\r\nW9\nlast", "12/13/2026 09:00");
    EXPECT_TRUE(d.titleOnEveryPage);
    EXPECT_FALSE(d.landscape);
    const std::string rule(90, '=');
    EXPECT_EQ(renderReportText(d), std::string(35, ' ') + "IMPORT ERROR REPORT\n" + rule +
                                       "\n12/13/2026 09:00" + std::string(63, ' ') +
                                       "Page 1 of 1\nB15X: Part not found\n\n#1 Glass\nW9\nlast\n");
    const ReportItem* heavy = d.bands.at(0).find("HeavyRule");
    ASSERT_NE(heavy, nullptr);
    EXPECT_EQ(heavy->rule, Rule::Heavy);
}

}  // namespace
}  // namespace lumenta::test
