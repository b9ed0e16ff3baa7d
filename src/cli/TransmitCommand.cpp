// lumenta-cli transmit: everything that stops a purchase order, and sending it.
#include "cli/PricedCatalog.h"
#include "cli/QuoteCommands.h"
#include "comms/TransmitCheck.h"
#include "core/Text.h"
#include "pricing/CustomCabinetStore.h"
#include "pricing/DocumentChecks.h"
#include "pricing/Valuation.h"

namespace lumenta::cli::quotecmd {

namespace {

int runTransmitCheck(CliContext& c, int quoteNo) {
    Store s = openStore(c, CatalogUse::Required);
    TQuote& q = *s;
    selectQuote(q, quoteNo);
    ProgramContext& ctx = c.program();
    PricedCatalog pc = openPricedCatalog(c, q, c.port());
    CustomCabinetStore customs(ctx.engine(), q.storeDirectory());
    // The valuation's own messages are replaced by the list; nothing of the check is kept.
    CollectingPort quiet;
    auto tx = q.beginWrite(TQuote::detailTables());
    TValuation val(q, *pc.source, ctx.session(), quiet, ctx.clock());
    val.setCustomCabinets(&customs);
    DocumentChecks checks(q, *pc.source, val, ctx.session(), quiet);
    const std::vector<std::string> problems = fTransmitProblems(q, *pc.source, checks, quoteNo);
    tx.rollback();
    for (const auto& p : problems) c.out << escapedField(p) << "\n";
    if (problems.empty()) c.out << "Quote " << quoteNo << " can be sent.\n";
    return problems.empty() ? 0 : 1;
}

int runTransmit(CliContext& c) {
    auto w = c.args.positional();
    if (w.size() == 2 && w[0] == "check") return runTransmitCheck(c, number(w[1], "Q"));
    throw UsageError("transmit check Q");
}

const CommandRegistrar transmitCommand("transmit",
                                       "transmit check Q\n"
                                       "List everything that stops quote Q from being sent as a purchase order, "
                                       "each with its room and line (exit 1 when anything does).",
                                       runTransmit);

}  // namespace

}  // namespace lumenta::cli::quotecmd
