/*
 * Exercises the table engine, which keeps each table in its own SQLite file, encrypted with the
 * key given to TableEngine unless the schema or OpenOptions ask for plain. Each EngineTest gets a
 * fresh temporary directory and an engine with a short busy timeout, and makeParts builds the
 * six-row parts table most tests start from. Tables, once opened, can be named in the SQL passed
 * to exec, scalar, query and batch, and translateSql rewrites the older dialect those texts use.
 * Several tests fork processes or run threads with separate engines to check locking, crash
 * recovery and concurrent creation.
 */
#include "app/data/TableEngine.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

namespace fs = std::filesystem;
using namespace lumenta;

namespace {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X's in the buffer and returns it, so each test works in its own
        // directory.
        char tmpl[] = "/tmp/lumenta-engine-XXXXXX";
        dir = mkdtemp(tmpl);
        engine = std::make_unique<TableEngine>("zelk");
        // A short busy timeout makes lock waits fail quickly; tests that need longer waits raise
        // it themselves.
        engine->setBusyTimeout(200);
    }
    void TearDown() override {
        // The engine is reset before the directory is removed so that its files are closed first.
        engine.reset();
        fs::remove_all(dir);
    }

    static TableSchema partsSchema(const std::string& name = "QuoteParts") {
        // PRIMARY is a three-field key and NameIndex an upper-cased expression over PartName; the
        // false flag leaves both non-unique, and PartName is 8 characters wide.
        return TableSchema{
            name,
            {{"QuoteNo", FieldType::Integer},
             {"RoomId", FieldType::Short},
             {"PartId", FieldType::Short},
             {"PartName", FieldType::Text, 8},
             {"ListPrice", FieldType::Money},
             {"Finished", FieldType::Logical}},
            {{"PRIMARY", {"QuoteNo", "RoomId", "PartId"}, false}, {"NameIndex", {"UPPER(PartName)"}, false}}};
    }

    Table makeParts(const std::string& name = "QuoteParts") {
        engine->createTable(dir, partsSchema(name));
        Table t = engine->openTable(dir, name);
        // PartId counts from 1 across the six rows, so B15 is PartId 1, and the (QuoteNo, RoomId)
        // pairs are (1,1) twice, (1,2), (2,1) twice and (3,1); Finished stays unset.
        int id = 0;
        for (auto [q, r, n, price] :
             std::vector<std::tuple<int, int, const char*, double>>{{1, 1, "B15", 210.0},
                                                                    {1, 1, "W3030", 180.5},
                                                                    {1, 2, "SB36", 320.0},
                                                                    {2, 1, "DB18", 410.0},
                                                                    {2, 1, "b18", 199.0},
                                                                    {3, 1, "U2484", 890.0}}) {
            t.append(
                {{"QuoteNo", q}, {"RoomId", r}, {"PartId", ++id}, {"PartName", n}, {"ListPrice", price}});
        }
        return t;
    }

    std::string dir;
    std::unique_ptr<TableEngine> engine;
};

TEST_F(EngineTest, WrongPasswordFailsWithTheEnginesMessage) {
    makeParts();
    // Resetting closes the first engine's files so the second engine reads the file from disk with
    // its own key.
    engine.reset();
    TableEngine other("not-zelk");
    try {
        other.openTable(dir, "QuoteParts");
        FAIL() << "opened with the wrong password";
    } catch (const DbError& e) {
        EXPECT_NE(std::string(e.what()).find("file is encrypted or is not a database"), std::string::npos)
            << e.what();
    }
    // A failed open registers nothing, and a correctly keyed engine still reads all six rows, so
    // the failed attempt left the file intact.
    EXPECT_FALSE(other.isOpen("QuoteParts"));
    TableEngine right("zelk");
    EXPECT_EQ(right.openTable(dir, "QuoteParts").recordCount(), 6);
}

