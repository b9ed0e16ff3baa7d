#pragma once
// Values a whole quote as the documents do: add-on taxes first, then for each room the
// forecast question, the part valuation and the room totals, and at the end the job totals.

#include <string>
#include <vector>

#include "pricing/QuoteTotals.h"

namespace lumenta {

class TQuote;
class TValuation;

struct RoomResult {
    int RoomId = 0;
    std::string RoomName;
    RoomTotals totals;
};

struct QuotePricingResult {
    int QuoteNo = 0;
    std::vector<RoomResult> rooms;
    JobTotals job;
};

// The current quote of `q`; rooms in room order. The quote store is left on its first room.
QuotePricingResult priceQuote(TQuote& q, TValuation& valuation, const PricingTerms& terms);

}  // namespace lumenta
