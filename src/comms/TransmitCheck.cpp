/*
 * Gathers every problem that would stop a transmission into one list of lines: setup, an existing
 * status and replacement data first, then, room by room in RoomNo order, the rows of each part and
 * its modifications. It first calls checks.fIsQuoteTransmittable to value the quote, then reads
 * the rows directly through the quote's TableEngine and asks ValuationSource about room parameters
 * and part types. Walking the rooms moves the quote's current room, so the quote is selected again
 * before returning. A missing quote throws instead of producing a list.
 */
#include "comms/TransmitCheck.h"

#include <set>
#include <stdexcept>

#include "comms/Transmit.h"
#include "core/Text.h"
#include "pricing/DocumentChecks.h"
#include "pricing/ValuationSource.h"
#include "quote/OriginalOrder.h"
#include "quote/PrQuote.h"

namespace lumenta {

namespace {

constexpr int kCommentPrompt = 7;  // a modification that carries the dealer's own text

// Splits text at "\r", trims each piece, drops empty ones and prefixes the rest. For example
// "\ra\r b" with prefix "P: " gives "P: a" and "P: b". Because pos may equal text.size(), the
// piece after the last "\r" is still read, and empty text adds nothing.
void addLines(std::vector<std::string>& out, const std::string& prefix, const std::string& text) {
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\r', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = trim(text.substr(pos, end - pos));
        if (!line.empty()) out.push_back(prefix + line);
        pos = end + 1;
    }
}

}  // namespace

std::vector<std::string> fTransmitProblems(TQuote& q, ValuationSource& source, DocumentChecks& checks, int quoteNo) {
    std::vector<std::string> out;
    if (!q.FindQuote(quoteNo)) throw std::runtime_error("Quote " + std::to_string(quoteNo) + " does not exist.");
    // fSetupInfoEntered returns the missing settings as "\r"-separated text, so each one becomes
    // its own line.
    addLines(out, "Setup: ", q.fSetupInfoEntered());
    if (const std::string status = q.fGetEMailStatus(); !status.empty()) out.push_back("Already transmitted: " + status);
    // A replacement order: the reasons first (each part without one is listed below), then the
    // original numbers with what is wrong with them, in the texts the sending shows.
    const bool replacement = q.fIsItAReplacementOrder();
    if (replacement) {
        if (!q.fAllReplacementDataEntered()) {
            addLines(out, "Replacement: ", kMsgReplacementMissing);
        } else if (const auto problems =
                       fOriginalNumberProblems(q.fGetHeaderField("OriginalOrderNo").toString(),
                                               q.fGetHeaderField("OriginalPONo").toString());
                   !problems.empty()) {
            // Each original-number problem is listed, followed by the lines of the general message
            // the sending shows.
            for (const std::string& p : problems)
                addLines(out, "Replacement: ", p);
            addLines(out, "Replacement: ", kMsgOriginalNumbersMissing);
        }
    }
    // Looked up per part below by its (room id, part id) pair.
    std::set<std::pair<int, int>> sidesOpen;
    for (const auto& p : q.fPartsWithIncompleteSides()) sidesOpen.insert(p);
    // Values every room whose parameters are complete and writes what each part costs.
    checks.fIsQuoteTransmittable();

    TableEngine& e = q.engine();
    for (const Row& room :
         e.query("SELECT RoomId, RoomNo, RoomName FROM QuoteRooms WHERE QuoteNo = ? ORDER BY RoomNo", {quoteNo})) {
        const int roomId = static_cast<int>(room.i("RoomId"));
        const std::string where = "Room " + room.s("RoomNo") + " " + room.s("RoomName");
        // The room is made current so that roomRow and ValuationSource see it.
        q.FindRoom(roomId);
        const Row roomRow = q.roomRow();
        source.beginRoom(roomRow);
        // Without its parameters a room is not valued: what its parts cost is not known.
        const bool valued = source.roomParmsComplete(roomRow);
        // Availability flags are read below only for valued rooms.
        if (!valued) out.push_back(where + ": room parameters are not all chosen");
        const Rows parts = e.query(
            "SELECT PartId, PartName, Qty, CNA, Width, Height, PONC FROM QuoteParts WHERE QuoteNo = ? AND "
            "RoomId = ? ORDER BY PartId",
            {quoteNo, roomId});
        // A room without parts gets this one line, and nothing below runs for it.
        if (parts.empty()) out.push_back(where + ": no cabinets");
        for (const Row& part : parts) {
            const int partId = static_cast<int>(part.i("PartId"));
            const std::string line = where + ", line " + part.s("PartId") + " " + part.s("PartName") + ": ";
            // One part can add several lines, one for each check it fails.
            if (part.i("Qty") <= 0) out.push_back(line + "quantity 0");
            if (sidesOpen.count({roomId, partId})) out.push_back(line + "sides not chosen");
            // In a replacement order every part needs a replacement reason in PONC.
            if (replacement && part.s("PONC").empty()) out.push_back(line + "no replacement reason");
            if (valued && part.b("CNA")) out.push_back(line + "not available");
            // fUnsizedCustomItem decides from the part's type and its width and height.
            if (fUnsizedCustomItem(source.partType(part), part.d("Width"), part.d("Height")))
                out.push_back(line + "custom item without a size");
            for (const Row& mod :
                 e.query("SELECT ModId, ModCode, ModPrompt, SingleLP, MNA FROM QuoteMods WHERE QuoteNo = ? AND "
                         "RoomId = ? AND PartId = ? ORDER BY ModId",
                         {quoteNo, roomId, partId})) {
                const std::string name = "modification " + trim(mod.s("ModCode"));
                if (valued && mod.b("MNA")) out.push_back(line + name + " not available");
                // A comment modification must carry a price above zero.
                if (mod.i("ModPrompt") == kCommentPrompt && mod.d("SingleLP") <= 0)
                    out.push_back(line + "comment " + name + " without a price");
            }
        }
    }
    // Restores the quote as the current record after FindRoom moved it.
    q.FindQuote(quoteNo);
    return out;
}

}  // namespace lumenta
