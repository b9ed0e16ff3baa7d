// The quote documents on one layout: headings, rooms and part lines. The totals blocks are
// in QuoteDocumentTotals.cpp.
#include "pricing/QuoteDocument.h"

#include <algorithm>

#include "pricing/QuoteDocumentLayout.h"

namespace lumenta {

using namespace doclayout;

// Any style not listed returns an empty title.
std::string documentTitle(int style, int quoteNo, const std::string& programTitle) {
    const std::string no = std::to_string(quoteNo);
    switch (style) {
        case kCustomerQuote:
            return "C U S T O M E R   Q U O T E    #   " + no;
        case kDetailedQuote:
            return "D E T A I L E D   Q U O T E    #   " + no;
        case kInvoice:
            return "I N V O I C E    #   " + no;
        case kPurchaseOrder:
            return programTitle + "     O R D E R   F O R M";
        default:
            return {};
    }
}

namespace {

ReportItem text(std::string name, std::string caption, std::string value, int row, int column) {
    return reportItem(std::move(name), std::move(caption), std::move(value), row, column);
}

// A cell with no caption, a width and an alignment; right-aligned unless another alignment is
// passed.
ReportItem cell(std::string name, std::string value, int row, int column, int width,
                Align align = Align::Right) {
    ReportItem i = text(std::move(name), {}, std::move(value), row, column);
    i.width = width;
    i.align = align;
    return i;
}

// First and last names joined by one space. Two empty names leave just the space.
std::string personName(const Row& h) {
    return h.s("FirstName") + " " + h.s("LastName");
}

// Shared by the title band and the page header; only the band name differs. The page count sits 30
// columns and the PO number 20 columns from the page's right edge.
ReportBand titleBand(const DocumentInput& in, const std::string& title, BandKind kind) {
    ReportBand b;
    b.kind = kind;
    b.name = kind == BandKind::Title ? "Title" : "PageHeader";
    b.items.push_back(text("TitleLabel", {}, title, 0, 0));
    b.items.back().emphasis = true;
    b.items.push_back(text("PageCount", "Page ", "1", 0, kPageWidth - 30));
    b.items.push_back(text("PONoLabel", "PO No ", in.header.s("PONo"), 0, kPageWidth - 20));
    return b;
}

// Visible only for the two purchase-order styles. row counts down the page as items are placed.
ReportBand poHeading(const DocumentInput& in) {
    const Row& h = in.header;
    const Row& d = in.dealer;
    ReportBand b;
    b.kind = BandKind::PoHeading;
    b.name = "PO";
    b.visible = in.style == kPurchaseOrder || in.style == kPurchaseOrderRun;
    int row = 0;
    // The rush line and the replacement line take rows 0 and 1 as they occur. The email status
    // sits on row 0 at the right in every case.
    if (h.b("RushOrder")) b.items.push_back(text("RushLine", {}, kRushLine, row++, 20));
    if (in.replacementOrder) b.items.push_back(text("ReplacementLine", {}, kReplacementLine, row++, 20));
    b.items.push_back(text("EmailStatus", {}, h.s("EmailStatus"), 0, kPageWidth - 40));
    // Worked rows: with neither banner, row goes from 0 to 2. With one banner, from 1 to 2. With
    // both, from 2 to 3. The customer and quote numbers go on that row, and Bill To and Ship To
    // two rows lower.
    row = std::max(row, 1) + 1;
    b.items.push_back(text("CustomerNo", "Customer No:  ", d.s("CustomerNo"), row, 0));
    b.items.push_back(text("QuoteNo", "Quote No:  ", std::to_string(in.quoteNo), row, kRightBlock));
    row += 2;
    b.items.push_back(text("BillTo", "Bill To:", {}, row, 0));
    b.items.push_back(text("ShipTo", "Ship To:", {}, row, kRightBlock));
    const std::vector<std::pair<std::string, std::string>> bill = {
        {"", d.s("CompanyName")},
        {"", d.s("BusAddress1")},
        {"", d.s("BusAddress2")},
        {"", d.s("BusCity") + ", " + d.s("BusState") + ".  " + d.s("BusZip")},
        {"Phone:  ", d.s("BusPhone")},
        {"Fax:  ", d.s("BusFax")},
        {"Contact:  ", d.s("BusContact")}};
    const std::vector<std::pair<std::string, std::string>> ship = {
        {"", h.s("ShipName")},
        {"", h.s("ShipAddress1")},
        {"", h.s("ShipAddress2")},
        {"", h.s("ShipCity") + ", " + h.s("ShipState") + ".  " + h.s("ShipZip")},
        {"Phone:  ", h.s("ShipPhone")},
        {"Cell:  ", h.s("ShipCellular")},
        {"Beeper:  ", h.s("ShipBeeper")},
        {"Contact:  ", h.s("ShipContact")}};
    // Each address line starts one row below its caption, indented 2 columns inside its block.
    for (std::size_t i = 0; i < bill.size(); ++i)
        b.items.push_back(
            text("Bill" + std::to_string(i), bill[i].first, bill[i].second, row + 1 + int(i), 2));
    for (std::size_t i = 0; i < ship.size(); ++i)
        b.items.push_back(text("Ship" + std::to_string(i), ship[i].first, ship[i].second, row + 1 + int(i),
                               kRightBlock + 2));
    // Skips past the ship block, which at 8 lines is longer than the bill block's 7, plus one
    // spare row.
    row += int(ship.size()) + 2;
    b.items.push_back(text("For", "For: ", personName(h), row, 0));
    b.items.push_back(text("PrepBy", "Prep by:  ", h.s("SalesPersn"), row, kRightBlock));
    ++row;
    // Each memo is placed even when empty and only hidden then, so a hidden memo still uses a row.
    // Because row is incremented twice, the first memo lands two rows below the For line.
    std::vector<std::pair<std::string, std::string>> memos;
    if (in.replacementOrder)
        memos.push_back(
            {"ReplacementMemo", "REPLACEMENT: " + h.s("OriginalOrderNo") + " / " + h.s("OriginalPONo")});
    for (const char* c : {"Comment1", "Comment2", "Comment3"})
        memos.push_back({c, h.s(c)});
    for (auto& [name, value] : memos) {
        ReportItem i = text(name, {}, value, ++row, 0);
        i.visible = !value.empty();
        b.items.push_back(i);
    }
    return b;
}

// Shown for every style except the purchase orders. The five dealer lines are centred across the
// full page width.
ReportBand quoteHeading(const DocumentInput& in) {
    const Row& h = in.header;
    const Row& d = in.dealer;
    ReportBand b;
    b.kind = BandKind::QuoteHeading;
    b.name = "QDI";
    b.visible = in.style != kPurchaseOrder && in.style != kPurchaseOrderRun;
    int row = 0;
    for (const char* f : {"Quoteline1", "QuoteLine2", "QuoteLine3", "QuoteLine4", "QuoteLine5"}) {
        b.items.push_back(cell(f, d.s(f), row++, 0, kPageWidth, Align::Center));
    }
    ++row;
    b.items.push_back(text("PreparedFor", "Prepared For:  ", personName(h), row, 0));
    b.items.push_back(text("PreparedBy", "Prepared by:  ", h.s("SalesPersn"), row, kRightBlock));
    b.items.push_back(text("Address1", {}, h.s("Address1"), ++row, 15));
    b.items.push_back(text("Address2", {}, h.s("Address2"), ++row, 15));
    b.items.push_back(
        text("CityLine", {}, h.s("City") + ", " + h.s("State") + ".  " + h.s("Zip"), ++row, 15));
    b.items.push_back(text("HomePhone", "Home Phone:  ", h.s("HomePhone"), ++row, 0));
    b.items.push_back(text("BusPhone", "Bus. Phone  ", h.s("BusPhone"), row, kRightBlock));
    // The email status shows only on the detailed quote.
    ReportItem email = text("EmailStatus", {}, h.s("EmailStatus"), ++row, 0);
    email.visible = in.style == kDetailedQuote;
    b.items.push_back(email);
    return b;
}

// Rooms with incomplete parameters add a warning to doc and return only the title, with no caption
// rows.
ReportBand roomHeading(const DocumentInput& in, const DocRoom& r, ReportDocument& doc) {
    ReportBand b;
    b.kind = BandKind::RoomHeading;
    b.name = "RoomHeader";
    b.roomId = r.roomId;
    // Example: versionText "Ver" and priceVersion "7" give "Ver:7". " - Effective " and the date
    // are appended only when a date exists.
    std::string version = in.versionText + ":" + in.priceVersion;
    if (!in.versionDate.empty()) version += " - Effective " + in.versionDate;
    b.items.push_back(text(
        "RoomTitle", {},
        "R O O M    " + std::to_string(r.roomNo) + "  -  " + r.roomName + "  :  (" + version + ")", 0, 0));
    b.items.back().emphasis = true;
    if (r.parmsIncomplete) {
        doc.warnings.push_back(kRoomParmsIncomplete);
        return b;
    }
    // Two columns of caption and value.
    for (std::size_t i = 0; i < r.heading.size(); ++i) {
        const int row = 1 + int(i / 2);
        const int col = i % 2 ? kRightBlock : 0;
        ReportItem it = text(r.heading[i].first, r.heading[i].first, {}, row, col);
        b.items.push_back(it);
        b.items.push_back(text(r.heading[i].first + "Value", {}, r.heading[i].second, row, col + 22));
    }
    return b;
}

// Hidden for the customer quote and the invoice. Headings are bottom-aligned on row 2: a column
// with one head uses row 2, and one with three heads uses rows 0 to 2.
ReportBand partsTitle(const DocumentInput& in, int roomId) {
    ReportBand b;
    b.kind = BandKind::PartsTitle;
    b.name = "PartsTitle";
    b.roomId = roomId;
    b.visible = in.style != kCustomerQuote && in.style != kInvoice;
    b.columnRules = partColumnRules();
    for (const PartColumn& c : partColumns()) {
        const int first = 3 - int(c.heads.size());
        for (std::size_t i = 0; i < c.heads.size(); ++i)
            b.items.push_back(cell(std::string(c.name) + "Head" + std::to_string(i + 1), c.heads[i],
                                   first + int(i), c.column, c.width, c.align));
    }
    return b;
}

// Purchase orders list the mod texts one per line under "MODS:". Other styles join "text(price)"
// entries with star separators. A mod that is not available shows an NA price and adds an error
// line. The result is empty when no mods remain.
std::string modsMemo(const DocumentInput& in, const DocRoom& r, const DocPart& p,
                     std::vector<std::string>& errors) {
    const bool po = in.style == kPurchaseOrder || in.style == kPurchaseOrderRun;
    std::string memo = po ? "MODS:" : "";
    std::vector<std::string> entries;
    for (const DocMod& m : p.mods) {
        std::string price;
        if (m.notAvailable) {
            price = "#" + std::to_string(m.no) + " NA - SEE ERROR LIST";
            errors.push_back("Mod #" + std::to_string(m.no) + "   " + m.text + "   Not Available For   " +
                             p.part.s("PartName") + "   For   " + r.styleName + "   For Room   " +
                             std::to_string(r.roomNo));
        } else {
            price = PriceS(m.price);
        }
        if (po)
            memo += "\n" + m.text;
        else
            entries.push_back(m.text + "(" + price + ")");
    }
    // A memo still equal to the bare prefix means the part had no mods.
    if (po) return memo == "MODS:" ? "" : memo;
    if (entries.empty()) return {};
    memo = "MODS:      ";
    for (std::size_t i = 0; i < entries.size(); ++i)
        memo += (i ? "     *     " : "") + entries[i];
    return memo;
}

ReportBand partLine(const DocumentInput& in, const DocRoom& r, const DocPart& p, bool shaded,
                    std::vector<std::string>& errors) {
    const Row& x = p.part;
    const DocumentOptions& o = in.options;
    ReportBand b;
    b.kind = BandKind::PartLine;
    b.name = "PartsDetail";
    b.roomId = r.roomId;
    b.visible = in.style != kCustomerQuote && in.style != kInvoice;
    b.shaded = shaded;
    const bool po = in.style == kPurchaseOrder || in.style == kPurchaseOrderRun;
    // White on purchase orders or when the green bar is hidden, silver otherwise. Horizontal and
    // vertical lines can only be turned off on the detailed quote.
    b.shadeColour = po || o.hideGreenBar ? "white" : "silver";
    const bool detailed = in.style == kDetailedQuote;
    b.shadePen = !(detailed && o.hideHorizontalLines);
    b.columnLines = !(detailed && o.hideVerticalLines);
    b.columnRules = partColumnRules();
    const auto count = [&](const char* f) { return plainNumber(x.d(f)); };
    const double qty = x.d("Qty");
    // A hinge side of "N" prints blank, and a finish side prints only when it is B, R or L.
    const std::string hinge = p.hingeSide == "N" ? "" : p.hingeSide;
    const std::string fin =
        p.finishSide == "B" || p.finishSide == "R" || p.finishSide == "L" ? p.finishSide : "";
    const std::vector<std::pair<const char*, std::string>> values = {
        {"PartId", count("PartId")},
        {"Qty", plainNumber(qty)},
        {"PartName", x.s("PartName")},
        {"TypeText", p.typeText},
        {"ListPrice", formatDisplay(x.d("ListPrice"), "#,0.00")},
        {"ModsAmt", formatDisplay(x.d("ModsAmt"), "#,0.00")},
        {"LowerDoorCt", count("LowerDoorCt")},
        {"UpperDoorCt", count("UpperDoorCt")},
        {"TallDoorCt", count("TallDoorCt")},
        {"DFCount", plainNumber(p.dfCount)},
        {"DrwCt4", count("DrwCt4")},
        {"DrwCt7", count("DrwCt7")},
        {"HingeCt", count("HingeCt")},
        {"PullCt", plainNumber(x.d("DoorPullCt") + x.d("DrwPullCt"))},
        {"GripCT", count("GripCT")},
        {"GripAmt", formatDisplay(x.d("GripAmt"), "#,0")},
        {"FEAmt", formatDisplay(x.d("FEAmt"), "#,0")},
        {"TotalPrice", formatDisplay(x.d("TotalPrice"), "#,0.00")},
        {"FinishSide", fin},
        {"BlindSide", p.blindSide},
        {"HingeSide", hinge}};
    // Each value goes on row 0 at the column, width and alignment that partColumn gives for its
    // name.
    for (const auto& [name, value] : values) {
        const PartColumn& c = partColumn(name);
        b.items.push_back(cell(name, value, 0, c.column, c.width, c.align));
    }
    // When the part has a grip amount, the grip count and amount show in place of the pull count.
    const bool grips = x.d("GripAmt") != 0;
    b.find("GripCT")->visible = grips;
    b.find("GripAmt")->visible = grips;
    b.find("PullCt")->visible = !grips;
    // On the detailed quote the hide options set each cell's white flag instead of its visibility.
    if (detailed) {
        const std::pair<const char*, bool> hides[] = {{"FEAmt", o.hideFinEndAmt}, {"DrwCt4", o.hideDrw4},
                                                      {"DrwCt7", o.hideDrw7},     {"HingeCt", o.hideHinges},
                                                      {"PullCt", o.hidePulls},    {"GripCT", o.hideGrips},
                                                      {"GripAmt", o.hideGrips},   {"ModsAmt", o.hideModsAmt}};
        for (const auto& [name, hide] : hides)
            b.find(name)->white = hide;
    }
    // Extra rows start at 1 under the part line. The not-available banner shows only on the
    // detailed quote and purchase orders, but its error line is always collected.
    // buildQuoteDocument keeps that error only when the band is visible.
    int row = 1;
    if (x.b("CNA")) {
        ReportItem banner = text("NotAvailable", {}, kPartNotAvailable, row++, 10);
        banner.visible = in.style == kDetailedQuote || po;
        b.items.push_back(banner);
        errors.push_back("Part #" + count("PartId") + "   \"" + x.s("PartName") +
                         "\"   Not Available For   " + r.styleName + "   For    Room " +
                         std::to_string(r.roomNo));
    }
    // Always added, even when hidden, so it still takes a row. The mods memo lands on row 3 for a
    // part that is not available and on row 2 otherwise.
    ReportItem repl = text("ReplacementLabel", {}, "  PONC DATA   =>  " + x.s("PONC"), row++, 10);
    repl.visible = po && in.replacementOrder;
    b.items.push_back(repl);
    const std::string memo = modsMemo(in, r, p, errors);
    ReportItem mods = text("ModsMemo", {}, memo, row, 10);
    mods.visible = !memo.empty();
    b.items.push_back(mods);
    return b;
}

// Shown only on the detailed quote, and only for a room that has add-ons.
ReportBand roomAddOns(const DocumentInput& in, const DocRoom& r) {
    ReportBand b;
    b.kind = BandKind::RoomAddOns;
    b.name = "AddOns";
    b.roomId = r.roomId;
    b.visible = in.style == kDetailedQuote && !r.addOns.empty();
    addOnLines(b, r.addOns, "Room Add On:  ");
    return b;
}

// Example: a notePadCount of 3 gives four asterisk lines, one plus one per count. The memo stays
// empty when the band is hidden.
ReportBand notePad(const DocumentInput& in, int roomId) {
    ReportBand b;
    b.kind = BandKind::NotePad;
    b.name = "NotePad";
    b.roomId = roomId;
    const bool applies =
        in.style == kDetailedQuote || in.style == kPurchaseOrder || in.style == kPurchaseOrderRun;
    b.visible = applies && in.options.notePad;
    std::string memo;
    if (b.visible) {
        memo = "*";
        for (int i = 0; i < in.options.notePadCount; ++i)
            memo += "\n*";
    }
    b.items.push_back(text("NotePadMemo", {}, memo, 0, 0));
    return b;
}

}  // namespace

// Assembles the bands in print order: title, page header, the PO and quote headings (only one of
// them visible), the bands of each room, then job add-ons, job totals, the error list and the
// notes.
ReportDocument buildQuoteDocument(const DocumentInput& in) {
    ReportDocument doc;
    doc.style = in.style;
    doc.title = documentTitle(in.style, in.quoteNo, in.programTitle);
    doc.titleBarsBlack = !in.options.titleBarsInverted;
    doc.bands.push_back(titleBand(in, doc.title, BandKind::Title));
    doc.bands.push_back(titleBand(in, doc.title, BandKind::PageHeader));
    doc.bands.push_back(poHeading(in));
    doc.bands.push_back(quoteHeading(in));
    // Shading alternates across every part of the document and is not reset per room, so the very
    // first part is shaded.
    bool shaded = false;
    for (const DocRoom& r : in.rooms) {
        doc.bands.push_back(roomHeading(in, r, doc));
        doc.bands.push_back(partsTitle(in, r.roomId));
        for (const DocPart& p : r.parts) {
            shaded = !shaded;
            // A part line that does not print adds no error line either.
            std::vector<std::string> errors;
            doc.bands.push_back(partLine(in, r, p, shaded, errors));
            if (doc.bands.back().visible) doc.errors.insert(doc.errors.end(), errors.begin(), errors.end());
        }
        // The pulls band is added with no items.
        ReportBand pulls;
        pulls.kind = BandKind::Pulls;
        pulls.name = "Pulls";
        pulls.roomId = r.roomId;
        pulls.visible = in.style != kCustomerQuote && in.style != kInvoice;
        doc.bands.push_back(pulls);
        doc.bands.push_back(roomAddOns(in, r));
        doc.bands.push_back(roomTotalsBand(in, r));
        doc.bands.push_back(notePad(in, r.roomId));
    }
    ReportBand jobAddOns;
    jobAddOns.kind = BandKind::JobAddOns;
    jobAddOns.name = "JobAddons";
    jobAddOns.visible = in.style == kDetailedQuote && !in.jobAddOns.empty();
    addOnLines(jobAddOns, in.jobAddOns, "Job Add On:");
    doc.bands.push_back(jobAddOns);
    doc.bands.push_back(jobTotalsBand(in));
    // Lists the error lines collected from visible part lines, one per row under "ERROR LIST". The
    // band is hidden when there are none.
    ReportBand errors;
    errors.kind = BandKind::ErrorList;
    errors.name = "memException";
    errors.visible = !doc.errors.empty();
    std::string list = "ERROR LIST";
    for (const std::string& e : doc.errors)
        list += "\n" + e;
    errors.items.push_back(text("memException", {}, doc.errors.empty() ? "" : list, 0, 0));
    doc.bands.push_back(errors);
    ReportBand notes;
    notes.kind = BandKind::Notes;
    notes.name = "Notes";
    // Shown only for the detailed quote and purchase orders, and only when the quote has notes.
    notes.visible = in.style == kDetailedQuote || in.style == kPurchaseOrder || in.style == kPurchaseOrderRun;
    notes.items.push_back(text("Notes", {}, in.header.s("Notes"), 0, 0));
    notes.visible = notes.visible && !in.header.s("Notes").empty();
    doc.bands.push_back(notes);
    return doc;
}

}  // namespace lumenta