TEST_F(EngineTest, FilesAreUnreadableWithoutTheKey) {
    makeParts();
    std::string path = engine->pathOf("QuoteParts");
    EXPECT_TRUE(TableEngine::isEncryptedFile(path));
    std::ifstream in(path, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    // Neither the plain SQLite header nor a stored part name appears in the raw bytes, so both the
    // first page and the data are encrypted.
    EXPECT_EQ(all.find("SQLite format 3"), std::string::npos);
    EXPECT_EQ(all.find("W3030"), std::string::npos);
    // The shell check runs only where a sqlite3 command is installed.
    if (std::system("command -v sqlite3 >/dev/null 2>&1") == 0) {
        std::string cmd = "sqlite3 '" + path + "' 'SELECT * FROM QuoteParts' >/dev/null 2>&1";
        EXPECT_NE(std::system(cmd.c_str()), 0) << "a plain sqlite3 shell read the table";
    }
}

TEST_F(EngineTest, TextsAreCutToTheirWidthAndRightTrimmed) {
    Table t = makeParts();
    // PartName is 8 wide, so "ABCDEFGHIJKL" keeps its first eight characters; the same cut applies
    // to exec statements, whether the value is bound or written literally.
    t.append({{"QuoteNo", 9}, {"PartName", "ABCDEFGHIJKL"}});
    EXPECT_EQ(t.current().s("PartName"), "ABCDEFGH");
    engine->exec("UPDATE QuoteParts SET PartName = ? WHERE QuoteNo = 9", {Value("XY   ")});
    // Trailing spaces are dropped when stored, so "XY   " reads back as "XY".
    EXPECT_EQ(engine->scalar("SELECT PartName FROM QuoteParts WHERE QuoteNo = 9").toString(), "XY");
    engine->exec("UPDATE QuoteParts SET PartName = 'a very long name indeed' WHERE QuoteNo = 9");
    EXPECT_EQ(engine->scalar("SELECT PartName FROM QuoteParts WHERE QuoteNo = 9").toString(), "a very l");
}

TEST_F(EngineTest, MissingFieldReadsAsMissing) {
    Table t = makeParts();
    // Field names match without regard to case, and reading a field that does not exist gives a
    // null value.
    EXPECT_TRUE(t.hasField("PartName"));
    EXPECT_TRUE(t.hasField("partname"));
    EXPECT_FALSE(t.hasField("Hinge"));
    ASSERT_TRUE(t.first());
    EXPECT_TRUE(t.current().has("ListPrice"));
    EXPECT_FALSE(t.current().has("Hinge"));
    EXPECT_TRUE(t.current()["Hinge"].isNull());
    auto fields = t.fields();
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields[3].name, "PartName");
    EXPECT_EQ(fields[3].type, FieldType::Text);
    EXPECT_EQ(fields[3].width, 8);
    EXPECT_EQ(fields[4].type, FieldType::Money);
    EXPECT_EQ(fields[5].type, FieldType::Logical);
}

TEST_F(EngineTest, LogicalNullStaysDistinctFromFalse) {
    Table t = makeParts();
    t.append({{"QuoteNo", 7}, {"Finished", false}});
    t.append({{"QuoteNo", 8}});
    // False is compared as 0 and matches only the explicit false row; the seven nulls are the six
    // seeded rows plus QuoteNo 8, so an omitted Logical stays null rather than turning false.
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteParts WHERE Finished = False").toInt(), 1);
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteParts WHERE Finished IS NULL").toInt(), 7);
}

TEST_F(EngineTest, DocumentedSqlTextsRun) {
    makeParts();
    EXPECT_EQ(engine->scalar("SELECT MAX(ListPrice) FROM QuoteParts").toDouble(), 890.0);
    EXPECT_EQ(engine->scalar("SELECT MAX(\"PartId\") FROM QuoteParts WHERE QuoteNo = ?", {1}).toInt(), 3);
    Rows r =
        engine->query("SELECT PartName FROM QuoteParts WHERE UCase(PartName) = ? ORDER BY PartId", {"B18"});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].s("PartName"), "b18");
    // A "; " batch with a "#" temporary table.
    engine->batch(
        "CREATE TABLE #tmpParts (PartName Char(10), Price Double); "
        "INSERT INTO #tmpParts SELECT PartName, ListPrice FROM QuoteParts WHERE QuoteNo = ?; "
        "UPDATE QuoteParts SET ListPrice = ListPrice * 2 WHERE QuoteNo = ?",
        {1, 2});
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM #tmpParts").toInt(), 3);
    EXPECT_EQ(engine->scalar("SELECT SUM(ListPrice) FROM QuoteParts WHERE QuoteNo = 2").toDouble(), 1218.0);
    engine->exec("DROP TABLE #tmpParts");
    // After the drop the temporary table is gone, so querying it throws DbError.
    EXPECT_THROW(engine->scalar("SELECT COUNT(*) FROM #tmpParts"), DbError);
    // SELECT INTO a "#" name makes a temporary table; after the doubling, DB18 is 820 and U2484 is
    // 890, the only prices above 500.
    engine->exec("SELECT * INTO #few FROM QuoteParts WHERE ListPrice > ?", {500.0});
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM #few").toInt(), 2);  // DB18 and U2484
    // exec returns the number of rows changed, and quote 3 has one row.
    EXPECT_EQ(engine->exec("DELETE FROM QuoteParts WHERE QuoteNo = ?", {3}), 1);
}

