/*
 * Builds a portrait report, 90 columns wide, for an import's error text. A title band holds the
 * centred heading, a heavy rule, and the print time and page text on one row. A second band holds
 * the whole text as one item. Each item is made through item, which stretches it to the full 90
 * columns.
 */
#include "pricing/ImportErrorReport.h"

#include "core/LineBreaks.h"

namespace lumenta {

namespace {

constexpr int kColumns = 90;

ReportItem item(std::string name, std::string caption, std::string value, int row) {
    ReportItem i = reportItem(std::move(name), std::move(caption), std::move(value), row, 0);
    i.width = kColumns;
    return i;
}

}  // namespace

ReportDocument buildImportErrorReport(const std::string& errorText, const std::string& printedAt) {
    ReportDocument doc;
    doc.title = "IMPORT ERROR REPORT";
    doc.columns = kColumns;
    doc.landscape = false;
    doc.fontPoints = 9;
    doc.titleOnEveryPage = true;
    doc.titleBar = false;
    doc.pageFooter = false;
    ReportBand title;
    title.kind = BandKind::Title;
    title.name = "PageHeader";
    ReportItem heading = item("Title", {}, doc.title, 0);
    heading.align = Align::Center;
    heading.emphasis = true;
    // The rule's caption is 90 '=' characters, so it spans the page width.
    ReportItem rule = item("HeavyRule", std::string(kColumns, '='), {}, 1);
    rule.rule = Rule::Heavy;
    // The drawing numbers the pages; the text shows one page.
    ReportItem pages = item("PageSet", {}, "Page 1 of 1", 2);
    pages.align = Align::Right;
    title.items = {heading, rule, item("PrintedAt", {}, printedAt, 2), pages};
    ReportBand memo;
    memo.kind = BandKind::ErrorList;
    memo.name = "memoPad";
    // Line breaks are normalised before the text goes into the single memo item.
    memo.items = {item("memoPad", {}, unixLineBreaks(errorText), 0)};
    doc.bands = {title, memo};
    return doc;
}

}  // namespace lumenta
