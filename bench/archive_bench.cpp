// Backing up and restoring a dealer's store: 1,000 quotes of 20 parts each (two rooms, one
// modification on every part, an add-on per quote).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "BenchPort.h"
#include "quote/PrQuote.h"
#include "quote/QuoteSetup.h"

namespace {

using namespace lumenta;

// Builds a dealer's quote store in a new temporary folder and fills it with 1,000 quotes by direct
// inserts. Each benchmark constructs its own before its timed loop, so this setup is never
// measured.
struct ThousandQuotes {
    std::string dir, sets;
    BenchPort port;
    Session session;
    std::unique_ptr<TableEngine> engine;
    std::unique_ptr<TQuote> q;

    ThousandQuotes() {
        char tmpl[] = "/tmp/lumenta-bench-XXXXXX";
        if (!mkdtemp(tmpl)) throw std::runtime_error("no temporary folder");
        // The store goes in a Quotes subfolder and the export in a sibling sets folder, so that
        // removing the parent of dir in the destructor deletes both.
        dir = std::string(tmpl) + "/Quotes";
        sets = std::string(tmpl) + "/sets";
        std::filesystem::create_directories(sets);
        engine = std::make_unique<TableEngine>("zelk");
        std::ostringstream report;
        setUpQuoteStoreIn(*engine, dir, session, port, Clock::system(), report);
        q = std::make_unique<TQuote>(*engine, session, port);
        q->setStoreDirectory(dir);
        if (!q->OpenAllTables()) throw std::runtime_error("store did not open");
        // One write transaction covers all 1,000 quotes and is committed after the control row is
        // updated.
        auto tx = q->beginQuoteWrite();
        // Quote numbers run from 100 to 1099. InvoiceNo repeats the quote number, and LastName
        // cycles through 97 names by n % 97.
        for (int n = 100; n < 1100; ++n) {
            engine->exec(
                "INSERT INTO QuoteHeaders (QuoteNo, InvoiceNo, QuoteTitle, LastName, PONo, RoomCount, "
                "PriceVers, Notes) VALUES (?, ?, ?, ?, ?, 2, 'AB', ?)",
                {n, n, "Kitchen " + std::to_string(n), "Customer" + std::to_string(n % 97),
                 "PO" + std::to_string(n), "Measured on site; call before delivery."});
            // Two rooms per quote, RoomId 1 Kitchen and 2 Pantry, matching the RoomCount of 2 in
            // the header.
            for (int r = 1; r <= 2; ++r) {
                engine->exec(
                    "INSERT INTO QuoteRooms (QuoteNo, RoomId, RoomNo, RoomName, STY, Parm1) VALUES "
                    "(?, ?, ?, ?, 'SHK', 3)",
                    {n, r, r, r == 1 ? "Kitchen" : "Pantry"});
                // Ten parts per room, 20 per quote, named by 12 + p * 3: p = 1 gives B15, p = 10
                // gives B42.
                for (int p = 1; p <= 10; ++p) {
                    engine->exec(
                        "INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, PartName, Qty, FinishSType, "
                        "ListPrice, TotalPrice, PartStyle) VALUES (?, ?, ?, ?, 1, 4, 212.5, 212.5, 'Shaker')",
                        {n, r, p, "B" + std::to_string(12 + p * 3)});
                    engine->exec(
                        "INSERT INTO QuoteMods (QuoteNo, RoomId, PartId, ModId, ModCode, ModQty, ListPrice) "
                        "VALUES (?, ?, ?, 1, 'FINEND', 1, 35)",
                        {n, r, p});
                }
            }
            // The quote's single add-on is stored with RoomId 0 rather than under either room.
            engine->exec(
                "INSERT INTO QuoteAddOns (QuoteNo, RoomId, AddOnId, Qty, AddOnName, AddOnPrice) VALUES "
                "(?, 0, 1, 1, 'Delivery', 80)",
                {n});
        }
        // Sets the control row to 1100, one above the highest quote number inserted.
        engine->exec("UPDATE QuoteControl SET QuoteNo = 1100");
        tx.commit();
    }
    ~ThousandQuotes() {
        // The quote and then the engine are released before the folder is removed, because the
        // destructor body runs before the members are destroyed.
        q.reset();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(dir).parent_path(), ec);
    }
};

void BM_Backup_1000Quotes_20Parts(benchmark::State& state) {
    ThousandQuotes s;
    for (auto _ : state)
        s.q->fExportAllQuoteFiles(s.sets);
    state.counters["quotes"] = static_cast<double>(s.q->NoHeaders());
}
BENCHMARK(BM_Backup_1000Quotes_20Parts)->Unit(benchmark::kMillisecond)->Iterations(3);

// Argument 0 replaces every quote (the same quotes again each time), 1 appends them.
void BM_Restore_1000Quotes_20Parts(benchmark::State& state) {
    ThousandQuotes s;
    // The export runs once, untimed, so that the loop has a RestoreAll.ADT in the sets folder to
    // read.
    s.q->fExportAllQuoteFiles(s.sets);
    int restored = 0;
    for (auto _ : state)
        restored = s.q->pRestoreAllQuotes(s.sets + "/RestoreAll.ADT", state.range(0) == 1);
    state.counters["quotes"] = restored;
}
// Two iterations for each argument, 0 and 1.
BENCHMARK(BM_Restore_1000Quotes_20Parts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
