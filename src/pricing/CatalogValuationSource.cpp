/*
 * Reads room choices and catalog prices for the valuation of a quote. roomChoicesOf turns a room
 * row into choice numbers and abbreviations. beginRoom hands them to the catalog, positions its
 * rows and collects the room-level prices, keeping the choices in room_ and the result in
 * pricing0_. pricePart finds a part and keeps its price context in ctx_, and modPrice prices a
 * modification from ctx_ and pricing0_, so each room needs beginRoom before its parts, and each
 * part needs pricePart before its modifications.
 */
#include "pricing/CatalogValuationSource.h"

#include <cctype>

#include "core/NumberText.h"
#include "quote/PrQuote.h"

namespace lumenta {

// A column "Parm<n>" gives choiceNo[n] from the column's value: "Parm3" holding 12 gives
// choiceNo[3] = 12. Any other text column, such as "STY", goes to abbrev under its own name. An
// empty row gives empty choices.
RoomChoices roomChoicesOf(const Row& room) {
    RoomChoices rc;
    if (room.empty()) return rc;
    const auto& names = room.names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& n = names[i];
        // "Parm" alone, or "Parm" followed by anything but a whole number, is not a parameter
        // column; as text it lands in abbrev.
        const auto parmNo = n.size() > 4 && n.compare(0, 4, "Parm") == 0
                                ? parseInteger<int>(std::string_view(n).substr(4))
                                : std::nullopt;
        if (parmNo)
            rc.choiceNo[*parmNo] = static_cast<int>(room.at(i).toInt());
        else if (room.at(i).isText())
            rc.abbrev[n] = room.at(i).toString();
    }
    return rc;
}

RoomPricing TCatalogValuationSource::beginRoom(const Row& room) {
    // The choices are kept and handed to the catalog first; every choice, ParmPrice and percentage
    // below reads them.
    room_ = roomChoicesOf(room);
    cat_.pSetRoomCatalogParms(room_);
    RoomPricing r;
    r.styleAbbrev = room.s("STY");
    const auto choice = [&](const char* code) { return pricing_.roomChoiceNo(room_, code); };
    r.styleNo = choice("STY");
    // The && order matters: fTypedFlag reads the current CabStyles row, which FindStyle has just
    // positioned, and with no style (0) or no style found the style counts as disabled.
    r.styleEnabled = r.styleNo > 0 && cat_.FindStyle(r.styleNo) &&
                     cat_.fTypedFlag(CatTable::CabStyles, cat_.currentRow(CatTable::CabStyles), "StyleEnabled",
                                     cat_.fGetGlobalEnabledType());
    if (r.styleNo > 0) r.styleName = cat_.StyleName();
    r.cbxNo = choice("CBX");
    r.updNo = choice("UPD");
    r.drfNo = choice("DRF");
    r.spcNo = choice("SPC");
    // When the room has no species choice, it is taken from the species abbreviation of the
    // style's row positioned above.
    if (r.spcNo <= 0 && r.styleNo > 0) r.spcNo = pricing_.fGetChoiceNoFromSPCAbrrev(cat_.fGetCurrStyleSpecieAbbrev());
    r.catNo = choice("CAT");
    r.cupdNo = choice("CUPD");
    r.clodNo = choice("CLOD");
    r.cdfsNo = choice("CDFS");
    r.cdfdNo = choice("CDFD");
    r.draChoiceNo = choice("DRA");
    // The rows the room-level getters read.
    if (r.cbxNo > 0) cat_.fFindCabBoxConst(r.cbxNo);
    if (r.spcNo > 0) cat_.fFindSpecieChoice(r.spcNo);
    if (r.catNo > 0) cat_.fFindCatalogChoice(r.catNo);
    // The drawer prices 1 to 3 and the hinge price come from the room's choices through ParmPrice.
    r.dra1 = pricing_.ParmPrice(room_, "DRA", 1);
    r.dra2 = pricing_.ParmPrice(room_, "DRA", 2);
    r.dra3 = pricing_.ParmPrice(room_, "DRA", 3);
    r.hin1 = pricing_.ParmPrice(room_, "HIN", 1);
    r.hdoEnabled = cat_.fFindParmCodeEnabled("HDO");
    r.hanEnabled = cat_.fFindParmCodeEnabled("HAN");
    // A code the catalog does not enable keeps its prices at their RoomPricing defaults.
    if (r.hdoEnabled) r.hdo3 = pricing_.ParmPrice(room_, "HDO", 3);
    if (r.hanEnabled) {
        r.han1 = pricing_.ParmPrice(room_, "HAN", 1);
        r.han3 = pricing_.ParmPrice(room_, "HAN", 3);
    }
    r.finishedExterior = pricing_.fIsFinishedExterior(room_);
    r.cartoned = pricing_.fIsCartonJob(room_);
    // The finish up-charge also depends on the room's DuoTone flag.
    r.finishUp = pricing_.fGetFinishUpPercent(room_, room.b("DuoTone"));
    r.catalogUp = pricing_.fGetCatalogUpPercent(room_);
    r.frameProfileUp = pricing_.fGetFrameProfileUpPercent(room_);
    r.veridanSpcUp = pricing_.fGetVeridanSPCUpPercent(room_);
    r.veridanCbxUp = pricing_.fGetVeridanCBXUpPercent(room_);
    r.exteriorUp = pricing_.fGetExteriorFinUpPercent(room_);
    // modPrice reads draChoiceNo from this copy, so it holds the room of the last beginRoom.
    pricing0_ = r;
    return r;
}

// Checks that every parameter the catalog names has a positive choice in the room; with no
// parameter names it is true.
bool TCatalogValuationSource::roomParmsComplete(const Row& room) {
    RoomChoices rc = roomChoicesOf(room);
    // This leaves the catalog set to this row's choices, not to room_; beginRoom sets them again.
    cat_.pSetRoomCatalogParms(rc);
    // The lists behind ParmNames are built on the first call only.
    if (!cat_.listsBuilt()) cat_.CreateLists();
    for (const auto& [name, parmNo] : cat_.ParmNames())
        if (rc.choice(parmNo) <= 0) return false;
    return true;
}

CatalogPartPricing TCatalogValuationSource::pricePart(const Row& part) {
    CatalogPartPricing p;
    // An unknown part comes back with found false and default values, and ctx_ keeps the previous
    // part's context.
    if (!cat_.FindPart(part.s("PartName"))) return p;
    p.found = true;
    // ctx_ is kept for the modPrice calls of this part.
    ctx_ = pricing_.fGetPartPriceContext(room_, PriceContextUse::Valuation);
    p.unitPrice = pricing_.fGetPartPrice(fBoxPriceContext(ctx_));
    p.groupNo = ctx_.groupNo;
    p.partType = ctx_.partType;
    p.rawFormula = ctx_.rawFormula;
    p.formula = ctx_.InPriceType;
    p.stylePriceType = !ctx_.stylePriceType.empty();
    // The counts come from the Cabinets row that FindPart positioned.
    const auto n = [&](const char* col) { return static_cast<int>(cat_.fGetInt(CatTable::Cabinets, col)); };
    p.hinges = n("NoHinges");
    pricing_.pCalcTotalPulls(p.doorPulls, p.drawerPulls);
    p.drw4 = n("No4inDrawers");
    p.drw7 = n("No7inDrawers");
    p.rollOuts = pricing_.fNoRollOutDrawers();
    p.doors = n("NoDoors");
    p.upperDoors = n("NoUpperDoors");
    p.lowerDoors = n("NoLowerDoors");
    p.upperTall = n("NoUpperTallDoors");
    p.lowerTall = n("NoLowerTallDoors");
    p.shallowDF = n("NoShallowDFs");
    p.deepDF = n("NoDeepDFs");
    p.allDF = n("NoDFs");
    p.shipUnits = cat_.ShipCnt();
    // Catalogs without the cubic-feet columns carry one "Cubes" column.
    const bool hasCubicFt = cat_.tableHasField(CatTable::Cabinets, "CubicFt");
    p.cubes = hasCubicFt ? pricing_.CubeCnt("CubicFt") : pricing_.CubeCnt("Cubes");
    // Without a carton column the carton cubes equal the plain cubes.
    p.cubesCarton = cat_.tableHasField(CatTable::Cabinets, "CubicFtCtn") ? pricing_.CubeCnt("CubicFtCtn") : p.cubes;
    p.autoFinishedSides = pricing_.AutoFinishedSides();
    p.autoUnfinishedSides = pricing_.AutoUNFinishedSides();
    p.foldBlindParts = pricing_.fFolBlsParts();
    p.finEndPricePerCab = pricing_.fGetFinEndsPricePerCab(room_.value("CBX"));
    p.finEndFactor = pricing_.fGetFinEndsFactor();
    // Only a part whose formula is "CBX" gets prices for its single pieces; for other parts they
    // keep their defaults.
    if (p.formula == "CBX") {
        // A piece without a price (-1) adds nothing rather than lowering the amounts.
        auto piece = [&](int u, int l, int ut, int lt, int s, int d) {
            double v = pricing_.fGetDoorDFPartPrice(ctx_.InUpDoorPriceCol, ctx_.InLoDoorPriceCol,
                                                    ctx_.InShallowDFPriceCol, ctx_.InDeepDFPriceCol, u, l, ut, lt, s,
                                                    d, 0);
            return v < 0 ? 0.0 : v;
        };
        // Each call passes a count of 1 in one position and 0 in the others, giving the price of
        // one piece of that kind: here one upper door.
        p.upperDoorPrice = piece(1, 0, 0, 0, 0, 0);
        p.lowerDoorPrice = piece(0, 1, 0, 0, 0, 0);
        p.upperTallPrice = piece(0, 0, 1, 0, 0, 0);
        p.lowerTallPrice = piece(0, 0, 0, 1, 0, 0);
        p.dfPrice = piece(0, 0, 0, 0, 1, 0);
        p.deepDFPrice = piece(0, 0, 0, 0, 0, 1);
    }
    p.custDoorMin = pricing_.fGetCabStyleCustDoorMin();
    p.custDoorExtra = pricing_.fGetCabStyleCustDoorExtra();
    p.itemUpCharge = pricing_.fGetCabinetItemUpcharge();
    p.catalogSpeciesMetal = pricing_.fCabStyleMetal();
    const int type = p.partType;
    // Only custom parts priced by square inches, square feet or metric sizes read square-foot
    // prices and custom limits.
    if (fCustomPartTypeSqInch(type) || fCustomPartTypeSqFeet(type) || fCustomPartTypeMetric(type)) {
        p.dfSqFootPrice = pricing_.fGetDoorDFPartPrice(ctx_, "DFSq");
        p.doorSqFootPrice = pricing_.fGetDoorDFPartPrice(ctx_, "DOSq");
        const CustLimits limits = cat_.pGetCustLimits(type);
        // The minimum price is taken even when no limits were found; the minimum sizes only when
        // they were.
        p.plyPanelMin = static_cast<double>(limits.MinPrice);
        p.plyPanel = TQuote::fCustomPlyPan(type);
        if (limits.found) {
            p.minWidth = static_cast<double>(limits.MinWidth);
            p.minHeight = static_cast<double>(limits.MinHeight);
        }
    }
    return p;
}

