/*
 * Opens the catalog tables of a quote's price version and stacks the pricing rules, the
 * modification rules and the valuation source on them, each built over the one before. The result
 * belongs to the caller, for one command.
 */
#include "cli/PricedCatalog.h"

#include "quote/PrQuote.h"

namespace lumenta::cli::quotecmd {

PricedCatalog openPricedCatalog(CliContext& c, TQuote& q, UserPort& port) {
    ProgramContext& ctx = c.program();
    PricedCatalog pc;
    std::string version = q.fGetQuotePriceVers();
    const std::string running = q.fGetVersionInfo("VersionData");
    // The session's running version is filled from the quote store only when still empty. A quote
    // with no price version of its own uses that running version.
    if (ctx.session().GlobalVersionData.empty()) ctx.session().GlobalVersionData = running;
    if (version.empty()) version = running;
    pc.cat = std::make_unique<TCatalog>(ctx.engine(), port);
    pc.cat->pSetCatalogTablesDBName("Lumenta");
    pc.cat->pSetVersionLevel(q.fGetVersionInfo("VersionNo"));
    // A failed open throws DbError naming the version, so the command ends before any rules are
    // built.
    if (!pc.cat->OpenAllTables(version, true))
        throw DbError("The catalog of price version " + version + " cannot be opened.");
    pc.cat->pSetRmParmsIndex("VTSort");
    pc.cat->CreateLists();
    pc.pricing = std::make_unique<TCatalogPricing>(*pc.cat, ctx.engine(), port);
    pc.mods = std::make_unique<TCatalogMods>(*pc.pricing);
    pc.source = std::make_unique<TCatalogValuationSource>(*pc.cat, *pc.pricing, *pc.mods);
    return pc;
}

}  // namespace lumenta::cli::quotecmd
