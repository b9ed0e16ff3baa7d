// Valuing a quote of 20 rooms, 1,000 parts and 3,000 modifications on a generated price
// version of 5,000 cabinets: every part and modification priced and written, room and job
// totals computed.

#include <benchmark/benchmark.h>

#include <chrono>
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
#include "catalog/PrCatalogModRules.h"
#include "catalog/PrCatalogPricing.h"
#include "pricing/CatalogValuationSource.h"
#include "pricing/QuotePricing.h"
#include "pricing/Valuation.h"
#include "quote/QuoteSetup.h"

namespace lumenta {
namespace {

struct ValuationBench {
    BenchFolder folder{"valbench"};
    std::string catDir;
    TableEngine engine{"zelk"};
    BenchPort port;
    Session session;
    std::unique_ptr<TCatalog> cat;
    std::unique_ptr<TCatalogPricing> pricing;
    std::unique_ptr<TCatalogMods> mods;
    std::unique_ptr<TCatalogValuationSource> source;
    std::unique_ptr<TQuote> q;
    std::unique_ptr<TValuation> val;
    int quoteNo = 0;
    long modCount = 0;

    ValuationBench() {
        catDir = folder.folder("catalog");
        buildCatalog(engine, generateBenchCatalogSource(folder.root() + "/src"), catDir, "AB");
        openCatalog();
        q = openBenchQuoteStore(engine, session, port, folder.folder("quotes"));
        quoteNo = q->fGetQuoteNo();
        fillQuote();
        val = std::make_unique<TValuation>(*q, *source, session, port);
    }
    void openCatalog() {
        cat = openBenchCatalog(engine, port, catDir);
        pricing = std::make_unique<TCatalogPricing>(*cat, engine, port);
        mods = std::make_unique<TCatalogMods>(*pricing);
        source = std::make_unique<TCatalogValuationSource>(*cat, *pricing, *mods);
    }
    // A freshly opened catalog has read no cabinet yet: the first valuation after opening.
    void reopenCatalog() {
        val.reset();
        source.reset();
        mods.reset();
        pricing.reset();
        cat.reset();
        openCatalog();
        val = std::make_unique<TValuation>(*q, *source, session, port);
    }
    ~ValuationBench() { engine.closeAll(); }

