/*
 * Runs one quote document from a View or Print menu entry. It checks the reports right and the
 * record lock, builds the valuation objects for the active quote, runs the document checks with
 * the two review dialogs wired in, values and stores every part in one write, then hands the
 * document to the views to preview or print. The review objects are members, so their settings
 * carry from one run to the next. setViews must come before pRunDocument, which throws otherwise.
 */
#include "ui/PrMainDocuments.h"

#include <stdexcept>

#include "catalog/PrCatalogModRules.h"
#include "pricing/CatalogValuationSource.h"
#include "pricing/CustomCabinetStore.h"
#include "pricing/DocumentChecks.h"
#include "pricing/DocumentRun.h"
#include "pricing/Valuation.h"
#include "quote/PrQuote.h"
#include "ui/PrMain.h"

namespace lumenta {

TQuoteDocuments::TQuoteDocuments(QuoteDocumentsDeps deps)
    : d_(std::move(deps)), quoteReview_(d_.quote, d_.port), poReview_(d_.quote, d_.port) {}

DocumentViews& TQuoteDocuments::views() {
    if (!views_) throw std::logic_error("The document windows are not set.");
    return *views_;
}

bool TQuoteDocuments::pRunDocument(int ReportStyle, bool PrintIt) {
    // Called only for its check: with no views set it throws logic_error before anything is tested
    // or written, so the lambdas below may use views_ directly.
    views();
    TMainForm& main = d_.main;
    TQuote& q = d_.quote;
    if (!d_.session.GlobalShowReports) {
        d_.port.info(kMsgNoReportsRight);
        return false;
    }
    // The View menu also brings the quote manager forward.
    if (PrintIt ? main.fCheckForRecordBeingEdited() : !main.View1Click()) return false;
    const int quoteNo = q.fGetQuoteNo();
    if (!quoteNo) return false;
    TCatalogValuationSource source(d_.catalog, d_.pricing, d_.mods);
    TValuation valuation(q, source, d_.session, d_.port, d_.clock);
    CustomCabinetStore customs(q.engine(), q.storeDirectory());
    valuation.setCustomCabinets(&customs);
    DocumentChecks checks(q, source, valuation, d_.session, d_.port);
    // Both review lambdas capture this, so the same review objects and their choices serve every
    // run.
    checks.quoteReview = [this](int, const QuoteReviewSetup& setup) {
        quoteReview_.pSetup(setup);
        return views_->showQuoteReview(quoteReview_);
    };
    checks.poReview = [this] {
        poReview_.pSetPOSixWeekLeadTimeVisible(false);
        return views_->showPoReview(poReview_);
    };
    if (!checks.fEveryThingIsOk(ReportStyle)) return false;
    // Only purchase orders write a client-log line, at level 5 when printed and 4 when viewed.
    if (ReportStyle == kPurchaseOrder) main.pWriteLog("Quote # " + std::to_string(quoteNo), PrintIt ? 5 : 4);
    DocumentRequest request;
    request.style = ReportStyle;
    // Read after the checks, so it holds what the dealer chose in the review dialog, this run or
    // an earlier one.
    request.showCustomerMult = quoteReview_.state().showCustMult;
    request.options = fReadDocumentOptions(d_.programFolder);
    ReportDocument document;
    {
        // The document values every part and stores the results, in one change.
        auto tx = q.beginWrite(TQuote::detailTables());
        // The quote is found again inside the write, so the valuation runs on the record for
        // quoteNo.
        q.FindQuote(quoteNo);
        document = fBuildValuedDocument(q, d_.catalog, d_.pricing, source, valuation, d_.session, request);
        tx.commit();
    }
    // Warnings are shown after the commit and before the document window opens.
    for (const std::string& warning : document.warnings)
        d_.port.warning(warning);
    views_->showDocument(document, PrintIt);
    return true;
}

}  // namespace lumenta
