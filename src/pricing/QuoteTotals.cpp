// Room and job totals, in the order and without the rounding the documents use.
#include "pricing/QuoteTotals.h"

#include "core/Money.h"
#include "quote/PrQuote.h"

namespace lumenta {

// The two multipliers are read from the quote header as text and converted to numbers; the tax,
// freight, install and dealer-cost settings are read from the dealer row.
PricingTerms termsOf(TQuote& q) {
    PricingTerms t;
    t.QuoteMult = q.fGetHeaderField("QuoteMult").toDouble();
    t.DealerMult = q.fGetHeaderField("DealerMult").toDouble();
    Row d = q.dealerRow();
    t.SalesTax = d.d("SalesTax");
    t.TaxOnFreight = d.b("TaxOnFreight");
    t.ShowFreightPrice = d.b("ShowFreightPrice");
    t.DFreightFactor = d.d("DFreightFactor");
    t.DFreightMin = d.d("DFreightMin");
    t.ShowInstallPrice = d.b("ShowInstallPrice");
    t.DInstallType = d.s("DInstallType");
    t.DInstallFactor = d.d("DInstallFactor");
    t.ShowDealerCost = d.b("ShowDealerCost");
    return t;
}

RoomSums readRoomSums(TQuote& q, int quoteNo, int roomId) {
    TableEngine& e = q.engine();
    RoomSums s;
    // Results are read by position, not by alias, so the column order of this SELECT must match
    // the pointer list below; adding or moving a column means changing both.
    Rows r = e.query(
        "SELECT SUM(TotalPrice) a, SUM(HingeCt) b, SUM(ShipUnit) c, SUM(Cubes) d, SUM(DrwCt4) e, SUM(DrwCt7) f, "
        "SUM(DoorPullCt) g, SUM(DrwPullCt) h, SUM(Qty) i, SUM(FEAmt) j, SUM(DrwAmt4) k, SUM(DrwAmt7) l, "
        "SUM(HingeAmt) m, SUM(FinEndsCt) n, SUM(UpperDoorAmt) o, SUM(LowerDoorAmt) p, SUM(TallDoorAmt) q, "
        "SUM(DFAmt) r, SUM(UpperDoorCt) s, SUM(LowerDoorCt) t, SUM(TallDoorCt) u, SUM(DFCt) v, SUM(DeepDFAmt) w, "
        "SUM(DeepDFCt) x FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ?",
        {quoteNo, roomId});
    if (!r.empty()) {
        const Row& x = r[0];
        double* out[] = {&s.TotalPrice,  &s.HingeCt,     &s.ShipUnit,    &s.Cubes,      &s.DrwCt4,      &s.DrwCt7,
                         &s.DoorPullCt,  &s.DrwPullCt,   &s.Qty,         &s.FEAmt,      &s.DrwAmt4,     &s.DrwAmt7,
                         &s.HingeAmt,    &s.FinEndsCt,   &s.UpperDoorAmt, &s.LowerDoorAmt, &s.TallDoorAmt, &s.DFAmt,
                         &s.UpperDoorCt, &s.LowerDoorCt, &s.TallDoorCt,  &s.DFCt,       &s.DeepDFAmt,   &s.DeepDFCt};
        // Column i is written through slot i: column 0 goes to TotalPrice, column 8 to Qty and
        // column 23 to DeepDFCt.
        for (std::size_t i = 0; i < std::size(out); ++i) *out[i] = x.at(i).toDouble();
    }
    // Add-on tax is read as stored, so pCalculateAddonTaxes must run first, as priceQuote does
    // before valuing any room.
    Rows a = e.query("SELECT SUM(AddOnPrice) a, SUM(TPrice) b, SUM(NTPrice) c, SUM(AddOnTax) d FROM QuoteAddOns "
                     "WHERE QuoteNo = ? AND RoomId = ?",
                     {quoteNo, roomId});
    if (!a.empty()) {
        s.AddOnPrice = a[0].at(0).toDouble();
        s.TPrice = a[0].at(1).toDouble();
        s.NTPrice = a[0].at(2).toDouble();
        s.AddOnTax = a[0].at(3).toDouble();
    }
    return s;
}

RoomSums readJobAddOnSums(TQuote& q, int quoteNo) {
    // Room 0 has no parts; only its add-on sums are read.
    return readRoomSums(q, quoteNo, 0);
}

RoomTotals computeRoomTotals(int roomId, const RoomSums& s, const RoomUpCharges& up, const PricingTerms& t) {
    RoomTotals r;
    r.RoomId = roomId;
    r.sums = s;
    r.percent = up;
    // Every up-charge is a fraction of the same list price L and none is compounded: with L =
    // 1000, finish 0.10 and catalog 0.05 the subtotal is 1000 + 100 + 50 = 1150.
    const double L = s.TotalPrice;
    r.varRmCabsAndPartsListPrice = L;
    r.varRmFinishUpCharge = L * up.finish;
    r.varRmCatalogUpCharge = L * up.catalog;
    r.varRmFFProfileUpCharge = L * up.frameProfile;
    r.varRmVeridanSPCUpcharge = L * up.veridanSpc;
    r.varRmVeridanCBXUpcharge = L * up.veridanCbx;
    r.varRmExteriorUC = L * up.exterior;
    r.varRmSubTotal = L + r.varRmFinishUpCharge + r.varRmFFProfileUpCharge + r.varRmExteriorUC +
                      r.varRmVeridanSPCUpcharge + r.varRmVeridanCBXUpcharge + r.varRmCatalogUpCharge;
    // Both prices scale the same subtotal: with subtotal 1150, QuoteMult 0.5 and DealerMult 0.4
    // the customer price is 575 and the dealer cost 460.
    r.varRmCustomerPrice = r.varRmSubTotal * t.QuoteMult;
    r.varRmDealerCost = r.varRmSubTotal * t.DealerMult;
    // Room freight is the factor times the ship units, for example 5 × 3 = 15; the freight minimum
    // is applied only to the job, in finish.
    r.varRmFreight = t.ShowFreightPrice ? t.DFreightFactor * s.ShipUnit : 0;
    // SalesTax is a percent, hence the 0.01: freight of 15 at 8 percent is taxed 1.20. No freight,
    // or freight that is not taxed, gives zero.
    r.varRmFreightTax = (r.varRmFreight > 0 && t.TaxOnFreight) ? r.varRmFreight * t.SalesTax * 0.01 : 0;
    r.varRmTAddOn = s.TPrice;
    r.varRmNTAddOn = s.NTPrice;
    r.varRmAOTax = s.AddOnTax;
    r.varRmAddOnPrice = s.AddOnPrice;
    r.varRmFreightAndTAO = r.varRmFreight + r.varRmTAddOn;
    // Room sales tax is the freight tax, plus tax on the customer price, plus the stored add-on
    // tax: 1.20 + 575 × 8 / 100 + 0 = 47.20.
    r.varRmSalesTax = r.varRmFreightTax + r.varRmCustomerPrice * t.SalesTax / 100 + r.varRmAOTax;
    // Installation stays zero unless it is shown. "Percent Actual" takes a percent of the customer
    // price, "Cabinet Count" charges per ship unit, and any other type, including an empty one,
    // charges per part quantity.
    if (t.ShowInstallPrice) {
        if (t.DInstallType == "Percent Actual")
            r.varRmInstallation = r.varRmCustomerPrice * t.DInstallFactor * 0.01;
        else if (t.DInstallType == "Cabinet Count")
            r.varRmInstallation = t.DInstallFactor * s.ShipUnit;
        else
            r.varRmInstallation = t.DInstallFactor * s.Qty;
    }
    r.varRmInstallAndNTAO = r.varRmInstallation + r.varRmNTAddOn;
    r.varRmTotal = r.varRmCustomerPrice + s.AddOnPrice + r.varRmSalesTax + r.varRmFreight + r.varRmInstallation;
    r.shownCustomerMult = t.ShowCustomerMult ? t.QuoteMult : 0;
    r.shownDealerMult = t.ShowDealerCost ? t.DealerMult : 0;
    return r;
}

void JobAccumulator::addRoom(const RoomTotals& r) {
    // Rooms must arrive in ascending id order. An id not above the last one added is ignored, so
    // printing a room's totals twice adds nothing; it also means room 0, and any room that comes
    // out of order, is never counted.
    if (r.RoomId <= lastRoom_) return;
    const RoomSums& s = r.sums;
    JobTotals& j = job_;
    j.DoorPullCt += s.DoorPullCt;
    j.DrwPullCt += s.DrwPullCt;
    j.ShipUnit += s.ShipUnit;
    j.Cubes += s.Cubes;
    j.DealerCost += r.varRmDealerCost;
    j.UpperDoorAmt += s.UpperDoorAmt;
    j.LowerDoorAmt += s.LowerDoorAmt;
    j.TallDoorAmt += s.TallDoorAmt;
    j.DFAmt += s.DFAmt;
    j.DeepDFAmt += s.DeepDFAmt;
    j.UpperDoorCt += s.UpperDoorCt;
    j.LowerDoorCt += s.LowerDoorCt;
    j.TallDoorCt += s.TallDoorCt;
    j.DFCt += s.DFCt;
    j.DeepDFCt += s.DeepDFCt;
    j.FinEndsCt += s.FinEndsCt;
    j.FEAmt += s.FEAmt;
    j.HingeCt += s.HingeCt;
    j.HingeAmt += s.HingeAmt;
    j.DrwCt4 += s.DrwCt4;
    j.DrwCt7 += s.DrwCt7;
    j.DrwAmt4 += s.DrwAmt4;
    j.DrwAmt7 += s.DrwAmt7;
    roomTAO_ += r.varRmTAddOn;
    roomNTAO_ += r.varRmNTAddOn;
    roomAOTax_ += r.varRmAOTax;
    j.varJobFreight += r.varRmFreight;
    j.varJobInstallation += r.varRmInstallation;
    j.varJobCabsAndPartsListPrice += r.varRmCabsAndPartsListPrice;
    j.varJobFinishUpCharge += r.varRmFinishUpCharge;
    j.varJobCatalogUpCharge += r.varRmCatalogUpCharge;
    j.varJobFFProfileUpCharge += r.varRmFFProfileUpCharge;
    j.varJobVeridanSPCUpcharge += r.varRmVeridanSPCUpcharge;
    j.varJobVeridanCBXUpcharge += r.varRmVeridanCBXUpcharge;
    j.varJobExteriorUC += r.varRmExteriorUC;
    j.varJobSubTotal += r.varRmSubTotal;
    j.varJobRoomCustomerPrice += r.varRmCustomerPrice;
    j.varJobDealerCost += r.varRmDealerCost;
    roomSalesTax_ += r.varRmSalesTax;
    j.varJobRoomsTotal += r.varRmTotal;
    lastRoom_ = r.RoomId;
}

JobTotals JobAccumulator::finish(const RoomSums& jobAddOns, const PricingTerms& t) const {
    JobTotals j = job_;
    double salesTax = roomSalesTax_;
    if (t.ShowFreightPrice) {
        // Raising freight to the minimum also taxes the raised amount: accumulated freight 30, a
        // minimum of 50 and 8 percent tax add 1.60 to both the sales tax and the rooms total.
        if (j.varJobFreight < t.DFreightMin) {
            const double old = j.varJobFreight;
            j.varJobFreight = t.DFreightMin;
            if (t.TaxOnFreight) {
                const double diffTax = t.SalesTax * 0.01 * (j.varJobFreight - old);
                salesTax += diffTax;
                j.varJobRoomsTotal += diffTax;
            }
        }
        // The caption reads "Freight (Min)" whenever freight equals the minimum, whether it was
        // raised to it or reached it exactly.
        j.freightCaption = t.DFreightMin != j.varJobFreight ? "Freight" : "Freight (Min)";
    }
    // Only the customer price and the job-level add-ons are rounded to cents, half to even: 10.125
    // becomes 1012.5, then 1012, then 10.12.
    j.varJobCustomerPrice = roundHalfEven(j.varJobRoomCustomerPrice * 100) / 100;
    j.varJobFreightTax = t.TaxOnFreight ? t.SalesTax * j.varJobFreight * 0.01 : 0;
    j.varJobAddOnPrice = roundHalfEven(jobAddOns.AddOnPrice, 2);
    j.varJobAddOnTax = roundHalfEven(jobAddOns.AddOnTax, 2);
    j.varJobTAddOn = roomTAO_ + jobAddOns.TPrice;
    j.varJobNTAddOn = roomNTAO_ + jobAddOns.NTPrice;
    j.varJobAOTax = roomAOTax_ + j.varJobAddOnTax;
    j.varJobSalesTax = salesTax + j.varJobAddOnTax;
    j.varJobInstallAndNTAO = j.varJobInstallation + j.varJobNTAddOn;
    j.varJobFreightAndTAO = j.varJobFreight + j.varJobTAddOn;
    // The job total is rebuilt from the job parts rather than taken from varJobRoomsTotal. Add-ons
    // enter through their taxable and non-taxable prices, not through varJobAddOnPrice.
    j.varJobTotal = j.varJobCustomerPrice + j.varJobSalesTax + j.varJobInstallAndNTAO + j.varJobFreightAndTAO;
    return j;
}

}  // namespace lumenta
