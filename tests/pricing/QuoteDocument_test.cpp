// The quote documents' model: which bands and items each kind prints, their captions and
// display formats, part lines, error lines and the room heading. The quote is made by hand.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "pricing/QuoteDocument.h"
#include "support/LongQuoteDocument.h"

namespace lumenta::test {
namespace {

// Wraps documentRecord so the builders below stay short.
Row record(const Fields& f) {
    return documentRecord(f);
}

// Starts from a part line with default fields; each entry of extra replaces the field of the same
// name or is appended, so {"ModsAmt", 30.0} replaces 0.0. The hinge side is set to "N", the finish
// side to "L" and the blind side to empty.
DocPart part(int id, const std::string& name, int qty, double list, double total, Fields extra = {}) {
    Fields f = {{"PartId", id},        {"Qty", qty},     {"PartName", name}, {"ListPrice", list},
                {"TotalPrice", total}, {"ModsAmt", 0.0}, {"GripAmt", 0.0},   {"GripCT", 0},
                {"CNA", false},        {"HingeCt", 2},   {"DrwCt4", 1}};
    for (auto& e : extra) {
        bool replaced = false;
        for (auto& g : f)
            if (g.first == e.first) g.second = e.second, replaced = true;
        if (!replaced) f.push_back(e);
    }
    DocPart p;
    p.part = record(f);
    p.typeText = "BASE - Base Cabinets";
    p.hingeSide = "N";
    p.finishSide = "L";
    p.blindSide = "";
    return p;
}

// Two rooms: the first with a modification and a room add-on, the second without deep drawer
// fronts; one job add-on.
DocumentInput sampleQuote(int style) {
    DocumentInput in;
    in.style = style;
    in.quoteNo = 1007;
    in.header = record({{"PONo", "PO-77"},
                        {"FirstName", "Ann"},
                        {"LastName", "Lee"},
                        {"City", "Erie"},
                        {"State", "PA"},
                        {"Zip", "16501"},
                        {"SalesPersn", "Bo"},
                        {"Notes", "Call first"},
                        {"EmailStatus", ""},
                        {"RushOrder", false}});
    in.dealer = record({{"CompanyName", "Cab Shop"}, {"CustomerNo", "C12"}, {"Quoteline1", "Cab Shop"}});
    in.programTitle = "Lumenta";
    in.versionText = "1.0";
    in.priceVersion = "AB";
    // The subtotal is multiplied by these factors: 609 x 1.6 = 974.40 customer price and 609 x 0.5
    // = 304.50 dealer cost.
    in.terms.QuoteMult = 1.6;
    in.terms.DealerMult = 0.5;
    in.terms.SalesTax = 6.5;
    in.terms.ShowDealerCost = true;

    DocRoom r1;
    r1.roomId = 1;
    r1.roomNo = 1;
    r1.roomName = "Kitchen";
    r1.styleName = "Shaker";
    r1.heading = {{"Finish Color:", "Oak"}, {"Style:", "Shaker"}};
    DocPart b30 = part(1, "B30", 2, 400, 430, {{"ModsAmt", 30.0}});
    // The second mod is flagged, and the tests expect it to print as "#2 NA - SEE ERROR LIST" and
    // to add an error line.
    b30.mods = {{1, "Rollout", 30, false}, {2, "Glass", 0, true}};
    // W30 has CNA set, which makes it the unavailable part in the error list.
    r1.parts = {b30, part(2, "W30", 1, 150, 150, {{"CNA", true}})};
    // A taxable room add-on of 50 with 3.25 tax, that is 6.5 %.
    r1.addOns = {{"Delivery", true, 50, 3.25}};
    RoomSums s1;
    // 580 is the two part totals, 430 + 150.
    s1.TotalPrice = 580;
    s1.DeepDFCt = 1;
    s1.DeepDFAmt = 12;
    s1.DFCt = 2;
    s1.AddOnPrice = 50;
    s1.TPrice = 50;
    s1.AddOnTax = 3.25;
    RoomUpCharges up1;
    // A finish upcharge of 5 % gives 580 x 0.05 = 29.
    up1.finish = 0.05;
    r1.totals = computeRoomTotals(1, s1, up1, in.terms);

    DocRoom r2;
    r2.roomId = 2;
    r2.roomNo = 2;
    r2.roomName = "Bath";
    r2.styleName = "Shaker";
    r2.parts = {part(1, "V24", 1, 200, 200)};
    RoomSums s2;
    s2.TotalPrice = 200;
    // Room 2 has no deep drawer fronts, which the DrawerFronts caption test depends on.
    s2.DFCt = 3;
    s2.DFAmt = 9;
    // No upcharges, so room 2's customer price is 200 x 1.6 = 320.
    r2.totals = computeRoomTotals(2, s2, {}, in.terms);
    in.rooms = {r1, r2};
    // A job add-on of 25 that is not taxable, and so no tax.
    in.jobAddOns = {{"Haul away", false, 25, 0}};
    JobAccumulator acc;
    acc.addRoom(r1.totals);
    acc.addRoom(r2.totals);
    RoomSums job;
    job.AddOnPrice = 25;
    job.NTPrice = 25;
    // The room totals are summed first; finish then adds the job-level add-on sums and applies the
    // terms.
    in.job = acc.finish(job, in.terms);
    return in;
}

// Returns the named item of the nth band of a kind; at() throws when there are too few bands, and
// a missing item throws with its name, so a wrong name fails the test instead of reading through
// null.
const ReportItem& item(const ReportDocument& d, BandKind kind, const std::string& name, std::size_t nth = 0) {
    const auto bands = d.bandsOf(kind);
    const ReportItem* i = bands.at(nth)->find(name);
    if (!i) throw std::runtime_error("no item " + name);
    return *i;
}

// Looks only at the first band of the kind; both the band and the item must be visible.
bool shows(const ReportDocument& d, BandKind kind, const std::string& name) {
    const ReportBand& b = *d.bandsOf(kind).at(0);
    const ReportItem* i = b.find(name);
    return b.visible && i && i->visible;
}

// Tiny negatives round to an unsigned 0.00, and "#,0" rounds halves to even (1234.5 becomes 1,234,
// 1235.5 becomes 1,236). A "#" before the point drops the leading zero (0.5 gives .500), "00" pads
// (5 gives 05.000), and text around the picture is copied unchanged.
TEST(DisplayFormat, NumbersAndPictures) {
    struct Case {
        double v;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {{1234.5, "#,0.00", "1,234.50"},
                          {1234567.891, "#,0.00", "1,234,567.89"},
                          {-0.004, "#,0.00", "0.00"},
                          {-12.5, "#,0.00", "-12.50"},
                          {0, "#,0.00", "0.00"},
                          {1234.5, "#,0", "1,234"},  // halves to even
                          {1235.5, "#,0", "1,236"},
                          {6.5, "Sales Tax  (  #.000  % )", "Sales Tax  (  6.500  % )"},
                          {0.5, "Sales Tax  (  #.000  % )", "Sales Tax  (  .500  % )"},
                          {5, "Finish Upcharge  ( #,00.000% )", "Finish Upcharge  ( 05.000% )"},
                          {12.25, "Frame Upcharge  ( #,00.000% )", "Frame Upcharge  ( 12.250% )"},
                          {1.6, "Customer List Price  ( 0.000 )", "Customer List Price  ( 1.600 )"},
                          {0, "Dealer Cost  ( 0.000 )", "Dealer Cost  ( 0.000 )"}};
    for (const Case& c : cases)
        EXPECT_EQ(formatDisplay(c.v, c.format), c.expected) << c.format << " " << c.v;
    // PriceS always gives two decimals with thousands separators; plainNumber drops a zero
    // fraction.
    EXPECT_EQ(PriceS(12345.5), "12,345.50");
    EXPECT_EQ(PriceS(7), "7.00");
    EXPECT_EQ(plainNumber(3.5), "3.5");
    EXPECT_EQ(plainNumber(12), "12");
}

TEST(QuoteDocument, TitlesByKind) {
    // The customer quote, detailed quote and invoice titles carry the quote number; the order form
    // carries the program title instead; kind 6 gets no title.
    EXPECT_EQ(documentTitle(1, 1007, "Lumenta"), "C U S T O M E R   Q U O T E    #   1007");
    EXPECT_EQ(documentTitle(2, 1007, "Lumenta"), "D E T A I L E D   Q U O T E    #   1007");
    EXPECT_EQ(documentTitle(3, 1007, "Lumenta"), "Lumenta     O R D E R   F O R M");
    EXPECT_EQ(documentTitle(4, 1007, "Lumenta"), "I N V O I C E    #   1007");
    EXPECT_EQ(documentTitle(6, 1007, "Lumenta"), "");
    const ReportDocument d = buildQuoteDocument(sampleQuote(2));
    EXPECT_EQ(item(d, BandKind::Title, "TitleLabel").value, "D E T A I L E D   Q U O T E    #   1007");
    // The page header repeats the document's title.
    EXPECT_EQ(item(d, BandKind::PageHeader, "TitleLabel").value, d.title);
    EXPECT_EQ(item(d, BandKind::Title, "PONoLabel").value, "PO-77");
}

// Which band or item each kind prints: 1 customer quote, 2 detailed quote, 3 purchase order,
// 4 invoice, 6 the silent purchase-order run.
TEST(QuoteDocument, VisibilityByKind) {
    // shown follows the kinds 1, 2, 3, 4 and 6 in that order; in every row kind 4 matches kind 1
    // and kind 6 matches kind 3.
    struct Case {
        BandKind band;
        const char* item;  // nullptr: the band itself
        bool shown[5];
    };
    const Case cases[] = {
        {BandKind::PoHeading, nullptr, false, false, true, false, true},
        {BandKind::QuoteHeading, nullptr, true, true, false, true, false},
        {BandKind::QuoteHeading, "EmailStatus", false, true, false, false, false},
        {BandKind::PartsTitle, nullptr, false, true, true, false, true},
        {BandKind::PartLine, nullptr, false, true, true, false, true},
        {BandKind::Pulls, nullptr, false, true, true, false, true},
        {BandKind::RoomAddOns, nullptr, false, true, false, false, false},
        {BandKind::JobAddOns, nullptr, false, true, false, false, false},
        {BandKind::Notes, nullptr, false, true, true, false, true},
        {BandKind::NotePad, nullptr, false, false, false, false, false},  // the note pad option is off
        // Room totals: group 1 on customer documents, group 3 on orders, all on detailed quotes.
        {BandKind::RoomTotals, "RoomTotal", true, true, false, true, false},
        {BandKind::RoomTotals, "SubTotal", false, true, true, false, true},
        {BandKind::RoomTotals, "FinEndsCt", false, true, true, false, true},
        {BandKind::RoomTotals, "ShipUnit", false, true, true, false, true},
        {BandKind::RoomTotals, "CabsAndPartsListPrice", false, true, true, false, true},
        {BandKind::RoomTotals, "FinishUpCharge", false, true, true, false, true},
        {BandKind::RoomTotals, "FFProfileUpCharge", false, false, false, false, false},  // 0 %: hidden
        {BandKind::RoomTotals, "CustomerPrice", false, true, false, false, false},
        {BandKind::RoomTotals, "DealerCost", false, true, false, false, false},
        {BandKind::RoomTotals, "SalesTax", false, true, false, false, false},
        {BandKind::RoomTotals, "Freight", false, true, false, false, false},
        // Job totals: groups 1 and 2 on customer documents, 2 and 3 on orders.
        {BandKind::JobTotals, "JobTotal", true, true, false, true, false},
        {BandKind::JobTotals, "CustomerPrice", true, true, false, true, false},
        {BandKind::JobTotals, "SalesTax", true, true, false, true, false},
        {BandKind::JobTotals, "Freight", true, true, false, true, false},
        {BandKind::JobTotals, "InstallAndNTAO", true, true, false, true, false},
        {BandKind::JobTotals, "SubTotal", true, true, true, true, true},
        {BandKind::JobTotals, "CabsAndPartsListPrice", true, true, true, true, true},
        {BandKind::JobTotals, "ShipUnit", false, true, true, false, true},
        {BandKind::JobTotals, "UpperDoorAmt", false, true, true, false, true},
        {BandKind::JobTotals, "HingeCt", false, true, false, false, false},
        {BandKind::JobTotals, "DealerCost", false, true, false, false, false},
        {BandKind::JobTotals, "AllRoomsCombined", true, true, true, true, true},
    };
    const int styles[] = {1, 2, 3, 4, 6};
    for (int k = 0; k < 5; ++k) {
        const ReportDocument d = buildQuoteDocument(sampleQuote(styles[k]));
        for (const Case& c : cases) {
            const bool expected = c.shown[k];
            // Only the first band of each kind is checked, which here is room 1's.
            const ReportBand& b = *d.bandsOf(c.band).at(0);
            const bool actual = c.item ? shows(d, c.band, c.item) : b.visible;
            EXPECT_EQ(actual, expected)
                << "kind " << styles[k] << " band " << b.name << " item " << (c.item ? c.item : "-");
        }
    }
}

// Turning off ShowDealerCost hides the dealer cost even on the detailed quote, in both the room
// and the job totals.
TEST(QuoteDocument, DealerCostNeedsTheDealerOption) {
    DocumentInput in = sampleQuote(2);
    in.terms.ShowDealerCost = false;
    const ReportDocument d = buildQuoteDocument(in);
    EXPECT_FALSE(shows(d, BandKind::RoomTotals, "DealerCost"));
    EXPECT_FALSE(shows(d, BandKind::JobTotals, "DealerCost"));
}

TEST(QuoteDocument, TotalsCaptionsAndAmounts) {
    const ReportDocument d = buildQuoteDocument(sampleQuote(2));
    // Room 1: L 580, finish 5 % = 29, S 609, C = 609 x 1.6 = 974.40, dealer 304.50,
    // tax 974.40 x 6.5 % + 3.25 = 66.586, total 974.40 + 50 + 66.586 = 1,090.986.
    const std::pair<const char*, std::pair<const char*, const char*>> room[] = {
        {"CabsAndPartsListPrice", {"Cabinets & Parts, List Price", "580.00"}},
        {"FinishUpCharge", {"Finish Upcharge  ( 05.000% )", "29.00"}},
        {"SubTotal", {"Sub Total", "609.00"}},
        {"CustomerPrice", {"Customer List Price  ( 0.000 )", "974.40"}},
        {"DealerCost", {"Dealer Cost  ( 0.500 )", "304.50"}},
        {"SalesTax", {"Sales Tax  (  6.500  % )", "66.59"}},
        {"TAddOn", {"Taxable Addons", "50.00"}},
        {"AOTax", {"Addon Tax", "3.25"}},
        {"FreightTax", {"Freight: Tax", "0.00"}},
        {"InstallAndNTAO", {"Installation and Nontaxable AddOns", "0.00"}},
        {"RoomTotal", {"ROOM TOTAL", "1,090.99"}},
        {"ShallowDFCt", {"Shallow DF", "2"}},
        {"Drw4Ct", {"4\" High Drawers ", "0"}}};
    for (const auto& [name, cv] : room) {
        const ReportItem& i = item(d, BandKind::RoomTotals, name);
        EXPECT_EQ(i.caption, cv.first) << name;
        EXPECT_EQ(i.value, cv.second) << name;
    }
    // Job: rooms 974.40 + 320.00 customer price; job add-on 25 not taxable.
    EXPECT_EQ(item(d, BandKind::JobTotals, "CustomerPrice").caption, "Customer Price  ( 0.000 )");
    // The job customer price is room 1's 974.40 plus room 2's 320 (200 x 1.6).
    EXPECT_EQ(item(d, BandKind::JobTotals, "CustomerPrice").value, "1,294.40");
    EXPECT_EQ(item(d, BandKind::JobTotals, "NTAddOn").value, "25.00");
    EXPECT_EQ(item(d, BandKind::JobTotals, "SubTotal").caption, "Sub Total");
    EXPECT_EQ(item(d, BandKind::JobTotals, "JobTotal").caption, "JOB TOTAL");
    EXPECT_EQ(item(d, BandKind::JobTotals, "Freight").caption, "Freight:");

    const ReportDocument po = buildQuoteDocument(sampleQuote(3));
    // On the purchase order the subtotal line takes the total captions, ROOM TOTAL for a room and
    // ORDER TOTAL for the job.
    EXPECT_EQ(item(po, BandKind::RoomTotals, "SubTotal").caption, "ROOM TOTAL");
    EXPECT_EQ(item(po, BandKind::JobTotals, "SubTotal").caption, "ORDER TOTAL");
}

// Without deep drawer fronts the shallow line reads "DrawerFronts" on detailed quotes and
// orders; room 1 has deep ones, room 2 none.
TEST(QuoteDocument, DrawerFrontsCaption) {
    struct Case {
        int style;
        const char* room2Caption;
        bool room2Deep;
    };
    for (const Case& c :
         {Case{2, "DrawerFronts", false}, Case{3, "DrawerFronts", false}, Case{1, "Shallow DF", false}}) {
        const ReportDocument d = buildQuoteDocument(sampleQuote(c.style));
        EXPECT_EQ(item(d, BandKind::RoomTotals, "ShallowDFCt", 0).caption, "Shallow DF") << c.style;
        // Index 1 is the second RoomTotals band, that is room 2's; its DeepDFCt item is hidden on
        // all three kinds.
        EXPECT_EQ(item(d, BandKind::RoomTotals, "ShallowDFCt", 1).caption, c.room2Caption) << c.style;
        EXPECT_EQ(item(d, BandKind::RoomTotals, "DeepDFCt", 1).visible, c.room2Deep) << c.style;
    }
}

TEST(QuoteDocument, DetailHideOptionsPrintWhite) {
    DocumentOptions o;
    o.hideHinges = o.hideModsAmt = o.hideFinEndAmt = true;
    o.hideVerticalLines = o.hideHorizontalLines = true;
    for (int style : {2, 3}) {
        DocumentInput in = sampleQuote(style);
        in.options = o;
        const ReportDocument d = buildQuoteDocument(in);
        const ReportBand& line = *d.bandsOf(BandKind::PartLine).at(0);
        const bool detailed = style == 2;
        for (const char* name : {"HingeCt", "ModsAmt", "FEAmt"}) {
            // Hidden values print in white on the detailed quote only, and on the order form they
            // print normally.
            EXPECT_EQ(line.find(name)->white, detailed) << style << name;
            EXPECT_TRUE(line.find(name)->visible) << style << name;  // keeps the column's width
        }
        // DrwCt4 follows hideDrw4, which stays off here.
        EXPECT_FALSE(line.find("DrwCt4")->white);
        // With both line options set, the detailed quote drops the column lines and the shading
        // pen, while the order form keeps both.
        EXPECT_EQ(line.columnLines, !detailed);
        EXPECT_EQ(line.shadePen, !detailed);
    }
}

TEST(QuoteDocument, RowShadingAlternatesAndFollowsTheGreenBarOption) {
    for (bool hide : {false, true}) {
        for (int style : {2, 3}) {
            DocumentInput in = sampleQuote(style);
            in.options.hideGreenBar = hide;
            const ReportDocument d = buildQuoteDocument(in);
            const auto lines = d.bandsOf(BandKind::PartLine);
            // There are three part lines: B30 and W30 in room 1 and V24 in room 2.
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_TRUE(lines[0]->shaded);
            EXPECT_FALSE(lines[1]->shaded);
            // Shading alternates over the whole document rather than starting again in each room,
            // so room 2's first line is shaded.
            EXPECT_TRUE(lines[2]->shaded);
            // The detailed quote shades in silver unless hideGreenBar is set; the order form
            // always uses white.
            EXPECT_EQ(lines[0]->shadeColour, style == 3 || hide ? "white" : "silver");
        }
    }
}

TEST(QuoteDocument, ModificationsAndUnavailableParts) {
    const ReportDocument detailed = buildQuoteDocument(sampleQuote(2));
    // The detailed quote puts mods on one line, with prices in parentheses and "*" between them.
    EXPECT_EQ(item(detailed, BandKind::PartLine, "ModsMemo").value,
              "MODS:      Rollout(30.00)     *     Glass(#2 NA - SEE ERROR LIST)");
    const ReportDocument po = buildQuoteDocument(sampleQuote(3));
    // The order form lists the mod names one per line, without prices.
    EXPECT_EQ(item(po, BandKind::PartLine, "ModsMemo").value, "MODS:\nRollout\nGlass");
    // W30 has no mods, so its memo is emptied and hidden.
    EXPECT_FALSE(item(po, BandKind::PartLine, "ModsMemo", 1).visible);  // no modification: emptied
    const std::vector<std::string> errors = {
        "Mod #2   Glass   Not Available For   B30   For   Shaker   For Room   1",
        "Part #2   \"W30\"   Not Available For   Shaker   For    Room 1"};
    // Error lines come in part order, mods before the next part, and are the same for both kinds.
    EXPECT_EQ(detailed.errors, errors);
    EXPECT_EQ(po.errors, errors);
    EXPECT_EQ(
        item(po, BandKind::PartLine, "NotAvailable", 1).value,
        "THIS   P A R T   I S   N O T  A V A I L A B L E   F O R   T H E  C U R R E N T  S T Y L E     SEE "
        "ERROR LIST");
    EXPECT_EQ(item(po, BandKind::ErrorList, "memException").value,
              "ERROR LIST\n" + errors[0] + "\n" + errors[1]);
    // The customer quote prints no part lines, so none of their error lines.
    const ReportDocument customer = buildQuoteDocument(sampleQuote(1));
    EXPECT_FALSE(item(customer, BandKind::PartLine, "NotAvailable", 1).visible);
    EXPECT_TRUE(customer.errors.empty());
}

// A hinge side of "N" and a finish side of "X" both print empty. GripCT shows only when it is not
// zero (0 on B30, 3 on W30), and GripAmt prints with no decimals, so 12.6 gives "13".
TEST(QuoteDocument, PartLineColumns) {
    DocumentInput in = sampleQuote(2);
    in.rooms[0].parts[0].hingeSide = "N";
    in.rooms[0].parts[1].hingeSide = "R";
    in.rooms[0].parts[1].finishSide = "X";
    in.rooms[0].parts[1].part.set("GripAmt", Value(12.6));
    in.rooms[0].parts[1].part.set("GripCT", Value(3));
    const ReportDocument d = buildQuoteDocument(in);
    EXPECT_EQ(item(d, BandKind::PartLine, "HingeSide", 0).value, "");
    EXPECT_EQ(item(d, BandKind::PartLine, "FinishSide", 0).value, "L");
    EXPECT_EQ(item(d, BandKind::PartLine, "HingeSide", 1).value, "R");
    EXPECT_EQ(item(d, BandKind::PartLine, "FinishSide", 1).value, "");
    EXPECT_EQ(item(d, BandKind::PartLine, "ListPrice", 0).value, "400.00");
    EXPECT_FALSE(item(d, BandKind::PartLine, "GripCT", 0).visible);
    EXPECT_TRUE(item(d, BandKind::PartLine, "GripCT", 1).visible);
    EXPECT_EQ(item(d, BandKind::PartLine, "GripAmt", 1).value, "13");
}

TEST(QuoteDocument, NotePad) {
    for (int style : {1, 2, 3, 4}) {
        DocumentInput in = sampleQuote(style);
        in.options.notePad = true;
        in.options.notePadCount = 2;
        const ReportDocument d = buildQuoteDocument(in);
        const bool shown = style == 2 || style == 3;
        EXPECT_EQ(d.bandsOf(BandKind::NotePad).at(0)->visible, shown) << style;
        // With the option on, only kinds 2 and 3 show the note pad; a count of 2 gives three "*"
        // lines, and other kinds leave the memo empty.
        EXPECT_EQ(item(d, BandKind::NotePad, "NotePadMemo").value, shown ? "*\n*\n*" : "") << style;
    }
}

TEST(QuoteDocument, RoomHeadingAndIncompleteRooms) {
    DocumentInput in = sampleQuote(2);
    in.versionDate = "03/01/2026";
    in.rooms[1].parmsIncomplete = true;
    const ReportDocument d = buildQuoteDocument(in);
    // The room title spaces out its letters and then adds the version text, the price version and
    // the effective date.
    EXPECT_EQ(item(d, BandKind::RoomHeading, "RoomTitle").value,
              "R O O M    1  -  Kitchen  :  (1.0:AB - Effective 03/01/2026)");
    // Each heading pair becomes an item named after its caption with "Value" added.
    EXPECT_EQ(item(d, BandKind::RoomHeading, "Finish Color:Value").value, "Oak");
    // Room 2's incomplete parameters give a single document warning.
    EXPECT_EQ(d.warnings, std::vector<std::string>{"Room Parameters Incomplete"});
    // Room 2 has no heading pairs in the sample, so its heading holds only the title.
    EXPECT_EQ(d.bandsOf(BandKind::RoomHeading).at(1)->items.size(), 1u);  // the title only
}

// name gives the choice text for a code, or empty when it is not set; abbrev is "CC" only for FIN;
// custom puts "custom-" in front of the code.
struct FakeHeading : RoomHeadingSource {
    std::map<std::string, std::string> names;
    std::string name(const std::string& c) const override {
        auto it = names.find(c);
        return it == names.end() ? "" : it->second;
    }
    std::string abbrev(const std::string& c) const override { return c == "FIN" ? "CC" : "?"; }
    std::string custom(const std::string& c) const override { return "custom-" + c; }
};

TEST(QuoteDocument, RoomHeadingLines) {
    using Lines = std::vector<std::pair<std::string, std::string>>;
    FakeHeading f;
    f.names = {{"FIN", "Oak"}, {"FSN", "N/A"},    {"STY", "Shaker"},         {"SPC", "Maple"},
               {"CBX", "Ply"}, {"UPD", "Raised"}, {"CUPD", "Custom Raised"}, {"DRF", "Slab"},
               {"HIN", "Soft"}};
    // A species of "N/A" is left off the finish, the style and species are joined by "-", the
    // custom upper door name is used in place of UPD, and Frame Profile prints "N/A" when FPR is
    // not given.
    EXPECT_EQ(roomHeadingLines(f, false), (Lines{{"Finish Color:", "Oak"},
                                                 {"Style:", "Shaker-Maple"},
                                                 {"Cabinet Box:", "Ply"},
                                                 {"Upper Door Type:", "Custom Raised"},
                                                 {"Drawer Front Type:", "Slab"},
                                                 {"Frame Profile:", "N/A"},
                                                 {"Hinge Type:", "Soft"}}));
    f.names = {{"FIN", "CCSample"}, {"FSN", "Glaze"}, {"STY", "Shaker"}, {"CDFS", "Flat"}, {"FPR", "Ogee"}};
    // A finish name that starts with the abbreviation "CC" becomes the abbreviation, the custom
    // text and the species; codes that are not set, such as CBX and HIN, drop their lines.
    EXPECT_EQ(roomHeadingLines(f, false), (Lines{{"Finish Color:", "CC: custom-FIN - Glaze"},
                                                 {"Style:", "Shaker"},
                                                 {"Shallow Drw Front:", "Flat"},
                                                 {"Frame Profile:", "Ogee"}}));
    f.names = {{"FN1", "White"}, {"FS1", "Glaze"}, {"FO1", "Matte"},
               {"FN2", "Blue"},  {"FS2", "N/A"},   {"STY", "Shaker"}};
    // With the two-colour flag set, FN1/FS1 give the box colour, FO1 its option, and FN2 the door
    // colour, with FS2's "N/A" left off.
    EXPECT_EQ(roomHeadingLines(f, true), (Lines{{"Cabinet Box Color:", "White - Glaze"},
                                                {"Cabinet Box Option:", "Matte"},
                                                {"Door/Drawer Color:", "Blue"},
                                                {"Style:", "Shaker"},
                                                {"Frame Profile:", "N/A"}}));
}

TEST(QuoteDocument, CustomerQuoteTextHasNoPartLines) {
    const std::string text = renderReportText(buildQuoteDocument(sampleQuote(1)));
    EXPECT_EQ(text.find("B30"), std::string::npos) << text;
    // The only "Sub Total" is the job's, because the customer quote hides the room subtotals.
    EXPECT_EQ(text.find("Sub Total"), text.rfind("Sub Total")) << text;  // the job's only
    std::size_t roomTotals = 0;
    for (std::size_t at = text.find("ROOM TOTAL"); at != std::string::npos;
         at = text.find("ROOM TOTAL", at + 1))
        ++roomTotals;
    EXPECT_EQ(roomTotals, 2u) << text;
    EXPECT_NE(text.find("R O O M    2  -  Bath"), std::string::npos);
    EXPECT_NE(text.find("JOB TOTAL"), std::string::npos);
}

// Right alignment ends the value at the item's width from its start, giving "  Hinges
// 12". A white item prints nothing but keeps its place, each line of a multi-line value keeps the
// indent, and an invisible item is skipped.
TEST(ReportText, ColumnsAlignAndWhiteItemsKeepTheirPlace) {
    ReportDocument d;
    ReportBand b;
    b.kind = BandKind::RoomTotals;
    ReportItem a{"A", "Hinges ", "12", 0, true, false, 0, 2, 20, Align::Right};
    ReportItem w{"W", "", "secret", 0, true, true, 0, 30, 0, Align::Left};
    ReportItem m{"M", "", "MODS:\nx", 0, true, false, 1, 4, 0, Align::Left};
    ReportItem h{"H", "gone", "", 0, false, false, 3, 0, 0, Align::Left};
    b.items = {a, w, m, h};
    d.bands = {b};
    EXPECT_EQ(renderReportText(d), "  Hinges            12\n    MODS:\n    x\n");
}

}  // namespace
}  // namespace lumenta::test
