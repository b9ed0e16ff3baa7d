// Archive sets of the quote store: what a backup and an export write, restores (replacing and
// appending) and imports with their questions, and sets that must be refused whole.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "quote/QuoteArchiveSet.h"
#include "quote/QuoteFixture.h"
#include "quote/QuoteSchema.h"
#include "quote/QuoteStoreStructure.h"
#include "support/FileSnapshot.h"

namespace fs = std::filesystem;

namespace lumenta::test {
namespace {

// Records each progress report: the percentage and the caption.
struct MeterPort : ScriptedUserPort {
    // Only the reported value and the caption are kept; the totals are dropped, because the tests
    // compare the reported percentage itself.
    std::vector<std::pair<long, std::string>> meter;
    // The report is passed on to the scripted port so that its return value and its record of what
    // was shown stay the same as without the meter.
    bool progress(long done, long total, const std::string& text) override {
        meter.emplace_back(done, text);
        return ScriptedUserPort::progress(done, total, text);
    }
};

class QuoteArchive : public QuoteStoreTest {
protected:
    // Every archive set in these tests is written below this temporary folder, apart from the sets
    // some tests put in folders of their own.
    std::string sets = tmp.mkdir("sets");

    // Continues on a new store of its own in `name` (one engine serves one store: the tables
    // of two stores have the same names).
    void switchToFreshStore(const std::string& name) {
        // The store is released first because it was opened on the engine that is about to be
        // replaced.
        q.reset();
        // The new engine gets the same table password as the first one, so that encrypted sets
        // written by the old store can still be read.
        engine = std::make_unique<TableEngine>("zelk");
        dir = tmp / name;
        std::ostringstream report;
        // A fresh store is created in the new folder, and the setup report is thrown away.
        setUpQuoteStoreIn(*engine, dir, session, port, clock, report);
        q = openStore(*engine);
    }

    // Every row of the tables a backup holds, in record order: the store's whole content.
    std::string content(const std::string& which = {}) {
        // Each row's values are joined with "|" and the rows are taken in rowid order, so two
        // stores give equal strings only when every backed-up table has the same rows in the same
        // order.
        std::string out;
        for (const auto& t : archiveTables(ArchiveKind::Backup)) {
            // A table such as QuoteCustomCabinets may not be open yet, so it is opened from the
            // store's folder with its schema before it is read.
            if (!engine->isOpen(t)) engine->openTable(dir, quoteSchema(t));
            out += t + ":\n";
            for (const Row& r : engine->query("SELECT * FROM " + t + " ORDER BY rowid")) {
                for (const auto& v : r.values())
                    out += v.toString() + "|";
                out += "\n";
            }
        }
        return which + out;
    }

    // The pairs are the file name and byte size of each entry, in the order the list holds them.
    std::vector<std::pair<std::string, std::int64_t>> listOf(const std::string& listFile) {
        return readArchiveList(*engine, listFile);
    }

