// Finish, hinge and blind sides of a part: their words and letters, the catalog's
// overrides, completeness, forced values and the toggle cycle.
#include "quote/PrQuote.h"

namespace lumenta {

namespace {
// Both bounds inclusive.
bool in(int t, int lo, int hi) { return t >= lo && t <= hi; }
bool isFinish(std::string_view f) { return iequals(f, "FinishSType"); }
bool isHinge(std::string_view f) { return iequals(f, "HingeSType"); }

struct Side {
    const char* word;
    const char* letter;
};

// Maps a stored side type to its display word and letter. Several types share a meaning, types
// 32–34 have a blank letter, and unknown types give "- NA -".
Side plain(int t) {
    switch (t) {
    case 1: case 2: case 13: case 16: case 22: case 27: return {"Choose", "X"};
    case 3: case 14: case 24: case 29: return {"None", "N"};
    case 4: case 7: case 17: case 25: return {"Left", "L"};
    case 5: case 8: case 18: case 26: return {"Right", "R"};
    case 6: case 15: case 23: return {"Both", "B"};
    case 9: case 19: return {"NONE", "N"};
    case 10: return {"LEFT", "L"};
    case 11: return {"RIGHT", "R"};
    case 12: return {"BOTH", "B"};
    case 20: return {"TOP", "U"};
    case 21: return {"BOTTOM", "D"};
    case 28: return {"2Both", "B"};
    case 30: return {"2Left", "L"};
    case 31: return {"2Right", "R"};
    case 32: return {"2LEFT", " "};
    case 33: return {"2RIGHT", " "};
    case 34: return {"2BOTH", " "};
    default: return {"- NA -", " "};
    }
}

// The overridden side, when an override applies.
bool overridden(std::string_view field, int t, const SideRules& r, Side& out) {
    // The rules are tried in order, so with both finish flags on, finished wins. Types 27–31 show
    // "2BOTH" when finished, and "NONE" only when unfinished applies alone.
    if (isFinish(field) && r.autoFinished) {
        if (in(t, 3, 6) || in(t, 13, 15) || in(t, 22, 26)) {
            out = {"BOTH", "B"};
            return true;
        }
        if (in(t, 27, 31)) {
            out = {"2BOTH", "B"};
            return true;
        }
    }
    if (isFinish(field) && r.autoUnfinished && (in(t, 3, 6) || in(t, 13, 15) || in(t, 22, 31))) {
        out = {"NONE", "N"};
        return true;
    }
    // Hinge types 16–18 show "NONE" when blind parts do not fold.
    if (isHinge(field) && !r.foldBlindParts && in(t, 16, 18)) {
        out = {"NONE", "N"};
        return true;
    }
    return false;
}
}  // namespace

std::string sideWord(std::string_view field, int type, const SideRules& rules) {
    Side s = plain(type);
    // Overrides change only what is shown; the stored type stays as it is.
    overridden(field, type, rules, s);
    return s.word;
}

std::string sideLetter(std::string_view field, int type, const SideRules& rules) {
    Side s = plain(type);
    overridden(field, type, rules, s);
    return s.letter;
}

// Steps through each group's cycle: 1→4→5→3→4, 6→3, and 2→7→8→7. Types outside these cycles, such
// as 9–12, 19–21 and 32–34, return unchanged.
int nextSideType(int t) {
    switch (t) {
    case 1: case 3: return 4;
    case 4: return 5;
    case 5: case 6: return 3;
    case 2: case 8: return 7;
    case 7: return 8;
    case 13: case 15: return 14;
    case 14: return 15;
    case 16: case 18: return 17;
    case 17: return 18;
    case 22: case 26: return 23;
    case 23: return 24;
    case 24: return 25;
    case 25: return 26;
    case 27: case 31: return 28;
    case 28: return 29;
    case 29: return 30;
    case 30: return 31;
    default: return t;
    }
}

SideRules TQuote::sideRules() {
    SideRules r;
    if (catalog_) {
        // The room record is handed over first so that the flags reflect the current room.
        catalog_->setRoomRecord(room_);
        r.autoFinished = catalog_->AutoFinishedSides() || catalog_->fIsFinishedExterior();
        r.autoUnfinished = catalog_->AutoUNFinishedSides();
        r.foldBlindParts = catalog_->fFolBlsParts();
    }
    return r;
}

namespace {
void checkSideField(const std::string& f) {
    // Accepts only the three side columns, compared case-insensitively.
    if (!iequals(f, "FinishSType") && !iequals(f, "HingeSType") && !iequals(f, "BlindSType"))
        throw DbError("Not a side field: " + f);
}
}  // namespace

int TQuote::fGetSideValue(const std::string& sideField) {
    checkSideField(sideField);
    return static_cast<int>(part_.i(sideField));
}

void TQuote::pSetSideValue(const std::string& sideField, int value) {
    checkSideField(sideField);
    setPartValues({{sideField, value}});
}

std::string TQuote::GetSideString(const std::string& sideField) {
    return sideWord(sideField, fGetSideValue(sideField), sideRules());
}

std::string TQuote::GetSideChar(const std::string& sideField) {
    return sideLetter(sideField, fGetSideValue(sideField), sideRules());
}

bool fPartSidesComplete(const Row& part, const SideRules& r) {
    int f = static_cast<int>(part.i("FinishSType"));
    int h = static_cast<int>(part.i("HingeSType"));
    int b = static_cast<int>(part.i("BlindSType"));
    bool overrideOn = r.autoFinished || r.autoUnfinished;
    // Finish 1 and 2 are always incomplete, and 13, 22 and 27 pass only while a finish override is
    // on. Hinge 16 fails when blind parts fold.
    bool finishOk = !(f == 1 || f == 2 || f == 13 || f == 22 || f == 27) ||
                    ((f == 13 || f == 22 || f == 27) && overrideOn);
    bool hingeOk = h != 1 && h != 2 && (h != 16 || !r.foldBlindParts);
    bool blindOk = b != 1 && b != 2;
    return finishOk && hingeOk && blindOk;
}

bool TQuote::AllSidesSelected() { return fPartSidesComplete(part_, sideRules()); }

bool TQuote::visitPartsInRoomContext(const std::function<bool()>& visit) {
    // Moves the real cursors room by room and sets the catalog's room context before visiting each
    // part. No rooms gives true. A full pass ends on the first room.
    if (!pRoomsFirst()) return true;
    do {
        if (catalog_) {
            catalog_->setRoomContext(StyleNo(), fGetCurrRoomParmNo("CBX"));
            catalog_->setRoomRecord(room_);
        }
        if (pPartsFirst()) {
            do {
                if (!visit()) return false;  // cursors stay on that part
            } while (pPartsNext());
        }
    } while (pRoomsNext());
    pRoomsFirst();
    return true;
}

bool TQuote::fRoomSidesAllComplete() {
    return visitPartsInRoomContext([this] { return AllSidesSelected(); });
}

std::vector<std::pair<int, int>> TQuote::fPartsWithIncompleteSides() {
    std::vector<std::pair<int, int>> out;
    visitPartsInRoomContext([&] {
        if (!AllSidesSelected()) out.emplace_back(fGetRoomIdInteger(), fGetPartIdInteger());
        return true;
    });
    return out;
}

int TQuote::fForcedSideSelection(const std::string& sideField, int before) {
    SideRules r = sideRules();
    // Finish types 3–6 and 13–15 are forced to 15 when finished or 14 when unfinished. Hinge 16–18
    // returns its own value, so toggling leaves it as it is. 0 means no force.
    bool range = in(before, 3, 6) || in(before, 13, 15);
    if (iequals(sideField, "FinishSType")) {
        if (r.autoFinished && range) return 15;
        if (r.autoUnfinished && range) return 14;
    }
    if (iequals(sideField, "HingeSType") && !r.foldBlindParts && in(before, 16, 18)) return before;
    return 0;
}

int TQuote::fCycleThruPartsAndResetFinishSide(const std::string& kind) {
    if (!roomId_ || !catalog_) return 0;
    int count = 0;
    auto tx = beginWrite({"QuoteParts"});
    Rows parts = engine_.query("SELECT PartId, PartName, GroupNo FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ? "
                               "ORDER BY PartId",
                               {quoteNo_, roomId_});
    for (const auto& p : parts) {
        // Group 8 parts always take "EU", matching pQuoteAppendCabinet.
        std::string k = p.i("GroupNo") == 8 ? "EU" : kind;
        std::string name = p.s("PartName");
        // Parts missing from the catalog are skipped and not counted.
        if (!catalog_->findCabinet(name)) continue;
        engine_.exec("UPDATE QuoteParts SET FinishSType = ? WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                     {catalog_->fGetFinishType(name, k), quoteNo_, roomId_, p.i("PartId")});
        ++count;
    }
    tx.commit();
    // The rows were written directly, so moving to the first part reloads the cached row.
    pPartsFirst();
    return count;
}

void TQuote::pQuoteToggleSide(const std::string& sideField) {
    int cur = fGetSideValue(sideField);
    int forced = fForcedSideSelection(sideField, cur);
    pSetSideValue(sideField, forced ? forced : nextSideType(cur));
}

bool TQuote::pSetSideSelection(const std::string& sideField, const std::string& letter) {
    // Each toggle writes to the part. The loop stops when it returns to the first value after a
    // toggle, and the part keeps the last value written. A forced hinge that keeps returning its
    // own value gives false after one more toggle.
    if (GetSideChar(sideField) == letter) return true;
    pQuoteToggleSide(sideField);
    int firstSeen = fGetSideValue(sideField);
    while (GetSideChar(sideField) != letter) {
        pQuoteToggleSide(sideField);
        if (fGetSideValue(sideField) == firstSeen) return false;
    }
    return true;
}

}  // namespace lumenta
