// Modification and add-on records of the current part and quote.
#include "quote/PrQuote.h"
#include "quote/QuoteRecords.h"

namespace lumenta {

// ---- modifications ----------------------------------------------------------------------

void TQuote::loadMod(int modId) {
    // The mod is read only when a part is current and modId is non-zero; otherwise, or on a miss,
    // mod_ is empty and modId_ is 0.
    ensureOpen("QuoteMods");
    mod_ = (partId_ && modId) ? readOne("SELECT * FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? AND PartId = ? AND "
                                        "ModId = ?",
                                        {quoteNo_, roomId_, partId_, modId})
                              : Row();
    modId_ = mod_.empty() ? 0 : static_cast<int>(mod_.i("ModId"));
}

bool TQuote::FindMod(int modId) {
    loadMod(modId);
    return modId_ != 0;
}

// Moves to the part's lowest ModId; with no mods, the current mod is cleared and false is
// returned.
bool TQuote::pModsFirst() {
    if (!partId_) return false;
    ensureOpen("QuoteMods");
    Value v = engine_.scalar("SELECT MIN(ModId) FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                             {quoteNo_, roomId_, partId_});
    loadMod(v.isNull() ? 0 : static_cast<int>(v.toInt()));
    return modId_ != 0;
}

bool TQuote::pModsNext() {
    if (!modId_) return false;
    // Finds the next higher ModId of the same part; at the end false is returned and the current
    // mod stays.
    Value v = engine_.scalar(
        "SELECT MIN(ModId) FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? AND PartId = ? AND ModId > ?",
        {quoteNo_, roomId_, partId_, modId_});
    if (v.isNull()) return false;
    loadMod(static_cast<int>(v.toInt()));
    return true;
}

Row TQuote::modRow() { return mod_; }

// The lowest ModId with this ModNo becomes current; on a miss nothing changes.
bool TQuote::SearchForMod(int modNo) {
    if (!partId_) return false;
    ensureOpen("QuoteMods");
    Row r = readOne("SELECT ModId FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? AND PartId = ? AND ModNo = ? "
                    "ORDER BY ModId LIMIT 1",
                    {quoteNo_, roomId_, partId_, modNo});
    if (r.empty()) return false;
    loadMod(static_cast<int>(r.i("ModId")));
    return true;
}

bool TQuote::FindQuoteMod(int modNo) {
    if (SearchForMod(modNo)) return true;
    // Works like SearchForMod, but a miss is also reported to the user.
    port_.error("Modification No " + std::to_string(modNo) + " not found");
    return false;
}

bool TQuote::SearchforModCode(const std::string& modCode) {
    if (!partId_) return false;
    ensureOpen("QuoteMods");
    Row r = readOne("SELECT ModId FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? AND PartId = ? AND ModCode = ? "
                    "ORDER BY ModId LIMIT 1",
                    {quoteNo_, roomId_, partId_, modCode});
    if (r.empty()) return false;
    loadMod(static_cast<int>(r.i("ModId")));
    return true;
}

void TQuote::pAppendModRecord(const Fields& values) {
    // Key fields come from the current position: any QuoteNo, RoomId, PartId or ModId in values is
    // skipped, and an unknown column throws before the write begins.
    if (!partId_) throw DbError("There is no current part.");
    Table t = tbl("QuoteMods");
    Fields f = {{"QuoteNo", quoteNo_}, {"RoomId", roomId_}, {"PartId", partId_}};
    for (const auto& [n, v] : values) {
        if (iequals(n, "QuoteNo") || iequals(n, "RoomId") || iequals(n, "PartId") || iequals(n, "ModId")) continue;
        if (!t.hasField(n)) throw DbError("Column not found: " + n);
        f.emplace_back(n, v);
    }
    auto tx = beginWrite({"QuoteMods", "QuoteParts"});
    // The new ModId is one past the part's highest, read under the write lock, so with mods 1 to 3
    // the new one is 4.
    int id = static_cast<int>(
                 engine_.scalar("SELECT MAX(ModId) FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                                {quoteNo_, roomId_, partId_})
                     .toInt()) +
             1;
    f.emplace_back("ModId", id);
    insertRow("QuoteMods", f);
    // ModCount is recounted from the rows rather than incremented.
    engine_.exec("UPDATE QuoteParts SET ModCount = (SELECT COUNT(*) FROM QuoteMods WHERE QuoteMods.QuoteNo = ? AND "
                 "QuoteMods.RoomId = ? AND QuoteMods.PartId = ?) WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                 {quoteNo_, roomId_, partId_, quoteNo_, roomId_, partId_});
    tx.commit();
    // The part is reloaded for its new ModCount, then the new mod is made current.
    loadPart(partId_);
    loadMod(id);
}

void TQuote::pDeleteCurrMod() {
    if (!modId_) return;
    auto tx = beginWrite({"QuoteMods", "QuoteParts"});
    engine_.exec("DELETE FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? AND PartId = ? AND ModId = ?",
                 {quoteNo_, roomId_, partId_, modId_});
    // Positions stay consecutive.
    Rows rest = engine_.query("SELECT ModId FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? AND PartId = ? ORDER BY ModId",
                              {quoteNo_, roomId_, partId_});
    int k = 0;
    for (const auto& r : rest) {
        int old = static_cast<int>(r.i("ModId"));
        if (old != ++k)
            engine_.exec("UPDATE QuoteMods SET ModId = ? WHERE QuoteNo = ? AND RoomId = ? AND PartId = ? AND ModId = ?",
                         {k, quoteNo_, roomId_, partId_, old});
    }
    // k now equals the number of remaining mods.
    engine_.exec("UPDATE QuoteParts SET ModCount = ? WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                 {k, quoteNo_, roomId_, partId_});
    tx.commit();
    loadPart(partId_);
}

void TQuote::pAdjustModInsert() {
    if (!partId_) return;
    ensureOpen("QuoteMods");
    // Moves the current part's mods to the next PartId, for example those of part 3 to part 4,
    // with no transaction or reload.
    engine_.exec("UPDATE QuoteMods SET PartId = PartId + 1 WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                 {quoteNo_, roomId_, partId_});
}

void TQuote::pSetQuoteModPartNumbers(int currPartNo, int newPartNo) {
    ensureOpen("QuoteMods");
    // Moves every mod of part currPartNo in the current room to newPartNo.
    engine_.exec("UPDATE QuoteMods SET PartId = ? WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                 {newPartNo, quoteNo_, roomId_, currPartNo});
}

void TQuote::pSetModNo(int modNo) {
    if (!modId_) return;
    updateRows("QuoteMods", {{"ModNo", modNo}}, "QuoteNo = ? AND RoomId = ? AND PartId = ? AND ModId = ?",
               {quoteNo_, roomId_, partId_, modId_});
    loadMod(modId_);
}

void TQuote::pSetModNotAvailable(bool v) {
    if (!modId_) return;
    updateRows("QuoteMods", {{"MNA", v}}, "QuoteNo = ? AND RoomId = ? AND PartId = ? AND ModId = ?",
               {quoteNo_, roomId_, partId_, modId_});
    loadMod(modId_);
}

int TQuote::ModNo() { return static_cast<int>(mod_.i("ModNo")); }
int TQuote::ModQty() { return static_cast<int>(mod_.i("ModQty")); }
double TQuote::ModDimens() { return mod_.d("ModDimens"); }
int TQuote::ModPrompt() { return static_cast<int>(mod_.i("ModPrompt")); }
int TQuote::NoExtStiles() { return static_cast<int>(mod_.i("NoStiles")); }
std::string TQuote::fGetModsStringValue(const std::string& field) { return mod_.s(field); }
bool TQuote::fModIsCustom() { return fModIsCustom(mod_.s("ModCode")); }

bool TQuote::fModIsCustom(const std::string& code) {
    // A code starting with "C" is never custom; otherwise any listed marker anywhere in it makes
    // it custom, so "XREDW2" is custom and "CREDW" is not.
    if (!code.empty() && code[0] == 'C') return false;
    for (const char* k : {"REDW", "REDH", "CUSTM", "FUNCE", "ENDRS", "MTLD"})
        if (code.find(k) != std::string::npos) return true;
    return false;
}

// ---- add-ons ----------------------------------------------------------------------------

std::string TQuote::addOnWhere(Params& params) const {
    // Parameters are pushed in placeholder order. With the filter on, only one room's add-ons are
    // shown, and pFilterAddonsTable(true) sets that room to 0.
    params.push_back(quoteNo_);
    if (!addOnFilterOn_) return "QuoteNo = ?";
    params.push_back(addOnFilterRoom_);
    return "QuoteNo = ? AND RoomId = ?";
}

Rows TQuote::addOnRows() {
    ensureOpen("QuoteAddOns");
    Params p;
    std::string w = addOnWhere(p);
    // pAddOnsFirst and pAddOnsNext walk the add-ons in this order, by AddOnId and then RoomId.
    return engine_.query("SELECT * FROM QuoteAddOns WHERE " + w + " ORDER BY AddOnId, RoomId", p);
}

bool TQuote::FindAddOn(int addOnId, int roomId) {
    ensureOpen("QuoteAddOns");
    addOn_ = readOne("SELECT * FROM QuoteAddOns WHERE QuoteNo = ? AND AddOnId = ? AND RoomId = ?",
                     {quoteNo_, addOnId, roomId});
    // A miss clears both key fields.
    addOnId_ = addOn_.empty() ? 0 : addOnId;
    addOnRoom_ = addOn_.empty() ? 0 : roomId;
    return !addOn_.empty();
}

bool TQuote::pAddOnsFirst() {
    // Any pending insert or edit is dropped before moving.
    addOnMode_ = Mode::Browse;
    addOnBuf_.clear();
    addOn_ = Row();
    addOnId_ = addOnRoom_ = 0;
    if (!quoteNo_) return false;
    Rows r = addOnRows();
    if (r.empty()) return false;
    return FindAddOn(static_cast<int>(r[0].i("AddOnId")), static_cast<int>(r[0].i("RoomId")));
}

bool TQuote::pAddOnsNext() {
    if (addOn_.empty()) return false;
    Rows r = addOnRows();
    // The current add-on is looked up in the filtered list. When it is last, or no longer in the
    // list, false is returned and it stays current.
    for (std::size_t i = 0; i + 1 < r.size(); ++i)
        if (r[i].i("AddOnId") == addOnId_ && r[i].i("RoomId") == addOnRoom_)
            return FindAddOn(static_cast<int>(r[i + 1].i("AddOnId")), static_cast<int>(r[i + 1].i("RoomId")));
    return false;
}

Row TQuote::addOnRow() { return addOn_; }

void TQuote::pAppendNewAddOnRecord() {
    if (!quoteNo_) throw DbError("There is no current quote.");
    ensureOpen("QuoteAddOns");
    // Numbered after the highest add-on of the whole quote, whatever the filter shows.
    int last = static_cast<int>(
        engine_.scalar("SELECT MAX(AddOnId) FROM QuoteAddOns WHERE QuoteNo = ?", {quoteNo_}).toInt());
    addOnMode_ = Mode::Insert;
    // The id taken here is provisional, because fSaveAddOn takes it again under the lock. A new
    // add-on starts in room 0 with a zero price and WithTax on.
    addOnBuf_ = {{"QuoteNo", quoteNo_}, {"RoomId", 0}, {"AddOnId", last + 1}, {"AddOnPrice", 0.0}, {"WithTax", true}};
}

void TQuote::pEditAddOnRecord() {
    // Only a current add-on in Browse mode can be edited; the buffer then collects just the
    // changed fields.
    if (addOn_.empty() || addOnMode_ != Mode::Browse) return;
    addOnMode_ = Mode::Edit;
    addOnBuf_.clear();
}

void TQuote::pSetAddOnField(const std::string& field, const Value& v) {
    if (!tbl("QuoteAddOns").hasField(field)) throw DbError("Column not found: " + field);
    // In Browse mode the change is written at once, and the add-on is found again by its possibly
    // changed key.
    if (addOnMode_ == Mode::Browse) {
        if (addOn_.empty()) return;
        updateRows("QuoteAddOns", {{field, v}}, "QuoteNo = ? AND AddOnId = ? AND RoomId = ?",
                   {quoteNo_, addOnId_, addOnRoom_});
        int newRoom = iequals(field, "RoomId") ? static_cast<int>(v.toInt()) : addOnRoom_;
        int newId = iequals(field, "AddOnId") ? static_cast<int>(v.toInt()) : addOnId_;
        FindAddOn(newId, newRoom);
        return;
    }
    // In Insert or Edit mode, the coerced value replaces the first buffered entry of that name or
    // is appended.
    Value cv = QuoteRecords::coerce("QuoteAddOns", field, v);
    for (auto& [n, bv] : addOnBuf_)
        if (iequals(n, field)) {
            bv = cv;
            return;
        }
    addOnBuf_.emplace_back(field, cv);
}

void TQuote::pSetAddOnsRoomId(int v) { pSetAddOnField("RoomId", v); }

bool TQuote::fSaveAddOn() {
    if (addOnMode_ == Mode::Browse) return false;
    // Reads the buffer first and then the current row, so unchanged fields of an edit are still
    // checked.
    auto get = [&](const char* f) -> Value {
        for (const auto& [n, v] : addOnBuf_)
            if (iequals(n, f)) return v;
        return addOn_[f];
    };
    // A zero price, an empty name or a negative room refuses the save and keeps the mode and
    // buffer.
    if (get("AddOnPrice").toDouble() == 0 || get("AddOnName").toString().empty() || get("RoomId").toInt() < 0)
        return false;
    if (addOnMode_ == Mode::Insert) {
        // The number is taken under the write lock: another workstation may have added an
        // add-on to the quote since this one was begun.
        auto tx = beginWrite({"QuoteAddOns"});
        Value last = engine_.scalar("SELECT MAX(AddOnId) FROM QuoteAddOns WHERE QuoteNo = ?", {quoteNo_});
        for (auto& [n, v] : addOnBuf_)
            if (iequals(n, "AddOnId")) v = static_cast<int>(last.toInt()) + 1;
        insertRow("QuoteAddOns", addOnBuf_);
        tx.commit();
    } else {
        // Only the buffered fields are written, to the row whose key was current.
        updateRows("QuoteAddOns", addOnBuf_, "QuoteNo = ? AND AddOnId = ? AND RoomId = ?",
                   {quoteNo_, addOnId_, addOnRoom_});
    }
    // Read after the save, so the renumbered id of an insert or a changed key of an edit is
    // followed.
    int id = static_cast<int>(get("AddOnId").toInt()), room = static_cast<int>(get("RoomId").toInt());
    addOnMode_ = Mode::Browse;
    addOnBuf_.clear();
    FindAddOn(id, room);
    return true;
}

void TQuote::pCancelAddOn() {
    addOnMode_ = Mode::Browse;
    addOnBuf_.clear();
}

bool TQuote::fAddOnsComplete() {
    if (!quoteNo_) return true;
    ensureOpen("QuoteAddOns");
    // Counts add-ons of the whole quote that lack a price or name, whatever the filter shows; the
    // current add-on is then reset to the first.
    bool ok = engine_
                  .scalar("SELECT COUNT(*) FROM QuoteAddOns WHERE QuoteNo = ? AND (AddOnPrice IS NULL OR AddOnPrice = 0 "
                          "OR AddOnName IS NULL OR AddOnName = '')",
                          {quoteNo_})
                  .toInt() == 0;
    pAddOnsFirst();
    return ok;
}

void TQuote::pQuoteDeleteCurrAddOn() {
    if (addOn_.empty()) return;
    // The row is deleted without a transaction, and the first add-on then becomes current.
    engine_.exec("DELETE FROM QuoteAddOns WHERE QuoteNo = ? AND AddOnId = ? AND RoomId = ?",
                 {quoteNo_, addOnId_, addOnRoom_});
    pAddOnsFirst();
}

void TQuote::pFilterAddonsTable(bool job) {
    addOnFilterOn_ = true;
    // When job is true the filter shows room 0; otherwise it shows the current room.
    addOnFilterRoom_ = job ? 0 : roomId_;
    pAddOnsFirst();
}

void TQuote::pClearAddOnsFilter() {
    addOnFilterOn_ = false;
    addOnFilterRoom_ = 0;
    pAddOnsFirst();
}

}  // namespace lumenta
