// The quote store records its structure: a store of the previous structure is migrated on
// opening with every row kept, a migration stopped half-way leaves the old store, and a store
// of a newer program is refused and left as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/data/TableEngine.h"
#include "quote/QuoteSchema.h"
#include "quote/QuoteStoreStructure.h"
#include "support/CliRun.h"
#include "support/FileSnapshot.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace lumenta::test {
namespace {

// Every row of the parts table with its record number, as text.
std::vector<std::vector<std::string>> partRows(TableEngine& e) {
    // The record number is the first column, so comparisons catch renumbered rows as well as
    // changed values. Nulls print as "<null>" so they differ from empty strings.
    std::vector<std::vector<std::string>> out;
    for (const Row& r : e.query("SELECT _rowid_ AS RecNo, * FROM QuoteParts ORDER BY _rowid_")) {
        out.emplace_back();
        for (const Value& v : r.values())
            out.back().push_back(v.isNull() ? "<null>" : v.toString());
    }
    return out;
}

// This reads the width of the table the engine currently has open under that name, or -1 if the
// field is absent.
int widthOf(TableEngine& e, const std::string& table, const std::string& field) {
    for (const FieldDef& f : e.table(table).fields())
        if (f.name == field) return f.width;
    return -1;
}

// Each test gets a fresh set-up program folder, with its store in Quotes below it.
class QuoteStoreStructure : public ::testing::Test {
protected:
    TempDir tmp;
    std::string home = tmp.makeSetUpProgramFolder();
    std::string store = home + "/Quotes";
    std::vector<std::vector<std::string>> oldParts;

    // Makes the store one that the program before the structure number wrote: the parts table
    // with PartStyle of 10 characters, the file list with names of 30, no custom cabinet table,
    // no structure entry. Keeps its rows in `oldParts`.
    void makePreviousStructure() {
        // The ASSERT also checks that set-up made the custom cabinet file in the first place.
        ASSERT_TRUE(fs::remove(store + "/" + quoteSchema("QuoteCustomCabinets").fileName()));
        TableSchema old = quoteSchema("QuoteParts");
        for (FieldDef& f : old.fields)
            if (f.name == "PartStyle") f.width = 10;
        // The old tables are built in a separate folder and renamed over the store's files
        // afterwards, so the store only ever holds whole files of one structure.
        const std::string build = tmp.mkdir("previous");
        TableEngine e("zelk");
        e.createTable(build, old);
        // The current parts table is read and then closed before the old one is opened, because
        // both use the name QuoteParts in this engine.
        Rows rows = e.openTable(store, quoteSchema("QuoteParts")).rows();
        e.closeTable("QuoteParts");
        Table parts = e.openTable(build, old);
        for (Row r : rows) {
            // This 15-character style is cut to 10 characters on append. The migrated rows must
            // therefore keep the cut value, not restore the longer one.
            r.set("PartStyle", "SHAKERMAPLE-OLD");  // cut to the old width on the way in
            Fields f;
            // Values are paired with column names by position, taken from the rows as read from
            // the current table.
            for (std::size_t i = 0; i < r.values().size(); ++i)
                f.emplace_back(rows.columns->names()[i], r.at(i));
            parts.append(f);
        }
        ASSERT_EQ(widthOf(e, "QuoteParts", "PartStyle"), 10);
        TableSchema oldList = quoteSchema("ImportList");
        // The first field of ImportList is FileName, which the migration later widens to 80.
        oldList.fields[0].width = 30;
        e.createTable(build, oldList);
        // The old table's rows, with record numbers, are captured before the files move. At least
        // four rows are required so that the comparison covers several records.
        oldParts = partRows(e);
        ASSERT_GE(oldParts.size(), 4u);
        e.closeAll();
        fs::rename(build + "/" + old.fileName(), store + "/" + old.fileName());
        fs::rename(build + "/" + oldList.fileName(), store + "/" + oldList.fileName());
        // Deleting the structure entry makes the store look older than the structure number.
        // Exactly one row must go.
        e.openTable(store, quoteSchema("VersionInfo"));
        ASSERT_EQ(e.exec("DELETE FROM VersionInfo WHERE VersionCategory = ?", {kStoreStructureCategory}), 1);
    }
};

TEST_F(QuoteStoreStructure, ANewStoreRecordsThisProgramsStructure) {
    TableEngine e("zelk");
    EXPECT_EQ(quoteStoreStructure(e, store), kQuoteStoreStructure);
    EXPECT_EQ(kQuoteStoreStructure, 4);
}

// The same migration is reached three ways: called directly, through a read command, and through
// init. Each case runs on its own new folder.
TEST_F(QuoteStoreStructure, AStoreOfThePreviousStructureIsMigratedOnOpeningWithEveryRowKept) {
    struct Case {
        std::vector<std::string> command;  // empty: the migration called alone
        const char* says;                  // on standard output
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{"quote", "show", "1", "--json"}, "\"PartName\": \"B15\""},
        {{"init"}, "Migrated the quote store in "},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.empty() ? "migrateQuoteStore" : c.command[0]);
        home = tmp.makeSetUpProgramFolder("case" + std::to_string(++n));
        store = home + "/Quotes";
        makePreviousStructure();
        // The snapshot leaves out the three files the migration must rewrite. erase returning 1
        // also checks that each of them exists.
        auto untouched = filesBelow(store);
        for (const char* changed : {"QuoteParts", "VersionInfo", "ImportList"})
            ASSERT_EQ(untouched.erase(store + "/" + quoteSchema(changed).fileName()), 1u) << changed;

