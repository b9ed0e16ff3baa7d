#pragma once
// Room and job totals of a quote document, computed from the valued part records and the
// add-ons, without any window: the documents print these values.

#include <string>
#include <vector>

#include "pricing/ValuationSource.h"

namespace lumenta {

class TQuote;

// The dealer's and the quote's terms the totals use.
struct PricingTerms {
    double QuoteMult = 1, DealerMult = 1;
    double SalesTax = 0;  // percent
    bool TaxOnFreight = false;
    bool ShowFreightPrice = false;
    double DFreightFactor = 0, DFreightMin = 0;
    bool ShowInstallPrice = false;
    std::string DInstallType;
    double DInstallFactor = 0;
    bool ShowDealerCost = false;
    bool ShowCustomerMult = false;  // review option "Show Customer Mult. on Detail Quotes?"
};
PricingTerms termsOf(TQuote& q);

// Sums over a room's part records and its add-ons.
struct RoomSums {
    double TotalPrice = 0, HingeCt = 0, ShipUnit = 0, Cubes = 0, DrwCt4 = 0, DrwCt7 = 0, DoorPullCt = 0,
           DrwPullCt = 0, Qty = 0, FEAmt = 0, DrwAmt4 = 0, DrwAmt7 = 0, HingeAmt = 0, FinEndsCt = 0,
           UpperDoorAmt = 0, LowerDoorAmt = 0, TallDoorAmt = 0, DFAmt = 0, UpperDoorCt = 0, LowerDoorCt = 0,
           TallDoorCt = 0, DFCt = 0, DeepDFAmt = 0, DeepDFCt = 0;
    double AddOnPrice = 0, TPrice = 0, NTPrice = 0, AddOnTax = 0;
};
// Reads the sums of a room (add-on taxes as stored: run pCalculateAddonTaxes first).
RoomSums readRoomSums(TQuote& q, int quoteNo, int roomId);
// The sums of the job-level add-ons (room 0).
RoomSums readJobAddOnSums(TQuote& q, int quoteNo);

struct RoomUpCharges {
    double finish = 0, catalog = 0, frameProfile = 0, veridanSpc = 0, veridanCbx = 0, exterior = 0;
};
inline RoomUpCharges upChargesOf(const RoomPricing& r) {
    return {r.finishUp, r.catalogUp, r.frameProfileUp, r.veridanSpcUp, r.veridanCbxUp, r.exteriorUp};
}

struct RoomTotals {
    int RoomId = 0;
    RoomSums sums;
    RoomUpCharges percent;  // the fractions, for the captions
    double varRmCabsAndPartsListPrice = 0;
    double varRmFinishUpCharge = 0, varRmCatalogUpCharge = 0, varRmFFProfileUpCharge = 0,
           varRmVeridanSPCUpcharge = 0, varRmVeridanCBXUpcharge = 0, varRmExteriorUC = 0;
    double varRmSubTotal = 0, varRmCustomerPrice = 0, varRmDealerCost = 0;
    double varRmFreight = 0, varRmFreightTax = 0;
    double varRmTAddOn = 0, varRmNTAddOn = 0, varRmAOTax = 0, varRmAddOnPrice = 0;
    double varRmFreightAndTAO = 0, varRmSalesTax = 0, varRmInstallation = 0, varRmInstallAndNTAO = 0;
    double varRmTotal = 0;
    double shownCustomerMult = 0, shownDealerMult = 0;
};
RoomTotals computeRoomTotals(int roomId, const RoomSums& s, const RoomUpCharges& up, const PricingTerms& t);

struct JobTotals {
    // Accumulated over the rooms.
    double DoorPullCt = 0, DrwPullCt = 0, ShipUnit = 0, Cubes = 0, DealerCost = 0;
    double UpperDoorAmt = 0, LowerDoorAmt = 0, TallDoorAmt = 0, DFAmt = 0, DeepDFAmt = 0;
    double UpperDoorCt = 0, LowerDoorCt = 0, TallDoorCt = 0, DFCt = 0, DeepDFCt = 0;
    double FinEndsCt = 0, FEAmt = 0, HingeCt = 0, HingeAmt = 0, DrwCt4 = 0, DrwCt7 = 0, DrwAmt4 = 0, DrwAmt7 = 0;
    double varJobCabsAndPartsListPrice = 0;
    double varJobFinishUpCharge = 0, varJobCatalogUpCharge = 0, varJobFFProfileUpCharge = 0,
           varJobVeridanSPCUpcharge = 0, varJobVeridanCBXUpcharge = 0, varJobExteriorUC = 0;
    double varJobSubTotal = 0, varJobRoomCustomerPrice = 0, varJobDealerCost = 0;
    double varJobRoomsTotal = 0;  // sum of the rooms' totals
    // Final job values.
    double varJobFreight = 0, varJobFreightTax = 0;
    std::string freightCaption = "Freight:";
    double varJobCustomerPrice = 0;
    double varJobTAddOn = 0, varJobNTAddOn = 0, varJobAOTax = 0;
    double varJobAddOnPrice = 0, varJobAddOnTax = 0;  // job-level add-ons, rounded to cents
    double varJobSalesTax = 0, varJobInstallation = 0;
    double varJobInstallAndNTAO = 0, varJobFreightAndTAO = 0;
    double varJobTotal = 0;
};

// Accumulates rooms as a report reaches them, then closes the job.
class JobAccumulator {
public:
    void pInitializeJobGlobalVaribles() { job_ = {}; roomSalesTax_ = roomTAO_ = roomNTAO_ = roomAOTax_ = 0; lastRoom_ = 0; }
    void pInitializeRoomHold() { lastRoom_ = 0; }
    // Adds a room once; printing its totals band again adds nothing.
    void addRoom(const RoomTotals& r);
    JobTotals finish(const RoomSums& jobAddOns, const PricingTerms& t) const;

private:
    JobTotals job_;
    double roomSalesTax_ = 0, roomTAO_ = 0, roomNTAO_ = 0, roomAOTax_ = 0;
    int lastRoom_ = 0;
};

}  // namespace lumenta
