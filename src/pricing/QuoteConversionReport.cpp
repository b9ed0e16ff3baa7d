// The conversion report as a document of the report layer.
#include "pricing/QuoteConversion.h"

namespace lumenta {

namespace {

// Money format passed to formatDisplay for every amount cell.
constexpr const char* kAmount = "#,0.00";

ReportItem text(const std::string& name, const std::string& value, int row, int column) {
    ReportItem i;
    i.name = name;
    i.value = value;
    i.row = row;
    i.column = column;
    return i;
}

// Amounts are right-aligned in a fixed width so the decimals line up under the right-aligned
// headings.
ReportItem amount(const std::string& name, double v, int row, int column, int width) {
    ReportItem i = text(name, formatDisplay(v, kAmount), row, column);
    i.width = width;
    i.align = Align::Right;
    return i;
}

ReportItem rightText(const std::string& name, const std::string& value, int row, int column, int width) {
    ReportItem i = text(name, value, row, column);
    i.width = width;
    i.align = Align::Right;
    return i;
}

// A roomId of 0 marks a band that is not tied to a room.
ReportBand band(BandKind kind, const std::string& name, int roomId, std::vector<ReportItem> items = {}) {
    ReportBand b;
    b.kind = kind;
    b.name = name;
    b.roomId = roomId;
    b.items = std::move(items);
    return b;
}

// Columns of a part line.
constexpr int kQty = 0, kPart = 6, kOldList = 24, kNewList = 37, kOldTotal = 50, kNewTotal = 63, kNotes = 77;
// Amount columns start 13 apart (24, 37, 50, 63), so a width of 12 leaves a one-character gap. The
// last amount ends at column 75, before Changes at 77.
constexpr int kAmountWidth = 12;

}  // namespace

// The bands come in this order: title; quote heading; for each room a heading with its room notes,
// a parts title and its part lines; headings for rooms that have notes but no parts; job totals;
// messages.
ReportDocument conversionReportDocument(const ConversionReport& r) {
    ReportDocument doc;
    doc.title = "Price Version Conversion";
    doc.bands.push_back(band(BandKind::Title, "Title", 0, {text("Title", doc.title, 0, 0)}));

    ReportBand head = band(BandKind::QuoteHeading, "Quote", 0);
    head.items.push_back(text("Quote", "Quote " + std::to_string(r.quoteNo) + " from price version " +
                                           (r.fromVersion.empty() ? "(none)" : r.fromVersion) + " to " + r.toVersion,
                              0, 0));
    if (!r.oldValued)
        head.items.push_back(text("OldPrices",
                                  "Price version " + r.fromVersion +
                                      " is not on this workstation: old prices are those last stored with the quote.",
                                  1, 0));
    doc.bands.push_back(head);

    // Starts at -1 so the first line always opens a room. Lines arrive grouped by room in map
    // order, and each change of roomId starts a new heading.
    int room = -1;
    for (const ConversionLine& l : r.lines) {
        if (l.roomId != room) {
            room = l.roomId;
            ReportBand rb = band(BandKind::RoomHeading, "Room", room);
            rb.items.push_back(text("RoomName", "Room " + std::to_string(room) + "  " + l.roomName, 0, 0));
            int row = 1;
            // Room notes go one per row, starting under the room name on row 1.
            for (const ConversionNote& n : r.roomNotes)
                if (n.roomId == room) rb.items.push_back(text("RoomNote", "  " + n.text, row++, 0));
            doc.bands.push_back(rb);
            ReportBand title = band(BandKind::PartsTitle, "PartsTitle", room);
            title.items = {text("Qty", "Qty", 0, kQty),
                           text("Part", "Part", 0, kPart),
                           rightText("OldList", "Old List", 0, kOldList, kAmountWidth),
                           rightText("NewList", "New List", 0, kNewList, kAmountWidth),
                           rightText("OldTotal", "Old Total", 0, kOldTotal, kAmountWidth),
                           rightText("NewTotal", "New Total", 0, kNewTotal, kAmountWidth),
                           text("Changes", "Changes", 0, kNotes)};
            doc.bands.push_back(title);
        }
        ReportBand pl = band(BandKind::PartLine, "Part", room);
        pl.items = {rightText("Qty", std::to_string(l.qty), 0, kQty, 4),
                    text("Part", l.partName, 0, kPart),
                    amount("OldList", l.oldList, 0, kOldList, kAmountWidth),
                    amount("NewList", l.newList, 0, kNewList, kAmountWidth),
                    amount("OldTotal", l.oldTotal, 0, kOldTotal, kAmountWidth),
                    amount("NewTotal", l.newTotal, 0, kNewTotal, kAmountWidth)};
        // Each note of a part takes its own row in the Changes column, starting on the part's own
        // row.
        int row = 0;
        for (const std::string& n : l.notes)
            pl.items.push_back(text("Change", n, row++, kNotes));
        doc.bands.push_back(pl);
    }
    // Rooms without parts still show what changes in their choices.
    for (const ConversionNote& n : r.roomNotes) {
        // A linear scan of the lines for each note. Several notes for the same room without parts
        // each get a heading band of their own.
        bool shown = false;
        for (const ConversionLine& l : r.lines)
            shown = shown || l.roomId == n.roomId;
        if (shown) continue;
        doc.bands.push_back(band(BandKind::RoomHeading, "Room", n.roomId, {text("RoomNote", "Room " + std::to_string(n.roomId) + ": " + n.text, 0, 0)}));
    }

    ReportBand job = band(BandKind::JobTotals, "Job", 0);
    job.items.push_back(text("JobCaption", "Job Total", 0, kPart));
    // The old job total appears only when the old version was valued; the new total always
    // appears.
    if (r.oldJobTotalKnown) job.items.push_back(amount("OldJobTotal", r.oldJobTotal, 0, kOldTotal, kAmountWidth));
    job.items.push_back(amount("NewJobTotal", r.newJobTotal, 0, kNewTotal, kAmountWidth));
    doc.bands.push_back(job);

    if (!r.messages.empty()) {
        ReportBand notes = band(BandKind::Notes, "Messages", 0);
        int row = 0;
        for (const std::string& m : r.messages) {
            std::string line;
            // Carriage returns in messages become spaces, so each message prints on a single row.
            for (char ch : m)
                line += ch == '\r' ? ' ' : ch;
            notes.items.push_back(text("Message", line, row++, 0));
        }
        doc.bands.push_back(notes);
    }
    return doc;
}

}  // namespace lumenta