    // Three quotes with rooms, parts, modifications and add-ons, a note, and a ship-to address.
    void fillStore() {
        makeQuote({"Kitchen", "Bath"}, 2, 1);
        addAddOn(0, "Delivery", 80);
        q->pSetHeaderField("Notes", "Call before noon.\nGate code 12");
        makeQuote({"Den"}, 1, 0);
        const int laundry = makeQuote({"Laundry"}, 3, 2);
        addAddOn(1, "Install", 40);
        // The ship-to row is inserted straight into the table with its own RecNo of 7, not through
        // the viewer.
        engine->exec("INSERT INTO QuoteShipTo (ShipName, RecNo) VALUES ('Site office', 7)");
        // A custom cabinet's cost is the dealer's own figure: it must travel with its quote.
        if (!engine->isOpen("QuoteCustomCabinets")) engine->openTable(dir, quoteSchema("QuoteCustomCabinets"));
        // One custom cabinet row is tied to the laundry quote's part with the lowest PartId,
        // reusing that part's quote, room and part keys, so its cost can be followed after a
        // restore renumbers the quote.
        engine->exec("INSERT INTO QuoteCustomCabinets (QuoteNo, RoomId, PartId, Description, Cost) "
                     "SELECT QuoteNo, RoomId, PartId, 'Corner hutch', 412.5 FROM QuoteParts WHERE QuoteNo = ? "
                     "ORDER BY PartId LIMIT 1",
                     {laundry});
    }
};

TEST_F(QuoteArchive, ExportWritesTheTablesWithRowsAndListsThemWithTheirSizes) {
    MeterPort meter;
    // A second TQuote on the same engine reports its progress to the meter port, and the rows that
    // makeQuote writes are visible to it.
    TQuote mine(*engine, session, meter, clock);
    mine.setStoreDirectory(dir);
    ASSERT_TRUE(mine.OpenAllTables());
    int n = makeQuote({"Kitchen"}, 2, 1);  // no add-ons
    const std::string no = std::to_string(n);
    mine.fExportCurrentQuoteFiles(sets, no);

    // Each exported table file is named from the shown prefix, the quote number, a percent sign
    // and the table name.
    const std::string prefix = "1001$" + no + "%";
    const std::vector<std::string> names = {prefix + "QuoteHeaders.ADT", prefix + "QuoteRooms.ADT",
                                            prefix + "QuoteParts.ADT", prefix + "QuoteMods.ADT"};
    // The list file Import<no>.ADT holds one entry per table that has rows, in export order, each
    // with the exact byte size of its file.
    const auto list = listOf(sets + "/Import" + no + ".ADT");
    ASSERT_EQ(list.size(), names.size());
    std::set<std::string> inFolder;
    for (const auto& e : fs::directory_iterator(sets))
        inFolder.insert(e.path().filename().string());
    std::set<std::string> expected(names.begin(), names.end());
    expected.insert("Import" + no + ".ADT");
    EXPECT_EQ(inFolder, expected);  // nothing else is left behind
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(list[i].first, names[i]);
        EXPECT_EQ(list[i].second, static_cast<std::int64_t>(fs::file_size(sets + "/" + names[i])));
        // The table files are encrypted, but the list file itself is not.
        EXPECT_TRUE(TableEngine::isEncryptedFile(sets + "/" + names[i])) << names[i];
    }
    EXPECT_FALSE(TableEngine::isEncryptedFile(sets + "/Import" + no + ".ADT"));
    // The meter after each of the six tables (no add-ons, no custom cabinets), then 100.
    const std::vector<long> percents = {0, 17, 33, 50, 67, 67, 67, 100};
    // Four of the six tables have rows, and each of them moves the meter by one sixth:
    // round(1/6×100)=17 up to round(4/6×100)=67. The two empty tables leave it at 67, and the
    // final report is 100.
    ASSERT_EQ(meter.meter.size(), percents.size());
    for (std::size_t i = 0; i < percents.size(); ++i) {
        EXPECT_EQ(meter.meter[i].first, percents[i]) << i;
        EXPECT_EQ(meter.meter[i].second, "Exporting Quote...   Please Wait...");
    }
    EXPECT_EQ(mine.fGetMeterPercentage(), 100);

    // The copy holds exactly the quote's rows.
    engine->openTable(sets, names[2]);
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM \"" + prefix + "QuoteParts\"").toInt(), 2);
    EXPECT_EQ(engine->structureOf(prefix + "QuoteParts"), kQuoteStoreStructure);
    engine->closeTable(prefix + "QuoteParts");
}

