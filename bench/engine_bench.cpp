// Opening table files: 40 encrypted tables opened and one row read from each.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/data/TableEngine.h"

using namespace lumenta;

namespace {

// Creates 40 tables, Table0 to Table39, each with an integer Id key, a 30-character Name and a
// money Price. Each is filled with 200 rows in its own transaction.
struct FortyTables {
    std::string dir;
    FortyTables() {
        char tmpl[] = "/tmp/lumenta-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        // The engine that builds the tables is local to the constructor, so the benchmark's
        // engines start with none of them open.
        TableEngine e("zelk");
        for (int i = 0; i < 40; ++i) {
            std::string n = "Table" + std::to_string(i);
            TableSchema s{
                n,
                {{"Id", FieldType::Integer}, {"Name", FieldType::Text, 30}, {"Price", FieldType::Money}},
                {{"PRIMARY", {"Id"}, true}}};
            e.createTable(dir, s);
            Table t = e.openTable(dir, n);
            Transaction tx = e.begin({n});
            for (int r = 0; r < 200; ++r)
                t.append({{"Id", r}, {"Name", "Row " + std::to_string(r)}, {"Price", r * 1.5}});
            tx.commit();
        }
    }
    ~FortyTables() { std::filesystem::remove_all(dir); }
};

void BM_Open40EncryptedTablesReadOneRowEach(benchmark::State& state) {
    // Built once per process on first use and removed at exit.
    static FortyTables tables;
    for (auto _ : state) {
        // A new engine every iteration, so every table is opened afresh by an engine that holds
        // nothing from earlier iterations.
        TableEngine e("zelk");
        double sum = 0;
        for (int i = 0; i < 40; ++i) {
            Table t = e.openTable(tables.dir, "Table" + std::to_string(i));
            t.setIndex("PRIMARY");
            // Key 17 lies within rows 0 to 199, and its Price is 17 × 1.5 = 25.5, so each
            // iteration's sum is 40 × 25.5 = 1020.
            auto row = t.findKey({17});
            sum += row->d("Price");
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Open40EncryptedTablesReadOneRowEach)->Unit(benchmark::kMillisecond);

}  // namespace
