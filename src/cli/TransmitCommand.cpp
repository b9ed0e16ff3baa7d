// lumenta-cli transmit: everything that stops a purchase order, and sending it.
#include "cli/PricedCatalog.h"
#include "cli/QuoteCommands.h"
#include "cli/UpdateWiring.h"
#include "comms/Transmit.h"
#include "comms/TransmitCheck.h"
#include "comms/TransmitFiles.h"
#include "core/Text.h"
#include "pricing/CustomCabinetStore.h"
#include "pricing/DocumentChecks.h"
#include "pricing/Valuation.h"
#include "ui/PrMain.h"

namespace lumenta::cli::quotecmd {

namespace {

int runTransmitCheck(CliContext& c, int quoteNo) {
    Store s = openStore(c, CatalogUse::Required);
    TQuote& q = *s;
    selectQuote(q, quoteNo);
    ProgramContext& ctx = c.program();
    PricedCatalog pc = openPricedCatalog(c, q, c.port());
    // The custom cabinets are read from the store's own folder for the valuation.
    CustomCabinetStore customs(ctx.engine(), q.storeDirectory());
    // The valuation's own messages are replaced by the list; nothing of the check is kept.
    CollectingPort quiet;
    // The write transaction over the detail tables is opened before the valuation and checks run,
    // and it is rolled back once the problems are collected, before anything is printed.
    auto tx = q.beginWrite(TQuote::detailTables());
    TValuation val(q, *pc.source, ctx.session(), quiet, ctx.clock());
    val.setCustomCabinets(&customs);
    DocumentChecks checks(q, *pc.source, val, ctx.session(), quiet);
    const std::vector<std::string> problems = fTransmitProblems(q, *pc.source, checks, quoteNo);
    tx.rollback();
    for (const auto& p : problems) c.out << escapedField(p) << "\n";
    if (problems.empty()) c.out << "Quote " << quoteNo << " can be sent.\n";
    // Exit 1 when any problem is listed.
    return problems.empty() ? 0 : 1;
}

int runTransmitSend(CliContext& c, int quoteNo) {
    Store s = openStore(c, CatalogUse::Required);
    TQuote& q = *s;
    selectQuote(q, quoteNo);
    ProgramContext& ctx = c.program();
    Session& session = ctx.session();
    // An empty company name in the session is filled with kCompanyName before the transmission
    // uses it.
    if (session.GlobalCompanyName.empty()) session.GlobalCompanyName = kCompanyName;
    UserPort& port = c.port();
    PricedCatalog pc = openPricedCatalog(c, q, port);
    CustomCabinetStore customs(ctx.engine(), q.storeDirectory());
    // Unlike the check, the valuation and checks report through the user's port.
    TValuation val(q, *pc.source, session, port, ctx.clock());
    val.setCustomCabinets(&customs);
    DocumentChecks checks(q, *pc.source, val, session, port);
    // Built here so afterTransmission can use it.
    TUpdateCheck update = cliUpdateCheck(c, q);
    TTransmit::Wiring w;
    w.quote = &q;
    w.checks = &checks;
    w.session = &session;
    w.port = &port;
    w.log = &ctx.clientLog();
    // The outgoing folder is found by the session's e-mail alias.
    w.outgoingFolder = ctx.storeDirectory(session.GlobalEMailAlias);
    w.passwords = ctx.settings().ftpPasswords();
    w.net = netOptions(ctx.settings(), ctx.home());
    // Captures q, session and quoteNo by reference; all of them are locals of this function and
    // live through the send below.
    w.buildFiles = [&](const std::string& folder) {
        return fCreateEMailFiles(q, folder, std::to_string(quoteNo), session.GlobalProgramType);
    };
    w.status = [&c](const std::string& line) { c.out << line << "\n"; };
    // After a transmission the date is fetched from the web first, then updates are looked for.
    w.afterTransmission = [&] {
        update.pGetCurrentDateFromWeb();
        update.pCheckForUpdatesOnXmit();
    };
    // Exit 0 only when pSendCurrentQuoteAsPO reports success.
    return TTransmit(w).pSendCurrentQuoteAsPO(quoteNo) ? 0 : 1;
}

int runTransmit(CliContext& c) {
    auto w = c.args.positional();
    // Two forms: "check Q" and the bare quote number; --yes and --no are not read here.
    if (w.size() == 2 && w[0] == "check") return runTransmitCheck(c, number(w[1], "Q"));
    if (w.size() == 1) return runTransmitSend(c, number(w[0], "Q"));
    throw UsageError("transmit check Q | transmit Q [--yes|--no]");
}

const CommandRegistrar transmitCommand("transmit",
                                       "transmit check Q\n"
                                       "transmit Q [--yes|--no]\n"
                                       "check: list everything that stops quote Q from being sent as a purchase "
                                       "order, each with its room and line (exit 1 when anything does).\n"
                                       "Q: send quote Q to the maker's FTP server, printing each status line; exit "
                                       "0 only when every file was confirmed and the quote marked transmitted.",
                                       runTransmit);

}  // namespace

}  // namespace lumenta::cli::quotecmd
