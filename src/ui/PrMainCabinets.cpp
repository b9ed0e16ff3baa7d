// The Cabinets page's rules: tree and search list with colour marks, description and price in
// the room, adding a cabinet, and the editing of the room's part list.
#include "ui/PrMainCabinets.h"

#include "core/NumberText.h"
#include "core/Text.h"
#include "pricing/CatalogValuationSource.h"
#include "quote/PrQuote.h"
#include "ui/DlgDimensions.h"

namespace lumenta {

// The catalog is taken from the pricing object, so prices and catalog lookups work on one catalog;
// the quote, pricing and port are held by reference and must outlive the page.
TCabinetsPage::TCabinetsPage(TQuote& quote, TCatalogPricing& pricing, UserPort& port)
    : q_(quote), pricing_(pricing), cat_(pricing.catalog()), port_(port) {}

// Reads the current room's choices and sets them as the catalog's room parameters; several callers
// run it only for this side effect before they ask the catalog.
RoomChoices TCabinetsPage::roomChoices() {
    RoomChoices room = roomChoicesOf(q_.roomRow());
    cat_.pSetRoomCatalogParms(room);
    return room;
}

void TCabinetsPage::notFound(const std::string& name) {
    port_.error("Part:  \"" + name + "\"  Not Found in Price List");
}

// ---- the room -------------------------------------------------------------------------------

void TCabinetsPage::RoomNavigatorClick(int roomId) {
    // The quote is moved only to a different room, but the marks are always reset.
    if (roomId != q_.fGetRoomIdInteger()) q_.FindRoom(roomId);
    fRoomChanged();
}

std::string TCabinetsPage::roomCaption() {
    // A room id of 0 means no room is current, and the caption is then empty.
    if (!q_.fGetRoomIdInteger()) return {};
    return "Room " + q_.RoomNo() + "  -  " + q_.RoomName();
}

std::string TCabinetsPage::pUpdatetxtStyleName() {
    // The style comes from the room's "STY" choice; a number of 0 or less, or a style the catalog
    // lacks, gives "".
    const int styleNo = pricing_.roomChoiceNo(roomChoices(), "STY");
    return styleNo > 0 && cat_.FindStyle(styleNo) ? cat_.StyleName() : std::string();
}

bool TCabinetsPage::fRoomChanged() {
    // Marks depend on the room's choices, so all cached marks are dropped.
    marks_.clear();
    const RoomChoices room = roomChoices();
    const int catalogNo = pricing_.roomChoiceNo(room, "CAT");
    const bool autoCustom =
        catalogNo > 0 && cat_.fFindCatalogChoice(catalogNo) && cat_.fCatalogAllowAutoCustom();
    // The first call always reports a change; after that, only a flip counts. For example, false,
    // then false again, returns true and then false.
    const bool changed = !autoCustomSeen_ || autoCustom != autoCustom_;
    autoCustom_ = autoCustom;
    autoCustomSeen_ = true;
    return changed;
}

// ---- tree, search list, marks and description ------------------------------------------------

CatalogTreeNode TCabinetsPage::outline() {
    // The result is dropped; the call only sets the room parameters that the outline is built
    // from.
    roomChoices();
    return cat_.CreateOutline();
}

std::vector<std::string> TCabinetsPage::searchList(const std::string& text) {
    roomChoices();
    return text.empty() ? cat_.fLoadSearchListBox() : cat_.fLoadSearchListBoxFiltered(text);
}

double TCabinetsPage::fCabinetPriceInRoom(PartPriceContext& ctx) {
    ctx = pricing_.fGetPartPriceContext(roomChoices(), PriceContextUse::CabinetPage);
    return pricing_.fCabinetAllowed(ctx) ? pricing_.fGetPartPrice(ctx) : -1.0;
}

CabinetMark TCabinetsPage::fCabinetMark(const std::string& partName) {
    // Marks are cached by part name until fRoomChanged clears them all or append drops that one
    // name.
    if (auto it = marks_.find(partName); it != marks_.end()) return it->second;
    CabinetMark mark = CabinetMark::Plain;
    // A part the catalog lacks stays Plain.
    if (cat_.FindPart(partName)) {
        const RoomChoices room = roomChoices();
        const PartPriceContext ctx = pricing_.fGetPartPriceContext(room, PriceContextUse::CabinetPage);
        const double price = pricing_.fCabinetAllowed(ctx) ? pricing_.fGetPartPrice(ctx) : -1.0;
        // The context positioned the room's style and box construction rows.
        const bool customOrdered =
            pricing_.roomChoiceNo(room, "STY") > 0 && cat_.fGetBool(CatTable::CabStyles, "Discontinued");
        const int boxNo = pricing_.roomChoiceNo(room, "CBX");
        // Frameless box construction makes the auto-custom lookups use the "EU" prefix; otherwise
        // no prefix is used.
        const std::string prefix = boxNo > 0 && cat_.fCabBoxConstFrameless() ? "EU" : "";
        if (!customOrdered) {
            // Green is checked before Yellow, so a part that qualifies for both is drawn Green.
            if (cat_.fGetCabinetAutoCustomGreen(prefix))
                mark = CabinetMark::Green;
            else if (cat_.fGetCabinetAutoCustom(prefix))
                mark = CabinetMark::Yellow;
        }
        // Red overrides every other mark, so a stock item that the room rules out is drawn Red.
        if (price == -1.0) mark = CabinetMark::Red;
    }
    marks_[partName] = mark;
    return mark;
}

std::string TCabinetsPage::pShowCabinetDesc(const std::string& partName) {
    if (!cat_.FindPart(partName)) {
        notFound(partName);
        return {};
    }
    PartPriceContext ctx;
    const double price = fCabinetPriceInRoom(ctx);
    return fCabinetDescText(cat_.fGetCabDesc("VT"), partName, price, cat_.fGetPartType());
}

// ---- adding --------------------------------------------------------------------------------

CabinetAddResult TCabinetsPage::pPreAppendOrInsertCabinet(const std::string& partName, bool AppendIt) {
    if (partName.empty()) return {};
    // The hazardous notice only informs the dealer; the add goes on.
    if (cat_.FindPart(partName) && pricing_.fHazardousMaterial()) port_.info(kHazardous);
    // Answering No to the colour-block or designer question cancels the add with an empty result.
    if (partName == "SS1BLOCK" && !port_.confirm(kColorBlocks)) return {};
    if (partName == "Cust-Cabinet" && !port_.confirm(kCustomCabinetDesigner)) return {};
    if (cat_.FindPart(partName) && cat_.fTallCabinet()) {
        const std::string catalog = q_.fGetCurrRoomParmValue("CAT");
        // Catalogs "EMC" and "EMD" get the Marvessa text; every other catalog gets the veneer
        // text.
        port_.info(catalog == "EMC" || catalog == "EMD" ? kTallMarvessa : kTallVeneer);
    }
    return pAppendOrInsertCabinet(partName, AppendIt);
}

bool TCabinetsPage::fAvailableInRoom(const std::string& name, const PartPriceContext& ctx) {
    // A cabinet the room's choices rule out is drawn red and read "N/A": it is refused too.
    if (!pricing_.fCabinetAllowed(ctx)) {
        port_.info("Part:  " + name + "  Not Available with " + cat_.StyleName());
        return false;
    }
    // Once the room allows the cabinet, the pricing object's availability check decides.
    return pricing_.fPartAvailable(name, ctx);
}

CabinetAddResult TCabinetsPage::pAppendOrInsertCabinet(const std::string& CabinetName, bool AppendIt) {
    BusyScope busy(port_);
    // Without a current room nothing is added; the busy scope still covers the early returns.
    if (!q_.fGetRoomIdInteger()) return {};
    if (!cat_.FindPart(CabinetName)) {
        notFound(CabinetName);
        return {};
    }
    const PartPriceContext ctx = pricing_.fGetPartPriceContext(roomChoices(), PriceContextUse::CabinetPage);
    if (!fAvailableInRoom(CabinetName, ctx)) return {};
    const int current = q_.fGetPartIdInteger();
    // Append uses position 0, the end. Insert uses the current part's id, so with part 3 current
    // the cabinet goes in at 3; an insert with no current part also appends.
    return append(CabinetName, !AppendIt && current > 0 ? current : 0);
}

CabinetAddResult TCabinetsPage::CatalogOutlineKeyPress(const std::string& partName) {
    if (!q_.fGetRoomIdInteger() || partName.empty()) return {};
    if (!cat_.FindPart(partName)) {
        notFound(partName);
        return {};
    }
    const PartPriceContext ctx = pricing_.fGetPartPriceContext(roomChoices(), PriceContextUse::CabinetPage);
    if (!fAvailableInRoom(partName, ctx)) return {};
    CabinetAddResult r = append(partName, 0);
    r.customCabinet = false;  // this quick path does not start the designer
    return r;
}

CabinetAddResult TCabinetsPage::append(const std::string& name, int position) {
    // The part type is read from the catalog row the caller positioned with FindPart, before the
    // quote is written.
    const int partType = cat_.fGetPartType();
    {
        // The position is taken under the write lock, with the lines as they are now.
        auto tx = q_.beginQuoteWrite();
        // Only an insert adjusts the existing lines at the position before the cabinet goes in;
        // all of it happens under one write lock and is stored only at commit.
        if (position > 0) q_.pAdjustForInsertQuote(position);
        q_.pQuoteAppendCabinet(name, position);
        // A non-zero forced selection for the finish side replaces the side value the new part
        // got.
        if (int forced = q_.fForcedSideSelection("FinishSType", q_.fGetSideValue("FinishSType")))
            q_.pSetSideValue("FinishSType", forced);
        tx.commit();
    }
    // The added name's mark is dropped so it is worked out again on next use.
    marks_.erase(name);
    CabinetAddResult r;
    r.added = true;
    // The id is read after the add, from the part the quote now has current.
    r.partId = q_.fGetPartIdInteger();
    r.needsDimensions = fSizedByDimension(partType);
    r.customCabinet = fCustomCabinet(partType);
    return r;
}

// ---- the room's parts ------------------------------------------------------------------------

std::vector<CabinetRow> TCabinetsPage::rows() {
    std::vector<CabinetRow> out;
    const int current = q_.fGetPartIdInteger();
    // Walking the parts moves the quote's part cursor, so the part current before the walk is
    // found again afterwards; with none current, the cursor stays where the walk left it.
    if (q_.pPartsFirst()) do {
            const Row p = q_.partRow();
            CabinetRow r;
            r.partId = static_cast<int>(p.i("PartId"));
            r.qty = static_cast<int>(p.i("Qty"));
            r.partName = p.s("PartName");
            r.finishSide = q_.GetSideString("FinishSType");
            r.hingeSide = q_.GetSideString("HingeSType");
            r.blindSide = q_.GetSideString("BlindSType");
            r.modCount = static_cast<int>(p.i("ModCount"));
            out.push_back(std::move(r));
        } while (q_.pPartsNext());
    if (current) q_.FindPart(current);
    // Marks are filled only after the cursor is restored; they use the catalog and the room's
    // choices, not the walk.
    for (CabinetRow& r : out)
        r.mark = fCabinetMark(r.partName);
    return out;
}

int TCabinetsPage::currentPartId() {
    return q_.fGetPartIdInteger();
}

void TCabinetsPage::CabinetGridCellClick(int partId) {
    // A part id of 0, or the part already current, leaves the quote where it is.
    if (partId > 0 && partId != q_.fGetPartIdInteger()) q_.FindPart(partId);
}

CabinetPartControls TCabinetsPage::dbPartTypeChange() {
    CabinetPartControls c;
    c.hasParts = q_.fGetPartIdInteger() > 0;
    if (!c.hasParts) return c;
    const int partType = fCurrentPartType();
    // Parts priced by size show their width by height, with millimetres for metric types and
    // inches for all others.
    if (fSizedByDimension(partType)) {
        c.dimensionsVisible = true;
        c.dimensions = fBuildDeminsionDescription(partType, q_.fGetWidth(), q_.fGetHeight()) +
                       (fCustomPartTypeMetric(partType) ? "  Millimeters  (W x H)" : "  Inches  (W x H)");
    }
    c.customCabinetVisible = fCustomCabinet(partType);
    return c;
}

void TCabinetsPage::CabQtyBtnClick(int upDown) {
    // Any positive value adds one; zero or a negative value takes one away.
    q_.pChangeCabinetQty(upDown > 0 ? 1 : -1);
}

bool TCabinetsPage::pQuantityOverride() {
    if (!q_.fGetPartIdInteger()) return false;
    const auto text = port_.input(kQtyCaption, kQtyPrompt, std::to_string(q_.PartQty()));
    if (!text) return false;
    const auto qty = parseInteger<int>(trim(*text));
    // Input is trimmed and must be a whole number from 1 to 999: " 12 " stores 12, while "0",
    // "1000" or "abc" show kQtyRange and store nothing.
    if (!qty || *qty < 1 || *qty > 999) {
        port_.info(kQtyRange);
        return false;
    }
    q_.pSetPartQty(*qty);
    return true;
}

bool TCabinetsPage::pQuoteToggleSide(const std::string& TypeName) {
    if (!q_.fGetPartIdInteger()) return false;
    q_.pQuoteToggleSide(TypeName);
    return true;
}

bool TCabinetsPage::CabDelBtnClick() {
    if (!q_.fGetPartIdInteger()) return false;
    if (!port_.confirm("Delete " + q_.PartName() + " ?")) return false;
    q_.pQuoteDeleteUnitCabinet();
    return true;
}

// Delta -1 moves a part up and +1 moves it down; the first part cannot go up and the last cannot
// go down.
bool TCabinetsPage::swapWith(int delta, const char* refusal) {
    const int part = q_.fGetPartIdInteger();
    if (!part) return false;
    if (delta < 0 ? q_.fFirstPart() : q_.fLastPart()) {
        port_.info(refusal);
        return false;
    }
    // The part trades places with the one whose id is part + delta, so part 4 moved up swaps with
    // part 3.
    q_.pSwapPartPositions(q_.fGetQuoteNo(), q_.fGetRoomIdInteger(), part + delta, part);
    return true;
}

bool TCabinetsPage::btnMovePartUpClick() {
    return swapWith(-1, kCannotMoveUp);
}
bool TCabinetsPage::btnMovePartDownClick() {
    return swapWith(+1, kCannotMoveDown);
}

int TCabinetsPage::fCurrentPartType() {
    // The catalog says how a part is priced; a part it no longer has keeps its record's type.
    return cat_.FindPart(q_.PartName()) ? cat_.fGetPartType() : q_.fGetPartType();
}

bool TCabinetsPage::fMayMoveCabinet() {
    // A custom cabinet is refused before the other checks, and only while a part is current.
    if (q_.fGetPartIdInteger() && fCustomCabinet(fCurrentPartType())) {
        port_.info("Custom Cabinet *** " + q_.PartName() + " *** can not be moved.");
        return false;
    }
    if (!q_.fGetPartIdInteger()) {
        port_.info(kNoPartToMove);
        return false;
    }
    // With fewer than two rooms in the quote, there is no other room to move to.
    if (q_.NoRooms() < 2) {
        port_.info(kNoRoomForMove);
        return false;
    }
    return true;
}

std::vector<RoomEntry> TCabinetsPage::fGetAvailRooms() {
    std::vector<RoomEntry> out;
    const int quoteNo = q_.fGetQuoteNo(), room = q_.fGetRoomIdInteger();
    const auto ids = q_.fGetAvailRooms(quoteNo, room, 1);
    const auto names = q_.fGetAvailRooms(quoteNo, room, 2);
    // The first list gives the ids and the second the names, paired up to the shorter list; an id
    // that is not a number becomes 0.
    for (std::size_t i = 0; i < ids.size() && i < names.size(); ++i)
        out.push_back({parseInteger<int>(ids[i]).value_or(0), ids[i], names[i]});
    return out;
}

bool TCabinetsPage::pMoveCabinetToADifferentRoom(int roomId) {
    if (!fMayMoveCabinet()) return false;
    const int quoteNo = q_.fGetQuoteNo(), room = q_.fGetRoomIdInteger(), part = q_.fGetPartIdInteger();
    bool known = false;
    for (const RoomEntry& e : fGetAvailRooms())
        known = known || e.roomId == roomId;
    // A room not in the available list is refused without a message.
    if (!known) return false;
    // The part takes the next free part id in the target room.
    q_.pMovePart(quoteNo, room, q_.fGetNextPartId(quoteNo, roomId), part, roomId);
    return true;
}

bool TCabinetsPage::fMayModifyCabinet() {
    return q_.fGetPartIdInteger() > 0;
}

bool TCabinetsPage::btnModifyCustomOrderedDoorsClick() {
    // The custom-size window opens only for parts priced by size, the same test that shows the
    // dimension controls.
    if (!dbPartTypeChange().dimensionsVisible) {
        port_.info(kOnlyForCustomDimensions);
        return false;
    }
    return true;
}

}  // namespace lumenta
