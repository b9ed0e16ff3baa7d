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
    if (q.pRoomsFirst()) {
        do {
            valuation.pCheckForPriceForecast();
            valuation.pCycleThruPartsTable();
            RoomResult r;
            r.RoomId = q.fGetRoomIdInteger();
            r.RoomName = q.RoomName();
            RoomSums sums = readRoomSums(q, out.QuoteNo, r.RoomId);
            r.totals = computeRoomTotals(r.RoomId, sums, upChargesOf(valuation.roomPricing()), terms);
            acc.addRoom(r.totals);
            out.rooms.push_back(std::move(r));
        } while (q.pRoomsNext());
        q.pRoomsFirst();
    }
    out.job = acc.finish(readJobAddOnSums(q, out.QuoteNo), terms);
    return out;
}

}  // namespace lumenta
