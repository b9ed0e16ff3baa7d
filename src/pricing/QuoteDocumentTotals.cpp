// The part columns, the add-on lines and the room and job totals blocks of the quote documents.
#include "pricing/QuoteDocumentLayout.h"

#include <stdexcept>

namespace lumenta::doclayout {

const std::vector<PartColumn>& partColumns() {
    // Columns are character positions on the 147-wide page. PullCt and GripCT share column 114,
    // and GripCT has no heading. Look-ups go through partColumn by name, so renaming an entry
    // breaks every caller that uses the old name.
    static const std::vector<PartColumn> cols = {{"PartId", {"No"}, 0, 3, Align::Right},
                                                 {"Qty", {"Qty"}, 4, 3, Align::Right},
                                                 {"PartName", {"Part Name"}, 8, 16, Align::Left},
                                                 {"TypeText", {"Type - Description"}, 25, 30, Align::Left},
                                                 {"ListPrice", {"List  $"}, 56, 10, Align::Right},
                                                 {"ModsAmt", {"Mods", "upchg"}, 67, 9, Align::Right},
                                                 {"LowerDoorCt", {"Base", "Doors", "#"}, 77, 5, Align::Right},
                                                 {"UpperDoorCt", {"Wall", "Doors"}, 83, 5, Align::Right},
                                                 {"TallDoorCt", {"Tall", "Doors"}, 89, 5, Align::Right},
                                                 {"DFCount", {"DFs"}, 95, 3, Align::Right},
                                                 {"DrwCt4", {"DRW", "4\""}, 99, 3, Align::Right},
                                                 {"DrwCt7", {"DRW", "7\""}, 103, 3, Align::Right},
                                                 {"HingeCt", {"Hinges"}, 107, 6, Align::Right},
                                                 {"PullCt", {"Grips/Pulls"}, 114, 4, Align::Right},
                                                 {"GripCT", {}, 114, 4, Align::Right},
                                                 {"GripAmt", {}, 119, 6, Align::Right},
                                                 {"FEAmt", {" Ends", "upchg"}, 126, 5, Align::Right},
                                                 {"TotalPrice", {"PRICE"}, 132, 10, Align::Right},
                                                 {"FinishSide", {"F", "S"}, 143, 1, Align::Left},
                                                 {"BlindSide", {"B", "S"}, 145, 1, Align::Left},
                                                 {"HingeSide", {"H", "S"}, 147, 1, Align::Left}};
    return cols;
}

const std::vector<int>& partColumnRules() {
    // Between the descriptions, the list price, the door and drawer counts, the hardware,
    // the price and the side letters.
    static const std::vector<int> rules = {56, 77, 99, 107, 132, 143};
    return rules;
}

// Linear search by name. An unknown name throws std::logic_error rather than giving a default
// column.
const PartColumn& partColumn(const std::string& name) {
    for (const PartColumn& c : partColumns())
        if (name == c.name) return c;
    throw std::logic_error("No part column " + name);
}

namespace {

constexpr int kCaption = 60;     // captions of the totals blocks
constexpr int kCountEnd = 104;   // right edge of counts
constexpr int kAmountEnd = 120;  // right edge of amounts
// Sixty dashes, spanning from the caption column to the right edge of amounts.
const std::string kDashes(kAmountEnd - kCaption, '-');

// Builds a totals band line by line. row is the next free row, and every line starts at kCaption
// and is right-aligned to its end column.
struct Block {
    ReportBand band;
    int row = 0;
    // A caption with its amount (or count) on a line of its own.
    ReportItem& line(const std::string& name, const std::string& caption, const std::string& value, int group,
                     int end = kAmountEnd) {
        ReportItem i;
        i.name = name;
        i.caption = caption;
        i.value = value;
        i.group = group;
        // Each line takes the next row. Callers that want two items on one row step row back by
        // one between them.
        i.row = row++;
        i.column = kCaption;
        i.width = end - kCaption;
        i.align = Align::Right;
        band.items.push_back(i);
        // The reference points into band.items and is valid only until the next item is pushed.
        return band.items.back();
    }
    // A count line with its amount beside it.
    void countAndAmount(const std::string& name, const std::string& caption, double count, double amount,
                        int group) {
        // Both items start at column 60. The count is right-aligned to 104 (width 44) and the
        // amount to 120 (width 60), so they share a row with the count left of the amount.
        line(name + "Ct", caption, plainNumber(count), group, kCountEnd);
        --row;
        line(name + "Amt", {}, formatDisplay(amount, "#,0.00"), group);
    }
    void dashes(const std::string& name, int group) { line(name, kDashes, {}, group).rule = Rule::Thin; }
};

// The counts and their amounts; room sums and job totals name them alike. Finished ends,
// drawers, hinges and pulls take `partGroup`, the rest `shipGroup`.
template <class Sums>
void orderContents(Block& b, const Sums& s, int partGroup, int shipGroup) {
    // Every line is always added, so later code can find it by name. Visibility is settled
    // afterwards by keepGroups and drawerFrontsRule.
    b.countAndAmount("FinEnds", "Finished Ends ", s.FinEndsCt, s.FEAmt, partGroup);
    b.countAndAmount("Drw4", "4\" High Drawers ", s.DrwCt4, s.DrwAmt4, partGroup);
    b.countAndAmount("Drw7", "7\" High Drawers ", s.DrwCt7, s.DrwAmt7, partGroup);
    b.countAndAmount("Hinge", "Hinges ", s.HingeCt, s.HingeAmt, partGroup);
    b.line("DoorPullCt", "Door Pulls Calculated", plainNumber(s.DoorPullCt), partGroup, kCountEnd);
    b.line("DrwPullCt", "Drawer Pulls Calculated", plainNumber(s.DrwPullCt), partGroup, kCountEnd);
    b.line("ShipUnit", "Shipping Units", plainNumber(s.ShipUnit), shipGroup, kCountEnd);
    b.line("Cubes", "Cubic Feet", plainNumber(s.Cubes), shipGroup, kCountEnd);
    b.countAndAmount("UpperDoor", "Wall Doors", s.UpperDoorCt, s.UpperDoorAmt, shipGroup);
    b.countAndAmount("LowerDoor", "Base Doors", s.LowerDoorCt, s.LowerDoorAmt, shipGroup);
    b.countAndAmount("TallDoor", "Tall Doors", s.TallDoorCt, s.TallDoorAmt, shipGroup);
    b.countAndAmount("ShallowDF", "Shallow DF", s.DFCt, s.DFAmt, shipGroup);
    b.countAndAmount("DeepDF", "Deep DF", s.DeepDFCt, s.DeepDFAmt, shipGroup);
}

std::string money(double v) {
    return formatDisplay(v, "#,0.00");
}

struct UpCharge {
    const char* name;
    std::string caption;  // display format of the percent
    double amount;
    double fraction;
};

void upCharges(Block& b, const std::vector<UpCharge>& list, int group) {
    for (const UpCharge& u : list) {
        // The percent label shows the fraction as a percentage.
        ReportItem& i = b.line(u.name, formatDisplay(u.fraction * 100, u.caption), money(u.amount), group);
        // A zero upcharge is hidden. keepGroups can still hide a nonzero one, and nothing shows it
        // again.
        i.visible = u.amount != 0;
    }
}

// Only the items of the given groups print; the rest stay in the band, hidden.
void keepGroups(ReportBand& b, std::initializer_list<int> groups) {
    // Only clears visibility. An item already hidden stays hidden even when its group is kept.
    for (ReportItem& i : b.items) {
        bool keep = false;
        for (int g : groups)
            keep = keep || i.group == g;
        if (!keep) i.visible = false;
    }
}

// Without deep drawer fronts the shallow line stands for all of them.
void drawerFrontsRule(const DocumentInput& in, ReportBand& b, double deepCount) {
    // Applies to the detailed quote and both purchase-order styles, and only when there are no
    // deep fronts. The lookups rely on orderContents having added these three items to the band.
    if ((in.style == kDetailedQuote || in.style == kPurchaseOrder || in.style == kPurchaseOrderRun) &&
        deepCount == 0) {
        b.find("ShallowDFCt")->caption = "DrawerFronts";
        b.find("DeepDFCt")->visible = false;
        b.find("DeepDFAmt")->visible = false;
    }
}

std::vector<UpCharge> upChargeList(const RoomUpCharges& p, const std::string& surcharge, double finish,
                                   double frame, double exterior, double spc, double cbx, double catalog) {
    // The catalog line's caption is the room's surcharge description followed by the percent
    // format.
    return {{"FinishUpCharge", "Finish Upcharge  ( #,00.000% )", finish, p.finish},
            {"FFProfileUpCharge", "Frame Upcharge  ( #,00.000% )", frame, p.frameProfile},
            {"ExteriorUC", "Exterior Upcharge  ( #,00.000% )", exterior, p.exterior},
            {"VeridanSPCUpcharge", "VeridanSPC Upcharge  ( #,00.000% )", spc, p.veridanSpc},
            {"VeridanCBXUpcharge", "VeridanCBX Upcharge  ( #,00.000% )", cbx, p.veridanCbx},
            {"CatalogUpCharge", surcharge + " ( #,00.000% )", catalog, p.catalog}};
}

std::string salesTaxCaption(const PricingTerms& t) {
    return formatDisplay(t.SalesTax, "Sales Tax  (  #.000  % )");
}

}  // namespace

void addOnLines(ReportBand& band, const std::vector<DocAddOn>& addOns, const std::string& caption) {
    // The band is moved in and moved back at the end. Rows restart at 0 for the dash line, so the
    // first add-on takes row 1.
    Block b{std::move(band)};
    b.dashes("AddOnDashes", 0);
    for (std::size_t n = 0; n < addOns.size(); ++n) {
        const DocAddOn& a = addOns[n];
        ReportItem label;
        label.name = "AddOnCaption" + std::to_string(n + 1);
        label.caption = caption;
        // The label, name and taxable items share the label's row. The copies reset the caption
        // and change only the name, value and column.
        label.row = b.row;
        b.band.items.push_back(label);
        ReportItem name = label;
        name.name = "AddOnName" + std::to_string(n + 1);
        name.caption.clear();
        name.value = a.name;
        name.column = 16;
        b.band.items.push_back(name);
        ReportItem taxable = name;
        taxable.name = "Taxable" + std::to_string(n + 1);
        taxable.caption = "Taxable?  ";
        taxable.value = a.taxable ? "Y" : "";
        taxable.column = 48;
        b.band.items.push_back(taxable);
        // The price ends at the count edge and the tax at the amount edge. Stepping row back keeps
        // both on the add-on's row, so each add-on takes exactly one row.
        b.line("AddOnPrice" + std::to_string(n + 1), {}, money(a.price), 0, kCountEnd);
        --b.row;
        b.line("AddOnTax" + std::to_string(n + 1), "", "Tax$  " + money(a.tax), 0);
    }
    band = std::move(b.band);
}

ReportBand roomTotalsBand(const DocumentInput& in, const DocRoom& r) {
    const RoomTotals& t = r.totals;
    const RoomSums& s = t.sums;
    Block b;
    b.band.kind = BandKind::RoomTotals;
    b.band.name = "RoomTotals";
    b.band.roomId = r.roomId;
    // The customer quote and the invoice count as customer documents; the purchase order and the
    // silent run count as purchase orders; the detailed quote is neither and keeps every group.
    const bool customer = in.style == kCustomerQuote || in.style == kInvoice;
    const bool po = in.style == kPurchaseOrder || in.style == kPurchaseOrderRun;
    // The customer documents print the room total first.
    if (customer) b.line("RoomTotal", "ROOM TOTAL", money(t.varRmTotal), 1).emphasis = true;
    b.dashes("RoomDashes", -1);
    // All room counts and amounts take group 3, which only the purchase orders and the detailed
    // quote keep.
    orderContents(b, s, 3, 3);
    b.line("CabsAndPartsListPrice", "Cabinets & Parts, List Price", money(t.varRmCabsAndPartsListPrice), 3);
    upCharges(b,
              upChargeList(t.percent, r.surchargeText, t.varRmFinishUpCharge, t.varRmFFProfileUpCharge,
                           t.varRmExteriorUC, t.varRmVeridanSPCUpcharge, t.varRmVeridanCBXUpcharge,
                           t.varRmCatalogUpCharge),
              3);
    // On purchase orders the subtotal is the last visible line, so it is captioned and emphasised
    // as the room total.
    b.line("SubTotal", po ? "ROOM TOTAL" : "Sub Total", money(t.varRmSubTotal), 3).emphasis = po;
    // The money lines from here take group 0, which only the detailed quote keeps, because both
    // filters drop it.
    b.line("CustomerPrice", formatDisplay(t.shownCustomerMult, "Customer List Price  ( 0.000 )"),
           money(t.varRmCustomerPrice), 0);
    b.line("DealerCost", formatDisplay(t.shownDealerMult, "Dealer Cost  ( 0.000 )"), money(t.varRmDealerCost),
           0)
        .visible = in.terms.ShowDealerCost;
    b.line("Freight", "Freight:", money(t.varRmFreight), 0);
    b.line("FreightTax", "Freight: Tax", money(t.varRmFreightTax), 0);
    b.line("TAddOn", "Taxable Addons", money(t.varRmTAddOn), 0);
    b.line("AOTax", "Addon Tax", money(t.varRmAOTax), 0);
    b.line("NTAddOn", "NonTaxable Addons", money(t.varRmNTAddOn), 0);
    b.line("FreightAndTAO", "Freight and Taxable AddOns", money(t.varRmFreightAndTAO), 0);
    b.line("InstallAndNTAO", "Installation and Nontaxable AddOns", money(t.varRmInstallAndNTAO), 0);
    b.line("SalesTax", salesTaxCaption(in.terms), money(t.varRmSalesTax), 0);
    b.line("Installation", "Installation", money(t.varRmInstallation), 0);
    if (!customer) b.line("RoomTotal", "ROOM TOTAL", money(t.varRmTotal), 1).emphasis = true;
    // Customer documents keep only the dashes and the room total. Purchase orders keep the dashes,
    // counts, list price, upcharges and subtotal.
    if (customer) keepGroups(b.band, {-1, 1});
    if (po) keepGroups(b.band, {-1, 3});
    drawerFrontsRule(in, b.band, s.DeepDFCt);
    return b.band;
}

ReportBand jobTotalsBand(const DocumentInput& in) {
    const JobTotals& j = in.job;
    const PricingTerms& t = in.terms;
    Block b;
    b.band.kind = BandKind::JobTotals;
    b.band.name = "JobSummary";
    const bool customer = in.style == kCustomerQuote || in.style == kInvoice;
    const bool po = in.style == kPurchaseOrder || in.style == kPurchaseOrderRun;
    ReportItem& all = b.line("AllRoomsCombined", "All Rooms Combined", {}, 1);
    all.column = 0;
    all.emphasis = true;
    // Set after creation because b.line takes group 1. Group -1 is kept by both filters and by the
    // detailed quote.
    b.band.items.back().group = -1;  // a label of the summary band: every kind
    b.dashes("JobDashes", -1);
    // Here the finished-end, drawer, hinge and pull lines take group 0, so at job level only the
    // detailed quote shows them, while the shipping, door and front lines take group 3.
    orderContents(b, j, 0, 3);
    b.line("CabsAndPartsListPrice", "Cabinets & Parts, List Price", money(j.varJobCabsAndPartsListPrice), 2);
    // The job's percent labels show the last room's fractions.
    const RoomUpCharges last = in.rooms.empty() ? RoomUpCharges{} : in.rooms.back().totals.percent;
    const std::string surcharge = in.rooms.empty() ? "Materials Surcharge" : in.rooms.back().surchargeText;
    upCharges(
        b,
        upChargeList(last, surcharge, j.varJobFinishUpCharge, j.varJobFFProfileUpCharge, j.varJobExteriorUC,
                     j.varJobVeridanSPCUpcharge, j.varJobVeridanCBXUpcharge, j.varJobCatalogUpCharge),
        2);
    b.line("SubTotal", po ? "ORDER TOTAL" : "Sub Total", money(j.varJobSubTotal), 2).emphasis = po;
    // The multiplier in the caption shows as zero unless the terms allow showing it.
    b.line("CustomerPrice", formatDisplay(t.ShowCustomerMult ? t.QuoteMult : 0, "Customer Price  ( 0.000 )"),
           money(j.varJobCustomerPrice), 1);
    b.line("DealerCost", formatDisplay(t.ShowDealerCost ? t.DealerMult : 0, "Dealer Cost  ( 0.000 )"),
           money(j.varJobDealerCost), 0)
        .visible = t.ShowDealerCost;
    b.line("Freight", j.freightCaption, money(j.varJobFreight), 1);
    b.line("FreightTax", "Freight: Tax", money(j.varJobFreightTax), 1);
    b.line("TAddOn", "Taxable Addons", money(j.varJobTAddOn), 1);
    b.line("AOTax", "Addon Tax", money(j.varJobAOTax), 1);
    b.line("NTAddOn", "NonTaxable Addons", money(j.varJobNTAddOn), 1);
    b.line("FreightAndTAO", "Freight and Taxable AddOns", money(j.varJobFreightAndTAO), 1);
    b.line("InstallAndNTAO", "Installation and Nontaxable AddOns", money(j.varJobInstallAndNTAO), 1);
    b.line("SalesTax", salesTaxCaption(t), money(j.varJobSalesTax), 1);
    b.line("Installation", "Installation", money(j.varJobInstallation), 1);
    b.line("JobTotal", "JOB TOTAL", money(j.varJobTotal), 1).emphasis = true;
    b.dashes("JobDashesEnd", -1);
    // Customer documents keep list price, upcharges, subtotal and the charge lines through JOB
    // TOTAL. Purchase orders keep list price, upcharges, ORDER TOTAL and the shipping, door and
    // front counts. The detailed quote keeps all of them.
    if (customer) keepGroups(b.band, {-1, 1, 2});
    if (po) keepGroups(b.band, {-1, 2, 3});
    drawerFrontsRule(in, b.band, j.DeepDFCt);
    return b.band;
}

}  // namespace lumenta::doclayout