TEST_F(QuoteArchive, BackupSkipsEmptyTablesAndReplacesAnEarlierSetWhole) {
    MeterPort meter;
    TQuote mine(*engine, session, meter, clock);
    mine.setStoreDirectory(dir);
    ASSERT_TRUE(mine.OpenAllTables());
    // Emptying QuoteShipTo keeps it out of the backup, just like the empty QuoteCustomCabinets
    // table.
    engine->exec("DELETE FROM QuoteShipTo");
    makeQuote({"Kitchen"}, 1, 0);
    mine.fExportAllQuoteFiles(sets);
    std::vector<std::string> listed;
    for (const auto& [name, size] : listOf(sets + "/RestoreAll.ADT"))
        listed.push_back(name);
    // All set files share the "All" prefix. Seven of the nine tables are listed, and the empty
    // ones are left out.
    const std::vector<std::string> tables = {"Dealer",    "QuoteHeaders", "QuoteRooms",  "QuoteParts",
                                             "QuoteMods", "QuoteAddOns",  "QuoteControl"};
    ASSERT_EQ(listed.size(), tables.size());
    for (std::size_t i = 0; i < tables.size(); ++i)
        EXPECT_EQ(listed[i], "1001$All%" + tables[i] + ".ADT");
    EXPECT_EQ(meter.meter.back(), (std::pair<long, std::string>{100, "Quote Backup...   Please Wait..."}));
    // round(S / T x 100) after each of the nine tables (no ship-to rows, no custom cabinets).
    const std::vector<long> percents = {0, 11, 22, 33, 44, 56, 67, 78, 78, 78, 100};
    ASSERT_EQ(meter.meter.size(), percents.size());
    for (std::size_t i = 0; i < percents.size(); ++i)
        EXPECT_EQ(meter.meter[i].first, percents[i]) << i;

    // The next evening's backup into the same folder replaces the set.
    makeQuote({"Bath"}, 1, 0);
    mine.fExportAllQuoteFiles(sets);
    const auto later = listOf(sets + "/RestoreAll.ADT");
    ASSERT_EQ(later.size(), tables.size());
    EXPECT_EQ(later[1].second, static_cast<std::int64_t>(fs::file_size(sets + "/" + later[1].first)));
}

TEST_F(QuoteArchive, OverwriteRestoreBringsBackTheStoreAsItWasBackedUp) {
    fillStore();
    q->fExportAllQuoteFiles(sets);
    // The content is captured right after the backup, so it is what the restore must bring back.
    const std::string want = content();
    switchToFreshStore("Target");
    // The target is changed in its dealer row and given four quotes of its own, so an overwrite
    // restore has data to replace.
    engine->exec("UPDATE Dealer SET CompanyName = 'Before'");
    makeQuote({"Gone"}, 1, 0);
    makeQuote({"Gone too"}, 1, 0);
    makeQuote({"And this"}, 1, 0);
    makeQuote({"Last"}, 1, 0);

    // The restore returns 4, matching the four quotes of the source store.
    EXPECT_EQ(q->pRestoreAllQuotes(sets + "/RestoreAll.ADT", false), 4);
    // Every row as in the source, and a second counter row: the set's, never read.
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteControl").toInt(), 2);
    const int last = static_cast<int>(engine->scalar("SELECT MAX(QuoteNo) FROM QuoteHeaders").toInt());
    EXPECT_EQ(last, 4);
    // After the restore, the current quote and the next free number both come from the highest
    // restored quote number.
    EXPECT_EQ(q->fGetQuoteNo(), last);  // the last quote is current
    EXPECT_EQ(q->fGetNextQuoteNo(), last + 1);
    // The lowest rowid is the target's own counter row; once it is removed, the remaining set row
    // lets the whole content match the source.
    engine->exec("DELETE FROM QuoteControl WHERE rowid = (SELECT MIN(rowid) FROM QuoteControl)");
    EXPECT_EQ(content(), want);
}

TEST_F(QuoteArchive, AppendRestoreNumbersTheQuotesFromTheCounter) {
    fillStore();  // quotes 2, 3 and 4 after the example quote 1
    std::vector<std::vector<std::string>> pictures;
    // The pictures of quotes 1 to 4 are taken before the export, so they can be compared after the
    // quotes are renumbered.
    for (int n = 1; n <= 4; ++n)
        pictures.push_back(picture(n));
    const auto shipToInSet = engine->scalar("SELECT COUNT(*) FROM QuoteShipTo").toInt();
    q->fExportAllQuoteFiles(sets);
    switchToFreshStore("Target");
    // With the counter at 10, the four appended quotes become 10 to 13, and the next free number
    // is then 14.
    engine->exec("UPDATE QuoteControl SET QuoteNo = 10");
    engine->exec("UPDATE Dealer SET CompanyName = 'Mine'");
    const auto shipToBefore = engine->scalar("SELECT COUNT(*) FROM QuoteShipTo").toInt();

    EXPECT_EQ(q->pRestoreAllQuotes(sets + "/RestoreAll.ADT", true), 4);
    for (int i = 0; i < 4; ++i) {
        // The same rooms, parts, modifications and add-ons under the new number.
        EXPECT_EQ(picture(10 + i), pictures[static_cast<std::size_t>(i)]) << "quote " << 10 + i;
    }
    EXPECT_EQ(engine->scalar("SELECT Notes FROM QuoteHeaders WHERE QuoteNo = 11").toString(),
              "Call before noon.\nGate code 12");
    // An append keeps the target's own single dealer row and adds the set's ship-to rows to the
    // target's rows.
    EXPECT_EQ(engine->scalar("SELECT CompanyName FROM Dealer").toString(), "Mine");
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM Dealer").toInt(), 1);
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteShipTo").toInt(), shipToBefore + shipToInSet);
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteControl").toInt(), 2);
    EXPECT_EQ(q->fGetNextQuoteNo(), 14);  // the last quote number + 1
    EXPECT_EQ(orphans(), 0);
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteCustomCabinets WHERE QuoteNo = 13 AND Cost = 412.5")
                  .toInt(),
              1)
        << "the custom cabinet's cost follows its quote to the new number";
}

