#pragma once
// Modification rules: whether a modification may be added to a part in a room (with the
// dialog's messages), what the dealer must enter and within which bounds, the list price of
// one modification (pricing rules 0-29), the document text of a quote modification, and the
// mullion-door and metal-door lists.
//
// Works on the catalog's current rows like the part pricing: the Cabinets row of the part
// (FindPart), the style, box construction and species rows of the room (positioned by
// TCatalogPricing::fGetPartPriceContext) and the CabMods row of the modification
// (FindCabMod, or fModAllowed which leaves it on the checked modification).

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/PrCatalogPricing.h"

namespace lumenta {

// What the pricing needs of one quote modification.
struct PricingRec {
    double ModDimens = 0.0;  // the stored dimension rounded to a whole number (makePricingRec)
    int NoExtStiles = 0;     // the stored NoStiles
    int ModNo = 0;
    int DrawerChoiceNo = 0;  // the room's choice number of "DRA"
    int ModQty = 0;
    bool DependModExists = false;  // DependModNo > 0 and that modification is on the same part
};

// Fills a PricingRec, rounding the stored dimension half-to-even to a whole number.
PricingRec makePricingRec(double storedDimens, int noStiles, int modNo, int drawerChoiceNo, int modQty,
                          bool dependModExists);

// The part as the modification checks see it.
struct PartModState {
    int groupNo = 0;
    std::uint32_t modsMask1 = 0;  // ModsMask of the part record: bit n-1 offers modification n <= 32
    std::uint32_t modsMask2 = 0;  // ModsMask2: bit (n-1) mod 32 offers modification n > 32
    std::vector<int> modNos;      // numbers of the modifications already on the part
};

// Bit of modification n (1 ... 64) in the part's masks.
bool fModBitSet(std::uint32_t mask1, std::uint32_t mask2, int modNo);
// Selecting a modification clears its bit, removing it sets the bit again.
void pSetModBit(std::uint32_t& mask1, std::uint32_t& mask2, int modNo, bool on);

struct ModCheck {
    bool allowed = true;
    std::string message;          // "" when allowed
    bool informationBox = false;  // the dialog shows it as a box, not in the error line (import: the line)
};

// The prompt stored with a quote modification (ModPrompt) for a ModType.
int fModPrompt(int modType, int promptType, int cabinetStiles, bool doubleDrawers);

struct DimensionBounds {
    bool applies = false;  // the modification asks for a dimension
    double Min = 0.0, Max = 0.0, Step = 0.0;
};

// Quote modification fields that make its document text.
struct QuoteModText {
    int ModPrompt = 0;
    std::string ModName;
    int ModQty = 0;
    double ModDimens = 0.0;
    std::string ModSide, ModComment, ModStyle, ModFinish;
};
// The text of a quote modification on documents and in the dialog (at most 255 characters).
std::string ExtModName(const QuoteModText& mod, const std::string& SepStr);

class TCatalogMods {
public:
    explicit TCatalogMods(TCatalogPricing& pricing);

    // The checks, in order, when the dealer picks modification modNo for the part (its
    // cabinet positioned) in the room. The first failing check gives the message; "Error
    // getting modification info" is marked for an information box (shown by the dialog, never
    // during an import). When allowed, CabMods stays on the modification.
    ModCheck fModAllowed(const PartModState& part, int modNo, const RoomChoices& room);

    // ---- entry of the current modification for the current cabinet
    int fGetModPrompt() const;
    // Min, Max and Step of a dimension entry; Step is "DimensStep_Inset" for inset styles on
    // cabinets with drawers when the catalog has that column.
    DimensionBounds fGetDimensionBounds() const;
    // "" when valid, else "Value entered is too small" / "Value entered is too large".
    static std::string fCheckDimension(double value, const DimensionBounds& b);
    // MaxQty, or the cabinet's 4-inch drawers for dividers (ModType 9).
    int fGetMaxQty() const;
    // "" when 1 <= value <= maxQty, else "Quantity must be at least 1" / "Quantiy entered is too large".
    static std::string fCheckQuantity(double value, int maxQty);

    // ---- price of one modification (CabMods and Cabinets positioned). ctx is the part's
    // price context (its InStyle plays InPriceCol, its InCBXUpcharge InCBXPriceUpcharge);
    // InMtlDoorStyle / InMtlDoorColor are the modification's ModStyle / ModFinish;
    // InCustomStyle: the room has a custom style (PartPriceContext::customStyle).
    double GetModPrice(const PricingRec& PR, const PartPriceContext& ctx, const std::string& InMtlDoorStyle,
                       const std::string& InMtlDoorColor, bool InCustomStyle);

    // ---- current CabMods row
    std::string fGetCabModsDoorType() const;
    bool fGetCabModsPeninsulaCharge() const;
    bool fGetCurrModEnabled() const;  // typed ModEnabled flag
    bool fCurrModIsVeridanMullDoor() const;

    // The ModNo of the first row (table order) of the group with that code; 0 when none.
    int fGetModStrInteger(int InGroupNo, const std::string& InCodeStr);
    // (ModName, ModNo) of the enabled modifications of a group, in ModNo order.
    std::vector<std::pair<std::string, int>> ModsList(int groupNo);

    // ---- mullion doors
    // The door a mullion modification is for: "LO" for a DoorType "LO", else "UP" (upper);
    // and the room parameter of that custom door ("CLOD" or "CUPD"). The door list offered
    // and the valuation's check both read this one door.
    static std::string fMullionDoorSide(const std::string& doorType) { return doorType == "LO" ? "LO" : "UP"; }
    static std::string fMullionDoorParmCode(const std::string& doorType) {
        return fMullionDoorSide(doorType) == "LO" ? "CLOD" : "CUPD";
    }
    std::vector<std::string> fLoadVeridanMullDoorList(int InDoorNo);
    std::vector<std::string> fLoadVeridanMullInsideList(int InModDoorNo);
    int fGetModMullionDoorChoiceNo(const std::string& InName);
    bool fValidVeridanMullDoorMod(int InDoorNo, const std::string& InDoorType, const std::string& InModValue);

    // ---- metal doors
    std::vector<std::string> fLoadMtlDoorDrawerList();
    std::vector<std::string> fLoadMtlDoorDrawerInsertList(int InPartType);

private:
    Rows tableRows(CatTable t, const std::string& tail = " ORDER BY rowid", const Params& params = {});

    TCatalogPricing& pricing_;
    TCatalog& cat_;
};

}  // namespace lumenta
