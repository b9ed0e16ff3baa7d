// lumenta-cli doc: a quote document as fixed-column text or a PDF file, after the document
// checks.
#include <sstream>
#include <stdexcept>

#include "cli/DocPdf.h"

#include "cli/PricedCatalog.h"
#include "cli/QuoteCommands.h"
#include "pricing/CustomCabinetStore.h"
#include "pricing/DocumentChecks.h"
#include "pricing/DocumentRun.h"
#include "pricing/Valuation.h"
#include "ui/PoReview.h"
#include "ui/QuoteReview.h"

namespace lumenta::cli {

namespace {
// A function-local static, so the writer exists whenever setDocumentPdfWriter or documentPdfWriter
// is first called; until something is set it is empty, and callers test it as a bool.
DocumentPdfWriter& pdfWriter() {
    static DocumentPdfWriter writer;
    return writer;
}
}  // namespace

void setDocumentPdfWriter(DocumentPdfWriter writer) {
    pdfWriter() = std::move(writer);
}

const DocumentPdfWriter& documentPdfWriter() {
    return pdfWriter();
}

namespace quotecmd {

namespace {

// Maps the --kind word to its document style; any other word is a UsageError.
int documentKind(const std::string& kind) {
    if (kind == "customer") return kCustomerQuote;
    if (kind == "detailed") return kDetailedQuote;
    if (kind == "po") return kPurchaseOrder;
    if (kind == "invoice") return kInvoice;
    throw UsageError("--kind is one of customer, detailed, po, invoice.");
}

int runDoc(CliContext& c) {
    const auto kind = c.args.option("kind");
    const auto pdf = c.args.option("pdf");
    // Text is the default output: with --pdf alone only the file is written, and --pdf with --text
    // writes both.
    const bool text = c.args.flag("text") || !pdf;
    auto w = c.args.positional();
    if (w.size() != 1 || !kind || (pdf && pdf->empty()))
        throw UsageError("doc Q --kind customer|detailed|po|invoice [--text] [--pdf FILE]");
    const int style = documentKind(*kind);
    // Checked after the kind is parsed, so a wrong --kind is reported as a usage error first.
    if (pdf && !documentPdfWriter()) throw std::runtime_error(kNoPdfOutput);
    Store s = openStore(c, CatalogUse::Required);
    TQuote& q = *s;
    const int quoteNo = number(w[0], "Q");
    selectQuote(q, quoteNo);
    UserPort& port = c.port();
    PricedCatalog pc = openPricedCatalog(c, q, port);
    ProgramContext& ctx = c.program();
    Session& session = ctx.session();
    if (session.GlobalProgramVersion.empty())
        session.GlobalProgramVersion = q.fGetVersionInfo("ProgramVersion");
    CustomCabinetStore customs(ctx.engine(), q.storeDirectory());
    customs.pruneOrphans();
    // The document values every part and stores the results, as the price command does.
    auto tx = q.beginWrite(TQuote::detailTables());
    // The quote is selected again once the write has begun, so the valuation and the checks read
    // it inside the transaction.
    selectQuote(q, quoteNo);
    TValuation val(q, *pc.source, session, port, ctx.clock());
    val.setCustomCabinets(&customs);
    DocumentChecks checks(q, *pc.source, val, session, port);
    // The reviews take the stored values as they are: a quote without a customer multiplier
    // gets the dealer's active ones, a purchase order needs its numbers.
    TQuoteReview review(q, port);
    // Runs the quote review without a person: setup, activate, then OK, and it always lets the
    // checks go on.
    checks.quoteReview = [&review](int, const QuoteReviewSetup& setup) {
        review.pSetup(setup);
        review.FormActivate();
        review.OKClick();
        return true;
    };
    TPoReview poReview(q, port);
    // The purchase-order review decides through its OKClick result, so missing order numbers can
    // stop the document.
    checks.poReview = [&poReview] {
        poReview.FormShow();
        return poReview.OKClick();
    };
    // A refusal has shown its message through the port.
    if (!checks.fEveryThingIsOk(style)) return 1;
    // Selected once more because the checks may have moved the current record.
    selectQuote(q, quoteNo);
    DocumentRequest request;
    request.style = style;
    request.showCustomerMult = review.state().showCustMult;
    request.options = fReadDocumentOptions(ctx.home());
    const ReportDocument doc =
        fBuildValuedDocument(q, *pc.cat, *pc.pricing, *pc.source, val, session, request);
    for (const std::string& warning : doc.warnings)
        port.warning(warning);
    // Committed before any output is written. A refusal above returns before this line, so its
    // changes are never committed here.
    tx.commit();
    // The PDF is written before the text is printed.
    if (pdf) documentPdfWriter()(doc, *pdf);
    if (text) c.out << renderReportText(doc);
    return 0;
}

const CommandRegistrar docCommand("doc",
                                  "doc Q --kind customer|detailed|po|invoice [--text] [--pdf FILE]\n"
                                  "Check quote Q as before printing, value it and print the document as "
                                  "fixed-column text, or write it as the PDF file FILE (with --text: both).",
                                  runDoc);

}  // namespace

}  // namespace quotecmd
}  // namespace lumenta::cli