        if (c.command.empty()) {
            TableEngine e("zelk");
            // The return of 1 is the structure of a store without an entry, the same value the
            // killed-migration test reads back for such a store.
            EXPECT_EQ(migrateQuoteStore(e, store), 1);
            EXPECT_TRUE(e.openTables().empty()) << "the tables it opened are closed again";
            // Only the files it had to change are written (and the one it adds).
            auto after = filesBelow(store);
            // after[path] creates an empty entry for a missing file, so a deleted file also counts
            // as changed.
            for (const auto& [path, bytes] : untouched)
                EXPECT_TRUE(after[path] == bytes) << path << " was changed";
        } else {
            CliResult r = runCliAt(home, c.command);
            EXPECT_EQ(r.code, 0) << r.err;
            EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        }

        TableEngine e("zelk");
        EXPECT_EQ(quoteStoreStructure(e, store), kQuoteStoreStructure);
        e.openTable(store, quoteSchema("ImportList"));
        EXPECT_EQ(widthOf(e, "ImportList", "FileName"), 80) << "a transmission's names fit the list";
        EXPECT_EQ(e.openTable(store, quoteSchema("QuoteCustomCabinets")).recordCount(), 0)
            << "the migration adds the custom cabinet table";
        Table parts = e.openTable(store, quoteSchema("QuoteParts"));
        EXPECT_EQ(partRows(e), oldParts) << "every row, field and record number is kept";
        EXPECT_EQ(widthOf(e, "QuoteParts", "PartStyle"), 30);
        std::vector<std::string> fields;
        for (const FieldDef& f : parts.fields())
            fields.push_back(f.name);
        std::vector<std::string> declared;
        for (const FieldDef& f : quoteSchema("QuoteParts").fields)
            declared.push_back(f.name);
        EXPECT_EQ(fields, declared);
        // The new width takes effect, the key stays unique.
        parts.append({{"QuoteNo", 1}, {"RoomId", 1}, {"PartId", 90}, {"PartStyle", std::string(31, 'S')}});
        EXPECT_EQ(parts.current().s("PartStyle"), std::string(30, 'S'));
        EXPECT_THROW(parts.append({{"QuoteNo", 1}, {"RoomId", 1}, {"PartId", 90}}), DbError);
        e.closeAll();

        // Opened again, there is nothing left to do.
        EXPECT_EQ(migrateQuoteStore(e, store), kQuoteStoreStructure);
    }
}

TEST_F(QuoteStoreStructure, AMigrationStoppedBeforeItsCommitLeavesTheOldStoreWhichMigratesAgain) {
    makePreviousStructure();
    // The child's hook raises SIGKILL during the migration, which by the test's name is before the
    // commit. If the hook were never reached, the child would exit normally and WIFSIGNALED would
    // fail.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        TableEngine e("zelk");
        migrateQuoteStore(e, store, [] { raise(SIGKILL); });
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the migration ran to its end";
    {
        TableEngine e("zelk");
        // After the kill, the store still reads as structure 1, with width 10 and the same rows
        // and record numbers.
        EXPECT_EQ(quoteStoreStructure(e, store), 1);
        e.openTable(store, quoteSchema("QuoteParts"));
        EXPECT_EQ(widthOf(e, "QuoteParts", "PartStyle"), 10);
        EXPECT_EQ(partRows(e), oldParts);
    }
    // Any later command migrates the store on opening, as here with a read-only listing.
    CliResult r = runCliAt(home, {"quote", "list"});
    EXPECT_EQ(r.code, 0) << r.err;
    TableEngine e("zelk");
    EXPECT_EQ(quoteStoreStructure(e, store), kQuoteStoreStructure);
    e.openTable(store, quoteSchema("QuoteParts"));
    EXPECT_EQ(widthOf(e, "QuoteParts", "PartStyle"), 30);
    EXPECT_EQ(partRows(e), oldParts);
}

