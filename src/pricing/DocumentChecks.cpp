/*
 * Runs the checks a quote must pass before a document is printed or a purchase order is sent.
 * fEveryThingIsOk chooses the checks by document kind. A purchase order checks replacement data,
 * room sides and unsized custom items. The other kinds check the sides and then value every room
 * through fIsQuoteTransmittable. The first failing check shows its message on the user port and
 * returns false. When every check passes, the optional review callback gives the answer.
 */
#include "pricing/DocumentChecks.h"

#include "pricing/Valuation.h"
#include "pricing/ValuationSource.h"
#include "quote/PrQuote.h"

namespace lumenta {

QuoteReviewSetup quoteReviewSetupFor(int qrType) {
    // For example, qrType 2 enables the dealer controls, 4 shows the invoice number, and 1 and 3
    // leave both off. The popup is automatic for every kind.
    QuoteReviewSetup s;
    s.popupAutomatic = true;
    s.dealerControlsEnabled = qrType == 2;
    s.invoiceNoVisible = qrType == 4;
    return s;
}

bool DocumentChecks::fIsQuoteTransmittable() {
    // The session flag starts true and each failing room clears it, so a quote with no rooms
    // answers true.
    session_.GlobalAllPartsOk = true;
    if (!q_.pRoomsFirst()) return session_.GlobalAllPartsOk;
    const int firstRoom = q_.fGetRoomIdInteger();
    // The rooms are valued in turn and written together: one commit for the quote.
    val_.discardValuedRooms();
    try {
        do {
            Row room = q_.roomRow();
            RoomPricing rp = src_.beginRoom(room);
            bool ok = rp.styleEnabled;
            if (ok && !src_.roomParmsComplete(room)) {
                port_.info(kRoomParmsIncomplete);
                ok = false;
            }
            // A room whose style is disabled, whose parameters are incomplete or that has no parts
            // is not valued and marks the quote as not OK. The loop still goes on to the rooms
            // after it.
            if (ok && q_.NoParts() < 1) ok = false;
            if (ok)
                val_.valueCurrentRoom();
            else
                session_.GlobalAllPartsOk = false;
        } while (q_.pRoomsNext());
        val_.writeValuedRooms();
    } catch (...) {
        val_.discardValuedRooms();
        throw;
    }
    q_.FindRoom(firstRoom);
    return session_.GlobalAllPartsOk;
}

std::vector<std::string> DocumentChecks::fUnsizedCustomItems() {
    std::vector<std::string> out;
    TableEngine& e = q_.engine();
    const int quoteNo = q_.fGetQuoteNo();
    // Rooms and parts are read straight from the engine, not through the quote's cursors. The part
    // type comes from the catalog through the valuation source.
    for (const Row& room : e.query(
             "SELECT RoomId, RoomNo, RoomName FROM QuoteRooms WHERE QuoteNo = ? ORDER BY RoomNo", {quoteNo}))
        for (const Row& part :
             e.query("SELECT PartId, PartName, Width, Height FROM QuoteParts WHERE QuoteNo = ? AND "
                     "RoomId = ? ORDER BY PartId",
                     {quoteNo, room["RoomId"]}))
            if (fUnsizedCustomItem(src_.partType(part), part.d("Width"), part.d("Height")))
                out.push_back("Room " + room.s("RoomNo") + " " + room.s("RoomName") + ", line " +
                              part.s("PartId") + ": " + part.s("PartName"));
    return out;
}

bool DocumentChecks::fEveryThingIsOk(int qrType) {
    setup_ = quoteReviewSetupFor(qrType);
    if (qrType == 3) {
        if (q_.fIsItAReplacementOrder()) {
            if (!q_.fAllReplacementDataEntered()) {
                port_.info(kReplacementData);
                return false;
            }
            if (!q_.fIsOriginalOrderNoAndPONoGood()) {
                port_.info(kOriginalNumbers);
                return false;
            }
        }
        if (!q_.fRoomSidesAllComplete()) {
            port_.info(kSidesIncomplete);
            return false;
        }
        const std::vector<std::string> unsized = fUnsizedCustomItems();
        if (!unsized.empty()) {
            std::string text = kUnsizedItems;
            for (const std::string& line : unsized)
                text += "\r" + line;
            port_.info(text + "\r" + kSizeBeforeSending);
            return false;
        }
        // Purchase orders are not valued here. Their last word is the purchase-order review, if
        // one is set.
        return poReview ? poReview() : true;
    }
    if (!q_.fRoomSidesAllComplete()) {
        port_.info(kSidesIncomplete);
        return false;
    }
    if (!fIsQuoteTransmittable()) {
        port_.info(kUnableToPrint);
        return false;
    }
    return quoteReview ? quoteReview(qrType, setup_) : true;
}

}  // namespace lumenta
