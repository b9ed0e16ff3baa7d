// The price context of one cabinet in one room: gathered once, in one place, for the
// cabinet page and the valuation alike.

#include "catalog/PrCatalogPricing.h"
#include "core/Text.h"

namespace lumenta {

// Trimmed; an empty result means the style has no price type, and fGetPartPriceContext then leaves
// the formula empty so the part is priced from its plain price column.
std::string TCatalogPricing::fGetStylePriceType() const { return rtrim(cat_.fGetText(CatTable::CabStyles, "PriceType")); }
std::string TCatalogPricing::fGetStyleAccPriceType() const {
    return rtrim(cat_.fGetText(CatTable::CabStyles, "AccPriceType"));
}

std::string TCatalogPricing::fGetSpecies() const {
    std::string col = rtrim(cat_.fGetText(CatTable::CabStyles, "SpecieColumn"));
    // The fallback reads the SpecieChoices row positioned last, so the result depends on
    // fGetPartPriceContext having positioned it first.
    if (col.empty()) col = rtrim(cat_.fGetText(CatTable::SpecieChoices, "SpecieColumn"));
    return col;
}

int TCatalogPricing::fGetChoiceNoFromSPCAbrrev(const std::string& Inchoice) {
    // An empty abbreviation gives 0 without asking the catalog; otherwise pGetNewSPCInfo fills the
    // number, which stays 0 if it sets nothing.
    if (Inchoice.empty()) return 0;
    int no = 0;
    cat_.pGetNewSPCInfo(Inchoice, no);
    return no;
}

PartPriceContext TCatalogPricing::fGetPartPriceContext(const RoomChoices& room, PriceContextUse use) {
    PartPriceContext c;
    // Group and part type come from the Cabinets row FindPart positioned, so they must be read
    // while that row is current.
    c.groupNo = static_cast<int>(cat_.fGetInt(CatTable::Cabinets, "GroupNo"));
    c.partType = cat_.fGetPartType();
    cat_.pSetRoomCatalogParms(room);

    // Position the rows the rules read on the room's choices.
    const int styleNo = roomChoiceNo(room, "STY");
    // A code the catalog does not know gives 0, and a 0 choice skips positioning, so that table
    // keeps whatever row was positioned before.
    const int boxNo = roomChoiceNo(room, "CBX");
    const int specieNo = roomChoiceNo(room, "SPC");
    const int catalogNo = roomChoiceNo(room, "CAT");
    const int custUpNo = roomChoiceNo(room, "CUPD");
    const int custLoNo = roomChoiceNo(room, "CLOD");
    const int custShallowNo = roomChoiceNo(room, "CDFS");
    const int custDeepNo = roomChoiceNo(room, "CDFD");
    if (styleNo > 0) cat_.FindStyle(styleNo);
    // haveBox and haveCatalog record whether the row was found; the frameless test, the box
    // up-charge and customStyle read those rows only when it was.
    const bool haveBox = boxNo > 0 && cat_.fFindCabBoxConst(boxNo);
    if (specieNo > 0) cat_.fFindSpecieChoice(specieNo);
    const bool haveCatalog = catalogNo > 0 && cat_.fFindCatalogChoice(catalogNo);

    // 1. room price columns
    c.InStyle = fGetCurrRoomPriceCol(room);
    c.InDRAPriceCol = fGetCurrRoomDrawerBoxPriceCol(room);
    // 2. style price types
    c.stylePriceType = fGetStylePriceType();
    c.styleAccPriceType = fGetStyleAccPriceType();
    // 3. species price column
    std::string specieCol;
    // Species column fallbacks in order: the room's SPC (made "VRDN-" + letter in the "CUS"
    // catalog), the style's species price abbreviation, then the style's or species choice's
    // SpecieColumn.
    if (!room.value("SPC").empty()) specieCol = fGetCurrRoomSpeciePriceCol(room);
    if (specieCol.empty()) specieCol = rtrim(cat_.fGetCabStyleSpecieAbbrevPrice());
    if (specieCol.empty()) specieCol = fGetSpecies();
    c.InSPCPriceCol = specieCol;
    // 4. box price column
    const bool frameless = haveBox && cat_.fCabBoxConstFrameless();
    const bool metal = fCabStyleMetal();
    c.InCBXPriceCol = fGetCurrRoomCabinetBoxPriceCol(room, frameless, metal, specieCol);
    // Below group 100, a style with a price type and a found box row replaces the room's CBX by
    // the box row's lookup column and takes its up-charge multiplier; e.g. CBXPriceCol "DLX" with
    // species "PINE" gives "M*DLX".
    if (c.groupNo < 100 && !c.stylePriceType.empty() && haveBox) {
        c.InCBXUpcharge = fGetCabBoxConstUpcharge();
        c.InCBXPriceCol =
            fGetCabinetBoxPriceCol(frameless, metal, specieCol, fGetCabBoxConstLookupPriceCol(), room.value("CAT"));
    }
    // 5. style flags and rules
    c.InCabStyleMulDoors = cat_.fGetBool(CatTable::CabStyles, "MulDoors");
    c.InCabStyleCut4GlsDoors = cat_.fGetBool(CatTable::CabStyles, "Cut4GlsDoors");
    c.InCabStyleAllowMINT = cat_.fGetBool(CatTable::CabStyles, "AllowMINT");
    c.InCabStyleAllowHandicap = cat_.fGetBool(CatTable::CabStyles, "AllowHandicap");
    c.InCabStyleInset = cat_.fGetBool(CatTable::CabStyles, "InsetStyle");
    c.InCabStyle5PCWidthRule = cat_.fGetBool(CatTable::CabStyles, "5PCWidthRule");
    const int hanParm = cat_.GetParmNo("HAN");
    const int hanNo = hanParm > 0 ? room.choice(hanParm) : 0;
    // NineWidthRule is read only when the room has a "HAN" choice and its row is found; otherwise
    // it stays false.
    if (hanNo > 0 && cat_.FindParmChoiceNoErrorMsg(hanParm, hanNo))
        c.InRmParmsNineWidthRule = cat_.fGetBool(CatTable::RmParmChoices, "NineWidthRule");
    c.InCabStyleDoorGrain = rtrim(cat_.fGetText(CatTable::CabStyles, "DoorGrain"));
    c.InDFChoice = room.value("DRF");
    c.InBompConst = rtrim(cat_.fGetText(CatTable::CabStyles, "BompConst"));
    // The mitered and slab flags stay false when no custom door row is found, so fCabinetAllowed
    // skips the matching Allow... rules.
    if (custUpNo > 0 && cat_.fFindCustUpDoorChoice(custUpNo)) {
        c.InCustUpDoorMitered = cat_.fGetBool(CatTable::CustomUpperDoorChoices, "MiteredStyle");
        c.InCustUpDoorSlab = cat_.fGetBool(CatTable::CustomUpperDoorChoices, "SlabStyle");
    }
    if (custLoNo > 0 && cat_.fFindCustLoDoorChoice(custLoNo)) {
        c.InCustLoDoorMitered = cat_.fGetBool(CatTable::CustomLowerDoorChoices, "MiteredStyle");
        c.InCustLoDoorSlab = cat_.fGetBool(CatTable::CustomLowerDoorChoices, "SlabStyle");
    }
    c.customStyle = haveCatalog && cat_.fGetCatalogCustomStyleParms();
    // 6. formula and the room's choice numbers
    if (!c.stylePriceType.empty() || (c.groupNo > 99 && !c.styleAccPriceType.empty())) {
        std::string priceType = c.stylePriceType.empty() ? c.styleAccPriceType : c.stylePriceType;
        // Only a style price type gets the frameless prefix: "STD" reads column "EUSTD".
        if (frameless && !c.stylePriceType.empty()) priceType = "EU" + priceType;
        c.rawFormula = fGetCabinetPricingFormula(priceType);
        c.InPriceType = c.rawFormula;
        // An accessory type whose formula is "DODF" or "CBXD" prices a plain style from its price
        // column instead; rawFormula keeps the formula for the valuation.
        if (c.stylePriceType.empty() && (c.rawFormula == "DODF" || c.rawFormula == "CBXD")) c.InPriceType.clear();
        c.InStyleNo = styleNo;
        c.InCabBoxConst = boxNo;
        c.InCatalogNo = catalogNo;
        c.InSpecieNo = specieNo;
        // The cabinet page tries the room's species column as an abbreviation first; the valuation
        // goes straight to the style's species abbreviation.
        if (c.InSpecieNo <= 0) {
            const std::string styleSpecie = rtrim(cat_.fGetCurrStyleSpecieAbbrev());
            if (use == PriceContextUse::CabinetPage) c.InSpecieNo = fGetChoiceNoFromSPCAbrrev(specieCol);
            if (c.InSpecieNo <= 0) c.InSpecieNo = fGetChoiceNoFromSPCAbrrev(styleSpecie);
        }
        c.InCustUpDoorNo = custUpNo;
        c.InCustLoDoorNo = custLoNo;
        c.InCustShallowDFNo = custShallowNo;
        c.InCustDeepDFNo = custDeepNo;
    }
    // 7. door and drawer-front columns; a custom door or front has its own
    const std::string dodf = fGetCurrRoomDODFPriceCol(room);
    // Each door or drawer-front column is the room's custom choice when set, else the shared
    // door/drawer-front column.
    auto orCustom = [&](const std::string& custom) { return custom.empty() ? dodf : custom; };
    c.InUpDoorPriceCol = orCustom(fGetCurrRoomCustUpDoorPriceCol(room));
    c.InLoDoorPriceCol = orCustom(fGetCurrRoomCustLoDoorPriceCol(room));
    c.InShallowDFPriceCol = orCustom(fGetCurrRoomCustShallowDFPriceCol(room));
    c.InDeepDFPriceCol = orCustom(fGetCurrRoomCustDeepDFPriceCol(room));
    // 8. the cabinet's counts
    auto count = [&](const char* col) { return static_cast<int>(cat_.fGetInt(CatTable::Cabinets, col)); };
    c.InUpperDoor = count("NoUpperDoors");
    c.InLowerDoor = count("NoLowerDoors");
    c.InUpTallDoor = count("NoUpperTallDoors");
    c.InLoTallDoor = count("NoLowerTallDoors");
    c.InOF = count("NoOF");
    c.InShallowDF = count("NoShallowDFs");
    c.InDeepDF = count("NoDeepDFs");
    return c;
}

PartPriceContext fBoxPriceContext(const PartPriceContext& ctx) {
    PartPriceContext box = ctx;
    // Only "CBX" drops the counts; "CBXD" keeps them, so fGetPartPrice still adds the doors to its
    // box price.
    if (box.InPriceType == "CBX") {
        box.InUpperDoor = box.InLowerDoor = box.InUpTallDoor = box.InLoTallDoor = 0;
        box.InShallowDF = box.InDeepDF = 0;
    }
    return box;
}

}  // namespace lumenta
