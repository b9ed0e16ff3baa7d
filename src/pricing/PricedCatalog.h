#pragma once
// The catalog a quote is priced with, opened with its pricing and modification rules.

#include <memory>
#include <string>

#include "catalog/PrCatalog.h"
#include "catalog/PrCatalogModRules.h"
#include "catalog/PrCatalogPricing.h"
#include "pricing/CatalogValuationSource.h"

namespace lumenta {

class ProgramContext;
class TQuote;
class UserPort;

struct PricedCatalog {
    std::unique_ptr<TCatalog> cat;
    std::unique_ptr<TCatalogPricing> pricing;
    std::unique_ptr<TCatalogMods> mods;
    std::unique_ptr<TCatalogValuationSource> source;
};

// The catalog of price version `version` at the store's version level. Throws DbError naming
// the version when its tables are not on this workstation or cannot be opened.
PricedCatalog openPricedCatalogAt(ProgramContext& ctx, TQuote& q, UserPort& port, const std::string& version);

// The catalog of the quote's price version (else the running one).
PricedCatalog openPricedCatalog(ProgramContext& ctx, TQuote& q, UserPort& port);

}  // namespace lumenta
