#pragma once
// What the valuation asks of the catalog for a room and its parts. The catalog answers
// through TCatalogValuationSource; tests answer with small hand-made tables.

#include <optional>
#include <string>

#include "app/data/Value.h"

namespace lumenta {

// Gathered once per room, with the catalog positioned on the room's choices.
struct RoomPricing {
    std::string styleName;
    std::string styleAbbrev;  // the room's STY value (forecast key)
    bool styleEnabled = true;
    // The room's choice numbers (0 = none); the species falls back to the style's species.
    int styleNo = 0, cbxNo = 0, updNo = 0, drfNo = 0, spcNo = 0, catNo = 0;
    int cupdNo = 0, clodNo = 0, cdfsNo = 0, cdfdNo = 0;
    int draChoiceNo = 0;
    // Choice values: value(DRA,1..3), value(HIN,1), value(HDO,3), value(HAN,1), value(HAN,3).
    double dra1 = 0, dra2 = 0, dra3 = 0, hin1 = 0, hdo3 = 0, han1 = 0, han3 = 0;
    bool hdoEnabled = false, hanEnabled = false;
    bool finishedExterior = false;  // EXT named "FINISH EXTERIOR"
    bool cartoned = false;          // PAK named "CARTONED"
    // Up-charge fractions of the room (0.05 = 5 %).
    double finishUp = 0, catalogUp = 0, frameProfileUp = 0, veridanSpcUp = 0, veridanCbxUp = 0, exteriorUp = 0;
};

// One catalog cabinet priced in the room (steps 1-3 of part valuation).
struct CatalogPartPricing {
    bool found = false;
    int groupNo = 0;
    int partType = 0;        // the catalog's part type
    double unitPrice = -1;   // -1: no price for the room's style
    std::string rawFormula;  // before "DODF"/"CBXD" were cleared
    std::string formula;
    bool stylePriceType = false;  // the style has a price type
    // Per cabinet.
    int hinges = 0, doorPulls = 0, drawerPulls = 0;
    int drw4 = 0, drw7 = 0, rollOuts = 0, doors = 0;
    int upperDoors = 0, lowerDoors = 0, upperTall = 0, lowerTall = 0, shallowDF = 0, deepDF = 0, allDF = 0;
    double shipUnits = 0, cubes = 0, cubesCarton = 0;
    bool autoFinishedSides = false;    // the cabinet finishes its sides itself
    bool autoUnfinishedSides = false;
    bool foldBlindParts = true;
    double finEndPricePerCab = 0, finEndFactor = 1;
    // Per-piece door prices of the room's door columns (used with the "CBX" formula).
    double upperDoorPrice = 0, lowerDoorPrice = 0, upperTallPrice = 0, lowerTallPrice = 0, dfPrice = 0,
           deepDFPrice = 0;
    // Custom sizes.
    double custDoorMin = 0, custDoorExtra = 0, itemUpCharge = 0;
    bool catalogSpeciesMetal = false;
    double dfSqFootPrice = 0, doorSqFootPrice = 0;
    double plyPanelMin = 0;
    bool plyPanel = false;
    // The smallest size of a custom item (the catalog's limits for its part type; 0 when none).
    double minWidth = 0, minHeight = 0;

    // The least a custom item is charged before its size is known: the plywood-panel minimum
    // for plywood panels, else the style's custom-door minimum, else the door price per area.
    double unsizedMinimum() const {
        if (plyPanel) return plyPanelMin;
        return custDoorMin > 0 ? custDoorMin : doorSqFootPrice;
    }
};

// A custom item priced by area (square inch, square foot or metric, not fixed price) whose
// width or height was never chosen.
bool fUnsizedCustomItem(int catalogPartType, double width, double height);

// A modification definition of the catalog, as far as the valuation reads it.
struct CatalogModDef {
    std::string name;
    std::string code;
    int modType = 0;
    std::string styleMask, boxMask, specieMask, upperDoorMask, dfMask, cupdMask, clodMask, cdfsMask, cdfdMask;
    std::string doorType;  // mullion doors: "LO" or upper
    bool removesDrawers = false;
    int dependModNo = 0;
};

class ValuationSource {
public:
    virtual ~ValuationSource() = default;
    // Positions the catalog on the room's choices and answers the room's values.
    virtual RoomPricing beginRoom(const Row& room) = 0;
    // Every catalog parameter has a choice in the room.
    virtual bool roomParmsComplete(const Row& room) = 0;
    // Prices one part of the current room; `found` false when the name is not listed.
    virtual CatalogPartPricing pricePart(const Row& part) = 0;
    // After a part that is not in the price list: the tree goes back to its first class.
    virtual void resetTree() {}
    // Square-foot prices by area.
    virtual double custDoorPrice(double sqFoot) = 0;
    virtual double metalDoorPrice(const std::string& doorStyle, const std::string& insertName, double sqFoot) = 0;
    // Modifications of the cabinet last priced.
    virtual std::optional<CatalogModDef> findMod(int groupNo, int modNo) = 0;
    // False when a mullion-door modification no longer fits the room's custom door.
    virtual bool mullionDoorFits(int doorNo, const std::string& doorType, const std::string& modStyle) = 0;
    // The price of one modification (before the quantity), rounded to cents.
    virtual double modPrice(const CatalogModDef& def, const Row& mod, bool dependModExists) = 0;
    // The catalog's part type of a part (0 when the part is not listed).
    virtual int partType(const Row& part) = 0;
};

}  // namespace lumenta
