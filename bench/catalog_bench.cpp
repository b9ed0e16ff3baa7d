// The catalog on a generated price version of 5,000 cabinets, 40 styles and 400 price
// columns: opening, a search-list refresh per keystroke, the choice rules over a full list,
// and the tree.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "BenchPort.h"
#include "app/data/TableEngine.h"
#include "catalog/CatalogBuilder.h"
#include "catalog/PrCatalog.h"
#include "core/SourceDir.h"

namespace lumenta {
namespace {

// The same price version names the catalog when it is built and when it is opened.
const char* const kVersion = "BM";

// Generates and builds the catalog once per run.
struct BenchCatalog {
    // root is the mkdtemp folder: the generator writes its source under root/src and the built
    // catalog goes in root/catalog.
    std::string root;
    std::string dir;
    // Every TCatalog that open() returns shares this engine, so closeAll here closes the tables of
    // all of them.
    TableEngine engine{"zelk"};
    BenchPort port;

    BenchCatalog() {
        char templ[] = "/tmp/lumenta-catbench-XXXXXX";
        if (!mkdtemp(templ)) throw std::runtime_error("no temporary folder");
        root = templ;
        const std::string src = root + "/src";
        dir = root + "/catalog";
        std::filesystem::create_directories(dir);
        // Paths are single-quoted for the shell and the script's output is discarded. A nonzero
        // exit throws with the full command in the message.
        const std::string cmd = "python3 '" + std::string(LUMENTA_SOURCE_DIR) +
                                "/scripts/generate_catalog.py' '" + src +
                                "' --cabinets 5000 --styles 40 --price-columns 400 > /dev/null";
        if (std::system(cmd.c_str()) != 0) throw std::runtime_error("generate_catalog.py failed: " + cmd);
        buildCatalog(engine, src, dir, kVersion);
    }
    ~BenchCatalog() {
        // The engine's tables are closed before the folder holding their files is removed.
        engine.closeAll();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Follows the same opening sequence as openBenchCatalog. A failure message carries port.last,
    // the last message the catalog showed.
    std::unique_ptr<TCatalog> open() {
        auto cat = std::make_unique<TCatalog>(engine, port);
        cat->setCatalogDirectory(dir);
        if (!cat->OpenAllTables(kVersion, true)) throw std::runtime_error("open failed: " + port.last);
        cat->pSetRmParmsIndex("VTSort");
        cat->CreateLists();
        return cat;
    }
};

// A function-local static, so the catalog is generated and built once per process, on the first
// benchmark that asks for it, and removed at exit.
BenchCatalog& bench() {
    static BenchCatalog b;
    return b;
}

void BM_OpenCatalog(benchmark::State& state) {
    BenchCatalog& b = bench();
    for (auto _ : state) {
        // Closing the tables left open by the previous iteration is paused, so only the open
        // itself is timed.
        state.PauseTiming();
        b.engine.closeAll();
        state.ResumeTiming();
        auto cat = b.open();
        benchmark::DoNotOptimize(cat->NoParms());
    }
}
BENCHMARK(BM_OpenCatalog)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State& state) {
    auto cat = bench().open();
    // Five prefixes, including the empty one, stand for successive keystrokes.
    const std::string prefixes[] = {"B", "B3", "W", "", "DB1"};
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        // i++ % 5 cycles the prefixes: iterations 0 to 4 use B, B3, W, the empty prefix and DB1,
        // then iteration 5 starts again at B.
        found += cat->fLoadSearchListBoxFiltered(prefixes[i++ % 5]).size();
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMicrosecond);

// The room page's filtering of the longest choice list (ChoiceAllowed and the option rules
// on every entry) for a room with a style, catalog and box construction chosen.
void BM_ChoiceAllowedFullList(benchmark::State& state) {
    auto cat = bench().open();
    // ParmNo maps the i-th position to a parameter number. longest keeps the number whose list is
    // largest, starting from parameter 1.
    int longest = 1;
    for (int i = 1; i <= cat->NoParms(); ++i)
        if (cat->ParmsList(cat->ParmNo(i)).size() > cat->ParmsList(longest).size()) longest = cat->ParmNo(i);
    RoomChoices room;
    // Each of the three codes gets the first entry of its list as the room's choice, both by
    // number and by abbreviation, when the parameter exists and its list has entries.
    for (const char* code : {"STY", "CAT", "CBX"}) {
        const int parmNo = cat->GetParmNo(code);
        const ChoiceList& l = cat->ParmsList(parmNo);
        if (parmNo > 0 && !l.empty()) {
            room.choiceNo[parmNo] = l.front().choiceNo();
            room.abbrev[code] = cat->ChoiceAbbrev(parmNo, l.front().choiceNo());
        }
    }
    // The rule context is built once outside the loop, so only DisableItems over the list is
    // timed.
    const RoomRuleContext rc = cat->fRoomRuleContext(room);
    const ChoiceList& list = cat->ParmsList(longest);
    state.counters["entries"] = static_cast<double>(list.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(cat->DisableItems(longest, rc, room, list).size());
}
BENCHMARK(BM_ChoiceAllowedFullList)->Unit(benchmark::kMicrosecond);

void BM_CatalogTree(benchmark::State& state) {
    auto cat = bench().open();
    // Each iteration builds the whole outline; the top-level child count is kept only to stop the
    // call being optimized away.
    for (auto _ : state)
        benchmark::DoNotOptimize(cat->CreateOutline().children.size());
}
BENCHMARK(BM_CatalogTree)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumenta
