#pragma once
// The catalog a quote is priced with, for one command.

#include "cli/Command.h"
#include "pricing/PricedCatalog.h"

namespace lumenta::cli::quotecmd {

using lumenta::PricedCatalog;

// The catalog of the quote's price version (else the running one), with its rules.
inline PricedCatalog openPricedCatalog(CliContext& c, TQuote& q, UserPort& port) {
    return lumenta::openPricedCatalog(c.program(), q, port);
}

}  // namespace lumenta::cli::quotecmd