TEST_F(EngineTest, FailingBatchLeavesEveryTableAsBefore) {
    makeParts();
    engine->createTable(
        dir, TableSchema{"QuoteRooms", {{"QuoteNo", FieldType::Integer}, {"RoomId", FieldType::Short}}, {}});
    engine->openTable(dir, "QuoteRooms");
    engine->exec("INSERT INTO QuoteRooms VALUES (1, 1), (1, 2)");
    // The third statement fails after the first two have deleted rows; the batch runs as one
    // transaction, so both deletes are undone and no transaction stays open.
    EXPECT_THROW(engine->batch("DELETE FROM QuoteRooms WHERE QuoteNo = 1; "
                               "DELETE FROM QuoteParts WHERE QuoteNo = 1; "
                               "UPDATE NoSuchTable SET x = 1"),
                 DbError);
    EXPECT_FALSE(engine->inTransaction());
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteRooms").toInt(), 2);
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteParts WHERE QuoteNo = 1").toInt(), 3);
    {
        // begin names the tables to be written; a Transaction destroyed without commit rolls back,
        // so every row comes back.
        Transaction tx = engine->begin({"QuoteRooms", "QuoteParts"});
        engine->exec("DELETE FROM QuoteRooms");
        engine->exec("DELETE FROM QuoteParts");
        // leaving without commit rolls back
    }
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteParts").toInt(), 6);
    {
        Transaction tx = engine->begin({"QuoteRooms", "QuoteParts"});
        engine->exec("DELETE FROM QuoteRooms WHERE RoomId = 2");
        engine->exec("DELETE FROM QuoteParts WHERE RoomId = 2");
        // RoomId 2 had one room and one part (SB36), so the commit leaves 1 room and 5 parts.
        tx.commit();
    }
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteRooms").toInt(), 1);
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteParts").toInt(), 5);
}

TEST_F(EngineTest, ProcessKilledInsideATransactionLeavesNoHalfWrite) {
    makeParts();
    engine->createTable(dir, TableSchema{"QuoteRooms", {{"QuoteNo", FieldType::Integer}}, {}});
    // The parent closes its engine before forking so that parent and child share no open
    // connections.
    engine.reset();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        TableEngine e("zelk");
        e.openTable(dir, "QuoteParts");
        e.openTable(dir, "QuoteRooms");
        // SIGKILL ends the child inside an uncommitted transaction with no destructor or rollback
        // running; the next open must show all six parts and no rooms.
        Transaction tx = e.begin({"QuoteParts", "QuoteRooms"});
        e.exec("DELETE FROM QuoteParts");
        for (int i = 0; i < 2000; ++i)
            e.exec("INSERT INTO QuoteRooms VALUES (?)", {i});
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // WIFSIGNALED confirms that the child died from the signal and never reached _exit.
    ASSERT_TRUE(WIFSIGNALED(status));
    TableEngine e("zelk");
    e.openTable(dir, "QuoteParts");
    e.openTable(dir, "QuoteRooms");
    EXPECT_EQ(e.scalar("SELECT COUNT(*) FROM QuoteParts").toInt(), 6);
    EXPECT_EQ(e.scalar("SELECT COUNT(*) FROM QuoteRooms").toInt(), 0);
}

TEST_F(EngineTest, KeySearchesRangesAndOrderFollowTheNamedIndex) {
    Table t = makeParts();
    // indexNames lists the names given at creation, and setIndex rejects an unknown name with
    // DbError.
    auto names = t.indexNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "PRIMARY"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "NameIndex"), names.end());
    EXPECT_THROW(t.setIndex("NoSuchIndex"), DbError);

    t.setIndex("PRIMARY");
    // findKey accepts a prefix of the index fields; (1,2) matches only SB36.
    auto hit = t.findKey({1, 2});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->s("PartName"), "SB36");
    EXPECT_FALSE(t.findKey({1, 3}));
    // findNearest lands on the first key after the one sought; nothing comes after (4), so it
    // returns empty.
    auto near = t.findNearest({1, 3});  // next key after (1,3) is (2,1)
    ASSERT_TRUE(near);
    EXPECT_EQ(near->i("QuoteNo"), 2);
    EXPECT_FALSE(t.findNearest({4}));

    // Range bounds are inclusive key prefixes: QuoteNo 1 to 2 covers 3 + 2 = 5 rows, and (1,2) to
    // (2,1) covers SB36, DB18 and b18.
    t.setRange({1}, {2});
    EXPECT_EQ(t.recordCount(), 5);
    t.setRange({1, 2}, {2, 1});
    EXPECT_EQ(t.recordCount(), 3);
    t.clearRange();

    // NameIndex orders by upper-cased name, so "b18" sorts as "B18" between B15 and DB18, and a
    // key search for "B18" finds it.
    t.setIndex("NameIndex");
    std::vector<std::string> order;
    for (bool ok = t.first(); ok; ok = t.next())
        order.push_back(t.current().s("PartName"));
    EXPECT_EQ(order, (std::vector<std::string>{"B15", "b18", "DB18", "SB36", "U2484", "W3030"}));
    auto byName = t.findKey({"B18"});
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->s("PartName"), "b18");
}

TEST_F(EngineTest, MasterLinkFilterAndCountsRestrictTheSameRows) {
    Table t = makeParts();
    t.setIndex("PRIMARY");
    // The master link, filter and range narrow the same row set that recordCount, first and rows()
    // see; linking QuoteNo 1 leaves three rows.
    t.setMasterLink({"QuoteNo"}, {1});
    EXPECT_EQ(t.recordCount(), 3);
    // Of quote 1, only W3030 and SB36 contain "3", and "= null" is never true in SQL; first gives
    // W3030 because PRIMARY puts PartId 2 before 3.
    t.setFilter("UCase(PartName) LIKE ? OR PartName = null", {"%3%"});
    EXPECT_EQ(t.recordCount(), 2);  // W3030, SB36
    ASSERT_TRUE(t.first());
    EXPECT_EQ(t.current().s("PartName"), "W3030");
    // A hostile filter value stays a value.
    t.setFilter("PartName = ?", {"x' OR '1'='1"});
    EXPECT_EQ(t.recordCount(), 0);
    t.clearFilter();
    // Linking on two fields, (2,1) selects DB18 and b18.
    t.setMasterLink({"QuoteNo", "RoomId"}, {2, 1});
    EXPECT_EQ(t.rows().size(), 2u);
    t.clearMasterLink();
    EXPECT_EQ(t.recordCount(), 6);
}

TEST_F(EngineTest, NavigationEditDeleteAndBookmarks) {
    Table t = makeParts();
    t.setIndex("PRIMARY");
    // Under PRIMARY the last row is U2484 at (3,1); next past it returns false and sets eof.
    ASSERT_TRUE(t.last());
    EXPECT_EQ(t.current().s("PartName"), "U2484");
    EXPECT_FALSE(t.next());
    EXPECT_TRUE(t.eof());
    ASSERT_TRUE(t.first());
    // The bookmark is taken on B15 so it can be found again after neighbouring rows change.
    std::int64_t mark = t.bookmark();
    ASSERT_TRUE(t.next());
    t.edit({{"ListPrice", 99.5}});
    EXPECT_EQ(t.current().d("ListPrice"), 99.5);
    // remove moves to the following row, so SB36 becomes current and prior then steps back to B15.
    t.remove();  // W3030 goes, SB36 becomes current
    EXPECT_EQ(t.current().s("PartName"), "SB36");
    EXPECT_TRUE(t.prior());
    EXPECT_EQ(t.current().s("PartName"), "B15");
    ASSERT_TRUE(t.gotoBookmark(mark));
    EXPECT_EQ(t.current().s("PartName"), "B15");
    EXPECT_EQ(t.recordCount(), 5);
    // empty deletes every row, after which first finds nothing.
    t.empty();
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_FALSE(t.first());
}

TEST_F(EngineTest, CopiesKeepFieldOrderIndexesAndThePassword) {
    makeParts();
    fs::create_directory(dir + "/out");
    // The target name holds "$" and "%" and must still open under that name; copyQuery with false
    // writes a plain table of the chosen columns, and copying onto the existing "Picked" throws.
    engine->copyTable("QuoteParts", dir + "/out", "1234$56%QuoteParts", true);
    engine->copyQuery("SELECT PartName, ListPrice FROM QuoteParts WHERE QuoteNo = ?", {1}, dir + "/out",
                      "Picked", false);
    EXPECT_THROW(engine->copyTable("QuoteParts", dir + "/out", "Picked", true), DbError);

    TableEngine other("zelk");
    Table copy = other.openTable(dir + "/out", "1234$56%QuoteParts");
    EXPECT_TRUE(copy.encrypted());
    EXPECT_EQ(copy.recordCount(), 6);
    std::vector<std::string> names;
    for (const auto& f : copy.fields())
        names.push_back(f.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"QuoteNo", "RoomId", "PartId", "PartName", "ListPrice", "Finished"}));
    copy.setIndex("PRIMARY");
    // The copy keeps the PRIMARY index and the 8-character width of PartName.
    EXPECT_TRUE(copy.findKey({2, 1}));
    // The copy still cuts texts to the width.
    copy.append({{"PartName", "TOO-LONG-NAME"}});
    EXPECT_EQ(copy.current().s("PartName"), "TOO-LONG");

    Table picked = other.openTable(dir + "/out", "Picked", OpenOptions{.plain = true});
    EXPECT_FALSE(picked.encrypted());
    EXPECT_EQ(picked.recordCount(), 3);
    // ListPrice keeps its Money type in a copy made from a query.
    EXPECT_EQ(picked.fields()[1].type, FieldType::Money);
    // The copy is keyed with the engine's password, so another key cannot open it.
    EXPECT_THROW(TableEngine("wrong").openTable(dir + "/out", "1234$56%QuoteParts"), DbError);
}

