// Finished ends, custom and metal door steps, the room's up-charge percentages and room
// tests, side defaults and the small cabinet rules the sides, valuation and reports read.

#include <cmath>

#include "catalog/PrCatalogPricing.h"
#include "core/Text.h"

namespace lumenta {

// ---- finished ends

double TCatalogPricing::fGetFinEndsPricePerCab(const std::string& InCBX) const {
    // A box construction code of "FBY" switches the lookup to the "-PLY" variant of the up-charge
    // column. Any other code leaves the suffix empty, so the first read below uses the plain
    // column.
    const std::string suffix = InCBX == "FBY" ? "-PLY" : "";
    // Fallback chain. The suffixed style column is read if the table has it. A zero result falls
    // back to the plain style column, and a zero there falls back to the box construction column
    // if that table has one. Zero therefore means "not priced here", never a real zero charge.
    double a = 0.0;
    if (cat_.tableHasField(CatTable::CabStyles, "FinEndUpChg" + suffix))
        a = cat_.fGetReal(CatTable::CabStyles, "FinEndUpChg" + suffix);
    if (a == 0.0) a = cat_.fGetReal(CatTable::CabStyles, "FinEndUpChg");
    if (a == 0.0 && cat_.tableHasField(CatTable::CabBoxConstruction, "FinEndUpChg"))
        a = cat_.fGetReal(CatTable::CabBoxConstruction, "FinEndUpChg");
    return a;
}

// The box construction column wins whenever the table has it. Otherwise the style value is used,
// and the style column's default is 1 when it is absent.
int TCatalogPricing::fGetFinEndsFactor() const {
    if (cat_.tableHasField(CatTable::CabBoxConstruction, "FinEndFactor"))
        return static_cast<int>(cat_.fGetInt(CatTable::CabBoxConstruction, "FinEndFactor"));
    return static_cast<int>(cat_.fGetInt(CatTable::CabStyles, "FinEndFactor"));
}

// ---- custom and metal doors by square-foot step

double TCatalogPricing::fGetCabStyleCustDoorMin() const { return cat_.fGetReal(CatTable::CabStyles, "CustDoorMin"); }
double TCatalogPricing::fGetCabStyleCustDoorExtra() const { return cat_.fGetReal(CatTable::CabStyles, "CustDoorExtra"); }

// Maps an area to a price step from 1 to 16, rounding up. For example, 3.2 gives 4, 0.5 gives 1,
// 16.0 gives 16 and 20 gives 16. The negated comparison also sends NaN to step 1.
int TCatalogPricing::sqFootStep(double InSqFoot) {
    if (!(InSqFoot > 1.0)) return 1;  // also for NaN
    if (InSqFoot > 16.0) return 16;
    return static_cast<int>(std::ceil(InSqFoot));
}

double TCatalogPricing::fGetCabStyleCustDoorPrice(double InSqFoot) const {
    // Reads one of the columns CustDoor1 through CustDoor16 on the current style row. Each of
    // these defaults to 0 when the column is missing.
    return cat_.fGetReal(CatTable::CabStyles, "CustDoor" + std::to_string(sqFootStep(InSqFoot)));
}

// Looks for the first row whose trimmed style equals InCabStyle and whose price type matches, then
// reads the step column. For example, 7.5 square feet reads "CustDoor8". A matching row without
// that column, or no matching row, gives 0.
double TCatalogPricing::fGetMtlDoorPrice(const std::string& InCabStyle, int InPriceType, double InSqFoot) {
    const std::string column = "CustDoor" + std::to_string(sqFootStep(InSqFoot));
    for (const Row& r : metalRows(CatTable::CustomMetalPricing)) {
        if (rtrim(r.s("CabStyle")) == InCabStyle && r.i("PriceType") == InPriceType)
            return r.has(column) ? r.d(column) : 0.0;
    }
    return 0.0;
}

// Returns the price type of the first legend row whose trimmed insert name matches exactly, or 0
// when none does.
int TCatalogPricing::fGetMtlLegendPriceType(const std::string& InInsertName) {
    for (const Row& r : metalRows(CatTable::CustomMetalLegend))
        if (rtrim(r.s("InsertName")) == InInsertName) return static_cast<int>(r.i("PriceType"));
    return 0;
}

// ---- up-charge percentages of a room

double TCatalogPricing::ParmPrice(const RoomChoices& room, const std::string& ParmCode, int Val) {
    // An unknown parameter code yields a number of 0 or less, and that is treated the same as the
    // room having made no choice.
    const int parmNo = cat_.GetParmNo(ParmCode);
    const int choiceNo = parmNo > 0 ? room.choice(parmNo) : 0;
    // No choice made: nothing to charge (and nothing to report).
    if (choiceNo <= 0) return 0.0;
    // The read below takes its value from the table's current row, so it relies on this find
    // leaving the room's choice current. Val selects the column, so 1 reads "Val1" and 3 reads
    // "Val3".
    if (!cat_.FindParmChoice(parmNo, choiceNo)) return 0.0;
    return cat_.fGetReal(CatTable::RmParmChoices, "Val" + std::to_string(Val));
}

double TCatalogPricing::fGetFinishUpPercent(const RoomChoices& room, bool duoToneRoom) {
    const int styleNo = roomChoiceNo(room, "STY");
    // A style flagged Discontinued counts as custom ordered and is priced from the "Val3" column.
    // Every other style uses "Val1".
    const bool customOrdered = styleNo > 0 && cat_.FindStyle(styleNo) && cat_.fGetBool(CatTable::CabStyles, "Discontinued");
    const int v = customOrdered ? 3 : 1;
    // For two tones, the finish, FO and FS percentages are summed for each tone, the larger sum is
    // taken, and 0.1 is added. For example, sums of 0.05 and 0.08 give 0.18.
    if (duoToneRoom) {
        const double first = ParmPrice(room, "FN1", v) + ParmPrice(room, "FO1", v) + ParmPrice(room, "FS1", v);
        const double second = ParmPrice(room, "FN2", v) + ParmPrice(room, "FO2", v) + ParmPrice(room, "FS2", v);
        return (first > second ? first : second) + 0.1;
    }
    double p = ParmPrice(room, "FIN", v);
    // The FOP and FSN up-charges only add in when the catalog has those parameters enabled. FIN is
    // always counted.
    if (cat_.fFindParmCodeEnabled("FOP")) p += ParmPrice(room, "FOP", v);
    if (cat_.fFindParmCodeEnabled("FSN")) p += ParmPrice(room, "FSN", v);
    return p;
}

double TCatalogPricing::fGetFrameProfileUpPercent(const RoomChoices& room) {
    // A catalog without an FPR parameter charges nothing. When FPR is enabled and the room's
    // catalog value is "CUS", the "Val3" column applies; otherwise "Val1" does.
    if (!cat_.fFindParmCode("FPR")) return 0.0;
    if (cat_.fFindParmCodeEnabled("FPR") && room.value("CAT") == "CUS") return ParmPrice(room, "FPR", 3);
    return ParmPrice(room, "FPR", 1);
}

double TCatalogPricing::fGetExteriorFinUpPercent(const RoomChoices& room) {
    return cat_.fFindParmCode("EXT") ? ParmPrice(room, "EXT", 1) : 0.0;
}

double TCatalogPricing::fGetVeridanSPCUpPercent(const RoomChoices& room) {
    // This up-charge only applies to rooms whose catalog value is "CUS" and only when SPC is
    // enabled. It is read from the specie choice row, where VeridanUpChg defaults to 0.
    if (!cat_.fFindParmCodeEnabled("SPC") || room.value("CAT") != "CUS") return 0.0;
    const int no = roomChoiceNo(room, "SPC");
    if (no <= 0 || !cat_.fFindSpecieChoice(no)) return 0.0;
    return cat_.fGetReal(CatTable::SpecieChoices, "VeridanUpChg");
}

double TCatalogPricing::fGetVeridanCBXUpPercent(const RoomChoices& room) {
    // Follows the same gating as the specie up-charge above, but reads from the chosen box
    // construction row.
    if (!cat_.fFindParmCodeEnabled("CBX") || room.value("CAT") != "CUS") return 0.0;
    const int no = roomChoiceNo(room, "CBX");
    if (no <= 0 || !cat_.fFindCabBoxConst(no)) return 0.0;
    return cat_.fGetReal(CatTable::CabBoxConstruction, "VeridanUpChg");
}

double TCatalogPricing::fGetCatalogUpPercent(const RoomChoices& room) {
    const int no = roomChoiceNo(room, "CAT");
    if (no <= 0 || !cat_.fFindCatalogChoice(no)) return 0.0;
    const Row& r = cat_.currentRow(CatTable::CatalogChoices);
    // The enabled flag is looked up per enabled type. "CATEnabled" followed by the global type
    // code is used when that column exists, and the plain "CATEnabled" column is used otherwise. A
    // disabled catalog choice carries no surcharge.
    if (!cat_.fTypedFlag(CatTable::CatalogChoices, r, "CATEnabled", cat_.fGetGlobalEnabledType())) return 0.0;
    return cat_.fGetReal(CatTable::CatalogChoices, "SurchargeRate");
}

// Uses the same choice and enabled checks as fGetCatalogUpPercent. It returns an empty string
// whenever no surcharge would apply, so the rate and its description stay in step.
std::string TCatalogPricing::fGetCatalogSurchargeDesc(const RoomChoices& room) {
    const int no = roomChoiceNo(room, "CAT");
    if (no <= 0 || !cat_.fFindCatalogChoice(no)) return {};
    const Row& r = cat_.currentRow(CatTable::CatalogChoices);
    if (!cat_.fTypedFlag(CatTable::CatalogChoices, r, "CATEnabled", cat_.fGetGlobalEnabledType())) return {};
    return rtrim(cat_.fGetText(CatTable::CatalogChoices, "SurchargeDesc"));
}

// ---- room tests: the room's choice of a parameter by name (case ignored, as the catalog
// spells its names in mixed case)

namespace {

// An unknown parameter code and an unmade choice both count as "not named". The name argument must
// be given in upper case, because only the catalog side is upper-cased and trimmed before
// comparing.
bool roomChoiceNamed(TCatalog& cat, const RoomChoices& room, const std::string& code, const char* name) {
    const int parmNo = cat.GetParmNo(code);
    if (parmNo <= 0) return false;
    const int choiceNo = room.choice(parmNo);
    if (choiceNo <= 0) return false;
    return upperAscii(rtrim(cat.ChoiceName(parmNo, choiceNo))) == name;
}

}  // namespace

bool TCatalogPricing::fIsCartonJob(const RoomChoices& room) { return roomChoiceNamed(cat_, room, "PAK", "CARTONED"); }
bool TCatalogPricing::fIsFinishedExterior(const RoomChoices& room) {
    return roomChoiceNamed(cat_, room, "EXT", "FINISH EXTERIOR");
}
bool TCatalogPricing::fIsNonStandardFinishes(const RoomChoices& room) {
    return roomChoiceNamed(cat_, room, "FCB", "NON-STANDARD");
}
bool TCatalogPricing::fIsFrameProfileBeading(const RoomChoices& room) {
    return roomChoiceNamed(cat_, room, "FPR", "BEADING");
}

// ---- side defaults of the current cabinet

namespace {

// Prefers the prefixed column, for example prefix "UP" with base "HingeType" reads "UPHingeType",
// but only if the cabinets table has it. An empty prefix or a missing column reads the base
// column.
int prefixedInt(const TCatalog& cat, const std::string& prefix, const std::string& base) {
    if (!prefix.empty() && cat.tableHasField(CatTable::Cabinets, prefix + base))
        return static_cast<int>(cat.fGetInt(CatTable::Cabinets, prefix + base));
    return static_cast<int>(cat.fGetInt(CatTable::Cabinets, base));
}

}  // namespace

int TCatalogPricing::BlindType(const std::string& InValue) const {
    // Cabinets that are not blind corners always report blind type 0, whatever their columns hold.
    if (!cat_.fGetBool(CatTable::Cabinets, "BlindCorner")) return 0;
    return prefixedInt(cat_, InValue, "BlindType");
}
int TCatalogPricing::fGetFinishType(const std::string& InValue) const { return prefixedInt(cat_, InValue, "FinishType"); }
int TCatalogPricing::fGetDefaultHingeType(const std::string& InType) const {
    return prefixedInt(cat_, InType, "HingeType");
}

// Auto-finished applies if any source says so, checked in order: box construction, then style,
// then the room choice. The room choice column has no documented default, so it is read only when
// the table actually has it.
bool TCatalogPricing::AutoFinishedSides() const {
    if (cat_.fGetBool(CatTable::CabBoxConstruction, "AutoFinished")) return true;
    if (cat_.fGetBool(CatTable::CabStyles, "AutoFinished")) return true;
    return cat_.tableHasField(CatTable::RmParmChoices, "AutoFinished") &&
           cat_.fGetBool(CatTable::RmParmChoices, "AutoFinished");
}

// Both columns default to false when absent, so neither needs a presence check.
bool TCatalogPricing::AutoUNFinishedSides() const {
    return cat_.fGetBool(CatTable::CabBoxConstruction, "AutoUNFinished") ||
           cat_.fGetBool(CatTable::CabStyles, "AutoUNFinished");
}

bool TCatalogPricing::fFolBlsParts() const {
    const std::string b = rtrim(cat_.fGetText(CatTable::CabStyles, "BompConst"));
    // Only these three construction codes, compared after trimming, return true.
    return b == "HOW" || b == "FO" || b == "EU";
}

bool TCatalogPricing::fRemoveDrawers() const {
    // Drawers are removed only for these plant codes, compared after trimming.
    const std::string p = rtrim(cat_.PlantCode());
    return p == "FRTONL" || p == "BXONLY" || p == "FFONLY";
}

void TCatalogPricing::pCalcTotalPulls(int& NoDoorPulls, int& NoDrawerPulls) const {
    const int pulls = static_cast<int>(cat_.NoPulls());
    // Both counts are reset first, so a cabinet without pulls reports 0 and 0.
    NoDoorPulls = 0;
    NoDrawerPulls = 0;
    if (pulls <= 0) return;
    // With drawers, the doors take pulls equal to the cabinet's NoDoors and the drawers take the
    // rest. For example, 5 pulls and 2 doors give 2 door pulls and 3 drawer pulls. Without
    // drawers, every pull goes to the doors.
    if (NoDrawers() != 0) {
        NoDoorPulls = static_cast<int>(cat_.fGetInt(CatTable::Cabinets, "NoDoors"));
        NoDrawerPulls = pulls - NoDoorPulls;
    } else {
        NoDoorPulls = pulls;
    }
}

int TCatalogPricing::NoDrawers() const {
    // Counts only the 4-inch and 7-inch drawers. Roll-out drawers are counted separately by
    // fNoRollOutDrawers.
    return static_cast<int>(cat_.fGetInt(CatTable::Cabinets, "No4inDrawers") +
                            cat_.fGetInt(CatTable::Cabinets, "No7inDrawers"));
}

int TCatalogPricing::fNoRollOutDrawers() const {
    return static_cast<int>(cat_.fGetInt(CatTable::Cabinets, "NoRollOutDrawers"));
}

// Returns any numeric column of the current cabinet named by the caller.
double TCatalogPricing::CubeCnt(const std::string& InField) const { return cat_.fGetReal(CatTable::Cabinets, InField); }

}  // namespace lumenta