// A backup written before the file list was widened (structure 3) has the tables of today's
// layout: it is read as it is.
TEST_F(QuoteArchive, ABackupOfTheStructureBeforeIsRestored) {
    fillStore();
    q->fExportAllQuoteFiles(sets);
    const std::string want = content();
    // Only the structure number of each set file is rewritten, to 3. The file sizes stay the same,
    // so the list's sizes still match and the set is not refused for that reason.
    for (const auto& [file, size] : listOf(sets + "/RestoreAll.ADT")) {
        const std::string name = engine->openForeignTable(sets, file).name();
        engine->setStructureOf(name, 3);
        engine->closeTable(name);
        ASSERT_EQ(static_cast<std::int64_t>(fs::file_size(sets + "/" + file)), size) << file;
    }
    switchToFreshStore("Target");
    EXPECT_EQ(q->pRestoreAllQuotes(sets + "/RestoreAll.ADT", false), 4);
    engine->exec("DELETE FROM QuoteControl WHERE rowid = (SELECT MIN(rowid) FROM QuoteControl)");
    EXPECT_EQ(content(), want);
}

struct ImportCase {
    const char* name;
    const char* status;              // the exported quote's status
    bool deleteFirst;                // the store no longer has the quote
    std::vector<bool> answers;       // to the questions asked
    std::vector<std::string> asked;  // the questions, in order
    int expect;                      // 0: nothing imported, -1: the set's number, else the next number
};

