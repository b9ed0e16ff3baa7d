// Pricing every part of the demo catalog in one room: look the part up, gather its price
// context, price it (what the cabinet page's colours and the valuation do per part).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "BenchPort.h"
#include "catalog/CatalogBuilder.h"
#include "catalog/PrCatalog.h"
#include "catalog/PrCatalogPricing.h"
#include "core/SourceDir.h"

using namespace lumenta;

namespace {

// Builds the demo catalog in a temporary folder and fixes one room's choices, so every iteration
// prices the same set of parts under the same room.
struct DemoCatalog {
    std::string dir;
    TableEngine engine{"zelk"};
    BenchPort port;
    std::unique_ptr<TCatalog> cat;
    std::unique_ptr<TCatalogPricing> pricing;
    RoomChoices room;
    std::vector<std::string> parts;

    DemoCatalog() {
        char tmpl[] = "/tmp/lumenta-pricing-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        buildCatalog(engine, std::string(LUMENTA_SOURCE_DIR) + "/data/catalog/AB", dir, "AB");
        cat = std::make_unique<TCatalog>(engine, port);
        cat->setCatalogDirectory(dir);
        cat->OpenAllTables("AB", true);
        pricing = std::make_unique<TCatalogPricing>(*cat, engine, port);
        // Seven parameters are set both by abbreviation and by choice number, the number looked up
        // from the parameter code and abbreviation.
        for (const auto& [code, abbrev] : {std::pair<const char*, const char*>{"STY", "SHK"},
                                           {"CAT", "HFU"},
                                           {"CBX", "DLX"},
                                           {"UPD", "FP"},
                                           {"DRF", "SL"},
                                           {"SPC", "M"},
                                           {"DRA", "DF2"}}) {
            room.abbrev[code] = abbrev;
            room.choiceNo[cat->GetParmNo(code)] = cat->fChoiceNoByAbbrev(code, abbrev);
        }
        // The search list's names are the parts priced in each iteration.
        parts = cat->fLoadSearchListBox();
    }
    ~DemoCatalog() {
        // The pricing object is released before the catalog it was built on, then the tables are
        // closed before the folder is removed.
        pricing.reset();
        cat.reset();
        engine.closeAll();
        std::filesystem::remove_all(dir);
    }
};

void BM_PriceEveryDemoPartInOneRoom(benchmark::State& state) {
    static DemoCatalog demo;
    for (auto _ : state) {
        double sum = 0;
        for (const std::string& name : demo.parts) {
            // FindPart selects the part that the following context and price calls work on. Names
            // it does not find are skipped.
            if (!demo.cat->FindPart(name)) continue;
            const PartPriceContext c =
                fBoxPriceContext(demo.pricing->fGetPartPriceContext(demo.room, PriceContextUse::Valuation));
            sum += demo.pricing->fGetPartPrice(c);
        }
        benchmark::DoNotOptimize(sum);
    }
    // Items processed count every listed name, skipped ones included: iterations × parts.size().
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(demo.parts.size()));
}
BENCHMARK(BM_PriceEveryDemoPartInOneRoom)->Unit(benchmark::kMillisecond);

}  // namespace
