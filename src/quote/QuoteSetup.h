#pragma once
// The quote store of the default set-up, and opening it for a run.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/data/ProgramFolder.h"
#include "quote/PrQuote.h"

namespace lumenta {

// Creates the store in the "FAQuotes" folder when the folder holds none of its tables: every
// table, filled (dealer record, counter, version entries, room names, client-setting options,
// fraction tables, reason codes, forecasts, the example quote 1), moved in only when complete.
// A whole store is kept as it is; a store with tables missing is damaged: DbError naming them,
// nothing created. Adds missing diskette templates.
void setUpQuoteStore(ProgramContext& ctx, std::ostream& report);

// The same for a given folder (tests, tools).
void setUpQuoteStoreIn(TableEngine& engine, const std::string& directory, Session& session, UserPort& port,
                       Clock& clock, std::ostream& report);

// The store's table files a folder holds and lacks (file names).
struct QuoteStoreFiles {
    std::vector<std::string> present, missing;
};
QuoteStoreFiles quoteStoreFiles(const std::string& directory);
// What is wrong with the store in a folder: a line for every missing table file and every
// table the engine cannot read (its own message); empty when the store is sound.
std::vector<std::string> checkQuoteStore(TableEngine& engine, const std::string& directory);

// Opens the store of the "FAQuotes" alias for this run; throws DbError when it cannot.
std::unique_ptr<TQuote> openQuoteStore(ProgramContext& ctx);

}  // namespace lumenta
