// lumenta-cli quote convert: a quote priced with an older price version moved to the running
// one, after a report of what changes.
#include <stdexcept>

#include "cli/DocPdf.h"
#include "cli/QuoteCommands.h"
#include "pricing/CustomCabinetStore.h"
#include "pricing/PricedCatalog.h"
#include "pricing/QuoteConversion.h"

namespace lumenta::cli::quotecmd {

// Options and flags are taken before positional(), which throws UsageError on any "--x" still
// left, so a misspelt option stops the command before any store is touched.
int quoteConvert(CliContext& c, Store& s) {
    const bool reportOnly = c.args.flag("report");
    const auto pdf = c.args.option("pdf");
    auto w = c.args.positional();
    // The positional words must be exactly two, the quote number being the second; an empty --pdf
    // value counts as a usage error, not as a file name.
    if (w.size() != 2 || (pdf && pdf->empty())) throw UsageError("Expected \"quote convert Q [--report] [--pdf FILE]\".");
    // The PDF writer is checked before the quote is read, so a build without one fails at once
    // instead of after the report.
    if (pdf && !documentPdfWriter()) throw std::runtime_error(kNoPdfOutput);
    TQuote& q = *s;
    const int quoteNo = number(w[1], "Q");
    selectQuote(q, quoteNo);
    ProgramContext& ctx = c.program();
    const std::string running = ctx.session().GlobalVersionData;
    const std::string own = q.fGetQuotePriceVers();
    // When the quote's own version equals the session's running one, the command ends with 0 and
    // prints no report.
    if (own == running) {
        c.out << "Quote " << quoteNo << " is priced with the running price version " << running
              << "; there is nothing to convert.\n";
        return 0;
    }
    const std::string status = q.fGetEMailStatus();
    // Any non-empty e-mail status refuses the conversion: it is shown after kMsgNoChanges and the
    // command ends with 1.
    if (!status.empty()) {
        c.port().info(std::string(kMsgNoChanges) + status);
        return 1;
    }
    // The lock is checked only when the quote may change; --report reads and may run while another
    // user edits.
    if (!reportOnly && q.fIsRecordLockedMenu(lockIdentity(q))) {
        c.port().info("This Record Is Being Edited By Another User!\r\rPlease select another Quote. ");
        return 1;
    }
    PricedCatalog current = openPricedCatalogAt(ctx, q, c.port(), running);
    CustomCabinetStore customs(ctx.engine(), q.storeDirectory());
    const ConversionReport report = reportQuoteConversion(ctx, q, quoteNo, current, running, c.port(), &customs);
    const ReportDocument doc = conversionReportDocument(report);
    c.out << renderReportText(doc);
    // Flushed so the whole report is on screen before confirm() asks its question.
    c.out.flush();
    if (pdf) documentPdfWriter()(doc, *pdf);
    // With --report the command stops after the report and the optional PDF, before any question.
    if (reportOnly) return 0;
    if (!c.port().confirm("Would you like to Update the Current Quote to Current Prices?")) {
        c.out << "Quote " << quoteNo << " keeps price version " << own << ".\n";
        return 0;
    }
    updateQuoteToVersion(ctx, q, quoteNo, current, running, ctx.session().GlobalVersionDate, c.port());
    c.out << "Quote " << quoteNo << " updated to version " << running << ".\n";
    return 0;
}

}  // namespace lumenta::cli::quotecmd
