/*
 * Reads the document preferences from the ini file in the program folder and builds a valued quote
 * document. fBuildValuedDocument prices the quote with the request's customer-multiplier choice.
 * It then gathers the document input from that priced result and the catalog, applies the
 * request's options and builds the report.
 */
#include "pricing/DocumentRun.h"

#include "app/data/Settings.h"
#include "core/NumberText.h"
#include "pricing/QuoteDocumentData.h"
#include "pricing/QuotePricing.h"
#include "pricing/QuoteTotals.h"

namespace lumenta {

DocumentOptions fReadDocumentOptions(const std::string& programFolder) {
    const IniFile ini(programFolder + "/" + kPreferencesFile);
    // A box is checked exactly when its value is "True".
    auto on = [&ini](const char* section, const char* key) {
        return ini.read(section, key, "False") == "True";
    };
    DocumentOptions o;
    o.titleBarsInverted = on("HEADER", "INVERT");
    o.hideGreenBar = on("GREENBAR", "VISIBLE");
    o.notePad = on("NOTEPAD", "VISIBLE");
    // A line count that is not an integer or lies outside 1 to 20 becomes 1. For example, "25"
    // gives 1 and "7" gives 7.
    const auto lines = parseInteger<int>(ini.read("NOTEPAD", "LINECOUNT", "1"));
    o.notePadCount = lines && *lines >= 1 && *lines <= 20 ? *lines : 1;
    o.hideFinEndAmt = on("PARTS", "FINUPCHG");
    o.hideDrw4 = on("PARTS", "DRAWERS4");
    o.hideDrw7 = on("PARTS", "DRAWERS7");
    o.hideHinges = on("PARTS", "HINGES");
    o.hidePulls = on("PARTS", "PULLS");
    o.hideGrips = on("PARTS", "GRIPS");
    o.hideModsAmt = on("PARTS", "MODS");
    o.hideHorizontalLines = on("PARTS", "HORIZGRIDLINES");
    o.hideVerticalLines = on("PARTS", "VERTGRIDLINES");
    return o;
}

ReportDocument fBuildValuedDocument(TQuote& q, TCatalog& cat, TCatalogPricing& pricing, ValuationSource& src,
                                    TValuation& valuation, const Session& session,
                                    const DocumentRequest& request) {
    PricingTerms terms = termsOf(q);
    terms.ShowCustomerMult = request.showCustomerMult;
    const QuotePricingResult valued = priceQuote(q, valuation, terms);
    DocumentInput in = gatherDocumentInput(q, cat, pricing, src, valued, request.style, session);
    // The gathered input carries its own terms, so the request's multiplier choice is set on them
    // as well as on the pricing terms.
    in.terms.ShowCustomerMult = request.showCustomerMult;
    in.options = request.options;
    return buildQuoteDocument(in);
}

}  // namespace lumenta