TEST_F(EngineTest, EncryptInPlaceAndBackKeepRows) {
    TableSchema plain = partsSchema("ImportList");
    plain.encrypted = false;
    engine->createTable(dir, plain);
    Table t = engine->openTable(dir, "ImportList", OpenOptions{.plain = true});
    t.append({{"PartName", "B15"}, {"ListPrice", 210.0}});
    t.append({{"PartName", "W3030"}});
    std::string path = t.path();
    EXPECT_FALSE(TableEngine::isEncryptedFile(path));
    // encryptTable rewrites the file at the same path and reopens it in this engine, so queries
    // keep working; decryptTable reverses this so any key can open the table as plain.
    engine->encryptTable(dir, "ImportList");
    EXPECT_TRUE(TableEngine::isEncryptedFile(path));
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM ImportList").toInt(), 2);  // reopened
    EXPECT_THROW(TableEngine("other").openTable(dir, "ImportList"), DbError);
    engine->decryptTable(dir, "ImportList");
    EXPECT_FALSE(TableEngine::isEncryptedFile(path));
    EXPECT_EQ(TableEngine("whatever").openTable(dir, "ImportList", OpenOptions{.plain = true}).recordCount(), 2);
    // Rows and indexes survive both conversions, since NameIndex still finds W3030.
    Table again = engine->table("ImportList");
    again.setIndex("NameIndex");
    EXPECT_TRUE(again.findKey({"W3030"}));
}

TEST_F(EngineTest, AddAndDropColumnsKeepRowsAndWidths) {
    makeParts();
    // The old-dialect Logical type gives a Logical field, and addColumn with width 4 cuts "abcdef"
    // to "abcd".
    engine->exec("ALTER TABLE QuoteParts ADD COLUMN UserDefined Logical");
    Table t = engine->table("QuoteParts");
    ASSERT_TRUE(t.hasField("UserDefined"));
    EXPECT_EQ(t.fields().back().type, FieldType::Logical);
    engine->addColumn("QuoteParts", {"Comment", FieldType::Text, 4});
    engine->exec("UPDATE QuoteParts SET Comment = 'abcdef', UserDefined = True WHERE PartId = 1");
    EXPECT_EQ(engine->scalar("SELECT Comment FROM QuoteParts WHERE PartId = 1").toString(), "abcd");
    // Dropping PartName keeps all six rows; the rebuild keeps PRIMARY but not NameIndex, which
    // reads that field, and Comment keeps its width of 4.
    engine->exec("ALTER TABLE QuoteParts DROP COLUMN PartName");
    t = engine->table("QuoteParts");
    EXPECT_FALSE(t.hasField("PartName"));
    EXPECT_EQ(t.recordCount(), 6);
    auto names = t.indexNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "PRIMARY"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "NameIndex"), names.end());
    engine->exec("UPDATE QuoteParts SET Comment = 'xyzxyz' WHERE PartId = 2");
    EXPECT_EQ(engine->scalar("SELECT Comment FROM QuoteParts WHERE PartId = 2").toString(), "xyzx");
}