double TCatalogValuationSource::metalDoorPrice(const std::string& doorStyle, const std::string& insertName,
                                              double sqFoot) {
    // The insert's legend gives the price type, and the metal door price follows from style, type
    // and area.
    return pricing_.fGetMtlDoorPrice(doorStyle, pricing_.fGetMtlLegendPriceType(insertName), sqFoot);
}

std::optional<CatalogModDef> TCatalogValuationSource::findMod(int groupNo, int modNo) {
    // Positions the CabMods row that the reads below use; nothing when the group has no such
    // modification.
    if (!cat_.FindCabMod(groupNo, modNo)) return std::nullopt;
    CatalogModDef d;
    const auto t = [&](const char* col) { return cat_.fGetText(CatTable::CabMods, col); };
    d.name = t("ModName");
    d.code = t("ModCode");
    d.modType = static_cast<int>(cat_.fGetInt(CatTable::CabMods, "ModType"));
    d.styleMask = t("StyleMask");
    d.boxMask = t("BoxConstMask");
    d.specieMask = t("SpecieMask");
    d.upperDoorMask = t("UpperDoorMask");
    d.dfMask = t("DrawerFrontMask");
    d.cupdMask = t("CustUpDoorMask");
    d.clodMask = t("CustLoDoorMask");
    d.cdfsMask = t("CustShallowDFMask");
    d.cdfdMask = t("CustDeepDFMask");
    d.doorType = mods_.fGetCabModsDoorType();
    d.removesDrawers = pricing_.fRemoveDrawers();
    // DependModNo is the number of a modification this one depends on; modPrice learns through
    // dependModExists whether it is present.
    d.dependModNo = static_cast<int>(cat_.fGetInt(CatTable::CabMods, "DependModNo"));
    return d;
}

double TCatalogValuationSource::modPrice(const CatalogModDef& def, const Row& mod, bool dependModExists) {
    (void)def;
    // The drawer choice comes from pricing0_ (the last beginRoom) and the part context from ctx_
    // (the last pricePart), so this must follow both for the same room and part.
    PricingRec pr = makePricingRec(mod.d("ModDimens"), static_cast<int>(mod.i("NoStiles")),
                                   static_cast<int>(mod.i("ModNo")), pricing0_.draChoiceNo,
                                   static_cast<int>(mod.i("ModQty")), dependModExists);
    return mods_.GetModPrice(pr, ctx_, mod.s("ModStyle"), mod.s("ModFinish"), ctx_.customStyle);
}

}  // namespace lumenta
