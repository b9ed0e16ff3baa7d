// Importing a design program's cabinet list of 1,000 lines on the demo catalog: 250 cabinets
// named by the design program's codes, each with three modifications (a quantity, a side and a
// note), read, translated and added to a new room in one change.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "BenchPort.h"
#include "app/data/ClientLog.h"
#include "app/data/TableEngine.h"
#include "catalog/CatalogBuilder.h"
#include "catalog/PrCatalog.h"
#include "catalog/PrCatalogModRules.h"
#include "catalog/PrCatalogPricing.h"
#include "pricing/QuoteCatalogAdapter.h"
#include "quote/PrQuote.h"
#include "quote/QuoteSetup.h"
#include "ui/CabinetListImport.h"

namespace lumenta {
namespace {

struct ImportBench {
    std::string root, list;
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
        char templ[] = "/tmp/lumenta-importbench-XXXXXX";
        if (!mkdtemp(templ)) throw std::runtime_error("no temporary folder");
        root = templ;
        const std::string catDir = root + "/catalog", quoteDir = root + "/quotes";
        std::filesystem::create_directories(catDir);
        std::filesystem::create_directories(quoteDir);
        buildCatalog(engine, std::string(LUMENTA_SOURCE_DIR) + "/data/catalog/AB", catDir, "AB");
        cat = std::make_unique<TCatalog>(engine, port);
        cat->setCatalogDirectory(catDir);
        if (!cat->OpenAllTables("AB", true)) throw std::runtime_error("catalog did not open");
        cat->pSetRmParmsIndex("VTSort");
        cat->CreateLists();
        pricing = std::make_unique<TCatalogPricing>(*cat, engine, port);
        mods = std::make_unique<TCatalogMods>(*pricing);
        adapter = std::make_unique<TQuoteCatalogAdapter>(*cat, engine, port);

        std::ostringstream report;
        session.GlobalVersionData = "AB";
        setUpQuoteStoreIn(engine, quoteDir, session, port, Clock::system(), report);
        q = std::make_unique<TQuote>(engine, session, port);
        q->setStoreDirectory(quoteDir);
        if (!q->OpenAllTables()) throw std::runtime_error("quote store did not open");
        q->setCatalog(adapter.get());
        q->pStartNewHeader("ABC123", "03/01/2026", "FA");
        q->fAppendNewQuote("FA");
        q->pSetQuotePriceVers("AB", "03/01/2026");
        std::filesystem::create_directories(root + "/start");
        log = std::make_unique<TCL>(root + "/start", Clock::system());

        const char* const cabinets[] = {"B30",   "B15L",   "DB18",     "BBC36R",
                                        "W3030", "W1530L", "SB36FARM", "B24"};
        std::ostringstream text;
        for (int i = 1; i <= 250; ++i) {
            const std::string no = std::to_string(i);
            text << no << "," << cabinets[i % 8] << ",1,L,L,N\n"
                 << no << ".1,FI,1,N,N,N\n"
                 << no << ".2,FEP,1,N,N,N\n"
                 << no << ".3,SPCL_CHECK SITE " << no << ",1,N,N,N\n";
        }
        list = root + "/list.csv";
        std::ofstream(list) << text.str();
    }
    ~ImportBench() {
        engine.closeAll();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

void BM_ImportCabinetList1000Lines(benchmark::State& state) {
    static ImportBench b;
    TCabinetListImport import(*b.q, *b.cat, *b.pricing, *b.mods, b.port, *b.log, "BENCH");
    int room = 0, added = 0;
    std::size_t problems = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.q->AppendRoom("Room " + std::to_string(++room));
        state.ResumeTiming();
        const CabinetImportResult r = import.pImportCSVParts(b.list, CabinetListType::CabVis);
        if (!r.imported) state.SkipWithError(b.port.last.c_str());
        added = static_cast<int>(r.addedPartIds.size());
        problems = r.problems.size();
    }
    state.counters["partsAdded"] = added;
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_ImportCabinetList1000Lines)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace lumenta