// Archive copies and rebuilt tables must refuse the same duplicates as the original, and a
// rebuild keeps every index that does not read the dropped field.
TEST_F(EngineTest, CopiesAndRebuildsKeepUniqueIndexes) {
    engine->createTable(dir, TableSchema{"Rooms",
                                         {{"QuoteNo", FieldType::Integer},
                                          {"RoomId", FieldType::Short},
                                          {"Room", FieldType::Text, 10},
                                          {"RoomIdx", FieldType::Integer},
                                          {"Note", FieldType::Text, 10}},
                                         {{"PRIMARY", {"QuoteNo", "RoomId"}, true},
                                          {"ROOMINDEX", {"RoomIdx"}, false},
                                          {"ROOMNAME", {"Room"}, false},
                                          {"NOTES", {"UPPER(Note)"}, false}}});
    engine->openTable(dir, "Rooms");
    engine->exec("INSERT INTO Rooms VALUES (1, 1, 'Kitchen', 7, 'a'), (1, 2, 'Bath', 8, 'b')");
    // This row repeats the key (1,2) of the unique PRIMARY index.
    const std::string duplicate = "INSERT INTO Rooms (QuoteNo, RoomId) VALUES (1, 2)";
    EXPECT_THROW(engine->exec(duplicate), DbError);

    fs::create_directory(dir + "/copy");
    engine->copyTable("Rooms", dir + "/copy", "Rooms", true);
    TableEngine other("zelk");
    other.openTable(dir + "/copy", "Rooms");
    EXPECT_THROW(other.exec(duplicate), DbError) << "the copy lost the unique key";
    EXPECT_EQ(other.scalar("SELECT COUNT(*) FROM Rooms").toInt(), 2);

    struct Case {
        const char* field;
        std::vector<std::string> indexesLeft;
    };
    // Dropping Room takes ROOMNAME with it, and then dropping Note takes NOTES, whose UPPER(Note)
    // reads it; PRIMARY must stay unique after each rebuild.
    for (const Case& c :
         {Case{"Room", {"PRIMARY", "ROOMINDEX", "NOTES"}}, Case{"Note", {"PRIMARY", "ROOMINDEX"}}}) {
        engine->dropColumn("Rooms", c.field);
        EXPECT_EQ(engine->table("Rooms").indexNames(), c.indexesLeft) << "after dropping " << c.field;
        try {
            engine->exec(duplicate);
            ADD_FAILURE() << "the rebuild without " << c.field << " lost the unique key";
        } catch (const DbError& e) {
            // The engine's error names the table file.
            EXPECT_NE(std::string(e.what()).find(dir + "/Rooms.ADT"), std::string::npos) << e.what();
        }
    }
    try {
        engine->dropColumn("Rooms", "Missing");
        ADD_FAILURE() << "dropping a missing field";
    } catch (const DbError& e) {
        EXPECT_NE(std::string(e.what()).find(dir + "/Rooms.ADT"), std::string::npos) << e.what();
    }
}

// A transaction takes the locks of its files in the order of the table names, whatever order
// this engine met the tables in: it never holds one file while it waits for another that a
// second workstation holds before taking the first.
TEST_F(EngineTest, TransactionsLockTheirFilesInTheOrderOfTheirNames) {
    // Beta is opened before Alpha and the INSERT reads both, so this engine meets the tables in
    // reverse name order.
    for (const char* n : {"Alpha", "Beta"})
        engine->createTable(dir, TableSchema{n, {{"Id", FieldType::Integer}}, {}});
    engine->openTable(dir, "Beta");
    engine->openTable(dir, "Alpha");
    engine->exec("INSERT INTO Beta SELECT COUNT(*) FROM Alpha");
    TableEngine holder("zelk"), third("zelk");
    holder.openTable(dir, "Alpha");
    third.openTable(dir, "Beta");
    third.setBusyTimeout(100);
    // holder keeps Alpha locked, so this engine's transaction has to wait for it.
    auto held = holder.begin({"Alpha"});
    engine->setBusyTimeout(5000);
    std::string failed;
    // The thread lists Beta first, but locks are taken by name, so it waits on Alpha while Beta is
    // still free; third's 100 ms timeout succeeds on Beta during the 300 ms sleep.
    std::thread waiting([&] {
        try {
            auto tx = engine->begin({"Beta", "Alpha"});
            engine->exec("INSERT INTO Alpha VALUES (1)");
            engine->exec("INSERT INTO Beta VALUES (1)");
            tx.commit();
        } catch (const DbError& e) {
            failed = e.what();
        }
    });
    // While the transaction waits for Alpha, Beta is still free for others.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_NO_THROW(third.begin({"Beta"}).rollback()) << "Beta was locked while Alpha was awaited";
    // Releasing Alpha lets the waiting transaction finish within its 5000 ms timeout, and Beta
    // then holds the earlier count row plus this insert, which makes 2.
    held.rollback();
    waiting.join();
    EXPECT_EQ(failed, "");
    EXPECT_EQ(third.scalar("SELECT COUNT(*) FROM Beta").toInt(), 2);
}

// A new table file is moved into place in one step that refuses an existing name: workstations
// creating the same table at once never replace each other's file; one of them succeeds.
TEST_F(EngineTest, NewTableFilesNeverReplaceAnother) {
    // The pipe is a start gate: each child blocks in read until the parent closes the write end,
    // which gives every child end-of-file (0) at once, and any other read result exits with 3.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> pids;
    for (int i = 0; i < 6; ++i) {
        pid_t pid = fork();
        if (pid == 0) {
            close(go[1]);
            char c;
            if (read(go[0], &c, 1) != 0) _exit(3);
            try {
                TableEngine mine("zelk");
                mine.createTable(dir, partsSchema());
                _exit(0);
            } catch (const DbError& e) {
                // Exit 1 means an error whose message begins with "Table file exists"; exit 2
                // means any other error.
                _exit(std::string(e.what()).find("Table file exists") == 0 ? 1 : 2);
            }
        }
        pids.push_back(pid);
    }
    close(go[0]);
    close(go[1]);  // all start at once
    std::map<int, int> results;
    for (pid_t p : pids) {
        int status = 0;
        waitpid(p, &status, 0);
        ++results[WIFEXITED(status) ? WEXITSTATUS(status) : -1];
    }
    // Exactly one child creates the file and five are refused, and the table left behind is new
    // and empty.
    EXPECT_EQ(results, (std::map<int, int>{{0, 1}, {1, 5}}));
    EXPECT_EQ(engine->openTable(dir, "QuoteParts").recordCount(), 0);
}

