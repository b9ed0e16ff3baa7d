#pragma once
// Cabinet rules and part prices: how a room's choices name the price columns of the catalog,
// which cabinets the choices rule out, the list price of one part by its pricing formula,
// door and drawer-front prices, square-foot steps, finished ends and up-charge percentages.
// List prices only: multipliers, quantities and totals belong to the valuation.
//
// A price of -1 means "not offered"; a missing price column also gives -1; other negative
// stored values (-2 = custom priced) pass through unchanged.
//
// TCatalogPricing works on the rows the catalog keeps current (FindPart, FindStyle, ...).
// fGetPartPriceContext positions the style, box construction, species, catalog and custom
// door rows from the room's choices, so call it (after FindPart) before pricing a part.
//
// The room is a RoomChoices (PrCatalog.h) filled from the quote's room record: for every
// RoomParms row (ParmNo n, ParmCode c) choiceNo[n] = the record's "Parm" + n and
// abbrev[c] = the record's field c (e.g. abbrev["STY"] = "SHK", abbrev["CBX"] = "DLX").

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/data/TableEngine.h"
#include "catalog/PrCatalog.h"
#include "core/UserPort.h"

namespace lumenta {

// ---- price-column codes of a room (from the room record's choice abbreviations)

// Box species letter of the first character of InSpecie: E, P -> M; I -> H; K -> O; Y -> C;
// any other character stands for itself; "" for an empty text.
std::string fGetCabinetBoxSpecie(const std::string& InSpecie);

// STY, then unless it holds "*" or is "XX": first letters of UPD and DRF, SPC (whole when
// "OWR"/"OWP", else its first letter), "*" + CBX ("*V" for "V1"). E.g. "ABCRSM*STD".
std::string fGetCurrRoomPriceCol(const RoomChoices& room);
// The room price column before its first "*" ("" when it has none).
std::string fGetCurrRoomDODFPriceCol(const RoomChoices& room);
std::string fGetCurrRoomDrawerBoxPriceCol(const RoomChoices& room);      // "DRA"
std::string fGetCurrRoomCustUpDoorPriceCol(const RoomChoices& room);     // "CUPD"
std::string fGetCurrRoomCustLoDoorPriceCol(const RoomChoices& room);     // "CLOD"
std::string fGetCurrRoomCustShallowDFPriceCol(const RoomChoices& room);  // "CDFS"
std::string fGetCurrRoomCustDeepDFPriceCol(const RoomChoices& room);     // "CDFD"
// "SPC"; in the catalog "CUS": "VRDN-" + box species letter of its first character.
std::string fGetCurrRoomSpeciePriceCol(const RoomChoices& room);

// ---- part types (the catalog remembers the PartType of the last cabinet looked up)

// The cabinet page's price text: "       Custom" for -2, "       N/A" for any other
// negative, else "       $" and the price in the picture "###,###.##"; parts priced by area
// add " per sq in" or " per sq ft" unless their price is fixed.
std::string fCabinetPriceText(double price, int partType);
// The text the cabinet page shows for a highlighted part: its description (the part name
// when there is none) followed by the price text.
std::string fCabinetDescText(const std::string& description, const std::string& partName, double price,
                             int partType);

bool fCustomPartTypeSqInch(int partType);      // 80 ... 99
bool fCustomPartTypeSqFeet(int partType);      // 120 ... 250, 600 ... 699, 2000 ... 2999
bool fCustomFixedPrice(int partType);          // 600 ... 699
bool fCustomPartTypeMetric(int partType);      // 1000 ... 1999
bool fSizedByDimension(int partType);          // any of the three above: made to measure
bool fPartTypeDrawerBoxPricing(int partType);  // 55
bool fCustomCabinet(int partType);             // 100
bool fHazardousMaterial(int partType);         // 101
bool fCheckMtlDoorEnglish(int partType);       // 2400 ... 2599
bool fCheckMtlDoorMetric(int partType);        // 1400 ... 1599

// ---- the price context of one cabinet in one room

// Everything fGetPartPrice, fCabinetAllowed, fPartAvailable and GetModPrice are asked with.
// The In... members carry the documented argument names.
struct PartPriceContext {
    std::string InStyle;        // room price column ("PriceCol-" + this)
    std::string InPriceType;    // pricing formula ("" = plain price column)
    std::string InDRAPriceCol;  // drawer box ("DRA-" + this)
    std::string InCBXPriceCol;  // box ("CBX-" + this)
    std::string InSPCPriceCol;  // species ("SPC-" + this)
    std::string InUpDoorPriceCol, InLoDoorPriceCol, InShallowDFPriceCol, InDeepDFPriceCol;  // DoorDFPricing
    int InUpperDoor = 0, InLowerDoor = 0, InUpTallDoor = 0, InLoTallDoor = 0;
    int InShallowDF = 0, InDeepDF = 0, InOF = 0;
    // Room choice numbers; all 0 unless the style has a price type (or an accessory price
    // type for groups 100 and above).
    int InStyleNo = 0, InCabBoxConst = 0, InCatalogNo = 0, InSpecieNo = 0;
    bool InCabStyleMulDoors = false, InCabStyleCut4GlsDoors = true, InCabStyleAllowMINT = true;
    bool InCabStyleAllowHandicap = true, InCabStyleInset = false, InCabStyle5PCWidthRule = false;
    bool InRmParmsNineWidthRule = false;
    bool InCustUpDoorMitered = false, InCustLoDoorMitered = false;
    bool InCustUpDoorSlab = false, InCustLoDoorSlab = false;
    std::string InCabStyleDoorGrain = "V";
    std::string InDFChoice;   // the room's "DRF"
    std::string InBompConst;  // the style's BompConst
    double InCBXUpcharge = 0.0;

