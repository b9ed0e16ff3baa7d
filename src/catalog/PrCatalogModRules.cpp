// Modification rules: whether a modification may go on a part in a room, entry prompts and
// bounds, document texts, and the mullion-door and metal-door lists.

#include <cmath>
#include <unordered_map>

#include "catalog/PrCatalogModRules.h"
#include "core/Money.h"
#include "core/NumberText.h"
#include "core/Text.h"

namespace lumenta {

namespace {

// A number as the documents print it: no trailing zeros, no exponent for ordinary sizes.
std::string numberText(double v) {
    // Whole values below 1e15 print with no decimals, so 24.0 gives "24"; 24.5 fails the floor
    // test and goes to formatReal with 15 as its precision.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return formatFixed(v, 0);
    return formatReal(v, 15);
}

}  // namespace

PricingRec makePricingRec(double storedDimens, int noStiles, int modNo, int drawerChoiceNo, int modQty,
                          bool dependModExists) {
    PricingRec r;
    // The dimension is rounded half-to-even to a whole number, so 24.5 becomes 24 and 25.5 becomes
    // 26.
    r.ModDimens = roundHalfEven(storedDimens);
    r.NoExtStiles = noStiles;
    r.ModNo = modNo;
    r.DrawerChoiceNo = drawerChoiceNo;
    r.ModQty = modQty;
    r.DependModExists = dependModExists;
    return r;
}

bool fModBitSet(std::uint32_t mask1, std::uint32_t mask2, int modNo) {
    // A number outside 1 to 64 counts as not offered, so fModAllowed refuses it.
    if (modNo < 1 || modNo > 64) return false;
    // Each mask word holds 32 modifications: modification 5 is bit 4 of mask1, and modification 33
    // wraps to bit 0 of mask2.
    const std::uint32_t bit = 1u << ((modNo - 1) % 32);
    return ((modNo <= 32 ? mask1 : mask2) & bit) != 0;
}

void pSetModBit(std::uint32_t& mask1, std::uint32_t& mask2, int modNo, bool on) {
    // An out-of-range number leaves both masks unchanged.
    if (modNo < 1 || modNo > 64) return;
    const std::uint32_t bit = 1u << ((modNo - 1) % 32);
    std::uint32_t& word = modNo <= 32 ? mask1 : mask2;
    // Only this modification's bit changes; all other bits of the word stay as they were.
    word = on ? (word | bit) : (word & ~bit);
}

// Types 2/5, 3/6 and 4/7 share prompts 2, 3 and 4, the same pairs that fModAllowed and
// fGetDimensionBounds map to Width, Height and Depth. Type 15 also gets prompt 2. Stiles (8) and
// type 10 depend on the cabinet. An unlisted type gives 0, which ExtModName prints as the bare
// name.
int fModPrompt(int modType, int promptType, int cabinetStiles, bool doubleDrawers) {
    switch (modType) {
        case 0: return promptType;
        case 2:
        case 5:
        case 15: return 2;
        case 3:
        case 6: return 3;
        case 4:
        case 7: return 4;
        case 8: return cabinetStiles == 2 ? 6 : 5;
        case 9: return 1;
        case 10: return doubleDrawers ? 6 : 11;
        case 11: return 7;
        case 12: return 12;
        case 13: return 13;
        default: return 0;
    }
}

std::string ExtModName(const QuoteModText& m, const std::string& SepStr) {
    std::string text;
    // The stored prompt picks the fields. For example, prompt 2 with name "Width", SepStr ": " and
    // ModDimens 30 gives `Width: 30"`. Prompt 7 prints only the comment, without the name.
    switch (m.ModPrompt) {
        case 1: text = m.ModName + SepStr + std::to_string(m.ModQty); break;
        case 2:
        case 3:
        case 4: text = m.ModName + SepStr + numberText(m.ModDimens) + "\""; break;
        case 5:
        case 6:
        case 11: text = m.ModName + SepStr + m.ModSide; break;
        case 7: text = "*** " + m.ModComment; break;
        case 12:
        case 13: text = m.ModName + SepStr + m.ModStyle + SepStr + m.ModFinish; break;
        default: text = m.ModName; break;
    }
    // Every form is cut to 255 by utf8Prefix, including a long comment or name.
    return utf8Prefix(text, 255);
}

// Only references are kept, so the pricing object and its catalog must outlive this object.
TCatalogMods::TCatalogMods(TCatalogPricing& pricing) : pricing_(pricing), cat_(pricing.catalog()) {}

// A closed table yields no rows instead of a failed query. The tail is appended as given, so
// values must go through params.
Rows TCatalogMods::tableRows(CatTable t, const std::string& tail, const Params& params) {
    if (!cat_.isTableOpen(t)) return {};
    const std::string name = TCatalog::fGetSQLTableName(cat_.fGetTableFileName(t));
    return pricing_.engine().query("SELECT * FROM " + quoteIdent(name) + tail, params);
}

// ---- is a modification allowed for the part and room

ModCheck TCatalogMods::fModAllowed(const PartModState& part, int modNo, const RoomChoices& room) {
    // A refusal keeps informationBox false unless the caller sets it, as the definition-lookup
    // failure does.
    auto refuse = [](std::string text) {
        ModCheck r;
        r.allowed = false;
        r.message = std::move(text);
        return r;
    };
    // 1. offered for the part and not yet selected
    if (!fModBitSet(part.modsMask1, part.modsMask2, modNo)) return refuse("Mod not allowed, or already selected");

    // 2. its definition, and those of the group for the conflict names
    std::unordered_map<int, Row> group;
    // The whole group is loaded once, keyed by ModNo, to serve both the modification's own row and
    // the names in conflict messages; emplace keeps the first row when a ModNo repeats.
    for (const Row& r : tableRows(CatTable::CabMods, " WHERE GroupNo = ? ORDER BY ModNo", {part.groupNo}))
        group.emplace(static_cast<int>(r.i("ModNo")), r);
    auto own = group.find(modNo);
    // FindCabMod runs only when the group row exists; it positions CabMods on this modification,
    // which the prompt, bounds and price methods later read.
    if (own == group.end() || !cat_.FindCabMod(part.groupNo, modNo)) {
        ModCheck r = refuse("Error getting modification info");
        r.informationBox = true;
        return r;
    }
    const Row& mod = own->second;

    // 3. the room's style
    const int styleNo = pricing_.roomChoiceNo(room, "STY");
    // haveStyle is used only by the species fallback in step 4.
    const bool haveStyle = styleNo > 0 && cat_.FindStyle(styleNo);
    // Unlike the step 4 masks, the style mask is passed to fMaskAllows even when blank.
    if (!fMaskAllows(rtrim(mod.s("StyleMask")), styleNo, false)) return refuse("Mod not available with " + cat_.StyleName());

    // 4. the optional masks over the room's other choices
    struct MaskCheck {
        const char* column;
        const char* code;
        // Only BoxConstMask is tested without checking that its parameter code is enabled.
        bool alwaysTested;
    };
    // The order of the entries decides which message appears when several masks refuse.
    static const MaskCheck masks[] = {
        {"BoxConstMask", "CBX", true},          {"UpperDoorMask", "UPD", false},   {"DrawerFrontMask", "DRF", false},
        {"SpecieMask", "SPC", false},           {"CatalogMask", "CAT", false},     {"CustUpDoorMask", "CUPD", false},
        {"CustLoDoorMask", "CLOD", false},      {"CustShallowDFMask", "CDFS", false}, {"CustDeepDFMask", "CDFD", false},
    };
    for (const MaskCheck& m : masks) {
        // A column the catalog lacks reads as an empty mask, so its check is skipped.
        const std::string mask = mod.has(m.column) ? rtrim(mod.s(m.column)) : std::string();
        if (mask.empty()) continue;
        if (!m.alwaysTested && !cat_.fFindParmCodeEnabled(m.code)) continue;
        const int parmNo = cat_.GetParmNo(m.code);
        // Without a parameter number the choice is 0.
        int choiceNo = parmNo > 0 ? room.choice(parmNo) : 0;
        // A room with no species choice falls back to the species of its style, but only when a
        // style row was found.
        if (choiceNo <= 0 && std::string(m.code) == "SPC" && haveStyle)
            choiceNo = pricing_.fGetChoiceNoFromSPCAbrrev(rtrim(cat_.fGetCurrStyleSpecieAbbrev()));
        if (fMaskAllows(mask, choiceNo, true)) continue;
        return refuse("Mod not available with " + cat_.ChoiceName(parmNo, choiceNo));
    }

    // 5. stiles and dividers need the cabinet to have them
    const int modType = static_cast<int>(mod.i("ModType"));
    // Stiles (type 8) need a cabinet with stiles, and dividers (type 9) need a cabinet with 4-inch
    // drawers.
    if (modType == 8 && cat_.CabStiles() <= 0) return refuse("No stiles allowed for this cabinet");
    if (modType == 9 && cat_.fGetInt(CatTable::Cabinets, "No4inDrawers") <= 0)
        return refuse("No divider allowed for this cabinet");

    // 6. the cabinet dimension must leave room to shrink or grow
    const char* dimColumn = nullptr;
    if (modType == 2 || modType == 5) dimColumn = "Width";
    if (modType == 3 || modType == 6) dimColumn = "Height";
    if (modType == 4 || modType == 7) dimColumn = "Depth";
    if (dimColumn) {
        const double dim = cat_.fGetReal(CatTable::Cabinets, dimColumn);
        const double limit = mod.d("DimensMaxMin");
        // Types 5 to 7 shrink the cabinet toward DimensMaxMin, and types 2 to 4 grow it toward
        // that limit.
        const bool shrink = modType >= 5;
        // Growing with width 36 and limit 36 is refused, while 33 passes; shrinking with width 12
        // and limit 12 is refused, because the width must stay above the limit.
        if (shrink ? !(dim > limit) : dim >= limit) return refuse("Cabinet dimension already at limit");
    }

    // 7., 8. conflicts with modifications already on the part
    auto onPart = [&](int n) {
        for (int m : part.modNos)
            if (m == n) return true;
        return false;
    };
    auto nameOf = [&](int n) {
        auto it = group.find(n);
        return it == group.end() ? std::string() : it->second.s("ModName");
    };
    // Up to three conflicting numbers are checked; 0 or below means none.
    for (int n = 1; n <= 3; ++n) {
        const int other = static_cast<int>(mod.i("ConflictModNo" + std::to_string(n)));
        // A number missing from the group still refuses, but with an empty name.
        if (other > 0 && onPart(other)) return refuse("Mod in conflict with:  " + nameOf(other));
    }
    // Up to fifteen code columns are checked; absent or blank columns are skipped.
    for (int n = 1; n <= 15; ++n) {
        const std::string column = "ConflictModCode" + std::to_string(n);
        if (!mod.has(column)) continue;
        const std::string code = rtrim(mod.s(column));
        if (code.empty()) continue;
        for (int m : part.modNos) {
            auto it = group.find(m);
            // Codes are compared after trimming, against each modification already on the part.
            if (it != group.end() && rtrim(it->second.s("ModCode")) == code)
                return refuse("Mod in conflict with:  " + it->second.s("ModName"));
        }
    }
    // A default ModCheck means allowed with an empty message; CabMods stays on this modification.
    return {};
}

// ---- entry of the current modification

int TCatalogMods::fGetModPrompt() const {
    // This reads the current CabMods row and cabinet, so fModAllowed or FindCabMod must have
    // positioned them first.
    return fModPrompt(static_cast<int>(cat_.fGetInt(CatTable::CabMods, "ModType")),
                      static_cast<int>(cat_.fGetInt(CatTable::CabMods, "PromptType")),
                      static_cast<int>(cat_.CabStiles()), cat_.DoubleDrawers());
}

DimensionBounds TCatalogMods::fGetDimensionBounds() const {
    DimensionBounds b;
    const int modType = static_cast<int>(cat_.fGetInt(CatTable::CabMods, "ModType"));
    double step = cat_.fGetReal(CatTable::CabMods, "DimensStep");
    const bool drawers = pricing_.NoDrawers() != 0;
    // The inset step replaces the plain step only for an inset style on a cabinet with drawers,
    // and only when the column exists.
    if (cat_.fGetBool(CatTable::CabStyles, "InsetStyle") && drawers &&
        cat_.tableHasField(CatTable::CabMods, "DimensStep_Inset"))
        step = cat_.fGetReal(CatTable::CabMods, "DimensStep_Inset");
    const double maxMin = cat_.fGetReal(CatTable::CabMods, "DimensMaxMin");
    const double cut = cat_.fGetReal(CatTable::CabMods, "DimensCutoff");
    // Only types 2 to 7 reach this lambda, so the final branch serves depth types 4 and 7.
    auto dimension = [&](int type) {
        if (type == 2 || type == 5) return cat_.fGetReal(CatTable::Cabinets, "Width");
        if (type == 3 || type == 6) return cat_.fGetReal(CatTable::Cabinets, "Height");
        return cat_.fGetReal(CatTable::Cabinets, "Depth");
    };
    b.Step = step;
    // Growing from width 30 with step 3 and DimensMaxMin 42 gives bounds 33 to 42. Shrinking from
    // 30 to a limit of 18 gives 18 to 27. Other types leave applies false with Min and Max at 0,
    // but Step is still set.
    if (modType >= 2 && modType <= 4) {
        b.applies = true;
        b.Min = dimension(modType) + step;
        b.Max = maxMin;
    } else if (modType >= 5 && modType <= 7) {
        b.applies = true;
        b.Min = maxMin;
        b.Max = dimension(modType) - step;
    } else if (modType == 15) {
        b.applies = true;
        b.Min = cut;
        b.Max = maxMin - step;
    }
    return b;
}

std::string TCatalogMods::fCheckDimension(double value, const DimensionBounds& b) {
    // Both bounds are inclusive and Min is tested first; applies is not consulted.
    if (value < b.Min) return "Value entered is too small";
    if (value > b.Max) return "Value entered is too large";
    return {};
}

int TCatalogMods::fGetMaxQty() const {
    // Dividers are capped by the cabinet's 4-inch drawer count instead of MaxQty.
    if (cat_.fGetInt(CatTable::CabMods, "ModType") == 9)
        return static_cast<int>(cat_.fGetInt(CatTable::Cabinets, "No4inDrawers"));
    return static_cast<int>(cat_.fGetInt(CatTable::CabMods, "MaxQty"));
}

std::string TCatalogMods::fCheckQuantity(double value, int maxQty) {
    // The value is a double, so 0.5 is too small, and 3.5 with a maxQty of 3 is too large.
    if (value < 1) return "Quantity must be at least 1";
    if (value > maxQty) return "Quantiy entered is too large";
    return {};
}

// ---- current CabMods row

std::string TCatalogMods::fGetCabModsDoorType() const { return rtrim(cat_.fGetText(CatTable::CabMods, "DoorType")); }
bool TCatalogMods::fGetCabModsPeninsulaCharge() const { return cat_.fGetBool(CatTable::CabMods, "PeninsulaCharge"); }
bool TCatalogMods::fGetCurrModEnabled() const {
    // The enabled flag is read through the catalog's global type, the same way ModsList filters.
    return cat_.fTypedFlag(CatTable::CabMods, cat_.currentRow(CatTable::CabMods), "ModEnabled", cat_.fGetGlobalOEVTType());
}
bool TCatalogMods::fCurrModIsVeridanMullDoor() const { return cat_.fGetInt(CatTable::CabMods, "ModType") == 13; }

// Trailing spaces are ignored on both sides; the first match in rowid order wins; 0 when there is
// no match or the table is closed.
int TCatalogMods::fGetModStrInteger(int InGroupNo, const std::string& InCodeStr) {
    const std::string code = rtrim(InCodeStr);
    for (const Row& r : tableRows(CatTable::CabMods, " WHERE GroupNo = ? ORDER BY rowid", {InGroupNo}))
        if (rtrim(r.s("ModCode")) == code) return static_cast<int>(r.i("ModNo"));
    return 0;
}

std::vector<std::pair<std::string, int>> TCatalogMods::ModsList(int groupNo) {
    std::vector<std::pair<std::string, int>> list;
    // Disabled modifications are left out, and names are cut to 255.
    for (const Row& r : tableRows(CatTable::CabMods, " WHERE GroupNo = ? ORDER BY ModNo", {groupNo}))
        if (cat_.fTypedFlag(CatTable::CabMods, r, "ModEnabled", cat_.fGetGlobalOEVTType()))
            list.emplace_back(utf8Prefix(r.s("ModName"), 255), static_cast<int>(r.i("ModNo")));
    return list;
}

// ---- mullion doors

std::vector<std::string> TCatalogMods::fLoadVeridanMullDoorList(int InDoorNo) {
    std::vector<std::string> names;
    // Every mullion door choice whose door style mask admits InDoorNo is listed by its trimmed
    // name, in rowid order.
    for (const Row& r : tableRows(CatTable::ModMullionDoorChoices))
        if (fMaskAllows(rtrim(r.s("DoorStyleMask")), InDoorNo, true)) names.push_back(rtrim(r.s("UPDName")));
    return names;
}

std::vector<std::string> TCatalogMods::fLoadVeridanMullInsideList(int InModDoorNo) {
    std::vector<std::string> names;
    // The inside-edge choices are filtered the same way, against the chosen mullion door number.
    for (const Row& r : tableRows(CatTable::ModInsideEdgeChoices))
        if (fMaskAllows(rtrim(r.s("ModDoorStyleMask")), InModDoorNo, true)) names.push_back(rtrim(r.s("CIEName")));
    return names;
}

int TCatalogMods::fGetModMullionDoorChoiceNo(const std::string& InName) {
    // InName is not trimmed, so it must match the trimmed UPDName exactly; 0 when no row matches.
    for (const Row& r : tableRows(CatTable::ModMullionDoorChoices, " ORDER BY UPDName, rowid"))
        if (rtrim(r.s("UPDName")) == InName) return static_cast<int>(r.i("UPDNo"));
    return 0;
}

bool TCatalogMods::fValidVeridanMullDoorMod(int InDoorNo, const std::string& InDoorType, const std::string& InModValue) {
    // There is nothing to check when the current modification is not a mullion door, or when it is
    // for the other door side.
    if (!fCurrModIsVeridanMullDoor() || fMullionDoorSide(fGetCabModsDoorType()) != InDoorType) return true;
    // The first row with that name decides; a name matching no row is invalid.
    for (const Row& r : tableRows(CatTable::ModMullionDoorChoices, " ORDER BY UPDName, rowid"))
        if (rtrim(r.s("UPDName")) == InModValue) return fMaskAllows(rtrim(r.s("DoorStyleMask")), InDoorNo, true);
    return false;
}

// ---- metal doors

std::vector<std::string> TCatalogMods::fLoadMtlDoorDrawerList() {
    std::vector<std::string> names;
    std::string previous;
    bool first = true;
    // Sorting by CabStyle makes equal styles adjacent, so each style is added once. For example,
    // rows A, A, B, INSERT give [A, B], and INSERT never appears.
    for (const Row& r : tableRows(CatTable::CustomMetalPricing, " ORDER BY CabStyle, PriceType")) {
        const std::string style = rtrim(r.s("CabStyle"));
        // first lets a blank first style be added even though it equals the empty previous value.
        if (first || style != previous) {
            if (style != "INSERT") names.push_back(style);
        }
        previous = style;
        first = false;
    }
    return names;
}

std::vector<std::string> TCatalogMods::fLoadMtlDoorDrawerInsertList(int InPartType) {
    // These three part types are not offered the "Parapan" insert.
    const bool noParapan = InPartType == 1410 || InPartType == 1610 || InPartType == 2410;
    std::vector<std::string> names;
    for (const Row& r : tableRows(CatTable::CustomMetalLegend, " ORDER BY InsertName")) {
        const std::string name = rtrim(r.s("InsertName"));
        if (noParapan && name == "Parapan") continue;
        names.push_back(name);
    }
    return names;
}

}  // namespace lumenta