// Every file the way it can be broken, opened as a table of the store and as a file from
// outside: refused with the file named, and nothing written or left behind.
TEST_F(EngineTest, BrokenTableFilesAreRefusedAndNamed) {
    makeParts();
    const std::string good = engine->pathOf("QuoteParts");
    // closeAll releases the file so its bytes can be copied as they stand on disk.
    engine->closeAll();
    std::string goodBytes;
    {
        std::ifstream in(good, std::ios::binary);
        goodBytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // listing records each file's name and contents, so comparing before and after catches both a
    // changed file and a new one such as a journal.
    auto listing = [](const std::string& d) {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(d)) {
            std::ifstream in(e.path(), std::ios::binary);
            files[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    };
    struct Case {
        const char* name;
        std::function<void(const std::string& caseDir)> make;
    };
    const std::vector<Case> cases = {
        {"missing", [](const std::string&) {}},
        {"truncated",
         [&](const std::string& d) {
             std::ofstream(d + "/QuoteParts.ADT", std::ios::binary) << goodBytes.substr(0, goodBytes.size() / 2);
         }},
        {"random bytes",
         [](const std::string& d) {
             std::string junk(4096, '\0');
             // A fixed pseudo-random sequence gives the same junk bytes on every run.
             unsigned x = 12345;
             for (char& ch : junk) ch = static_cast<char>((x = x * 1103515245 + 12345) >> 16);
             std::ofstream(d + "/QuoteParts.ADT", std::ios::binary) << junk;
         }},
        {"plain",
         [](const std::string& d) {
             TableSchema plain = partsSchema();
             plain.encrypted = false;
             TableEngine("zelk").createTable(d, plain);
         }},
        {"wrong password", [](const std::string& d) { TableEngine("not-zelk").createTable(d, partsSchema()); }},
    };
    for (const Case& c : cases) {
        const std::string caseDir = dir + "/" + c.name;
        fs::create_directory(caseDir);
        c.make(caseDir);
        const auto before = listing(caseDir);
        // Each broken file is opened both as a store table and as a foreign one; each attempt must
        // fail naming the file, leave nothing registered and leave the directory as it was.
        for (bool foreign : {false, true}) {
            try {
                if (foreign) engine->openForeignTable(caseDir, "QuoteParts");
                else engine->openTable(caseDir, "QuoteParts");
                ADD_FAILURE() << c.name << (foreign ? " foreign" : "") << " was opened";
            } catch (const DbError& e) {
                EXPECT_NE(std::string(e.what()).find(caseDir + "/QuoteParts"), std::string::npos)
                    << c.name << ": " << e.what();
            }
            EXPECT_FALSE(engine->isOpen("QuoteParts")) << c.name;
            EXPECT_EQ(listing(caseDir), before) << c.name << (foreign ? " foreign" : "");
        }
    }
    // Declared plain, the plain file is taken; the good one opens either way.
    EXPECT_EQ(engine->openTable(dir + "/plain", "QuoteParts", OpenOptions{.plain = true}).recordCount(), 0);
    // The good file also opens as a foreign table.
    EXPECT_EQ(engine->openForeignTable(dir, "QuoteParts").recordCount(), 6);
}

// The journal mode is asked for and checked: a file another program keeps in WAL mode is not
// silently used in it.
TEST_F(EngineTest, AJournalModeThatDoesNotTakeIsAnError) {
    TableSchema plain = partsSchema("ImportList");
    plain.encrypted = false;
    engine->createTable(dir, plain);
    const std::string path = dir + "/ImportList.ADT";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // A plain SQLite connection puts the file into WAL mode and keeps a read transaction open, so
    // the engine cannot switch the mode back.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=WAL; BEGIN; SELECT COUNT(*) FROM ImportList;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    try {
        // The engine must refuse the file, naming its path, rather than use it in WAL mode.
        engine->openTable(dir, "ImportList", OpenOptions{.plain = true});
        ADD_FAILURE() << "opened in WAL mode";
    } catch (const DbError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    // Ending the transaction and closing releases the file before TearDown removes the directory.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(EngineTest, ExclusiveOpenKeepsOthersOut) {
    makeParts();
    engine->closeAll();
    // OpenOptions{true} sets its first member and opens exclusively: another engine cannot even
    // count rows within 50 ms, and after close it sees the appended seventh row.
    Table mine = engine->openTable(dir, "QuoteParts", OpenOptions{true});
    EXPECT_EQ(mine.recordCount(), 6);
    mine.append({{"QuoteNo", 5}});
    TableEngine other("zelk");
    other.setBusyTimeout(50);
    EXPECT_THROW(other.openTable(dir, "QuoteParts").recordCount(), DbError);
    mine.close();
    EXPECT_EQ(other.openTable(dir, "QuoteParts").recordCount(), 7);
}

TEST_F(EngineTest, StatementsOverManyTablesAndAliases) {
    // The alias ties a name to the directory, so openTableByAlias finds tables there; an unknown
    // alias throws.
    engine->setAlias("FAQuotes", dir);
    for (int i = 0; i < 14; ++i) {
        std::string n = "T" + std::to_string(i);
        engine->createTable(dir, TableSchema{n, {{"Id", FieldType::Integer}}, {}});
        engine->openTableByAlias("FAQuotes", n);
        engine->exec("INSERT INTO " + n + " VALUES (?)", {i});
    }
    // A join over a few tables runs on one connection; every table stays reachable.
    EXPECT_EQ(engine->scalar("SELECT T0.Id + T5.Id + T13.Id FROM T0, T5, T13").toInt(), 18);
    long sum = 0;
    for (int i = 0; i < 14; ++i)
        sum += engine->scalar("SELECT Id FROM T" + std::to_string(i)).toInt();
    EXPECT_EQ(sum, 91);
    EXPECT_THROW(engine->openTableByAlias("NoAlias", "T1"), DbError);
    EXPECT_THROW(engine->openTable(dir, "NoSuchTable"), DbError);
}

TEST_F(EngineTest, DamagedForeignFileIsRefused) {
    makeParts();
    fs::create_directory(dir + "/in");
    // A file of 4096 'x' bytes is refused, while the encrypted copy written beside it opens as a
    // foreign table.
    std::ofstream(dir + "/in/Junk.ADT") << std::string(4096, 'x');
    EXPECT_THROW(engine->openForeignTable(dir + "/in", "Junk"), DbError);
    EXPECT_FALSE(engine->isOpen("Junk"));
    engine->copyTable("QuoteParts", dir + "/in", "Good", true);
    EXPECT_EQ(engine->openForeignTable(dir + "/in", "Good").recordCount(), 6);
}

TEST(SqlDialect, TranslatesTheOldTexts) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"SELECT * FROM Cabinets WHERE UCase(PartName) LIKE ?",
         "SELECT * FROM Cabinets WHERE UPPER(PartName) LIKE ?"},
        {"UPDATE Parts SET Done = True WHERE X = False", "UPDATE Parts SET Done = 1 WHERE X = 0"},
        {"CREATE TABLE #tmp (a Integer)", "CREATE TEMP TABLE \"#tmp\" (a Integer)"},
        {"DROP TABLE #tmp", "DROP TABLE \"#tmp\""},
        {"SELECT a INTO #t FROM B", "CREATE TEMP TABLE \"#t\" AS SELECT a FROM B"},
        {"SELECT * FROM 2020Conversion", "SELECT * FROM \"2020Conversion\""},
        {"SELECT 'UCase(x) True' FROM [Quote Parts]", "SELECT 'UCase(x) True' FROM \"Quote Parts\""},
        {"ALTER TABLE QuoteParts ADD COLUMN UserDef Logical",
         "ALTER TABLE QuoteParts ADD COLUMN \"UserDef\" LOGICALINT"},
        {"ALTER TABLE Dealer ADD COLUMN Email Char(60)",
         "ALTER TABLE Dealer ADD COLUMN \"Email\" VARCHAR(60)"},
        {"SELECT 1.5e3, x FROM t", "SELECT 1.5e3, x FROM t"},
    };
    // UCase becomes UPPER, True and False become 1 and 0, "#" and bracketed or digit-led names are
    // double-quoted, "#" tables become temporary, and column types are mapped; quoted text and
    // numbers like 1.5e3 are left alone.
    for (const auto& c : cases)
        EXPECT_EQ(translateSql(c.in).sql, c.out) << c.in;
    // SELECT INTO a name without "#" is refused, as is an unclosed quote; splitStatements cuts
    // only at semicolons outside quotes and drops the empty tail.
    EXPECT_THROW(translateSql("SELECT a INTO Perm FROM B"), DbError);
    EXPECT_THROW(translateSql("SELECT 'open"), DbError);
    EXPECT_EQ(splitStatements("DELETE FROM A WHERE x = ';'; DELETE FROM B;  "),
              (std::vector<std::string>{"DELETE FROM A WHERE x = ';'", "DELETE FROM B"}));
}

}  // namespace
