/*
 * Opens the catalog tables of one price version and builds the pricing, the modification rules and
 * the valuation source on them. Each later object takes references to the earlier ones, and the
 * returned struct owns all four.
 */
#include "pricing/PricedCatalog.h"

#include "app/data/ProgramFolder.h"
#include "quote/PrQuote.h"

namespace lumenta {

PricedCatalog openPricedCatalogAt(ProgramContext& ctx, TQuote& q, UserPort& port, const std::string& version) {
    PricedCatalog pc;
    pc.cat = std::make_unique<TCatalog>(ctx.engine(), port);
    pc.cat->pSetCatalogTablesDBName("Lumenta");
    pc.cat->pSetVersionLevel(q.fGetVersionInfo("VersionNo"));
    // The opened lists are built only after the tables open. A failure names the version in a
    // DbError.
    if (!pc.cat->OpenAllTables(version, true))
        throw DbError("The catalog of price version " + version + " cannot be opened.");
    pc.cat->pSetRmParmsIndex("VTSort");
    pc.cat->CreateLists();
    pc.pricing = std::make_unique<TCatalogPricing>(*pc.cat, ctx.engine(), port);
    pc.mods = std::make_unique<TCatalogMods>(*pc.pricing);
    pc.source = std::make_unique<TCatalogValuationSource>(*pc.cat, *pc.pricing, *pc.mods);
    return pc;
}

PricedCatalog openPricedCatalog(ProgramContext& ctx, TQuote& q, UserPort& port) {
    std::string version = q.fGetQuotePriceVers();
    const std::string running = q.fGetVersionInfo("VersionData");
    // The session's version data is set only when empty. A quote without its own price version
    // uses the running one.
    if (ctx.session().GlobalVersionData.empty()) ctx.session().GlobalVersionData = running;
    if (version.empty()) version = running;
    return openPricedCatalogAt(ctx, q, port, version);
}

}  // namespace lumenta
