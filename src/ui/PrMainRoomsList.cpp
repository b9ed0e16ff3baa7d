// The Rooms page's room list: adding, renaming and deleting rooms, the duo-tone box and the
// style picture.
#include "core/Text.h"
#include "pricing/CatalogValuationSource.h"
#include "quote/PrQuote.h"
#include "ui/PrMainRooms.h"

namespace lumenta {

// Walks the quote's room cursor from first to last and collects each room's id, number and name.
// The walk moves the current room, so both ids are read beforehand. A current id of 0 restores
// nothing, and a part is sought again only when both ids were nonzero.
std::vector<RoomEntry> fQuoteRooms(TQuote& quote) {
    std::vector<RoomEntry> out;
    const int current = quote.fGetRoomIdInteger(), part = quote.fGetPartIdInteger();
    if (quote.pRoomsFirst()) do {
            out.push_back({quote.fGetRoomIdInteger(), quote.RoomNo(), quote.RoomName()});
        } while (quote.pRoomsNext());
    // Going back to the room would start on its first part: the current one stays.
    if (current) quote.FindRoom(current);
    if (current && part) quote.FindPart(part);
    return out;
}

// A name that is blank after trimming adds nothing and returns false. The first available catalog
// is stored under the "CAT" parameter only when both numbers are positive, but CheckParms("CAT")
// and the screen update run either way.
bool TRoomsPage::AddRoomBtnClick(const std::string& name) {
    const std::string typed = trim(name);
    if (typed.empty()) return false;
    q_.addRoom(typed);
    const int catParm = cat_.GetParmNo("CAT");
    const int first = cat_.fGetFirstAvailableCatalog();
    if (catParm > 0 && first > 0) store(catParm, first);
    CheckParms("CAT");
    pUpdateRoomScreen();
    port_.info(kDefaultsSelected);
    return true;
}

bool TRoomsPage::ChangeRoomBtnClick(const std::string& name) {
    const std::string typed = trim(name);
    // Renaming needs a nonblank name and a current room (id nonzero); the screen is not refreshed
    // here.
    if (typed.empty() || !q_.fGetRoomIdInteger()) return false;
    q_.pChangeRoomName(typed);
    return true;
}

// Allowed only while the name box is empty and more than one room remains, so the last room can
// never be deleted.
bool TRoomsPage::fDeleteRoomEnabled(const std::string& boxText) {
    return boxText.empty() && q_.NoRooms() > 1;
}

bool TRoomsPage::DelRoomBtnClick() {
    // Passing an empty box text leaves only the room count to decide, then a current room and the
    // user's confirmation are required.
    if (!fDeleteRoomEnabled({}) || !q_.fGetRoomIdInteger()) return false;
    if (!port_.confirm("  Delete " + q_.RoomName() + " ?")) return false;
    q_.pDeleteRoomAndRenumber();
    pUpdateRoomScreen();
    return true;
}

void TRoomsPage::RoomNameGridSelect(int roomId) {
    // An id of zero or below, or the room already current, skips the search; the screen is
    // refreshed in every case.
    if (roomId > 0 && roomId != q_.fGetRoomIdInteger()) q_.FindRoom(roomId);
    pUpdateRoomScreen();
}

std::vector<RoomEntry> TRoomsPage::rooms() {
    return fQuoteRooms(q_);
}
int TRoomsPage::currentRoomId() {
    return q_.fGetRoomIdInteger();
}
std::vector<std::string> TRoomsPage::fLoadRoomNames() {
    return q_.fLoadRoomNames();
}
bool TRoomsPage::duoTone() {
    return q_.fGetRoomIdInteger() && q_.fGetRoomsDuoTone();
}

void TRoomsPage::xbDuoToneClick(bool checked) {
    // Turning duo-tone on is ignored while duoToneEnabled_ is false; turning it off always goes
    // through.
    if (checked && !duoToneEnabled_) return;
    q_.pSetRoomsDuoTone(checked);
    pUpdateRoomScreen();
}

// Returns the picture of the room's "STY" choice, or empty bytes when that number is not positive
// or the style is not found. The style's own image abbreviation is preferred over the room's. The
// caption is cleared first and is set, in brackets, only when an image came back.
Bytes TRoomsPage::fStyleImage(std::string& caption) {
    caption.clear();
    const RoomChoices room = roomChoices();
    const int styleNo = pricing_.roomChoiceNo(room, "STY");
    if (styleNo <= 0 || !cat_.FindStyle(styleNo)) return {};
    std::string abbrev = cat_.fGetCurrStyleImageAbbrev();
    if (abbrev.empty()) abbrev = q_.fGetCurrRoomImageAbbrev();
    Bytes image = cat_.fGetStyleImage(abbrev);
    if (!image.empty()) caption = "[" + cat_.fGetStyleImageComment() + "]";
    return image;
}

}  // namespace lumenta