    // Gathered beside the arguments, for the valuation and the modification rules.
    std::string rawFormula;  // the formula before "DODF"/"CBXD" were dropped for plain styles
    std::string stylePriceType, styleAccPriceType;
    int groupNo = 0;
    int partType = 0;
    // The room's custom door and drawer-front choice numbers (gated like InStyleNo).
    int InCustUpDoorNo = 0, InCustLoDoorNo = 0, InCustShallowDFNo = 0, InCustDeepDFNo = 0;
    // The room's catalog shows the custom-style parameters (custom doors): GetModPrice's
    // InCustomStyle.
    bool customStyle = false;
};

// Who asks: the cabinet page, or the valuation (without a room species the species choice
// comes from the style's species abbreviation only).
enum class PriceContextUse { CabinetPage, Valuation };

// The context the valuation prices a part's unit price with: a box-priced ("CBX") part is
// priced without its doors (every door and drawer-front count 0, overlay fillers kept), since
// the doors are charged as amounts of their own. Only the box price sees these counts: the
// modification prices read the part's real counts from the full context.
PartPriceContext fBoxPriceContext(const PartPriceContext& ctx);

class TCatalogPricing {
public:
    // The engine reads the small catalog tables TCatalog keeps no public lookups for
    // (DoorDFPricing, CustomMetalPricing, CustomMetalLegend); the port shows fPartAvailable's
    // messages.
    TCatalogPricing(TCatalog& catalog, TableEngine& engine, UserPort& port);

    TCatalog& catalog() { return cat_; }
    TableEngine& engine() { return engine_; }
    UserPort& port() { return port_; }

    // The room's choice number of a parameter code (0 when none or the code is unknown).
    int roomChoiceNo(const RoomChoices& room, const std::string& code) const;

    // Gathers the price context of the current cabinet (positioned by FindPart) in a room:
    // positions the style, box construction, species, catalog, "HAN" and custom door rows
    // on the room's choices (a choice missing from the catalog shows that lookup's message).
    PartPriceContext fGetPartPriceContext(const RoomChoices& room, PriceContextUse use = PriceContextUse::CabinetPage);

    // ---- prices of the current cabinet
    double fGetPartPrice(const PartPriceContext& ctx);
    bool fCabinetAllowed(const PartPriceContext& ctx) const;
    // Shows "Part:  <name>  Not Available with ..." (information) and returns false when the
    // part cannot be added to the room.
    bool fPartAvailable(const std::string& PartName, const PartPriceContext& ctx);
    double fGetDrawerBoxPartPrice(const std::string& InDBX) const;  // "DRA-" + InDBX, -1 if missing
    double fGetCabinetBoxPartPrice(const std::string& InCBX) const;  // "CBX-" + InCBX
    double fGetSpeciePartPrice(const std::string& InSPC) const;      // "SPC-" + InSPC
    // A price column of the current cabinet; -1 when the column does not exist.
    double cabinetPriceColumn(const std::string& column) const;
    // The seven door and drawer-front pieces priced from DoorDFPricing; -1 when any piece is
    // not offered. A non-empty InPartType replaces the sum by that row's per-area price
    // ("DFSq" from the shallow drawer-front column, any other code from the upper door column).
    double fGetDoorDFPartPrice(const std::string& InUpperDoorPriceCol, const std::string& InLowerDoorPriceCol,
                               const std::string& InShallowDFPriceCol, const std::string& InDeepDFPriceCol,
                               int InUpperDoor, int InLowerDoor, int InUpTallDoor, int InLoTallDoor,
                               int InShallowDF, int InDeepDF, int InOF, const std::string& InPartType = {});
    // The same with the context's four columns and seven counts.
    double fGetDoorDFPartPrice(const PartPriceContext& ctx, const std::string& InPartType = {});

