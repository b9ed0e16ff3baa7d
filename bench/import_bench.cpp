// Importing a design program's cabinet list of 1,000 lines on the demo catalog: 250 cabinets
// named by the design program's codes, each with three modifications (a quantity, a side and a
// note), read, translated and added to a new room in one change.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "BenchPort.h"
#include "BenchStore.h"
#include "app/data/ClientLog.h"
#include "catalog/PrCatalogModRules.h"
#include "catalog/PrCatalogPricing.h"
#include "pricing/QuoteCatalogAdapter.h"
#include "ui/CabinetListImport.h"
#include "core/SourceDir.h"

namespace lumenta {
namespace {

// Members are built in declaration order and destroyed in reverse. The folder therefore exists
// before the catalog and stores are made inside it, and outlives the engine and every object that
// uses it.
struct ImportBench {
    BenchFolder folder{"importbench"};
    std::string list;
    TableEngine engine{"zelk"};
    BenchPort port;
    Session session;
    std::unique_ptr<TCatalog> cat;
    std::unique_ptr<TCatalogPricing> pricing;
    std::unique_ptr<TCatalogMods> mods;
    std::unique_ptr<TQuoteCatalogAdapter> adapter;
    std::unique_ptr<TQuote> q;
    std::unique_ptr<TCL> log;

    ImportBench() {
        // The demo catalog: it has the design programs' conversion tables.
        const std::string catDir = folder.folder("catalog");
        // Built from the demo catalog's source in the source tree under price version AB.
        buildCatalog(engine, std::string(LUMENTA_SOURCE_DIR) + "/data/catalog/AB", catDir, "AB");
        cat = openBenchCatalog(engine, port, catDir);
        pricing = std::make_unique<TCatalogPricing>(*cat, engine, port);
        // The modification rules work on the pricing object, and the adapter given to the quote
        // store lets it answer catalog questions from the start.
        mods = std::make_unique<TCatalogMods>(*pricing);
        adapter = std::make_unique<TQuoteCatalogAdapter>(*cat, engine, port);
        q = openBenchQuoteStore(engine, session, port, folder.folder("quotes"), adapter.get());
        // The client log writes into its own start folder under the temporary root.
        log = std::make_unique<TCL>(folder.folder("start"), Clock::system());

        const char* const cabinets[] = {"B30",   "B15L",   "DB18",     "BBC36R",
                                        "W3030", "W1530L", "SB36FARM", "B24"};
        std::ostringstream text;
        // 250 cabinets of four lines each make 1,000 lines. The code is cabinets[i % 8], so i = 1
        // gives B15L and i = 8 gives B30. Lines N.1 to N.3 carry the FI, FEP and SPCL note
        // modifications.
        for (int i = 1; i <= 250; ++i) {
            const std::string no = std::to_string(i);
            text << no << "," << cabinets[i % 8] << ",1,L,L,N\n"
                 << no << ".1,FI,1,N,N,N\n"
                 << no << ".2,FEP,1,N,N,N\n"
                 << no << ".3,SPCL_CHECK SITE " << no << ",1,N,N,N\n";
        }
        list = folder.root() + "/list.csv";
        // The temporary stream is flushed and closed at the end of this statement, before any
        // import reads the file.
        std::ofstream(list) << text.str();
    }
    ~ImportBench() { engine.closeAll(); }
};

void BM_ImportCabinetList1000Lines(benchmark::State& state) {
    // Static, so the catalog and stores are set up once per process however many iterations run.
    static ImportBench b;
    TCabinetListImport import(*b.q, *b.cat, *b.pricing, *b.mods, b.port, *b.log, "BENCH");
    int room = 0, added = 0;
    std::size_t problems = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration imports into a new, empty room (Room 1 to Room 5 over the five
        // iterations). Adding the room is not timed.
        b.q->AppendRoom("Room " + std::to_string(++room));
        state.ResumeTiming();
        const CabinetImportResult r = import.pImportCSVParts(b.list, CabinetListType::CabVis);
        // A failed import stops the benchmark with the last message the port received.
        if (!r.imported) state.SkipWithError(b.port.last.c_str());
        // Both counters report only the last iteration's result.
        added = static_cast<int>(r.addedPartIds.size());
        problems = r.problems.size();
    }
    state.counters["partsAdded"] = added;
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_ImportCabinetList1000Lines)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace lumenta
