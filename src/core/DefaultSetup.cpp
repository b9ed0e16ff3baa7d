#include "core/DefaultSetup.h"

#include "catalog/CatalogSetup.h"
#include "quote/QuoteSetup.h"

namespace lumenta {

void setUpDefault(ProgramContext& ctx, std::ostream& report) {
    // 1. The program folder: Lumenta.ini, Ads.ini with the four aliases, the folders.
    setUpProgramFolderBase(ctx.home(), report);
    ctx.loadAliases();

    // 2. The quote store under "FAQuotes" (dealer record, counter, version entries, ...).
    setUpQuoteStore(ctx, report);

    // 3. The demo catalog under "Lumenta", one file set per shipped price version.
    setUpDemoCatalog(ctx, report);
}

}  // namespace lumenta