// The custom cabinet table is one of the store's tables: a store of the structure before it
// gets it by the migration, a store of today's structure that lacks it is damaged and nothing
// makes it again.
TEST_F(QuoteStoreStructure, TheCustomCabinetTableIsAddedByTheMigrationAndNeverMadeOnUse) {
    // The table is removed from both a structure-2 store and a structure-4 store. Only the older
    // one gets the table back by migration.
    const std::string file = "QuoteCustomCabinets.ADT";
    const auto setStructure = [&](const char* n) {
        TableEngine e("zelk");
        e.openTable(store, quoteSchema("VersionInfo"));
        ASSERT_EQ(e.exec("UPDATE VersionInfo SET VersionInfo = ? WHERE VersionCategory = ?",
                         {std::string(n), kStoreStructureCategory}),
                  1);
    };
    const std::vector<std::vector<std::string>> commands = {
        {"quote", "list"}, {"price", "1"}, {"custom-cabinet", "set", "1", "1", "1", "--cost", "5"}, {"init"}};
    int n = 0;
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        // Structure 2 predates the table, so the migration adds it and every command succeeds.
        // Structure 4 already includes it, so its absence is an error naming the file, and the run
        // must not create or change any file.
        for (const char* structure : {"2", "4"}) {
            SCOPED_TRACE(structure);
            home = tmp.makeSetUpProgramFolder("custom" + std::to_string(++n));
            store = home + "/Quotes";
            ASSERT_TRUE(fs::remove(store + "/" + file));
            setStructure(structure);
            const auto before = filesBelow(store);
            CliResult r = runCliAt(home, command);
            if (std::string(structure) == "2") {
                EXPECT_EQ(r.code, 0) << r.err;
                TableEngine e("zelk");
                EXPECT_EQ(quoteStoreStructure(e, store), kQuoteStoreStructure);
                EXPECT_TRUE(fs::exists(store + "/" + file));
                if (command[0] == "init") {
                    EXPECT_NE(r.out.find("from structure 2 to 4"), std::string::npos) << r.out;
                }
            } else {
                EXPECT_EQ(r.code, 1) << r.out;
                EXPECT_NE(r.err.find(store + "/" + file), std::string::npos) << r.err;
                EXPECT_TRUE(filesBelow(store) == before) << "a file was made or changed";
            }
        }
    }
}

// Entry 5 is above the known 4. Every command, including init, exits with 1, prints the message
// naming the store and both numbers, and leaves every file byte-identical.
TEST_F(QuoteStoreStructure, AStoreOfANewerProgramIsRefusedNamedAndLeftByteIdentical) {
    {
        TableEngine e("zelk");
        e.openTable(store, quoteSchema("VersionInfo"));
        ASSERT_EQ(e.exec("UPDATE VersionInfo SET VersionInfo = '5' WHERE VersionCategory = ?",
                         {kStoreStructureCategory}),
                  1);
    }
    const auto before = filesBelow(home + "/Quotes");
    const std::string says = "The quote store in " + store +
                             " was written by a newer Lumenta (store structure 5; "
                             "this program knows structures up to 4).";
    for (const std::vector<std::string>& command : {std::vector<std::string>{"quote", "list"},
                                                    {"quote", "show", "1"},
                                                    {"room", "add", "1", "Den"},
                                                    {"init"}}) {
        CliResult r = runCliAt(home, command);
        EXPECT_EQ(r.code, 1) << command[0] << "\n" << r.out;
        EXPECT_NE(r.err.find(says), std::string::npos) << command[0] << "\n" << r.err;
        EXPECT_TRUE(filesBelow(home + "/Quotes") == before) << command[0] << " changed the store";
    }
}

TEST_F(QuoteStoreStructure, AStructureEntryThatIsNoNumberIsAnErrorNamingTheStore) {
    TableEngine e("zelk");
    e.openTable(store, quoteSchema("VersionInfo"));
    e.exec("UPDATE VersionInfo SET VersionInfo = 'two' WHERE VersionCategory = ?", {kStoreStructureCategory});
    // A non-numeric entry must throw DbError whose message names the store. If the call returns,
    // ADD_FAILURE marks the test failed.
    try {
        migrateQuoteStore(e, store);
        ADD_FAILURE() << "a store of an unknown structure was opened";
    } catch (const DbError& err) {
        EXPECT_NE(std::string(err.what()).find("The quote store in " + store), std::string::npos)
            << err.what();
    }
}

}  // namespace
}  // namespace lumenta::test