TEST_F(QuoteArchive, ImportAsksWhatToDoWithAnExistingNumber) {
    const std::string exists =
        "The Quote you are importing already exists.\r\rDo you want to Overwrite this quote?";
    const std::string sent =
        "The Quote cannot be written with the Current Stored QuoteNo.\r\rReason: \rFAXED\r\r"
        "Do You want to Import this Quote as a new quote?";
    // Each case gives the status of the exported quote, whether the store still holds it, the
    // answers queued, the questions expected and the number the import should end with.
    const std::vector<ImportCase> cases = {
        {"absent", "", true, {}, {}, 1},
        {"open, overwrite", "", false, {true}, {exists}, -1},
        {"open, keep", "", false, {false}, {exists}, 1},
        {"faxed, new number", "FAXED", false, {true}, {sent}, 1},
        {"faxed, refused", "FAXED", false, {false}, {sent}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case makes a fresh quote n, so a case that overwrites or deletes does not disturb
        // the next one.
        int n = makeQuote({"Kitchen", "Bath"}, 2, 1);
        addAddOn(2, "Shelf");
        q->pSetHeaderField("EmailStatus", std::string(c.status));
        const auto before = picture(n);
        const std::string set = tmp.mkdir(std::string("set-") + std::to_string(n));
        q->fExportCurrentQuoteFiles(set, std::to_string(n));
        // The stored quote is either deleted or retitled after the export, so an overwrite can be
        // told apart from an import under a new number.
        if (c.deleteFirst)
            q->pQuoteDeleteQuote(n);
        else
            q->pSetHeaderField("QuoteTitle", "changed here");
        // The counter's current value is the number an import as a new quote is expected to take.
        const int next = static_cast<int>(engine->scalar("SELECT QuoteNo FROM QuoteControl").toInt());
        const std::string unchanged = content();
        port.clear();
        for (bool a : c.answers)
            a ? port.answerYes() : port.answerNo();

        const auto r = q->fImportQuotes(set + "/Import" + std::to_string(n) + ".ADT", "FA");
        // An expect of 0 means nothing was imported, a negative expect means the set's own number
        // n, and any other value means the counter's number read above.
        const int want = c.expect == 0 ? 0 : c.expect < 0 ? n : next;
        EXPECT_EQ(r.newQuoteNo, want);
        EXPECT_EQ(r.setQuoteNo, n);
        EXPECT_EQ(r.overwritten, c.expect < 0);
        std::vector<std::string> texts = c.asked;
        // A finished import always ends by reporting the number it used.
        if (want) texts.push_back("The Quote has been imported as QuoteNo.:  " + std::to_string(want));
        EXPECT_EQ(port.texts(), texts);
        if (!want) {
            // A refused import must leave every backed-up table exactly as it was before.
            EXPECT_EQ(content(), unchanged);
            continue;
        }
        EXPECT_EQ(picture(want), before);
        EXPECT_EQ(q->fGetQuoteNo(), want);
        EXPECT_EQ(q->fGetEMailStatus(), "");  // an imported quote is open
        // The imported quote carries the exported empty title and email status, not the values
        // changed in the store afterwards.
        EXPECT_EQ(q->fGetHeaderField("QuoteTitle").toString(), "");
        if (!c.deleteFirst && c.expect > 0) {
            q->FindQuote(n);  // the stored quote is left as it was
            EXPECT_EQ(q->fGetHeaderField("QuoteTitle").toString(), "changed here");
        }
        EXPECT_EQ(orphans(), 0);
    }
}

// ---- sets refused whole ---------------------------------------------------------------------

// A list as another tool might write it: its name field as wide as it likes.
void writeList(TableEngine& e, const std::string& dir, const std::string& name,
               const std::vector<std::pair<std::string, std::int64_t>>& rows) {
    // The ImportList schema is reused with a new name. Its first field, FileName, is widened to
    // 200, so a list can hold names longer than the reader accepts.
    TableSchema s = quoteSchema("ImportList");
    s.name = name;
    s.extension = ".ADT";
    s.fields[0].width = 200;
    e.createTable(dir, s);
    e.openTable(dir, s);
    for (const auto& [file, size] : rows)
        e.exec("INSERT INTO " + quoteIdent(name) + " (FileName, FileSize) VALUES (?, ?)", {file, size});
    e.closeTable(name);
}

class QuoteArchiveHostile : public QuoteArchive {
public:
    // The engine and the temporary folder are exposed so that the case lambdas, which are not
    // members, can use them.
    TableEngine& eng() { return *engine; }
    TempDir& temp() { return tmp; }
    // Rewrites the list `listName` with each row passed through `edit` (false drops it).
    void relist(const std::string& set,
                const std::function<bool(std::pair<std::string, std::int64_t>&)>& edit,
                const std::string& listName = "RestoreAll") {
        // The whole list is read, each row is edited or dropped, and the file is then written
        // again from scratch with the rows that were kept.
        auto rows = readArchiveList(*engine, set + "/" + listName + ".ADT");
        std::vector<std::pair<std::string, std::int64_t>> kept;
        for (auto r : rows)
            if (edit(r)) kept.push_back(r);
        fs::remove(set + "/" + listName + ".ADT");
        writeList(*engine, set, listName, kept);
    }
    // Replaces the parts table by `make`'s file and lists its new size.
    void replaceParts(const std::string& set, const std::function<void(const std::string& dir)>& make);
};

// Each case pairs a way of spoiling a good backup set with the text its refusal must contain.
struct Hostile {
    const char* name;
    // Spoils the good set in `set` (its list "RestoreAll.ADT").
    std::function<void(QuoteArchiveHostile&, const std::string& set)> spoil;
    const char* reason;  // part of the refusal
};

// This is the file name of the parts table in a backup set, the entry that most cases spoil.
const char* const kParts = "1001$All%QuoteParts.ADT";

// After make writes the new parts file, the list entry takes the new file's size. This way the
// size check passes, and the refusal comes from the file's content.
void QuoteArchiveHostile::replaceParts(const std::string& set,
                                       const std::function<void(const std::string& dir)>& make) {
    fs::remove(set + "/" + kParts);
    make(set);
    const auto size = static_cast<std::int64_t>(fs::file_size(set + "/" + kParts));
    relist(set, [&](auto& r) {
        if (r.first == kParts) r.second = size;
        return true;
    });
}

// Every row of QuoteParts is copied into dir under the backup's parts name, with the encryption
// and structure number given.
void copyPartsAs(TableEngine& e, const std::string& dir, bool encrypt, int structure) {
    e.copyTableRows("QuoteParts", {}, {}, dir, "1001$All%QuoteParts", encrypt, structure);
}

// Every case runs on a freshly exported set, once as an overwrite restore and once as an append.
// Each must throw ArchiveSetError and leave the store's files byte for byte as they were.
TEST_F(QuoteArchiveHostile, DamagedOrHostileSetsAreRefusedWholeAndTheStoreStaysAsItWas) {
    makeQuote({"Kitchen", "Bath"}, 2, 1);
    const std::vector<Hostile> cases = {
        {"missing file", [](auto&, const std::string& s) { fs::remove(s + "/" + kParts); }, "is missing"},
        {"wrong size",
         [](auto&, const std::string& s) { std::ofstream(s + "/" + kParts, std::ios::app) << "more"; },
         "the list says"},
        {"plain table",
         [](QuoteArchiveHostile& t, const std::string& s) {
             t.replaceParts(
                 s, [&](const std::string& d) { copyPartsAs(t.eng(), d, false, kQuoteStoreStructure); });
         },
         "not encrypted"},
        {"garbage of the listed size",
         [](auto&, const std::string& s) {
             // The garbage has the listed size, so only the attempt to read the file can fail.
             const auto size = fs::file_size(s + "/" + kParts);
             std::ofstream(s + "/" + kParts, std::ios::binary | std::ios::trunc) << std::string(size, '\x5a');
         },
         "cannot be read"},
        {"another table password",
         [](QuoteArchiveHostile& t, const std::string& s) {
             t.replaceParts(s, [&](const std::string& d) {
                 // An engine with a different table password writes an empty parts table that this
                 // engine cannot read.
                 TableEngine other("not-zelk");
                 other.createTable(d, [] {
                     TableSchema p = quoteSchema("QuoteParts");
                     p.name = "1001$All%QuoteParts";
                     return p;
                 }());
             });
         },
         "cannot be read"},
        {"newer structure",
         [](QuoteArchiveHostile& t, const std::string& s) {
             t.replaceParts(s,
                            [&](const std::string& d) { copyPartsAs(t.eng(), d, true, kQuoteStoreStructure + 1); });
         },
         "store structure 5"},
        {"other fields",
         [](QuoteArchiveHostile& t, const std::string& s) {
             t.replaceParts(s, [&](const std::string& d) {
                 TableSchema p = quoteSchema("QuoteParts");
                 p.name = "1001$All%QuoteParts";
                 // Dropping the last field gives a table whose fields differ from the store's
                 // parts table.
                 p.fields.pop_back();
                 t.eng().createTable(d, p);
             });
         },
         "does not hold the fields"},
        {"a name that leaves the folder",
         [](QuoteArchiveHostile& t, const std::string& s) {
             // A copy placed one folder up makes the "../" name point to a real file of the listed
             // size, so only the name itself is at fault.
             fs::copy_file(s + "/" + kParts, t.temp() / kParts, fs::copy_options::overwrite_existing);
             t.relist(s, [](auto& r) {
                 if (r.first == kParts) r.first = std::string("../") + kParts;
                 return true;
             });
         },
         "not a file of the list's own folder"},
        {"a link out of the folder",
         [](QuoteArchiveHostile& t, const std::string& s) {
             // The file is moved out of the folder and a link to it is put in its place; the
             // restore reports the link as a missing file.
             fs::rename(s + "/" + kParts, t.temp() / kParts);
             fs::create_symlink(t.temp() / kParts, s + "/" + kParts);
         },
         "is missing"},
        {"a name longer than the list's field",
         [](QuoteArchiveHostile& t, const std::string& s) {
             // The name has 70 digits plus the 19 characters of "$All%QuoteParts.ADT", 89 in all,
             // over the 80 allowed.
             const std::string longName = std::string(70, '1') + "$All%QuoteParts.ADT";
             fs::rename(s + "/" + kParts, s + "/" + longName);
             t.relist(s, [&](auto& r) {
                 if (r.first == kParts) r.first = longName;
                 return true;
             });
         },
         "longer than 80 characters"},
        {"a huge file",
         [](QuoteArchiveHostile& t, const std::string& s) {
             const std::int64_t huge = kArchiveFileLimit + 1;
             { std::ofstream(s + "/" + kParts, std::ios::trunc); }
             // The file is grown to one byte over kArchiveFileLimit without data written, and the
             // list gives that same size.
             fs::resize_file(s + "/" + kParts, static_cast<std::uintmax_t>(huge));  // sparse
             t.relist(s, [&](auto& r) {
                 if (r.first == kParts) r.second = huge;
                 return true;
             });
         },
         "a size of"},
        {"a table listed twice",
         [](QuoteArchiveHostile& t, const std::string& s) {
             auto rows = readArchiveList(t.eng(), s + "/RestoreAll.ADT");
             // The fourth listed entry is appended a second time, so one table appears twice in
             // the list.
             rows.push_back(rows[3]);
             fs::remove(s + "/RestoreAll.ADT");
             writeList(t.eng(), s, "RestoreAll", rows);
         },
         "twice"},
        {"a file of an exported quote",
         [](QuoteArchiveHostile& t, const std::string& s) {
             // The file is renamed under an exported quote's prefix, which names a table of one
             // quote rather than of a backup.
             fs::rename(s + "/" + kParts, s + "/1001$2%QuoteParts.ADT");
             t.relist(s, [](auto& r) {
                 if (r.first == kParts) r.first = "1001$2%QuoteParts.ADT";
                 return true;
             });
         },
         "not a table of a backup"},
        {"a list that is not a list",
         [](QuoteArchiveHostile&, const std::string& s) {
             fs::remove(s + "/RestoreAll.ADT");
             // A table file put in place of the list makes the list itself unreadable.
             fs::copy_file(s + "/" + kParts, s + "/RestoreAll.ADT");
         },
         "list file cannot be read"},
    };
    for (const auto& c : cases) {
        for (bool append : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (append ? " (append)" : ""));
            // The folder name is built from the case's index and the mode, so every run gets a set
            // of its own.
            const std::string set =
                tmp.mkdir(std::string("hostile-") + std::to_string(&c - cases.data()) + (append ? "a" : "o"));
            q->fExportAllQuoteFiles(set);
            c.spoil(*this, set);
            // The snapshot taken before the restore is compared afterwards, to prove that the
            // refused restore wrote nothing below the store's folder.
            const auto before = filesBelow(dir);
            try {
                q->pRestoreAllQuotes(set + "/RestoreAll.ADT", append);
                ADD_FAILURE() << "restored";
            } catch (const ArchiveSetError& e) {
                const std::string text = e.what();
                // The test checks that the message starts with kMsgArchiveSetRefused and also
                // contains the case's reason.
                EXPECT_EQ(text.rfind(kMsgArchiveSetRefused, 0), 0u) << text;
                EXPECT_NE(text.find(c.reason), std::string::npos) << text;
            }
            EXPECT_TRUE(filesBelow(dir) == before);
        }
    }
}

TEST_F(QuoteArchiveHostile, AnImportListWithoutAHeaderOrWithPathsIsRefused) {
    int n = makeQuote({"Kitchen"}, 1, 0);
    const std::string no = std::to_string(n);
    int sets = 0;
    // Each call exports quote n into a new folder and rewrites its Import list through edit.
    const auto importOf = [&](const std::function<bool(std::pair<std::string, std::int64_t>&)>& edit) {
        const std::string set = tmp.mkdir("imp-" + std::to_string(++sets));
        q->fExportCurrentQuoteFiles(set, no);
        relist(set, edit, "Import" + no);
        return set + "/Import" + no + ".ADT";
    };
    const auto before = filesBelow(dir);
    const auto refused = [&](const std::string& list, const std::string& reason) {
        try {
            q->fImportQuotes(list, "FA");
            ADD_FAILURE() << "imported";
        } catch (const ArchiveSetError& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
        EXPECT_TRUE(filesBelow(dir) == before);
    };
    // A list without its QuoteHeaders entry has no quote to import.
    refused(importOf([](auto& r) { return r.first.find("QuoteHeaders") == std::string::npos; }),
            "no quote header");
    refused(importOf([](auto& r) {
                // An absolute path in a list entry points outside the list's folder.
                if (r.first.find("QuoteRooms") != std::string::npos) r.first = "/etc/" + r.first;
                return true;
            }),
            "not a file of the list's own folder");
    refused(importOf([](auto& r) {
                // A backup table name inside an import list is refused as well.
                if (r.first.find("QuoteRooms") != std::string::npos) r.first = "1001$All%QuoteRooms.ADT";
                return true;
            }),
            "not a table of an exported quote");
}

// ---- killed restores and imports -------------------------------------------------------------

class QuoteArchiveKilled : public QuoteArchive {
protected:
    // Runs `body` in a child with its own engine, killed at the step hook's `killAt`th call;
    // true when the child was killed (false: it ran to its end first).
    bool killedAt(int killAt, const std::function<void(TQuote&)>& body) {
        // The store and engine are released before the fork, so the child opens its own store, and
        // the parent reopens a new one after the child has ended.
        q.reset();
        engine.reset();
        const pid_t pid = fork();
        if (pid == 0) {
            int code = 0;
            try {
                TableEngine e("zelk");
                auto s = openStore(e);
                int calls = 0;
                // Each step of the run calls the hook, and the killAt-th call kills the child at
                // once with SIGKILL, in the middle of its work.
                s->stepHook = [&](std::string_view) {
                    if (++calls == killAt) kill(getpid(), SIGKILL);
                };
                body(*s);
            } catch (...) {
                // An exception makes the child exit with code 3, which the parent treats as a
                // failure. _exit skips the process's exit handlers and static destructors in the
                // child.
                code = 3;
            }
            _exit(code);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        engine = std::make_unique<TableEngine>("zelk");
        q = openStore(*engine);
        // A child ended by the signal was stopped mid-run; a child that was not must have exited
        // cleanly with code 0.
        if (WIFSIGNALED(status)) return true;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return false;
    }
};

TEST_F(QuoteArchiveKilled, AKilledRestoreOrImportLeavesTheStoreAsItWas) {
    fillStore();
    const std::string backup = tmp.mkdir("backup"), one = tmp.mkdir("one");
    q->fExportAllQuoteFiles(backup);
    q->fExportCurrentQuoteFiles(one, "2");
    // This quote exists only in the store and not in the backup, so even an overwrite restore that
    // runs through changes the content.
    makeQuote({"Only here"}, 2, 1);  // so that an overwrite restore changes the store
    const std::string importList = one + "/Import2.ADT";
    struct Run {
        const char* name;
        std::function<void(TQuote&)> body;
    };
    const std::vector<Run> runs = {
        {"overwrite restore", [&](TQuote& s) { s.pRestoreAllQuotes(backup + "/RestoreAll.ADT", false); }},
        {"append restore", [&](TQuote& s) { s.pRestoreAllQuotes(backup + "/RestoreAll.ADT", true); }},
        {"import as new",
         [&](TQuote& s) {
             // Answering No to the question about the existing quote 2 makes the import store it
             // under a new number, while Yes in the next run overwrites it.
             port.answerNo();
             s.fImportQuotes(importList, "FA");
         }},
        {"import overwriting",
         [&](TQuote& s) {
             port.answerYes();
             s.fImportQuotes(importList, "FA");
         }},
    };
    for (const auto& r : runs) {
        const std::string before = content();
        int killAt = 1;
        // killAt rises from 1 until the child finishes before the hook reaches it, and every kill
        // along the way must leave the content unchanged.
        for (; killedAt(killAt, r.body); ++killAt)
            EXPECT_EQ(content(), before) << r.name << " killed at " << killAt;
        EXPECT_GT(killAt, 3) << r.name;  // it was stopped at several steps before it ran through
        // The last run, which went through to its end, must have changed the store.
        EXPECT_NE(content(), before) << r.name << " ran through and changed the store";
    }
}

}  // namespace
}  // namespace lumenta::test
