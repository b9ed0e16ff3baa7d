// Copying and deleting a large quote: 20 rooms x 50 parts x 3 modifications.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "BenchPort.h"
#include "quote/PrQuote.h"
#include "quote/QuoteSetup.h"

namespace {

using namespace lumenta;

// A store with one quote of 20 rooms, 1,000 parts and 3,000 modifications, built fresh by each
// benchmark before its timed loop.
struct BigStore {
    std::string dir;
    BenchPort port;
    Session session;
    std::unique_ptr<TableEngine> engine;
    std::unique_ptr<TQuote> q;
    int quoteNo = 0;

    BigStore() {
        char tmpl[] = "/tmp/lumenta-bench-XXXXXX";
        if (!mkdtemp(tmpl)) throw std::runtime_error("no temporary folder");
        dir = tmpl;
        engine = std::make_unique<TableEngine>("zelk");
        std::ostringstream report;
        setUpQuoteStoreIn(*engine, dir, session, port, Clock::system(), report);
        q = std::make_unique<TQuote>(*engine, session, port);
        q->setStoreDirectory(dir);
        if (!q->OpenAllTables()) throw std::runtime_error("store did not open");
        // The new header has an empty date, unlike the dated header of openBenchQuoteStore.
        q->pStartNewHeader("BENCH1", "", "FA");
        if (!q->fAppendNewQuote("FA")) throw std::runtime_error("no quote");
        // The quote number the store assigned is kept for every FindQuote that follows.
        quoteNo = q->fGetQuoteNo();
        // One transaction covers the three child tables the inserts write.
        auto tx = engine->begin({"QuoteRooms", "QuoteParts", "QuoteMods"});
        for (int r = 1; r <= 20; ++r) {
            engine->exec("INSERT INTO QuoteRooms (QuoteNo, RoomId, RoomNo, RoomName) VALUES (?, ?, ?, ?)",
                         {quoteNo, r, r, "Room " + std::to_string(r)});
            for (int p = 1; p <= 50; ++p) {
                engine->exec(
                    "INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, PartName, Qty, FinishSType) VALUES "
                    "(?, ?, ?, ?, 1, 4)",
                    {quoteNo, r, p, "B" + std::to_string(p)});
                // Three modifications per part, MOD1 to MOD3, with ModId 1 to 3.
                for (int m = 1; m <= 3; ++m)
                    engine->exec(
                        "INSERT INTO QuoteMods (QuoteNo, RoomId, PartId, ModId, ModCode, ModQty) VALUES "
                        "(?, ?, ?, ?, ?, 1)",
                        {quoteNo, r, p, m, "MOD" + std::to_string(m)});
            }
        }
        tx.commit();
        // Makes the filled quote current, as the copy benchmarks expect.
        q->FindQuote(quoteNo);
    }
    ~BigStore() {
        // The quote and then the engine are released before the folder is removed.
        q.reset();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_CopyQuote_20x50x3(benchmark::State& state) {
    BigStore s;
    for (auto _ : state) {
        // The original is made current before each copy, so each copy starts from it and not from
        // whatever the previous delete left current.
        s.q->FindQuote(s.quoteNo);
        int copy = s.q->fCopyCurrentQuote();
        // Deleting the copy is paused, so only copying is timed and every copy starts from the
        // same store.
        state.PauseTiming();
        s.q->pQuoteDeleteQuote(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyQuote_20x50x3)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DeleteQuote_20x50x3(benchmark::State& state) {
    BigStore s;
    for (auto _ : state) {
        // Here the copy is paused and the delete is timed, the reverse of the copy benchmark.
        state.PauseTiming();
        s.q->FindQuote(s.quoteNo);
        int copy = s.q->fCopyCurrentQuote();
        state.ResumeTiming();
        s.q->pQuoteDeleteQuote(copy);
    }
}
BENCHMARK(BM_DeleteQuote_20x50x3)->Unit(benchmark::kMillisecond)->Iterations(10);

// Copy and delete both timed together, ten iterations like the other two.
void BM_CopyAndDeleteQuote_20x50x3(benchmark::State& state) {
    BigStore s;
    for (auto _ : state) {
        s.q->FindQuote(s.quoteNo);
        int copy = s.q->fCopyCurrentQuote();
        s.q->pQuoteDeleteQuote(copy);
    }
}
BENCHMARK(BM_CopyAndDeleteQuote_20x50x3)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
