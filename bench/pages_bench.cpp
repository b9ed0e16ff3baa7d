// The Rooms and Cabinets pages on a generated price version of 5,000 cabinets, 40 styles and
// 400 price columns: changing a room choice (every parameter's list filtered again, with the
// reasons of the blocked choices), the price of a cabinet shown on a click, and appending a
// cabinet to a room.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchPort.h"
#include "BenchStore.h"
#include "app/data/TableEngine.h"
#include "catalog/CatalogBuilder.h"
#include "catalog/PrCatalog.h"
#include "catalog/PrCatalogPricing.h"
#include "pricing/CatalogValuationSource.h"
#include "pricing/QuoteCatalogAdapter.h"
#include "quote/PrQuote.h"
#include "quote/QuoteSetup.h"
#include "ui/PrMainRooms.h"

namespace lumenta {
namespace {

struct PagesBench {
    BenchFolder folder{"pagesbench"};
    TableEngine engine{"zelk"};
    BenchPort port;
    Session session;
    std::unique_ptr<TCatalog> cat;
    std::unique_ptr<TCatalogPricing> pricing;
    std::unique_ptr<TQuoteCatalogAdapter> adapter;
    std::unique_ptr<TQuote> q;
    std::unique_ptr<TRoomsPage> page;
    std::vector<std::string> names;

    PagesBench() {
        const std::string catDir = folder.folder("catalog");
        buildCatalog(engine, generateBenchCatalogSource(folder.root() + "/src"), catDir, "AB");
        cat = openBenchCatalog(engine, port, catDir);
        pricing = std::make_unique<TCatalogPricing>(*cat, engine, port);
        adapter = std::make_unique<TQuoteCatalogAdapter>(*cat, engine, port);
        q = openBenchQuoteStore(engine, session, port, folder.folder("quotes"), adapter.get());
        q->AppendRoom("Kitchen");
        page = std::make_unique<TRoomsPage>(*q, *pricing, port, Clock::system(), "Drovik, Inc.");
        // A framed room of the upgrade line: species, doors and fronts are shown too.
        for (const auto& [code, abbrev] :
             {std::pair{"CAT", "HFU"}, std::pair{"STY", "RPD"}, std::pair{"CBX", "STD"},
              std::pair{"UPD", "RP"}, std::pair{"DRF", "SL"}, std::pair{"SPC", "M"}}) {
            q->SetChoiceNo(cat->GetParmNo(code), cat->fChoiceNoByAbbrev(code, abbrev));
            q->SetChoiceAbbrev(code, abbrev);
        }
        names = cat->fLoadSearchListBox();
    }
    ~PagesBench() { engine.closeAll(); }
};

PagesBench& bench() {
    static PagesBench b;
    return b;
}

// A choice of the room changes: every shown parameter's list is filtered again, each
// choice with its verdict, as the page redraws them.
void BM_RoomChoiceChange(benchmark::State& state) {
    PagesBench& b = bench();
    const int finParm = b.cat->GetParmNo("FIN");
    const std::vector<RoomChoiceItem> finishes = b.page->choices(finParm);
    std::size_t next = 0, items = 0, blocked = 0;
    for (auto _ : state) {
        // The choice as the list takes it (stored with what it resets), then the redraw.
        const RoomChoiceItem& f = finishes[next++ % finishes.size()];
        if (f.allowed()) b.page->pRoomParmChoiceSelected(finParm, f.choiceNo);
        for (const RoomParmRow& row : b.page->rows())
            for (const RoomChoiceItem& item : b.page->choices(row.parmNo)) {
                ++items;
                blocked += item.allowed() ? 0 : 1;
            }
    }
    state.counters["choicesPerChange"] = static_cast<double>(items) / static_cast<double>(state.iterations());
    state.counters["blockedPerChange"] =
        static_cast<double>(blocked) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RoomChoiceChange)->Unit(benchmark::kMillisecond);

// A cabinet of the tree or the search list is clicked: its description and price in the
// room, as the cabinet page shows them.
void BM_CabinetPriceOnClick(benchmark::State& state) {
    PagesBench& b = bench();
    const RoomChoices room = roomChoicesOf(b.q->roomRow());
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string& name = b.names[(next++ * 7919) % b.names.size()];
        if (!b.cat->FindPart(name)) continue;
        const PartPriceContext ctx = b.pricing->fGetPartPriceContext(room, PriceContextUse::CabinetPage);
        const double price = b.pricing->fCabinetAllowed(ctx) ? b.pricing->fGetPartPrice(ctx) : -1.0;
        benchmark::DoNotOptimize(
            fCabinetDescText(b.cat->fGetCabDesc("VT"), name, price, b.cat->fGetPartType()));
    }
}
BENCHMARK(BM_CabinetPriceOnClick)->Unit(benchmark::kMicrosecond);

// A cabinet appended to a room of 50 lines, with its side defaults; taken out again between
// the measured appends.
void BM_AppendCabinet(benchmark::State& state) {
    PagesBench& b = bench();
    TQuote& q = *b.q;
    while (q.NoParts() < 50)
        q.pQuoteAppendCabinet(b.names[static_cast<std::size_t>(q.NoParts()) * 13], 0);
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string& name = b.names[(next++ * 104729) % b.names.size()];
        q.pQuoteAppendCabinet(name, 0);
        if (int forced = q.fForcedSideSelection("FinishSType", q.fGetSideValue("FinishSType")))
            q.pSetSideValue("FinishSType", forced);
        state.PauseTiming();
        q.pQuoteDeleteUnitCabinet();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AppendCabinet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumenta
