// Documents longer than a page: a room going on to the next page repeats its title, marked
// continued, with the column headings, and prints its totals once at its end; the import error
// report carries its title, print date and page counter on every page.
#include <gtest/gtest.h>

#include <QImage>

#include <regex>

#include "pricing/ImportErrorReport.h"
#include "print/PdfText.h"
#include "print/ReportPrinter.h"
#include "support/LongQuoteDocument.h"
#include "support/TempDir.h"

namespace lumenta::test {
namespace {

std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// pdftotext writes the blanks between words by their distance: one blank for every run.
std::string squeezed(const std::string& text) {
    return std::regex_replace(text, std::regex(" +"), " ");
}

// A letter-spaced room title as pdftotext reads it (it may close the spaces of "R O O M").
std::size_t roomTitle(const std::string& page, int room) {
    std::smatch m;
    const std::string no = std::to_string(room);
    if (!std::regex_search(page, m, std::regex("R ?O ?O ?M +" + no + " - Room" + no)))
        return std::string::npos;
    return std::size_t(m.position(0));
}

bool hasWord(const std::string& text, const std::string& word) {
    return std::regex_search(text, std::regex("(^|\\s)" + word + "(\\s|$)"));
}

TEST(ReportPages, ARoomLongerThanAPageRepeatsItsTitleAndTotalsOnce) {
    TempDir tmp;
    const std::string pdf = tmp / "long.pdf";
    writeReportPdf(buildQuoteDocument(longQuoteDocument(kDetailedQuote, 2, 90)), pdf);
    std::vector<std::string> pages = pdfPageTexts(pdf);
    for (std::string& page : pages)
        page = squeezed(page);
    ASSERT_GE(pages.size(), 3u);
    const std::string n = std::to_string(pages.size());
    for (int room : {1, 2}) {
        const std::string part = "R" + std::to_string(room) + "P";
        std::size_t headings = 0, lastPartPage = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const std::string& page = pages[p];
            const std::string no = std::to_string(p + 1);
            if (room == 1) {
                EXPECT_NE(page.find("Page " + no + " of " + n), std::string::npos) << "footer of page " << no;
                EXPECT_TRUE(hasWord(page, "PO-9")) << "header of page " << no;
            }
            const std::size_t title = roomTitle(page, room);
            if (page.find(part) == std::string::npos) continue;
            lastPartPage = p + 1;
            // Every page with part lines of the room names the room, and the columns, first.
            ASSERT_NE(title, std::string::npos) << "room " << room << " page " << no << "\n" << page;
            EXPECT_LT(title, page.find("Part Name", title)) << page;
            EXPECT_LT(page.find("Part Name", title), page.find(part, title)) << page;
            const std::size_t continued = page.find("(continued)", title);
            const bool marked = continued != std::string::npos && continued < page.find('\n', title);
            EXPECT_EQ(marked, headings > 0) << "room " << room << " page " << no << "\n" << page;
            ++headings;
        }
        EXPECT_GE(headings, 2u) << "room " << room << " fits one page";
        // The room's totals follow its last part line, on that page or the next.
        std::size_t totalsPage = 0;
        for (std::size_t p = lastPartPage - 1; p < pages.size() && !totalsPage; ++p) {
            const std::size_t from = p + 1 == lastPartPage ? pages[p].rfind(part) : 0;
            if (pages[p].find("ROOM TOTAL", from) != std::string::npos) totalsPage = p + 1;
        }
        EXPECT_GT(totalsPage, 0u) << "room " << room;
        EXPECT_LE(totalsPage, lastPartPage + 1);
    }
    std::string all;
    for (const std::string& page : pages)
        all += page;
    EXPECT_EQ(occurrences(all, "ROOM TOTAL"), 2u);
    EXPECT_EQ(occurrences(all, "JOB TOTAL"), 1u);
    // Every part line once.
    for (int part = 1; part <= 90; ++part)
        for (const char* room : {"R1P", "R2P"}) {
            const std::regex name(std::string("\\s") + room + std::to_string(part) + "\\s");
            EXPECT_EQ(
                std::distance(std::sregex_iterator(all.begin(), all.end(), name), std::sregex_iterator()), 1)
                << room << part;
        }
}

TEST(ReportPages, ImportErrorReportPagesCarryTitleDateAndCounter) {
    TempDir tmp;
    // As the import words its entries, each ending with its "\r" breaks.
    std::string errors;
    for (int i = 1; i <= 150; ++i)
        errors += "Cabinet/Part not found =>  CAB" + std::to_string(i) + "\r";
    const std::string pdf = tmp / "import.pdf";
    writeReportPdf(buildImportErrorReport(errors, "12/13/2026 10:05 AM"), pdf);
    std::vector<std::string> pages = pdfPageTexts(pdf);
    for (std::string& page : pages)
        page = squeezed(page);
    ASSERT_GE(pages.size(), 2u);
    std::string all;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string& page = pages[p];
        EXPECT_NE(page.find("IMPORT ERROR REPORT"), std::string::npos) << p + 1;
        EXPECT_NE(page.find("12/13/2026 10:05 AM"), std::string::npos) << p + 1;
        EXPECT_NE(page.find("Page " + std::to_string(p + 1) + " of " + std::to_string(pages.size())),
                  std::string::npos)
            << page;
        all += page;
    }
    for (int i = 1; i <= 150; ++i) {
        const std::regex entry("Cabinet/Part not found => CAB" + std::to_string(i) + "\\b");
        EXPECT_EQ(std::distance(std::sregex_iterator(all.begin(), all.end(), entry), std::sregex_iterator()),
                  1)
            << i;
    }
}

// The share of dark pixels along a line through the middle of the title bar of page 1.
double titleBarDarkness(const ReportDocument& doc, const std::string& dir) {
    const std::string pdf = dir + "/bar.pdf";
    writeReportPdf(doc, pdf);
    runTool("pdftoppm", {"-png", "-r", "40", "-f", "1", "-l", "1", "-singlefile", QString::fromStdString(pdf),
                         QString::fromStdString(dir + "/bar")});
    const QImage page(QString::fromStdString(dir + "/bar.png"));
    if (page.isNull()) throw std::runtime_error("no picture of the page");
    const int y = 20 + 4;  // half an inch of margin, then half of the bar
    int dark = 0, all = 0;
    for (int x = 24; x < page.width() - 24; ++x, ++all)
        dark += qGray(page.pixel(x, y)) < 96;
    return double(dark) / all;
}

TEST(ReportPages, TitleBarsAreBlackUnlessInverted) {
    TempDir tmp;
    DocumentInput in = longQuoteDocument(kCustomerQuote, 1, 1);
    EXPECT_GT(titleBarDarkness(buildQuoteDocument(in), tmp.path()), 0.6);
    in.options.titleBarsInverted = true;
    EXPECT_LT(titleBarDarkness(buildQuoteDocument(in), tmp.path()), 0.2);
}

}  // namespace
}  // namespace lumenta::test
