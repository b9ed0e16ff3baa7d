#pragma once
// Reads what a quote document prints from the quote store and the catalog, after the quote
// was valued (priceQuote): the records, the room headings and the catalog's part texts.

#include "core/Session.h"
#include "pricing/QuoteDocument.h"
#include "pricing/QuotePricing.h"

namespace lumenta {

class TQuote;
class TCatalog;
class TCatalogPricing;
class ValuationSource;

DocumentInput gatherDocumentInput(TQuote& q, TCatalog& cat, TCatalogPricing& pricing, ValuationSource& src,
                                  const QuotePricingResult& valued, int style, const Session& session);

}  // namespace lumenta
