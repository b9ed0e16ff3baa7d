// Rooms and parts of the current quote: adding, naming, deleting, renumbering, moving,
// swapping, quantities and the part's own values.
#include <algorithm>

#include "quote/PrQuote.h"
#include "quote/QuoteRecords.h"
#include "quote/QuoteSchema.h"

namespace lumenta {

// ---- positions --------------------------------------------------------------------------

void TQuote::loadRoom(int roomId) {
    // A zero quote or room id skips the query and leaves an empty row, as does an id that matches
    // no row, and roomId_ then becomes 0. Either way afterRoomChange then rebuilds the part and
    // mod cursors beneath the room.
    ensureOpen("QuoteRooms");
    room_ = (quoteNo_ && roomId)
                ? readOne("SELECT * FROM QuoteRooms WHERE QuoteNo = ? AND RoomId = ?", {quoteNo_, roomId})
                : Row();
    roomId_ = room_.empty() ? 0 : static_cast<int>(room_.i("RoomId"));
    afterRoomChange();
}

// Clears the part cursor, then selects the lowest PartId of the new room. loadPart ends in
// afterPartChange itself, hence the early return; an empty room, or no room, reaches
// afterPartChange directly so the mod cursor is cleared as well.
void TQuote::afterRoomChange() {
    partId_ = 0;
    part_ = Row();
    if (roomId_) {
        ensureOpen("QuoteParts");
        Value first =
            engine_.scalar("SELECT MIN(PartId) FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ?", {quoteNo_, roomId_});
        if (!first.isNull()) {
            loadPart(static_cast<int>(first.toInt()));
            return;
        }
    }
    afterPartChange();
}

void TQuote::loadPart(int partId) {
    ensureOpen("QuoteParts");
    // Needs a current room: with roomId_ or partId at 0, or no matching row, the part row is empty
    // and partId_ becomes 0.
    part_ = (roomId_ && partId) ? readOne("SELECT * FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                                          {quoteNo_, roomId_, partId})
                                : Row();
    partId_ = part_.empty() ? 0 : static_cast<int>(part_.i("PartId"));
    afterPartChange();
}

void TQuote::afterPartChange() {
    modId_ = 0;
    mod_ = Row();
    // The mod cursor moves to the part's first mod only when a part is current; otherwise it stays
    // cleared.
    if (partId_) pModsFirst();
}

bool TQuote::FindRoom(int roomId) {
    if (!quoteNo_) return false;
    ensureOpen("QuoteRooms");
    // Existence is checked first, so an unknown id returns false and leaves the current room
    // loaded, where loadRoom would clear it.
    if (readOne("SELECT RoomId FROM QuoteRooms WHERE QuoteNo = ? AND RoomId = ?", {quoteNo_, roomId}).empty())
        return false;
    loadRoom(roomId);
    return true;
}

namespace {
// MIN or MAX over no rows yields NULL, which here means there is nowhere to go: the cursor stays
// put and the caller gets false.
bool moveTo(const Value& v, const std::function<void(int)>& load) {
    if (v.isNull()) return false;
    load(static_cast<int>(v.toInt()));
    return true;
}
}  // namespace

// Room navigation follows RoomId order, not the stored RoomNo.
bool TQuote::pRoomsFirst() {
    if (!quoteNo_) return false;
    ensureOpen("QuoteRooms");
    return moveTo(engine_.scalar("SELECT MIN(RoomId) FROM QuoteRooms WHERE QuoteNo = ?", {quoteNo_}),
                  [&](int id) { loadRoom(id); });
}

bool TQuote::pRoomsLast() {
    if (!quoteNo_) return false;
    ensureOpen("QuoteRooms");
    return moveTo(engine_.scalar("SELECT MAX(RoomId) FROM QuoteRooms WHERE QuoteNo = ?", {quoteNo_}),
                  [&](int id) { loadRoom(id); });
}

// Steps to the smallest RoomId above the current one. On the last room it returns false with the
// cursor unchanged, which is what ends loops such as visitPartsInRoomContext.
bool TQuote::pRoomsNext() {
    if (!roomId_) return false;
    return moveTo(
        engine_.scalar("SELECT MIN(RoomId) FROM QuoteRooms WHERE QuoteNo = ? AND RoomId > ?", {quoteNo_, roomId_}),
        [&](int id) { loadRoom(id); });
}

bool TQuote::FindPart(int partId) {
    if (!roomId_) return false;
    ensureOpen("QuoteParts");
    if (readOne("SELECT PartId FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                {quoteNo_, roomId_, partId})
            .empty())
        return false;
    loadPart(partId);
    return true;
}

bool TQuote::pPartsFirst() {
    if (!roomId_) return false;
    return moveTo(
        engine_.scalar("SELECT MIN(PartId) FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ?", {quoteNo_, roomId_}),
        [&](int id) { loadPart(id); });
}

bool TQuote::pPartsLast() {
    if (!roomId_) return false;
    return moveTo(
        engine_.scalar("SELECT MAX(PartId) FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ?", {quoteNo_, roomId_}),
        [&](int id) { loadPart(id); });
}

bool TQuote::pPartsNext() {
    // Needs a current part, so an empty room ends iteration at once.
    if (!partId_) return false;
    return moveTo(engine_.scalar("SELECT MIN(PartId) FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ? AND PartId > ?",
                                 {quoteNo_, roomId_, partId_}),
                  [&](int id) { loadPart(id); });
}

// Returns the room row as of the last load; setRoomValues reloads it after each write.
Row TQuote::roomRow() { return room_; }
Row TQuote::partRow() { return part_; }

// ---- rooms ------------------------------------------------------------------------------

void TQuote::AppendRoom(const std::string& roomName) {
    if (!quoteNo_) throw DbError("There is no current quote.");
    auto tx = beginWrite({"QuoteRooms"});
    // The new RoomId is one above the highest in the quote, so ids freed by deletes are not
    // reused. RoomNo is instead the count plus one. With ids 1, 2 and 4 the new room gets RoomId 5
    // and RoomNo 4.
    int last = static_cast<int>(engine_.scalar("SELECT MAX(RoomId) FROM QuoteRooms WHERE QuoteNo = ?", {quoteNo_}).toInt());
    int id = last + 1;
    Fields f = {{"QuoteNo", quoteNo_}, {"RoomId", id}, {"RoomNo", NoRooms() + 1}, {"RoomName", roomName},
                {"DuoTone", false}};
    // All 44 choice columns start at 0.
    for (int i = 1; i <= 44; ++i) f.emplace_back("Parm" + std::to_string(i), 0);
    insertRow("QuoteRooms", f);
    step("new room");
    tx.commit();
    // Loaded after commit, so the new room is current, with no part, before addRoom goes on.
    loadRoom(id);
}

void TQuote::addRoom(const std::string& roomName) {
    auto tx = beginWrite({"QuoteHeaders", "QuoteRooms", "QuoteRoomNames"});
    // The order matters: AppendRoom makes the new room current before its name is stored and the
    // header's room count is refreshed.
    AppendRoom(roomName);
    AppendRoomName(roomName);
    step("room name");
    pUpdateRoomCount();
    tx.commit();
}

void TQuote::setRoomValues(const Fields& values) {
    if (!roomId_) throw DbError("There is no current room.");
    Table t = tbl("QuoteRooms");
    // Every name is checked before anything is written, so one unknown column throws and no value
    // changes.
    for (const auto& [n, v] : values)
        if (!t.hasField(n)) throw DbError("Column not found: " + n);
    updateRows("QuoteRooms", values, "QuoteNo = ? AND RoomId = ?", {quoteNo_, roomId_});
    int p = partId_;
    // Reloading the room moves the part cursor to the first part, so the part that was current is
    // found again by id. Its mod cursor restarts at the first mod.
    loadRoom(roomId_);
    if (p) FindPart(p);
}

void TQuote::pChangeRoomName(const std::string& value) { setRoomValues({{"RoomName", value}}); }

void TQuote::pQuoteDeleteRoom() {
    if (!roomId_) return;
    auto tx = beginWrite({"QuoteAddOns", "QuoteMods", "QuoteParts", "QuoteRooms"});
    // Child tables go first and the room row last. Unlike pDeleteRoomAndRenumber, the remaining
    // RoomIds and the header's RoomCount are left as they are.
    for (const char* t : {"QuoteAddOns", "QuoteMods", "QuoteParts", "QuoteRooms"}) {
        engine_.exec(std::string("DELETE FROM ") + t + " WHERE QuoteNo = ? AND RoomId = ?", {quoteNo_, roomId_});
        step(std::string("delete room ") + t);
    }
    tx.commit();
    // Falls back to the lowest remaining room, or clears every cursor when none is left.
    if (!pRoomsFirst()) loadRoom(0);
}

// Opens no transaction itself; both callers wrap it in beginWrite. Ascending order keeps each
// target id free: ids below c already hold 1..k-1 and the rest are above c. With ids 2, 5 and 7:
// 2→1, 5→2, 7→3.
void TQuote::renumberRooms(int quoteNo) {
    Rows rooms = engine_.query("SELECT RoomId FROM QuoteRooms WHERE QuoteNo = ? ORDER BY RoomId", {quoteNo});
    int k = 0;
    for (const auto& r : rooms) {
        ++k;
        int c = static_cast<int>(r.i("RoomId"));
        engine_.exec("UPDATE QuoteRooms SET RoomNo = ?, RoomId = ? WHERE QuoteNo = ? AND RoomId = ?", {k, k, quoteNo, c});
        // With an unchanged id only RoomNo is rewritten, and the child rows need nothing.
        if (c == k) continue;
        for (const char* t : {"QuoteParts", "QuoteAddOns", "QuoteMods"}) {
            engine_.exec(std::string("UPDATE ") + t + " SET RoomId = ? WHERE QuoteNo = ? AND RoomId = ?", {k, quoteNo, c});
            step(std::string("renumber room ") + t);
        }
    }
}

void TQuote::pSetQuoteRoomNumbers() {
    if (!quoteNo_) return;
    // keepNo is the RoomId before renumbering and is looked up afterwards. With ids 1, 3 and 4 and
    // room 3 current, the rooms become 1, 2 and 3, and FindRoom(3) lands on the room that was 4.
    // With no match the cursor goes to the first room.
    int keepNo = room_.empty() ? 0 : static_cast<int>(room_.i("RoomId"));
    auto tx = beginWrite({"QuoteRooms", "QuoteParts", "QuoteAddOns", "QuoteMods"});
    renumberRooms(quoteNo_);
    tx.commit();
    if (!keepNo || !FindRoom(keepNo)) pRoomsFirst();
}

void TQuote::updateRoomCount(int quoteNo) {
    // Counts rows rather than trusting RoomNo; callers supply the transaction.
    int n = static_cast<int>(engine_.scalar("SELECT COUNT(*) FROM QuoteRooms WHERE QuoteNo = ?", {quoteNo}).toInt());
    engine_.exec("UPDATE QuoteHeaders SET RoomCount = ? WHERE QuoteNo = ?", {n, quoteNo});
}

void TQuote::pDeleteRoomAndRenumber() {
    if (!roomId_) return;
    auto tx = beginWrite(detailTables());
    for (const char* t : {"QuoteAddOns", "QuoteMods", "QuoteParts", "QuoteRooms"}) {
        engine_.exec(std::string("DELETE FROM ") + t + " WHERE QuoteNo = ? AND RoomId = ?", {quoteNo_, roomId_});
        step(std::string("delete room ") + t);
    }
    // Delete, close the gaps and write the count all happen in one transaction over
    // detailTables().
    renumberRooms(quoteNo_);
    updateRoomCount(quoteNo_);
    tx.commit();
    loadHeader(quoteNo_);
}

void TQuote::pUpdateRoomCount() {
    // Skipped while the header is being inserted or when there is no quote.
    if (headerMode_ == Mode::Insert || !quoteNo_) return;
    auto tx = beginWrite({"QuoteHeaders", "QuoteRooms"});
    updateRoomCount(quoteNo_);
    tx.commit();
    // Reread so that fGetHeadersRoomCount sees the new count.
    header_ = readOne("SELECT * FROM QuoteHeaders WHERE QuoteNo = ?", {quoteNo_});
}

int TQuote::fGetHeadersRoomCount() { return static_cast<int>(fGetHeaderField("RoomCount").toInt()); }

// roomNo is compared with RoomId and that room is left out. inVal 1 lists ids as text, 2 lists
// names, and any other value gives an empty list.
std::vector<std::string> TQuote::fGetAvailRooms(int quoteNo, int roomNo, int inVal) {
    ensureOpen("QuoteRooms");
    std::vector<std::string> out;
    for (const auto& r :
         engine_.query("SELECT RoomId, RoomName FROM QuoteRooms WHERE QuoteNo = ? ORDER BY RoomId", {quoteNo})) {
        if (r.i("RoomId") == roomNo) continue;
        if (inVal == 1) out.push_back(r.s("RoomId"));
        else if (inVal == 2) out.push_back(r.s("RoomName"));
    }
    return out;
}

std::vector<std::string> TQuote::fGetRoomList() {
    std::vector<std::string> out;
    if (!quoteNo_) return out;
    ensureOpen("QuoteRooms");
    int n = 0;
    // Numbers come from position in RoomId order, not from the stored RoomNo: rooms with ids 2 and
    // 5 named A and B give "1 - A" and "2 - B".
    for (const auto& r : engine_.query("SELECT RoomName FROM QuoteRooms WHERE QuoteNo = ? ORDER BY RoomId", {quoteNo_}))
        out.push_back(std::to_string(++n) + " - " + r.s("RoomName"));
    return out;
}

std::string TQuote::RoomName() { return room_.s("RoomName"); }
std::string TQuote::RoomNo() { return room_.s("RoomNo"); }
int TQuote::fGetRoomNo() { return static_cast<int>(room_.i("RoomNo")); }
int TQuote::fGetRoomIdInteger() { return roomId_; }
std::string TQuote::fGetRoomsDrawerType() { return room_.s("DRA"); }
std::string TQuote::fGetRoomsHingeType() { return room_.s("HIN"); }
bool TQuote::fGetRoomsDuoTone() { return room_.b("DuoTone"); }
void TQuote::pSetRoomsDuoTone(bool v) { setRoomValues({{"DuoTone", v}}); }
// parmNo picks column "Parm" plus the number, so 3 reads Parm3. AppendRoom creates Parm1 to
// Parm44.
int TQuote::ChoiceNo(int parmNo) { return static_cast<int>(room_.i("Parm" + std::to_string(parmNo))); }
void TQuote::SetChoiceNo(int parmNo, int choiceNo) { setRoomValues({{"Parm" + std::to_string(parmNo), choiceNo}}); }
void TQuote::SetChoiceAbbrev(const std::string& fieldName, const std::string& abbrev) {
    setRoomValues({{fieldName, abbrev}});
}
void TQuote::SetChoice(int parmNo, int choiceNo, const std::string& code, const std::string& abbrev) {
    Fields values = {{"Parm" + std::to_string(parmNo), choiceNo}};
    // The abbreviation is written only when the room has a column named by code. Both values go in
    // one update, so the room reloads once.
    if (room_.has(code)) values.push_back({code, abbrev});
    setRoomValues(values);
}
int TQuote::StyleNo() { return ChoiceNo(1); }
std::string TQuote::fGetCurrRoomCabStyle() { return room_.s("STY"); }
std::string TQuote::fGetCurrRoomCabSpecie() { return fGetCurrRoomParmValue("SPC"); }
std::string TQuote::fGetCurrRoomDRF() { return fGetCurrRoomParmValue("DRF"); }
std::string TQuote::fGetCurrRoomImageAbbrev() {
    // The style code, then the first letter of the UPD and DRF values where present: STY "AB", UPD
    // "Raised", DRF "Slab" gives "ABRS". A code holding '*', or "XX", is returned unchanged.
    std::string abbrev = room_.s("STY");
    if (abbrev.find('*') != std::string::npos || abbrev == "XX") return abbrev;
    for (const char* code : {"UPD", "DRF"}) {
        const std::string v = fGetCurrRoomParmValue(code);
        if (!v.empty()) abbrev += v.front();
    }
    return abbrev;
}
bool TQuote::fRoomIsTandem() { return fGetCurrRoomParmValue("DRA").compare(0, 2, "TN") == 0; }

int TQuote::fGetCurrRoomParmNo(const std::string& code) {
    if (!catalog_) return 0;
    // The catalog maps the code to a parm number n, and the room's Parm n is returned. The result
    // is 0 without a catalog, for n ≤ 0, or when the column is absent.
    int n = catalog_->GetParmNo(code);
    std::string f = "Parm" + std::to_string(n);
    return (n > 0 && room_.has(f)) ? static_cast<int>(room_.i(f)) : 0;
}

// An absent column yields an empty string instead of reading the row.
std::string TQuote::fGetCurrRoomParmValue(const std::string& field) { return room_.has(field) ? room_.s(field) : ""; }
std::string TQuote::fGetCurrRoomCustomFin(const std::string& which) { return room_.s("Custom" + which); }
void TQuote::pSetRoomsCustomFin(const std::string& field, const std::string& value) {
    setRoomValues({{"Custom" + field, value}});
}
bool TQuote::fBasicsBox() { return room_.s("CBX") == "B"; }

// ---- parts ------------------------------------------------------------------------------

void TQuote::setPartValues(const Fields& values) {
    // Same checks as setRoomValues. The reload moves the mod cursor to the first mod, so the
    // previous mod is found again by id.
    if (!partId_) throw DbError("There is no current part.");
    Table t = tbl("QuoteParts");
    for (const auto& [n, v] : values)
        if (!t.hasField(n)) throw DbError("Column not found: " + n);
    updateRows("QuoteParts", values, "QuoteNo = ? AND RoomId = ? AND PartId = ?", {quoteNo_, roomId_, partId_});
    int m = modId_;
    loadPart(partId_);
    if (m) FindMod(m);
}

void TQuote::pAppendNewParts(int quoteNo, int roomId, const std::string& name, int modCount, int blind, int hinge,
                             int finish, int modsMask2, int modsMask, int qty, int classNo, int groupNo, int partId) {
    // Writes the given PartId as is and opens no transaction. The argument order differs from the
    // column order: modsMask2 comes before modsMask.
    insertRow("QuoteParts", {{"QuoteNo", quoteNo},
                             {"RoomId", roomId},
                             {"PartId", partId},
                             {"GroupNo", groupNo},
                             {"ClassNo", classNo},
                             {"Qty", qty},
                             {"PartName", name},
                             {"ModsMask", modsMask},
                             {"FinishSType", finish},
                             {"HingeSType", hinge},
                             {"BlindSType", blind},
                             {"ModCount", modCount},
                             {"ModsMask2", modsMask2}});
    // Loaded only when the row belongs to the room currently shown.
    if (quoteNo == quoteNo_ && roomId == roomId_) loadPart(partId);
}

void TQuote::pQuoteAppendCabinet(const std::string& cabName, int inPartId) {
    if (!roomId_) throw DbError("There is no current room.");
    if (!catalog_) throw DbError("The catalog is not open.");
    auto cab = catalog_->findCabinet(cabName);
    if (!cab) throw DbError("Part:  \"" + cabName + "\"  Not Found in Price List");
    auto tx = beginWrite({"QuoteParts"});
    int last = static_cast<int>(
        engine_.scalar("SELECT MAX(PartId) FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ?", {quoteNo_, roomId_})
            .toInt());
    // A positive inPartId is used as given; pAdjustForInsertQuote frees such an id by shifting the
    // parts at and above it.
    int id = inPartId > 0 ? inPartId : last + 1;
    std::string cbx = room_.s("CBX");
    bool frameless = catalog_->fFramelessBox(cbx);
    std::string finishKind;
    // Finish kind "EU" applies only to a frameless box whose end type is not "PLY", or whose style
    // specie column is "MEL", or when the cabinet is in group 8. Otherwise the kind is empty.
    if (frameless && (catalog_->fBoxEndType(cbx) != "PLY" || catalog_->fStyleSpecieColumn(StyleNo()) == "MEL" ||
                      cab->groupNo == 8))
        finishKind = "EU";
    std::string blindKind = catalog_->fCabBoxConstOstrana(cbx) ? "CB" : "";
    // Frameless boxes take "EU" hinges; others use the blind kind.
    std::string hingeKind = frameless ? "EU" : blindKind;
    // A new part starts with ModCount 0 and Qty 1.
    pAppendNewParts(quoteNo_, roomId_, cabName, 0, catalog_->BlindType(cabName, blindKind),
                    catalog_->fGetDefaultHingeType(cabName, hingeKind), catalog_->fGetFinishType(cabName, finishKind),
                    cab->modsMask2, cab->modsMask1, 1, cab->classNo, cab->groupNo, id);
    tx.commit();
}

void TQuote::pAdjustForInsertQuote(int partId) {
    if (!roomId_) return;
    auto tx = beginWrite({"QuoteParts", "QuoteMods"});
    // Descending order vacates each id+1 before it is used: with parts 3, 4 and 5 and partId 3,
    // the moves are 5→6, 4→5 and 3→4, which leaves 3 free. Mods follow their part at each step.
    Rows parts = engine_.query(
        "SELECT PartId FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ? AND PartId >= ? ORDER BY PartId DESC",
        {quoteNo_, roomId_, partId});
    for (const auto& r : parts) {
        int id = static_cast<int>(r.i("PartId"));
        engine_.exec("UPDATE QuoteMods SET PartId = ? WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                     {id + 1, quoteNo_, roomId_, id});
        engine_.exec("UPDATE QuoteParts SET PartId = ? WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                     {id + 1, quoteNo_, roomId_, id});
        step("shift part");
    }
    tx.commit();
    // The cursor follows its part to the new id.
    if (partId_ >= partId) loadPart(partId_ + 1);
}

void TQuote::renumberParts(int quoteNo, int roomId) {
    Rows parts =
        engine_.query("SELECT PartId FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ? ORDER BY PartId", {quoteNo, roomId});
    int k = 0;
    for (const auto& r : parts) {
        int old = static_cast<int>(r.i("PartId"));
        // Same ascending argument as renumberRooms, so target ids are always free. Parts and their
        // mods move together, and no transaction is opened here.
        if (old == ++k) continue;
        engine_.exec("UPDATE QuoteParts SET PartId = ? WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                     {k, quoteNo, roomId, old});
        engine_.exec("UPDATE QuoteMods SET PartId = ? WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                     {k, quoteNo, roomId, old});
        step("renumber part");
    }
}

void TQuote::pSetQuotePartIdNumbers() {
    if (!roomId_) return;
    auto tx = beginWrite({"QuoteParts", "QuoteMods"});
    renumberParts(quoteNo_, roomId_);
    tx.commit();
    // Afterwards the cursor is on the first part, not the one that was current.
    pPartsFirst();
}

void TQuote::pQuoteDeleteUnitCabinet() {
    if (!partId_) return;
    int p = partId_;
    auto tx = beginWrite({"QuoteParts", "QuoteMods"});
    engine_.exec("DELETE FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?", {quoteNo_, roomId_, p});
    step("delete part mods");
    engine_.exec("DELETE FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?", {quoteNo_, roomId_, p});
    step("delete part");
    renumberParts(quoteNo_, roomId_);
    tx.commit();
    // After renumbering, id p belongs to the part that followed the deleted one, so with parts 1,
    // 2 and 3, deleting 2 leaves the cursor on the old 3, now 2. If the last part was deleted it
    // goes to the new last; in an empty room it is cleared.
    if (!FindPart(p) && !pPartsLast()) loadPart(0);
}

// One above the highest id, so gaps are not reused.
int TQuote::fGetNextPartId(int quoteNo, int roomId) {
    ensureOpen("QuoteParts");
    return static_cast<int>(
               engine_.scalar("SELECT MAX(PartId) AS MaxValue FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ?",
                              {quoteNo, roomId})
                   .toInt()) +
           1;
}

void TQuote::pMovePart(int quoteNo, int currRoom, int newPartNo, int currPartNo, int newRoom) {
    auto tx = beginWrite({"QuoteParts", "QuoteMods"});
    for (const char* t : {"QuoteParts", "QuoteMods"}) {
        // The part and its mods get both the new room and the new id; the destination room is not
        // shifted or renumbered here.
        engine_.exec(std::string("UPDATE ") + t +
                         " SET RoomId = ?, PartId = ? WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                     {newRoom, newPartNo, quoteNo, currRoom, currPartNo});
        step(std::string("move ") + t);
    }
    // Only the source room's gap is closed.
    renumberParts(quoteNo, currRoom);
    tx.commit();
    if (quoteNo == quoteNo_ && roomId_) {
        // Re-syncs only for the current quote: keeps the current part id if it still exists, else
        // the first part, else clears.
        if (!FindPart(partId_) && !pPartsFirst()) loadPart(0);
    }
}

bool TQuote::fFirstPart() {
    // With no current part both ends report true.
    if (!partId_) return true;
    return engine_.scalar("SELECT MIN(PartId) FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ?", {quoteNo_, roomId_})
               .toInt() == partId_;
}

bool TQuote::fLastPart() {
    if (!partId_) return true;
    return engine_.scalar("SELECT MAX(PartId) FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ?", {quoteNo_, roomId_})
               .toInt() == partId_;
}

void TQuote::pSwapPartPositions(int quoteNo, int roomId, int swapPartNo, int partNo) {
    // Temporary ids below zero can never belong to a real line.
    const int tmpA = -777, tmpB = -999;
    // Ids are swapped through the temporaries, because moving 2 straight to 5 would mix its rows
    // with those already at 5. With partNo 2 and swap 5: 2→-777, 5→-999, -999→2, -777→5. This runs
    // for parts, then for mods, in one transaction.
    const std::pair<int, int> moves[] = {{partNo, tmpA}, {swapPartNo, tmpB}, {tmpB, partNo}, {tmpA, swapPartNo}};
    auto tx = beginWrite({"QuoteParts", "QuoteMods"});
    for (const char* t : {"QuoteParts", "QuoteMods"})
        for (const auto& [from, to] : moves) {
            engine_.exec(std::string("UPDATE ") + t + " SET PartId = ? WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                         {to, quoteNo, roomId, from});
            step("swap");
        }
    tx.commit();
    // When the cursor was on partNo it follows that part to swapPartNo. Otherwise the same id is
    // reloaded, and that id may now hold the other part.
    if (quoteNo == quoteNo_ && roomId == roomId_ && partId_ == partNo) FindPart(swapPartNo);
    else if (partId_) FindPart(partId_);
}

void TQuote::pChangeCabinetQty(int upDown) {
    if (NoParts() == 0 || !partId_) return;
    int qty = static_cast<int>(part_.i("Qty"));
    // Quantity 1 does not go down by one: a beep replaces the write.
    if (qty == 1 && upDown == -1) {
        port_.beep();
        return;
    }
    setPartValues({{"Qty", qty + upDown}});
}

void TQuote::pSetPartQty(int value) { setPartValues({{"Qty", value}}); }

bool TQuote::fCustomPartTypeSqInch() {
    int t = fGetPartType();
    // Inclusive, so type 100 counts here as well as in fCustomCabinet.
    return t >= 80 && t <= 100;
}
bool TQuote::fCustomPartTypeSqFeet() {
    int t = fGetPartType();
    // Types 600–699 also count as fixed-price parts.
    return (t >= 120 && t <= 250) || (t >= 600 && t <= 699) || (t >= 2000 && t <= 2999);
}
bool TQuote::fCustomPartTypeMetric() {
    int t = fGetPartType();
    return t >= 1000 && t <= 1999;
}
bool TQuote::fCustomCabinet() { return fGetPartType() == 100; }
// These take the type as an argument instead of reading the current part.
bool TQuote::fCustomMetalInserts(int t) { return (t >= 1400 && t <= 1410) || (t >= 2400 && t <= 2410); }
bool TQuote::fCustomPlyPan(int t) { return t >= 2330 && t <= 2332; }
bool TQuote::fCustomEndFillerWainscot(int t) {
    return (t >= 86 && t <= 94) || (t >= 2314 && t <= 2317) || (t >= 2320 && t <= 2323);
}
bool TQuote::fCustomFoilDoorDF(int t) { return t >= 1300 && t <= 1311; }
bool TQuote::fCustomFixedPrice(int t) { return t >= 600 && t <= 699; }

std::string TQuote::PartName() { return part_.s("PartName"); }
std::string TQuote::fGetPartId() { return part_.s("PartId"); }
int TQuote::fGetPartIdInteger() { return partId_; }
int TQuote::PartQty() { return static_cast<int>(part_.i("Qty")); }
int TQuote::fGetPartType() { return static_cast<int>(part_.i("PartType")); }
void TQuote::pSetPartType(int v) { setPartValues({{"PartType", v}}); }
std::string TQuote::fGetPartStyle() { return part_.s("PartStyle"); }
void TQuote::pSetPartStyle(const std::string& v) { setPartValues({{"PartStyle", v}}); }
std::string TQuote::fGetPartFinish() { return part_.s("PartFinish"); }
void TQuote::pSetPartFinish(const std::string& v) { setPartValues({{"PartFinish", v}}); }
double TQuote::fGetWidth() { return part_.d("Width"); }
double TQuote::fGetHeight() { return part_.d("Height"); }
void TQuote::pAppendDimensions(int partType, double height, double width) {
    // All three values go in one update, so the part reloads once.
    setPartValues({{"PartType", partType}, {"Height", height}, {"Width", width}});
}
std::string TQuote::fGetPONC() { return part_.s("PONC"); }
void TQuote::pSetPONC(const std::string& v) { setPartValues({{"PONC", v}}); }

void TQuote::pUpdateOrderParts(const Fields& valuation) {
    // The key columns pick the row that setPartValues updates and reloads, so they are refused
    // case-insensitively before any write.
    for (const auto& [n, v] : valuation)
        if (iequals(n, "QuoteNo") || iequals(n, "RoomId") || iequals(n, "PartId"))
            throw DbError("The keys of a part cannot be changed this way.");
    setPartValues(valuation);
}

}  // namespace lumenta
