// The cabinet list import on the demo catalog, in-process: one change of the store kept whole
// or not at all, its messages and client log entries.
#include <gtest/gtest.h>

#include "app/data/ClientLog.h"
#include "core/FileUtil.h"
#include "quote/CatalogQuoteFixture.h"
#include "ui/CabinetListImport.h"

namespace lumenta::test {
namespace {

// The demo catalog, failing like a lost store on the n-th cabinet it is asked for.
class FailingAdapter : public TQuoteCatalogAdapter {
public:
    using TQuoteCatalogAdapter::TQuoteCatalogAdapter;
    // calls is never reset, so it counts lookups across imports. failAt 0 never matches, because
    // calls is at least 1 after the increment.
    int failAt = 0, calls = 0;
    std::optional<Cabinet> findCabinet(const std::string& name) override {
        // Throws after earlier lookups have succeeded, so the import has already added parts when
        // it fails.
        if (++calls == failAt) throw DbError("disk I/O error");
        return TQuoteCatalogAdapter::findCabinet(name);
    }
};

class CabinetListImportTest : public DemoCatalogQuoteTest {
protected:
    std::unique_ptr<FailingAdapter> failing;
    std::unique_ptr<TCatalogMods> mods;
    std::unique_ptr<TCL> log;

    // The failing adapter becomes the quote's catalog, so the import's cabinet lookups pass
    // through it.
    void SetUp() override {
        DemoCatalogQuoteTest::SetUp();
        failing = std::make_unique<FailingAdapter>(*cat, *engine, port);
        q->setCatalog(failing.get());
        mods = std::make_unique<TCatalogMods>(*pricing);
        log = std::make_unique<TCL>(tmp.mkdir("start"), clock);
    }
    // Each call overwrites list.csv with the given list.
    CabinetImportResult import(const std::string& list) {
        TCabinetListImport imp(*q, *cat, *pricing, *mods, port, *log, "D1");
        return imp.pImportCSVParts(tmp.write("list.csv", list), CabinetListType::CabVis);
    }
    long long count(const char* table) {
        return engine->scalar(std::string("SELECT COUNT(*) FROM ") + table).toInt();
    }
    // Reads "" while no log file exists yet.
    std::string logText() { return readWholeFile(log->logFileName("D1")).value_or(""); }
};

// Three cabinet lines (B30, W3030 with quantity 2, B15) and one mod line "1.1" for the first
// cabinet. That gives three parts and one mod.
const char* const kList =
    "1,B30,1,N,N,N\n"
    "1.1,ROT_2,1,N,N,N\n"
    "2,W3030,2,N,N,N\n"
    "3,B15,1,N,N,N\n";

TEST_F(CabinetListImportTest, AStoreErrorHalfwayKeepsNothingOfTheList) {
    const long long parts = count("QuoteParts"), mods = count("QuoteMods");
    failing->failAt = 3;  // B30 and W3030 are in, B15 fails
    const CabinetImportResult r = import(kList);
    EXPECT_FALSE(r.imported);
    EXPECT_TRUE(r.addedPartIds.empty());
    // The shown message joins the heading and the store's error with "\r\r".
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Import was NOT successful!\r\rdisk I/O error"});
    EXPECT_EQ(count("QuoteParts"), parts);
    EXPECT_EQ(count("QuoteMods"), mods);
    EXPECT_EQ(logText().find("Import"), std::string::npos) << "a failed import is not logged";

    // The same list afterwards goes in whole, in the order of the list.
    port.clear();
    failing->failAt = 0;
    const CabinetImportResult again = import(kList);
    ASSERT_TRUE(again.imported);
    // Ids 1 to 3 come back in list order, for the three cabinet lines only.
    EXPECT_EQ(again.addedPartIds, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(again.errorText(), "");
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Cabinets/Parts Import Complete!"});
    EXPECT_EQ(count("QuoteParts"), parts + 3);
    EXPECT_EQ(count("QuoteMods"), mods + 1);
    ASSERT_TRUE(q->FindPart(2));
    EXPECT_EQ(q->PartName(), "W3030");
    // The quantity comes from the third column of the "2,W3030,2,..." line.
    EXPECT_EQ(q->PartQty(), 2);
    EXPECT_NE(logText().find("Import Successful for Quote # " + std::to_string(quoteNo) + " * File => " +
                             (tmp / "list.csv")),
              std::string::npos)
        << logText();
}

TEST_F(CabinetListImportTest, ProblemsKeepTheirLinesAndTheOrderFound) {
    const CabinetImportResult r = import("1,ZZZ,1,N,N,N\n2,B30,x,N,N,N\n3,W3030,1,N,N,N\n3.1,NOPE,1,N,N,N\n");
    ASSERT_TRUE(r.imported);
    ASSERT_EQ(r.problems.size(), 3u);
    EXPECT_EQ(r.problems[0].lineNo, 1);
    EXPECT_EQ(r.problems[1].lineNo, 2);
    EXPECT_EQ(r.problems[2].lineNo, 4);
    // Not-found items are numbered #1 and #2 across cabinets and mods, while the quantity problem
    // carries the part name and no number.
    EXPECT_EQ(r.errorText(),
              "#1 Cabinet/Part not found =>  ZZZ\r\rB30: Invalid Value for Quantity.\r"
              "#2 Mod Not Found  **  (NOPE) **   For Part =>  W3030 ( 1 ) \r\r");
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Cabinets/Parts Import Complete!"});
    EXPECT_NE(logText().find("Import had Errors for Quote # "), std::string::npos);
}

TEST_F(CabinetListImportTest, MenuItemsChooseTheListByTheirFormat) {
    TCabinetListImport imp(*q, *cat, *pricing, *mods, port, *log, "D1");
    const long long parts = count("QuoteParts");
    // Cancelled: nothing is imported, nothing shown after the dialog.
    port.answerFile(std::nullopt);
    // A cancelled file choice gives no result, and only the dialog caption was shown.
    EXPECT_FALSE(imp.pmnImportClick(CabinetListType::CabVis));
    EXPECT_EQ(port.texts(), std::vector<std::string>{"CSV Import Files"});

    port.clear();
    // In this 2020 TSV line the third column is the cabinet B30 and the fourth is its quantity 2.
    port.answerFile(tmp.write("list.tsv", "x\t1\tB30\t2\tL\tN\tN\t\n"));
    const auto r = imp.pmnImportClick(CabinetListType::TwentyTwenty);
    ASSERT_TRUE(r && r->imported);
    EXPECT_EQ(port.texts(),
              (std::vector<std::string>{"TSV 2020 Import Files", "Cabinets/Parts Import Complete!"}));
    EXPECT_EQ(count("QuoteParts"), parts + 1);
    ASSERT_TRUE(q->FindPart(r->addedPartIds.at(0)));
    EXPECT_EQ(q->PartName(), "B30");
    EXPECT_EQ(q->PartQty(), 2);
}

// Each entry comes back as its description with its pattern, and entries are joined by ";;". A
// single entry comes back unchanged, and the spacing inside an entry is kept as written.
TEST(FileFilter, DescriptionsOfEachEntry) {
    EXPECT_EQ(fileFilterDescriptions(TCabinetListImport::kCsvFilter),
              "CSV Import Files (*.csv);;All Files (*.*)");
    EXPECT_EQ(fileFilterDescriptions(TCabinetListImport::kTsvFilter),
              "TSV 2020 Import Files  (*.tsv);;All Files  (*.*)");
    EXPECT_EQ(fileFilterDescriptions("Lists (*.csv *.tsv)"), "Lists (*.csv *.tsv)");
}

}  // namespace
}  // namespace lumenta::test
