#pragma once
// The quote store of the default set-up, and opening it for a run.

#include <memory>
#include <ostream>

#include "app/data/ProgramFolder.h"
#include "quote/PrQuote.h"

namespace lumenta {

// Creates every table of the store in the "FAQuotes" folder when it is missing (never
// overwrites) and fills the new ones: dealer record, counter, version entries, room names,
// client-setting options, fraction tables, reason codes, forecasts, the diskette templates
// and the example quote 1.
void setUpQuoteStore(ProgramContext& ctx, std::ostream& report);

// The same for a given folder (tests, tools).
void setUpQuoteStoreIn(TableEngine& engine, const std::string& directory, Session& session, UserPort& port,
                       Clock& clock, std::ostream& report);

// Opens the store of the "FAQuotes" alias for this run; throws DbError when it cannot.
std::unique_ptr<TQuote> openQuoteStore(ProgramContext& ctx);

}  // namespace lumenta
