#pragma once
// What every producer of a quote document shares (the window's View and Print menus and the
// command line): the set-up's document preferences and the valued document of one kind.

#include <string>

#include "core/Session.h"
#include "pricing/QuoteDocument.h"

namespace lumenta {

class TQuote;
class TCatalog;
class TCatalogPricing;
class TValuation;
class ValuationSource;

// The report preferences of the program set-up, kept in dvk.ini of the program folder. A
// preference that is not set there has its default: off, one note-pad line.
inline constexpr const char* kPreferencesFile = "dvk.ini";
DocumentOptions fReadDocumentOptions(const std::string& programFolder);

struct DocumentRequest {
    int style = kCustomerQuote;
    bool showCustomerMult = true;  // the review's "Show Customer Mult. on Detail Quotes?"
    DocumentOptions options;
};

// Values the current quote as the documents do (the valued parts are stored, so call it inside
// a write of the quote's details) and builds the document.
ReportDocument fBuildValuedDocument(TQuote& q, TCatalog& cat, TCatalogPricing& pricing, ValuationSource& src,
                                    TValuation& valuation, const Session& session,
                                    const DocumentRequest& request);

}  // namespace lumenta
