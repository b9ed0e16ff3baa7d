/*
 * Runs the modification dialog for the quote's current part. FormActivate loads the part's two mod
 * masks and its existing QuoteMods rows into selected_. A click on the available list checks the
 * mod with mods_.fModAllowed and fills entry_ with the inputs its prompt needs. SelectBtnClick,
 * UpBtnClick and UnSelectBtnClick then append, update or delete a QuoteMods row and keep mask1_
 * and mask2_ in step, with the enable flags and selectedIndex_ deciding which button may act.
 * FormDeactivate writes the masks and the row count back to the part, and the import path drives
 * the same click and select calls with import_ set so messages land in error_.
 */
#include "catalog/PrModsDialog.h"

#include <algorithm>
#include <cmath>

#include "core/NumberText.h"
#include "core/Text.h"
#include "pricing/CatalogValuationSource.h"
#include "quote/PrQuote.h"

namespace lumenta {

TModsDialog::TModsDialog(TQuote& q, TCatalog& catalog, TCatalogPricing& pricing, TCatalogMods& mods,
                         UserPort& port)
    : q_(q), cat_(catalog), pricing_(pricing), mods_(mods), port_(port) {}

// Room choices of the quote's current room row, used for the pricing context and the mod checks.
RoomChoices TModsDialog::room() const {
    return roomChoicesOf(q_.roomRow());
}

// Snapshot for fModAllowed: the group, the dialog's working masks (which may differ from the
// stored part until FormDeactivate), and the mod numbers already on this part, in ModId order.
PartModState TModsDialog::partState() const {
    PartModState s;
    s.groupNo = groupNo_;
    s.modsMask1 = mask1_;
    s.modsMask2 = mask2_;
    for (const auto& r : q_.engine().query(
             "SELECT ModNo FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? AND PartId = ? ORDER BY ModId",
             {q_.fGetQuoteNo(), q_.fGetRoomIdInteger(), q_.fGetPartIdInteger()}))
        s.modNos.push_back(static_cast<int>(r.i("ModNo")));
    return s;
}

// Returns false without a message when the group is missing and with an info box when the group
// has no mods. A part missing from the price list still returns true after its error.
bool TModsDialog::fPartHasMods(int groupNo, const std::string& partName) {
    if (!cat_.FindGroup(groupNo)) return false;
    if (!cat_.fGetBool(CatTable::CabGroups, "WithMods")) {
        port_.info("This Part Has No Modifications");
        return false;
    }
    if (!cat_.FindPart(partName)) port_.error("Part:  \"" + partName + "\"  Not Found in Price List");
    return true;
}

bool TModsDialog::fCurrentPartHasMods() {
    Row part = q_.partRow();
    return fPartHasMods(static_cast<int>(part.i("GroupNo")), part.s("PartName"));
}

// Mod types 9 and 10 override the prompt's label, and an unlisted prompt gets an empty label.
std::string TModsDialog::fPromptText(int modType, int prompt) {
    if (modType == 9) return "Enter No. of Dividers";
    if (modType == 10) return "Select Blanked Drawers";
    switch (prompt) {
        case 1:
            return "Enter Quantity";
        case 2:
            return "Width";
        case 3:
            return "Height";
        case 4:
            return "Depth";
        case 5:
        case 6:
            return "Select Sides";
        case 7:
            return "Enter Comment";
        case 12:
            return "Enter Door Style and Insert Selection";
        case 13:
            return "Enter Door Style and Inside Edge";
        default:
            return "";
    }
}

// Builds the display text from whichever mod row the quote has current, so callers first position
// that row by appending, finding or stepping to it.
std::string TModsDialog::textOf(int modNo, const std::string& name) {
    (void)modNo;
    Row m = q_.modRow();
    QuoteModText t;
    t.ModPrompt = static_cast<int>(m.i("ModPrompt"));
    t.ModName = name;
    t.ModQty = static_cast<int>(m.i("ModQty"));
    t.ModDimens = m.d("ModDimens");
    t.ModSide = m.s("ModSide");
    t.ModComment = m.s("ModComment");
    t.ModStyle = m.s("ModStyle");
    t.ModFinish = m.s("ModFinish");
    return ExtModName(t, " = ");
}

// Reads the part's name, group and masks, and lets the catalog's GroupNo replace the part's own
// when the part is found. It then clears every enable flag, the error, the selection and the entry
// before listing the stored mods.
void TModsDialog::FormActivate() {
    Row part = q_.partRow();
    partName_ = part.s("PartName");
    groupNo_ = static_cast<int>(part.i("GroupNo"));
    // The masks are stored as signed 32-bit values, and FormDeactivate converts them back the same
    // way.
    mask1_ = static_cast<std::uint32_t>(part.i("ModsMask"));
    mask2_ = static_cast<std::uint32_t>(part.i("ModsMask2"));
    if (cat_.FindPart(partName_)) {
        pricing_.fGetPartPriceContext(room());
        groupNo_ = static_cast<int>(cat_.fGetInt(CatTable::Cabinets, "GroupNo"));
    }
    caption_ = cat_.FindGroup(groupNo_) ? "Modify " + cat_.GroupName() : "Modify ";
    addEnabled_ = deleteEnabled_ = editEnabled_ = false;
    error_.clear();
    selected_.clear();
    selectedIndex_ = -1;
    hideEntry();
    if (q_.pModsFirst()) {
        do {
            const int modNo = q_.ModNo();
            // A continue in this do-while jumps to the condition, so pModsNext still advances past
            // mods that are skipped.
            if (!cat_.FindCabMod(groupNo_, modNo)) continue;
            if (!mods_.fGetCurrModEnabled()) {
                port_.warning("Modification No " + std::to_string(modNo) + " no longer available");
                continue;
            }
            selected_.push_back({textOf(modNo, cat_.ModName()), modNo, false});
        } while (q_.pModsNext());
    }
}

std::vector<TModsDialog::Item> TModsDialog::availableList() const {
    std::vector<Item> out;
    for (const auto& [name, no] : mods_.ModsList(groupNo_))
        out.push_back({name, no, !fModBitSet(mask1_, mask2_, no)});
    return out;
}

void TModsDialog::hideEntry() {
    entry_ = Entry{};
    modAllOk_ = false;
}

// Always beeps; during an import the text is kept in error_ for the import result instead of shown
// in a box.
void TModsDialog::fail(const std::string& text) {
    port_.beep();
    if (import_)
        error_ = text;
    else
        port_.info(text);
}

// Clears the selection, the flags and the entry first, so a refused mod leaves nothing enabled.
// The price context is refreshed before fModAllowed runs. On success, a quantity prompt starts at
// 1 and a dimension prompt at bounds.Min, and modAllOk_ is true only for prompt 0, which needs no
// input.
bool TModsDialog::ModsAvailListClick(int modNo) {
    selectedIndex_ = -1;
    deleteEnabled_ = editEnabled_ = addEnabled_ = false;
    hideEntry();
    error_.clear();
    const RoomChoices rc = room();
    if (cat_.FindPart(partName_)) pricing_.fGetPartPriceContext(rc);
    ModCheck chk = mods_.fModAllowed(partState(), modNo, rc);
    if (!chk.allowed) {
        port_.beep();
        // A definition that cannot be read is a box, except during an import, which reports it.
        if (chk.informationBox && !import_)
            port_.info(chk.message);
        else
            error_ = chk.message;
        return false;
    }
    modNo_ = modNo;
    modCode_ = utf8Prefix(cat_.fGetText(CatTable::CabMods, "ModCode"), 6);
    modName_ = cat_.ModName();
    entry_.prompt = mods_.fGetModPrompt();
    entry_.label = fPromptText(static_cast<int>(cat_.fGetInt(CatTable::CabMods, "ModType")), entry_.prompt);
    entry_.bounds = mods_.fGetDimensionBounds();
    entry_.maxQty = mods_.fGetMaxQty();
    const int p = entry_.prompt;
    if (p == 1) entry_.number = 1;
    if (p >= 2 && p <= 4) {
        entry_.number = entry_.bounds.Min;
        showDimension(entry_.number);
    }
    loadEntryLists();
    addEnabled_ = true;
    modAllOk_ = p == 0;
    return true;
}

void TModsDialog::loadEntryLists() {
    const int p = entry_.prompt;
    // Prompt 5 offers two sides and prompt 6 adds Both; entryFields turns Both into two stiles.
    if (p == 5) entry_.sides = {"Left", "Right"};
    if (p == 6) entry_.sides = {"Left", "Right", "Both"};
    if (p == 12) {
        entry_.doors = mods_.fLoadMtlDoorDrawerList();
        // A part missing from the catalog lists inserts for part type 0.
        const int partType = cat_.FindPart(partName_) ? cat_.fGetPartType() : 0;
        entry_.inserts = mods_.fLoadMtlDoorDrawerInsertList(partType);
    }
    if (p == 13) {
        // The doors that fit the custom door the mullion is for, the one the valuation checks.
        const std::string door = TCatalogMods::fMullionDoorParmCode(mods_.fGetCabModsDoorType());
        entry_.doors = mods_.fLoadVeridanMullDoorList(pricing_.roomChoiceNo(room(), door));
        // A stored door shows its inside edges.
        if (!entry_.door.empty())
            entry_.inserts = mods_.fLoadVeridanMullInsideList(mods_.fGetModMullionDoorChoiceNo(entry_.door));
    }
}

// For prompt 13, changing the door clears the chosen inside edge and reloads the edges for the new
// door, so an edge of the old door cannot stay selected.
void TModsDialog::cbMtlDoorChange(const std::string& door) {
    entry_.door = door;
    if (entry_.prompt == 13) {
        entry_.insert.clear();
        entry_.inserts = mods_.fLoadVeridanMullInsideList(mods_.fGetModMullionDoorChoiceNo(door));
    }
}

// Produces at most one message, chosen by prompt; prompts with no check here are always valid. For
// prompts 12 and 13 the door is checked before the insert or edge.
bool TModsDialog::entryValid() {
    const Entry& e = entry_;
    std::string msg;
    if (e.prompt == 1) msg = TCatalogMods::fCheckQuantity(e.number, e.maxQty);
    if (e.prompt >= 2 && e.prompt <= 4) msg = TCatalogMods::fCheckDimension(e.number, e.bounds);
    if ((e.prompt == 5 || e.prompt == 6) && e.side.empty()) msg = "Sides not selected";
    if (e.prompt == 12)
        msg = e.door.empty()     ? "Metal Door not selected"
              : e.insert.empty() ? "Metal Door Insert is not selected"
                                 : "";
    if (e.prompt == 13)
        msg = e.door.empty()     ? "Door Style is not selected"
              : e.insert.empty() ? "Inside Edge is not selected"
                                 : "";
    if (msg.empty()) return true;
    fail(msg);
    return false;
}

// Every field is written for every prompt, with zero or empty values for the ones the prompt does
// not use, so an update clears leftovers. ModQty truncates, so 2.7 is stored as 2.
Fields TModsDialog::entryFields() const {
    const Entry& e = entry_;
    const int p = e.prompt;
    const bool sides = p == 5 || p == 6;
    return {{"ModQty", p == 1 ? static_cast<int>(std::trunc(e.number)) : 0},
            {"ModDimens", (p >= 2 && p <= 4) ? e.number : 0.0},
            {"NoStiles", sides ? (e.side == "Both" ? 2 : 1) : 0},
            {"ModSide", sides     ? e.side
                        : p == 11 ? std::string("Single")
                                  : std::string()},
            {"ModComment", p == 7 ? e.comment : std::string()},
            {"SingleLP", p == 7 ? e.listPrice : 0.0},
            {"ModStyle", (p == 12 || p == 13) ? e.door : std::string()},
            {"ModFinish", (p == 12 || p == 13) ? e.insert : std::string()}};
}

// Needs a mod accepted by ModsAvailListClick and a valid entry. The new row gets ModCode, ModNo
// and ModPrompt followed by the entry fields.
bool TModsDialog::SelectBtnClick() {
    if (!addEnabled_ || entry_.prompt < 0) return false;
    if (!entryValid()) return false;
    Fields f = {{"ModCode", modCode_}, {"ModNo", modNo_}, {"ModPrompt", entry_.prompt}};
    for (auto& kv : entryFields())
        f.push_back(kv);
    q_.pAppendModRecord(f);
    // textOf reads the quote's current mod row, so this must follow pAppendModRecord.
    selected_.push_back({textOf(modNo_, modName_), modNo_, false});
    pSetModBit(mask1_, mask2_, modNo_, false);
    addEnabled_ = false;
    selectedIndex_ = -1;
    hideEntry();
    return true;
}

// Adding is disabled and the entry hidden even when the index is out of range. The mod must exist
// in both the catalog group and the quote; FindQuoteMod makes current the row that modRow reads
// here and that UpBtnClick later updates.
bool TModsDialog::ModsSelectedListClick(int index) {
    addEnabled_ = false;
    hideEntry();
    if (index < 0 || index >= static_cast<int>(selected_.size())) return false;
    const int modNo = selected_[index].modNo;
    if (!cat_.FindCabMod(groupNo_, modNo)) {
        port_.info("Error getting modification info");
        return false;
    }
    if (!q_.FindQuoteMod(modNo)) {
        port_.info("Modification No " + std::to_string(modNo) + " not found");
        return false;
    }
    selectedIndex_ = index;
    modNo_ = modNo;
    modName_ = cat_.ModName();
    deleteEnabled_ = editEnabled_ = true;
    Row m = q_.modRow();
    entry_.prompt = mods_.fGetModPrompt();
    entry_.label = fPromptText(static_cast<int>(cat_.fGetInt(CatTable::CabMods, "ModType")), entry_.prompt);
    entry_.bounds = mods_.fGetDimensionBounds();
    entry_.maxQty = mods_.fGetMaxQty();
    // A quantity prompt edits ModQty and every other prompt edits ModDimens.
    entry_.number = entry_.prompt == 1 ? static_cast<double>(m.i("ModQty")) : m.d("ModDimens");
    entry_.side = m.s("ModSide");
    entry_.comment = m.s("ModComment");
    entry_.listPrice = m.d("SingleLP");
    entry_.door = m.s("ModStyle");
    entry_.insert = m.s("ModFinish");
    // The same choices as when it was added, its stored ones shown.
    loadEntryLists();
    if (entry_.prompt >= 2 && entry_.prompt <= 4) showDimension(entry_.number);
    return true;
}

// Built on first use and kept for the life of the dialog.
const TFractionTable& TModsDialog::fractions() {
    if (!fractions_) fractions_ = std::make_unique<TFractionTable>(q_, false);
    return *fractions_;
}

// True when the room's CBX choice is positive and that box construction has QRStyle set; the
// fraction bar is then hidden.
bool TModsDialog::sisterLineBox() {
    const int box = pricing_.roomChoiceNo(room(), "CBX");
    return box > 0 && cat_.fFindCabBoxConst(box) && cat_.fGetBool(CatTable::CabBoxConstruction, "QRStyle");
}

// The inch bar runs from the floor of bounds.Min to the floor of bounds.Max, and the value is
// split into inches and a fraction position by the fraction table. Using max(inchesMin, inchesMax)
// as the upper clamp keeps the range valid when Max floors below Min.
void TModsDialog::showDimension(double value) {
    DimensionEntry& d = entry_.dimension;
    d.shown = true;
    d.fractionShown = !sisterLineBox();
    d.inchesMin = static_cast<int>(std::floor(entry_.bounds.Min));
    d.inchesMax = static_cast<int>(std::floor(entry_.bounds.Max));
    int inches = 0, position = 0;
    std::string text;
    fractions().pGetGeneric_I_F_P(value, kFractionIncrement, inches, text, position);
    d.inches = std::clamp(inches, d.inchesMin, std::max(d.inchesMin, d.inchesMax));
    d.fraction = d.fractionShown ? position : 0;
    d.fractionText = d.fractionShown ? text : std::string();
}

void TModsDialog::numberFromBars() {
    const DimensionEntry& d = entry_.dimension;
    entry_.number = d.inches + fractions().fGetDecimalFromFraction(d.fractionText);
}

// Below the inch maximum any position up to the increment minus one is allowed. At the maximum,
// with an increment of 16 and Max 24.5, rest is 0.5 and the limit is position 8; the 1e-9 stops a
// product just under 8 from flooring to 7.
int TModsDialog::maxFractionAt(int inches) const {
    const DimensionEntry& d = entry_.dimension;
    if (inches < d.inchesMax) return kFractionIncrement - 1;
    // At the inch maximum only what stays within Max: none when Max is a whole number.
    const double rest = entry_.bounds.Max - d.inchesMax;
    return std::clamp(static_cast<int>(std::floor(rest * kFractionIncrement + 1e-9)), 0,
                      kFractionIncrement - 1);
}

// Clamps the position to what maxFractionAt allows and takes its text from the fraction table.
void TModsDialog::setFraction(int position) {
    DimensionEntry& d = entry_.dimension;
    d.fraction = std::clamp(position, 0, maxFractionAt(d.inches));
    d.fractionText =
        fractions().fGetFractionFromPosition(fractions().tablePosition(d.fraction, kFractionIncrement));
}

// Ignored while no dimension is shown. A fraction that the new inch value makes too large is reset
// to position 0 before the number is rebuilt.
void TModsDialog::sbModInchesChange(int position) {
    DimensionEntry& d = entry_.dimension;
    if (!d.shown) return;
    d.inches = std::clamp(position, d.inchesMin, std::max(d.inchesMin, d.inchesMax));
    // A fraction that would go past Max is cleared.
    if (d.fraction > maxFractionAt(d.inches)) setFraction(0);
    numberFromBars();
}

void TModsDialog::sbModFractionsChange(int position) {
    DimensionEntry& d = entry_.dimension;
    if (!d.shown || !d.fractionShown) return;
    setFraction(position);
    numberFromBars();
}

// Builds the UPDATE with one placeholder per entryFields pair, in that order, and then keys it on
// the current mod row found by ModsSelectedListClick. FindMod re-reads that row by ModId so textOf
// sees the new values.
bool TModsDialog::UpBtnClick() {
    if (!editEnabled_ || selectedIndex_ < 0) return false;
    if (!entryValid()) return false;
    Row m = q_.modRow();
    Fields f = entryFields();
    std::string sql = "UPDATE QuoteMods SET ";
    Params p;
    for (std::size_t i = 0; i < f.size(); ++i) {
        sql += (i ? ", " : "") + f[i].first + " = ?";
        p.push_back(f[i].second);
    }
    sql += " WHERE QuoteNo = ? AND RoomId = ? AND PartId = ? AND ModId = ?";
    for (const char* k : {"QuoteNo", "RoomId", "PartId", "ModId"})
        p.push_back(m[k]);
    q_.engine().exec(sql, p);
    q_.FindMod(static_cast<int>(m.i("ModId")));
    selected_[selectedIndex_].text = textOf(modNo_, modName_);
    editEnabled_ = deleteEnabled_ = false;
    selectedIndex_ = -1;
    hideEntry();
    return true;
}

// SearchForMod must position on the row that pDeleteCurrMod removes. The list item and the mask
// bit are then changed to match.
bool TModsDialog::UnSelectBtnClick() {
    if (!deleteEnabled_ || selectedIndex_ < 0) return false;
    const int modNo = selected_[selectedIndex_].modNo;
    if (!q_.SearchForMod(modNo)) return false;
    q_.pDeleteCurrMod();
    selected_.erase(selected_.begin() + selectedIndex_);
    pSetModBit(mask1_, mask2_, modNo, true);
    editEnabled_ = deleteEnabled_ = addEnabled_ = false;
    selectedIndex_ = -1;
    hideEntry();
    return true;
}

// With an add, edit or delete pending, the dialog closes only if the user confirms.
bool TModsDialog::DoneBtnClick() {
    if (addEnabled_ || editEnabled_ || deleteEnabled_) return port_.confirm(kIncompleteExit);
    return true;
}

// Skipped when there is no current part. The masks go through int32 so a set bit 31 is stored as a
// negative value, matching how FormActivate reads them back.
void TModsDialog::FormDeactivate() {
    if (q_.fGetPartIdInteger() <= 0) return;
    const int count = static_cast<int>(
        q_.engine()
            .scalar("SELECT COUNT(*) FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                    {q_.fGetQuoteNo(), q_.fGetRoomIdInteger(), q_.fGetPartIdInteger()})
            .toInt());
    q_.pUpdateOrderParts({{"ModsMask", static_cast<std::int64_t>(static_cast<std::int32_t>(mask1_))},
                          {"ModsMask2", static_cast<std::int64_t>(static_cast<std::int32_t>(mask2_))},
                          {"ModCount", count}});
}

// ---- import -----------------------------------------------------------------------------

void TModsDialog::pProcessCabModNo(const std::string& InCabMod, std::string& InMod, std::string& InSides,
                                   std::string& InNote, std::string& InNum, std::string& CabNum,
                                   bool& ItIsAMod, bool& ExcludeRec) {
    pProcessCabModNoText(InCabMod, InMod, InSides, InNote, InNum, CabNum, ItIsAMod, ExcludeRec);
    // The parsed name is kept for the messages of fDo2020Mods.
    importName_ = InMod;
}

// CabNum is the text before the first dot, a dot marks a modification, and a leading '*' marks the
// record as excluded. For a modification, the first '-' in InMod becomes '*', and the text after
// the first '_' goes to InNum if it parses as a number, to InSides if it is one character, and to
// InNote otherwise. For example, "FILLER-X_3.5" gives "FILLER*X" and InNum "3.5", and "HINGE_L"
// gives "HINGE" and InSides "L".
void TModsDialog::pProcessCabModNoText(const std::string& InCabMod, std::string& InMod, std::string& InSides,
                                       std::string& InNote, std::string& InNum, std::string& CabNum,
                                       bool& ItIsAMod, bool& ExcludeRec) {
    CabNum = InCabMod;
    const auto dot = InCabMod.find('.');
    ItIsAMod = dot != std::string::npos;
    if (ItIsAMod) CabNum = InCabMod.substr(0, dot);
    ExcludeRec = !InCabMod.empty() && InCabMod[0] == '*';
    // Only a modification's name carries its entry: a cabinet keeps its name ("DB12-3").
    if (!ItIsAMod) return;
    const auto dash = InMod.find('-');
    if (dash != std::string::npos) InMod[dash] = '*';
    const auto us = InMod.find('_');
    if (us != std::string::npos) {
        const std::string tail = InMod.substr(us + 1);
        InMod = InMod.substr(0, us);
        if (parseReal(tail))
            InNum = tail;
        else if (tail.size() == 1)
            InSides = tail;
        else
            InNote = tail;
    }
}

// Returns an empty string on success and a message naming the mod otherwise. import_ is set for
// the duration and then restored, so ModsAvailListClick, entryValid and SelectBtnClick leave their
// messages in error_. itemText stays empty when the mod is not in the available list.
std::string TModsDialog::fDo2020Mods(const std::string& InNum, const std::string& InSide,
                                     const std::string& InNote, const std::string& InStyle,
                                     const std::string& InColor) {
    if (importModNo_ <= 0) return "Mod Not Found  **  (" + importName_ + ") **  ";
    const bool was = import_;
    import_ = true;
    std::string itemText;
    for (const auto& it : availableList())
        if (it.modNo == importModNo_) itemText = it.text;
    std::string result;
    if (!ModsAvailListClick(importModNo_)) {
        result = error_ + "  ** " + itemText + " (" + importName_ + ") **  ";
    } else {
        // An empty InNum keeps the default set by the click, and an unparsable one becomes 0.
        if (!InNum.empty()) entry_.number = parseReal(InNum).value_or(0);
        entry_.comment = InNote;
        // "B" becomes Both only for prompt 6, while "R" and "L" are applied for any prompt.
        if (InSide == "B" && entry_.prompt == 6) entry_.side = "Both";
        if (InSide == "R") entry_.side = "Right";
        if (InSide == "L") entry_.side = "Left";
        entry_.door = InStyle;
        entry_.insert = InColor;
        if (!SelectBtnClick()) result = error_ + "  ** " + itemText + " (" + importName_ + ") **  ";
    }
    import_ = was;
    return result;
}

// Acts only on mod codes containing "MTLD" and otherwise leaves both outputs untouched. Without a
// '_' the whole comment is the style and the color is left as it was.
void TModsDialog::pGetMtlDoorStyleColor(const std::string& InModCode, const std::string& InComment,
                                        std::string& OutStyle, std::string& OutColor) {
    if (InModCode.find("MTLD") == std::string::npos) return;
    const auto us = InComment.find('_');
    if (us == std::string::npos) {
        OutStyle = InComment;
        return;
    }
    OutStyle = InComment.substr(0, us);
    std::string code = rtrim(InComment.substr(us + 1, 25));
    // rtrim handles the right side, and this removes leading spaces.
    code.erase(0, code.find_first_not_of(' '));
    static const std::pair<const char*, const char*> names[] = {{"AL", "Aluminum"},
                                                                {"A", "Austral"},
                                                                {"B", "Beargrass"},
                                                                {"BK", "Black"},
                                                                {"BS", "Brushed Stainless"},
                                                                {"C", "Clear"},
                                                                {"F", "Fossil Leaf"},
                                                                {"L", "Linea Ivory"},
                                                                {"MC", "Master Carre"},
                                                                {"M", "Masterpoint"},
                                                                {"N", "No Insert"},
                                                                {"Q", "Quattro Carbon"},
                                                                {"R", "Reeded"},
                                                                {"S", "Satin"},
                                                                {"SS", "Satin Silver"},
                                                                {"T", "Thatch"},
                                                                {"W", "White"},
                                                                {"WS", "Wisp Silver"}};
    // Codes must match exactly, so "BK" maps to Black rather than Beargrass, and a code not in the
    // table is passed through as it is.
    OutColor = code;
    for (const auto& [k, v] : names)
        if (code == k) OutColor = v;
}

}  // namespace lumenta
