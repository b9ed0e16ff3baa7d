#pragma once
// A small banded report: a document is a title, a page header and a sequence of bands, each
// band a list of items placed in rows and character columns. The model is plain data; the
// text rendering here and the drawing of the window both read it.

#include <string>
#include <vector>

namespace lumenta {

enum class Align { Left, Right, Center };

// A line shape in place of text: the text rendering prints the caption, a drawing a rule.
enum class Rule { None, Thin, Heavy };

struct ReportItem {
    std::string name;     // the layout's component name, e.g. "RmSubTotal"; on pages the value of
                          // "PageCount" is the page number, of "PageSet" "Page N of M"
    std::string caption;  // printed label, may be empty
    std::string value;    // printed value text, may be empty
    int group = 0;        // totals group deciding which document prints it (0: none)
    bool visible = true;
    bool white = false;  // printed white: keeps its place, blank on paper
    int row = 0;         // line within the band
    int column = 0;      // first character column
    int width = 0;       // value field width (right-aligned values end at column + width)
    Align align = Align::Left;
    Rule rule = Rule::None;
    bool emphasis = false;  // printed bold: titles and the totals a reader looks for
};

ReportItem reportItem(std::string name, std::string caption, std::string value, int row, int column);

enum class BandKind {
    Title,
    PageHeader,
    PoHeading,
    QuoteHeading,
    RoomHeading,
    PartsTitle,
    PartLine,
    Pulls,
    RoomAddOns,
    RoomTotals,
    NotePad,
    JobAddOns,
    JobTotals,
    ErrorList,
    Notes
};

struct ReportBand {
    BandKind kind = BandKind::Title;
    std::string name;
    int roomId = 0;  // the room a room band belongs to
    bool visible = true;
    // Part lines: the row shading shape (green bar) of this line, its colour and pen.
    bool shaded = false;
    std::string shadeColour = "silver";
    bool shadePen = true;
    bool columnLines = true;       // the vertical lines between the part columns
    std::vector<int> columnRules;  // the columns those lines stand before
    std::vector<ReportItem> items;

    ReportItem* find(const std::string& name);
    const ReportItem* find(const std::string& name) const;
};

struct ReportDocument {
    int style = 0;
    int columns = 148;              // character columns across a page
    bool landscape = true;          // letter paper, turned
    double fontPoints = 7.5;        // the size of the text; titles and headings follow it
    bool titleOnEveryPage = false;  // the title band heads every page (no page header band)
    bool titleBar = true;           // the title printed in a bar across the page
    bool pageFooter = true;         // "Page N of M" at the foot of every page
    std::string title;              // title band and page header of every page
    bool titleBarsBlack = true;     // black bars with white text, else white with black text
    std::vector<ReportBand> bands;
    std::vector<std::string> warnings;  // shown while the document is made
    std::vector<std::string> errors;    // the error list, in order

    // Every band of a kind, in print order.
    std::vector<const ReportBand*> bandsOf(BandKind kind) const;
};

// One printed line of a band: its texts in item order. A value follows its caption, or ends at
// `column + width` when right-aligned, or is centred in that field; further lines of a memo
// start at the item's column.
struct ReportText {
    const ReportItem* item;
    std::string text;
    bool caption;    // the caption, else (a line of) the value
    bool firstLine;  // the value's first line: placed after its caption
};
struct ReportLine {
    std::vector<ReportText> texts;
};
// The visible lines of a visible band; rows without a visible item take no line.
std::vector<ReportLine> bandLines(const ReportBand& band);

// Fixed-column text of the document: visible bands and items, white items as blanks.
std::string renderReportText(const ReportDocument& doc);

// `v` in a display format: the first run of '#', '0', ',' and '.' is the number (',' groups
// thousands, '0' a required digit, '#' an optional one), everything around it is kept as text.
std::string formatDisplay(double v, const std::string& format);
// A count as a plain number.
std::string plainNumber(double v);
// Modification prices: two decimals with thousands separators, trimmed.
std::string PriceS(double Num);

}  // namespace lumenta
