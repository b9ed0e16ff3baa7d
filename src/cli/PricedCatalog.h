#pragma once
// The catalog a quote is priced with, opened for one command with its pricing and
// modification rules.

#include <memory>

#include "catalog/PrCatalog.h"
#include "catalog/PrCatalogModRules.h"
#include "catalog/PrCatalogPricing.h"
#include "cli/Command.h"
#include "pricing/CatalogValuationSource.h"

namespace lumenta {
class TQuote;
}

namespace lumenta::cli::quotecmd {

// The catalog of the quote's price version (else the running one), with its rules.
struct PricedCatalog {
    std::unique_ptr<TCatalog> cat;
    std::unique_ptr<TCatalogPricing> pricing;
    std::unique_ptr<TCatalogMods> mods;
    std::unique_ptr<TCatalogValuationSource> source;
};

PricedCatalog openPricedCatalog(CliContext& c, TQuote& q, UserPort& port);

}  // namespace lumenta::cli::quotecmd
