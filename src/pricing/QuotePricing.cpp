#include "pricing/QuotePricing.h"

#include "pricing/PrAddOns.h"
#include "pricing/Valuation.h"
#include "quote/PrQuote.h"

namespace lumenta {

QuotePricingResult priceQuote(TQuote& q, TValuation& valuation, const PricingTerms& terms) {
    QuotePricingResult out;
    out.QuoteNo = q.fGetQuoteNo();
    q.pClearAddOnsFilter();
    pCalculateAddonTaxes(q);
    JobAccumulator acc;
    acc.pInitializeJobGlobalVaribles();
    acc.pInitializeRoomHold();
    // Every room is valued in turn, then all are written in one transaction (one commit
    // instead of one per room), then the totals are read from the written parts.
    struct Valued {
        int roomId;
        std::string roomName;
        RoomPricing pricing;
    };
    std::vector<Valued> valued;
    valuation.discardValuedRooms();
    if (q.pRoomsFirst()) {
        try {
            do {
                valuation.pCheckForPriceForecast();
                valuation.valueCurrentRoom();
                valued.push_back({q.fGetRoomIdInteger(), q.RoomName(), valuation.roomPricing()});
            } while (q.pRoomsNext());
            valuation.writeValuedRooms();
        } catch (...) {
            valuation.discardValuedRooms();
            throw;
        }
        q.pRoomsFirst();
    }
    for (Valued& v : valued) {
        RoomResult r;
        r.RoomId = v.roomId;
        r.RoomName = std::move(v.roomName);
        RoomSums sums = readRoomSums(q, out.QuoteNo, r.RoomId);
        r.totals = computeRoomTotals(r.RoomId, sums, upChargesOf(v.pricing), terms);
        acc.addRoom(r.totals);
        out.rooms.push_back(std::move(r));
    }
    out.job = acc.finish(readJobAddOnSums(q, out.QuoteNo), terms);
    return out;
}

}  // namespace lumenta