    // The Cabinets column named InValue when present and not empty, else PricingFormula.
    std::string fGetCabinetPricingFormula(const std::string& InValue) const;
    std::string fGetCabinetBoxPriceCol(bool InEuro, bool InMetal, const std::string& InSpecie,
                                       const std::string& InCBX, const std::string& InCAT) const;
    std::string fGetCurrRoomCabinetBoxPriceCol(const RoomChoices& room, bool InEuro, bool InMetal,
                                               const std::string& InSpecie) const;
    std::string fGetCabBoxConstLookupPriceCol() const;  // CBXPriceCol, else CBXAbbrev
    double fGetCabinetItemUpcharge() const;             // ItemUpCharge [0]
    double fGetCabBoxConstUpcharge() const;             // CBXUpChg [0]

    // ---- finished ends, custom and metal doors
    double fGetFinEndsPricePerCab(const std::string& InCBX) const;
    int fGetFinEndsFactor() const;
    double fGetCabStyleCustDoorMin() const;
    double fGetCabStyleCustDoorExtra() const;
    // The square-foot step: the smallest n in 1..16 with n >= InSqFoot (1 below, 16 above).
    static int sqFootStep(double InSqFoot);
    double fGetCabStyleCustDoorPrice(double InSqFoot) const;
    double fGetMtlDoorPrice(const std::string& InCabStyle, int InPriceType, double InSqFoot);
    int fGetMtlLegendPriceType(const std::string& InInsertName);

    // ---- up-charge percentages of a room (the room's choice rows must exist)
    // Column "Val" + Val of the room's choice of ParmCode; 0 when the room has no choice.
    double ParmPrice(const RoomChoices& room, const std::string& ParmCode, int Val);
    double fGetFinishUpPercent(const RoomChoices& room, bool duoToneRoom);
    double fGetFrameProfileUpPercent(const RoomChoices& room);
    double fGetExteriorFinUpPercent(const RoomChoices& room);
    double fGetVeridanSPCUpPercent(const RoomChoices& room);
    double fGetVeridanCBXUpPercent(const RoomChoices& room);
    double fGetCatalogUpPercent(const RoomChoices& room);
    std::string fGetCatalogSurchargeDesc(const RoomChoices& room);

    // ---- room tests (false when the parameter does not exist)
    bool fIsCartonJob(const RoomChoices& room);
    bool fIsFinishedExterior(const RoomChoices& room);
    bool fIsNonStandardFinishes(const RoomChoices& room);
    bool fIsFrameProfileBeading(const RoomChoices& room);

    // ---- the remembered part type and its predicates
    int fGetPartType() const { return cat_.fGetPartType(); }
    bool fCustomPartTypeSqInch() const { return lumenta::fCustomPartTypeSqInch(fGetPartType()); }
    bool fCustomPartTypeSqFeet() const { return lumenta::fCustomPartTypeSqFeet(fGetPartType()); }
    bool fCustomFixedPrice() const { return lumenta::fCustomFixedPrice(fGetPartType()); }
    bool fCustomPartTypeMetric() const { return lumenta::fCustomPartTypeMetric(fGetPartType()); }
    bool fPartTypeDrawerBoxPricing() const { return lumenta::fPartTypeDrawerBoxPricing(fGetPartType()); }
    bool fCustomCabinet() const { return lumenta::fCustomCabinet(fGetPartType()); }
    bool fHazardousMaterial() const { return lumenta::fHazardousMaterial(fGetPartType()); }

    // ---- side defaults and other rules of the current cabinet, style and box construction
    int BlindType(const std::string& InValue) const;
    int fGetFinishType(const std::string& InValue) const;
    int fGetDefaultHingeType(const std::string& InType) const;
    bool AutoFinishedSides() const;
    bool AutoUNFinishedSides() const;
    bool fFolBlsParts() const;
    bool fRemoveDrawers() const;  // the current modification's PlantCode removes drawers
    void pCalcTotalPulls(int& NoDoorPulls, int& NoDrawerPulls) const;
    int NoDrawers() const;
    int fNoRollOutDrawers() const;
    double CubeCnt(const std::string& InField) const;

    // ---- style properties
    std::string fGetStylePriceType() const;
    std::string fGetStyleAccPriceType() const;
    std::string fGetSpecies() const;  // style's SpecieColumn, else the species choice's
    bool fCabStyleMetal() const { return fGetSpecies() == "MTL"; }
    std::string fGetCurrStyleSpecieAbbrev_Price() const { return cat_.fGetCabStyleSpecieAbbrevPrice(); }
    int fGetChoiceNoFromSPCAbrrev(const std::string& Inchoice);

private:
    struct DoorDFTable;
    const DoorDFTable& doorDF();
    Rows metalRows(CatTable t);

    TCatalog& cat_;
    TableEngine& engine_;
    UserPort& port_;
    std::string doorDFSource_;
    std::shared_ptr<DoorDFTable> doorDF_;
};

}  // namespace lumenta
