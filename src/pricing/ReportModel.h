#pragma once
// A small banded report: a document is a title, a page header and a sequence of bands, each
// band a list of items placed in rows and character columns. The model is plain data; the
// text rendering here and the drawing of the window both read it.

#include <string>
#include <vector>

namespace lumenta {

enum class Align { Left, Right };

struct ReportItem {
    std::string name;     // the layout's component name, e.g. "RmSubTotal"
    std::string caption;  // printed label, may be empty
    std::string value;    // printed value text, may be empty
    int group = 0;        // totals group deciding which document prints it (0: none)
    bool visible = true;
    bool white = false;  // printed white: keeps its place, blank on paper
    int row = 0;         // line within the band
    int column = 0;      // first character column
    int width = 0;       // value field width (right-aligned values end at column + width)
    Align align = Align::Left;
};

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
    bool columnLines = true;  // the vertical lines between the part columns
    std::vector<ReportItem> items;

    ReportItem* find(const std::string& name);
    const ReportItem* find(const std::string& name) const;
};

struct ReportDocument {
    int style = 0;
    std::string title;           // title band and page header of every page
    bool titleBarsBlack = true;  // black bars with white text, else white with black text
    std::vector<ReportBand> bands;
    std::vector<std::string> warnings;  // shown while the document is made
    std::vector<std::string> errors;    // the error list, in order

    // Every band of a kind, in print order.
    std::vector<const ReportBand*> bandsOf(BandKind kind) const;
};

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