    // 20 rooms of 50 parts with 3 modifications each, the room set to a priced style and box.
    // Only cabinets that the room can take are picked, as a dealer's quote would hold them.
    void fillQuote() {
        const auto names = cat->fLoadSearchListBox();
        const int styParm = cat->GetParmNo("STY"), cbxParm = cat->GetParmNo("CBX");
        const int styNo = cat->fChoiceNoByAbbrev("STY", "SHM"), cbxNo = cat->fChoiceNoByAbbrev("CBX", "STD");
        auto appendRoom = [&](int r) {
            q->AppendRoom("Room " + std::to_string(r));
            if (styParm > 0 && styNo > 0) {
                q->SetChoiceNo(styParm, styNo);
                q->SetChoiceAbbrev("STY", "SHM");
            }
            if (cbxParm > 0 && cbxNo > 0) {
                q->SetChoiceNo(cbxParm, cbxNo);
                q->SetChoiceAbbrev("CBX", "STD");
            }
        };
        appendRoom(1);
        const RoomChoices room = roomChoicesOf(q->roomRow());
        // The catalog is read before any write starts: a write transaction holds only its tables.
        struct Line {
            std::string name;
            int group, classNo;
            std::vector<std::pair<std::string, int>> mods;
        };
        std::vector<Line> lines;
        for (std::size_t next = 0; lines.size() < 1000 && next < names.size() * 2; ++next) {
            const std::string& name = names[next % names.size()];
            if (!cat->FindPart(name)) continue;
            if (cat->fGetPartType() == 100) continue;  // a custom cabinet needs the designer's cost
            const int group = static_cast<int>(cat->fGetInt(CatTable::Cabinets, "GroupNo"));
            const int classNo = static_cast<int>(cat->fGetInt(CatTable::Cabinets, "ClassNo"));
            if (pricing->fGetPartPrice(pricing->fGetPartPriceContext(room, PriceContextUse::Valuation)) == -1)
                continue;  // no price for the room's style and box
            auto list = mods->ModsList(group);
            if (list.size() < 3) continue;
            lines.push_back({name, group, classNo, list});
        }
        if (lines.size() < 1000) throw std::runtime_error("not enough cabinets with modifications");
        std::size_t next = 0;
        for (int r = 1; r <= 20; ++r) {
            if (r > 1) appendRoom(r);
            auto tx = engine.begin({"QuoteParts", "QuoteMods"});
            for (int partId = 1; partId <= 50; ++partId) {
                const Line& l = lines[next++];
                engine.exec(
                    "INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, GroupNo, ClassNo, Qty, PartName, "
                    "FinishSType, HingeSType, BlindSType, PartType) VALUES (?, ?, ?, ?, ?, ?, ?, 4, 3, 3, 0)",
                    {quoteNo, r, partId, l.group, l.classNo, 1 + partId % 2, l.name});
                for (int m = 0; m < 3; ++m) {
                    engine.exec(
                        "INSERT INTO QuoteMods (QuoteNo, RoomId, PartId, ModId, ModCode, ModNo, ModQty, "
                        "ModPrompt, ModDimens, NoStiles) VALUES (?, ?, ?, ?, ?, ?, 1, 0, 0, 1)",
                        {quoteNo, r, partId, m + 1, l.mods[m].first.substr(0, 6), l.mods[m].second});
                    ++modCount;
                }
            }
            tx.commit();
        }
        q->pUpdateRoomCount();
    }
};

ValuationBench& bench() {
    static ValuationBench b;
    return b;
}

void BM_ValueQuote20Rooms1000Parts3000Mods(benchmark::State& state) {
    ValuationBench& b = bench();
    PricingTerms terms = termsOf(*b.q);
    const long shownBefore = b.port.shown;
    double total = 0;
    for (auto _ : state) {
        QuotePricingResult res = priceQuote(*b.q, *b.val, terms);
        total += res.job.varJobTotal;
        benchmark::DoNotOptimize(total);
    }
    state.counters["mods"] = static_cast<double>(b.modCount);
    state.counters["messagesPerRun"] =
        static_cast<double>(b.port.shown - shownBefore) / static_cast<double>(state.iterations());
    state.counters["listTotal"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ValueQuote20Rooms1000Parts3000Mods)->Unit(benchmark::kMillisecond);

// The same quote valued right after the catalog was opened, before it has read any cabinet.
void BM_ValueQuoteAfterCatalogOpen(benchmark::State& state) {
    ValuationBench& b = bench();
    PricingTerms terms = termsOf(*b.q);
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.reopenCatalog();
        state.ResumeTiming();
        QuotePricingResult res = priceQuote(*b.q, *b.val, terms);
        total += res.job.varJobTotal;
        benchmark::DoNotOptimize(total);
    }
    state.counters["listTotal"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ValueQuoteAfterCatalogOpen)->Unit(benchmark::kMillisecond);

// The floor under the valuation: the statements one valuation runs, with their bound values,
// replayed through bare prepared statements. The time shown is the replay's; the counters give
// the valuation's time beside it and their ratio (what the engine and the pricing rules add
// on top of what SQLite itself must do).
void BM_ValuationOverStatementReplay(benchmark::State& state) {
    ValuationBench& b = bench();
    PricingTerms terms = termsOf(*b.q);
    (void)priceQuote(*b.q, *b.val, terms);  // warm: every statement prepared, every page cached
    b.engine.startRecording();
    (void)priceQuote(*b.q, *b.val, terms);
    const std::vector<TableEngine::Recorded> recorded = b.engine.stopRecording();
    double commits = 0;
    for (const auto& r : recorded)
        commits += r.plain && r.sql.rfind("COMMIT", 0) == 0 ? 1 : 0;
    using Clock = std::chrono::steady_clock;
    double valuationSeconds = 0, replaySeconds = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        QuotePricingResult res = priceQuote(*b.q, *b.val, terms);
        benchmark::DoNotOptimize(res.job.varJobTotal);
        const auto t1 = Clock::now();
        rows = b.engine.replay(recorded);
        const auto t2 = Clock::now();
        valuationSeconds += std::chrono::duration<double>(t1 - t0).count();
        replaySeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["statements"] = static_cast<double>(recorded.size());
    state.counters["commits"] = commits;  // each waits for the disk
    state.counters["rowsRead"] = static_cast<double>(rows);
    state.counters["valuation_ms"] = 1000.0 * valuationSeconds / n;
    state.counters["replay_ms"] = 1000.0 * replaySeconds / n;
    state.counters["valuationOverReplay"] = replaySeconds > 0 ? valuationSeconds / replaySeconds : 0;
}
BENCHMARK(BM_ValuationOverStatementReplay)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumenta
