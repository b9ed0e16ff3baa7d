// The File menu's archive entries: the checks that come first, the folder and file choices, the
// messages and the client log.
#include <filesystem>

#include "quote/QuoteFixture.h"
#include "support/FileSnapshot.h"
#include "ui/MainArchive.h"

namespace fs = std::filesystem;

namespace lumenta::test {
namespace {

// Builds an ArchiveMenu on the quote store, logging under a temporary start folder, with this
// workstation named THIS-WORKSTATION. A CurrentEditor equal to that name does not count as another
// workstation's lock.
class MainArchive : public QuoteStoreTest {
protected:
    std::string sets = tmp.mkdir("sets");
    TCL log{tmp.mkdir("start"), clock};
    std::unique_ptr<ArchiveMenu> archive;

    void SetUp() override {
        QuoteStoreTest::SetUp();
        session.GlobalDealerId = "ABC123";
        session.GlobalProgramTitle = "Lumenta";
        archive = std::make_unique<ArchiveMenu>(*q, session, port, log, "THIS-WORKSTATION");
    }
    // Reads the log file whose name the log derives for dealer ABC123, from the LogFiles folder
    // under start.
    std::string logText() {
        return tmp.read("start/LogFiles/" + fs::path(log.logFileName("ABC123")).filename().string());
    }
    // Marks a quote as being edited by a workstation named OTHER.
    void holdElsewhere(int quoteNo) {
        engine->exec("UPDATE QuoteHeaders SET Editing = 1, CurrentEditor = 'OTHER' WHERE QuoteNo = ?",
                     {quoteNo});
    }
};

// While another workstation holds a quote, backup, both restores and export all refuse before any
// folder or file is chosen. The restores first ask their are-you-sure question and then refuse
// with the bulk text. Export refuses with its own text about the one quote. No file below the
// store or in the sets folder changes.
TEST_F(MainArchive, BulkEntriesAreRefusedWhileAnotherWorkstationEditsAQuote) {
    const int n = makeQuote({"Kitchen"}, 1, 0);
    holdElsewhere(n);
    const auto before = filesBelow(dir);
    // Nothing is asked after the refusal (the port fails on a question it has no answer for).
    EXPECT_FALSE(archive->mnBackupQuoteClick());
    // Restore asks its question before checking locks, so a Yes is queued for it.
    port.answerYes();
    EXPECT_FALSE(archive->mnRestoreQuotesClick(false));
    port.answerYes();
    EXPECT_FALSE(archive->mnRestoreQuotesClick(true));
    EXPECT_FALSE(archive->mnExportQuoteClick(n));
    const std::string bulk =
        "This operation can not be performed!!!\r\rA record is currently being edited by another user.\r\r"
        "NOTE!!!    If doing a \"Restore all quotes from...\rthen the quote being edited, needs to be "
        "Exported\r"
        "before the restore can be performed, else the\rQuote will be lost";
    port.expectTexts(
        {bulk,
         "You have chosen to Restore Quotes!!!!!\r\rThis process DESTROYS all of your quotes and "
         "replaces them\rwith the Backup File that you choose in the next step.\r\rARE YOU SURE?",
         bulk,
         "You have chosen to Restore Quotes in the Append Mode!!!!!\r\rThis process APPENDS all of your "
         "quotes from the Backup File\rthat you choose in the next step.\r\rARE YOU SURE?",
         bulk,
         "This operation can not be performed!!!\r\rRecord is currently being edited by another user."
         "\r\rPlease Select Another Quote!"});
    EXPECT_TRUE(filesBelow(dir) == before);
    EXPECT_TRUE(fs::is_empty(sets));
    // This workstation's own lock does not count.
    engine->exec("UPDATE QuoteHeaders SET CurrentEditor = 'THIS-WORKSTATION' WHERE QuoteNo = ?", {n});
    port.answerFolder(sets);
    EXPECT_TRUE(archive->mnBackupQuoteClick());
}

// Backup writes the set to the chosen folder, tells and logs it, and leaves no busy cursor open.
// An overwrite restore from RestoreAll.ADT replaces every quote, so three headers become the two
// that were backed up. Answering No, or cancelling the file choice, leaves all three.
TEST_F(MainArchive, BackupThenRestoreThroughTheMenuWithMessagesAndLog) {
    makeQuote({"Kitchen", "Bath"}, 2, 1);
    port.answerFolder(sets);
    ASSERT_TRUE(archive->mnBackupQuoteClick());
    EXPECT_TRUE(
        port.saw("Backup successful!\r\rQuotes were Backed Up to the following directory: \r" + sets));
    EXPECT_NE(logText().find("Backup SuccesSful * " + sets), std::string::npos) << logText();
    EXPECT_EQ(port.busyDepth(), 0);

    // RestoreAll.ADT in the backup folder is the file a restore is pointed at.
    const std::string list = sets + "/RestoreAll.ADT";
    makeQuote({"Dropped by the restore"}, 1, 0);
    port.clear();
    port.answerNo();  // not sure after all: nothing else is asked
    EXPECT_FALSE(archive->mnRestoreQuotesClick(false));
    // Yes is answered, then the file choice returns nothing, which ends the restore without a
    // change.
    port.answerYes().answerFile(std::nullopt);  // the file choice cancelled
    EXPECT_FALSE(archive->mnRestoreQuotesClick(false));
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteHeaders").toInt(), 3);
    port.answerYes().answerFile(list);
    ASSERT_TRUE(archive->mnRestoreQuotesClick(false));
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteHeaders").toInt(), 2);
    EXPECT_NE(logText().find("Restore Overwrite Successful * " + list), std::string::npos);

    // A set with a file missing is named and restores nothing.
    fs::remove(sets + "/1001$All%QuoteMods.ADT");
    // With one file of the set removed, the append restore names the missing file and changes
    // nothing in the store.
    const auto before = filesBelow(dir);
    port.clear();
    port.answerYes().answerFile(list);
    EXPECT_FALSE(archive->mnRestoreQuotesClick(true));
    EXPECT_TRUE(port.saw(
        "All of the files that are needed for the Restore were not found?\r\rPlease make sure the "
        "following files are in the same directory \ras the RestoreAll file: \r\r1001$All%QuoteMods.ADT"));
    EXPECT_TRUE(filesBelow(dir) == before);
}

// Export writes Import followed by the quote number and .ADT to the chosen folder. Importing that
// file creates a new quote numbered one past the exported one, with an equal picture, and logs
// where it came from.
TEST_F(MainArchive, ExportAndImportThroughTheMenu) {
    const int n = makeQuote({"Kitchen"}, 2, 1);
    port.answerFolder(sets);
    ASSERT_TRUE(archive->mnExportQuoteClick(n));
    const std::string no = std::to_string(n);
    EXPECT_TRUE(
        port.saw("Export successful!\r\rCurrent Quote was Exported to the following directory: \r" + sets));
    EXPECT_NE(logText().find("Quote # " + no + " exported to " + sets), std::string::npos);

    port.answerFile(std::nullopt);
    EXPECT_FALSE(archive->mnImportQuoteClick());
    // The No answers the question asked after the file is chosen. The import still goes ahead.
    port.answerFile(sets + "/Import" + no + ".ADT").answerNo();
    ASSERT_TRUE(archive->mnImportQuoteClick());
    const int next = q->fGetQuoteNo();
    EXPECT_EQ(next, n + 1);
    EXPECT_EQ(picture(next), picture(n));
    EXPECT_NE(logText().find("Quote # " + std::to_string(next) + " created  from  Import Quote # " + no),
              std::string::npos);
    // A failed export is logged and told: the folder is not there.
    port.answerFolder(tmp / "no-such-folder");
    EXPECT_FALSE(archive->mnExportQuoteClick(n));
    EXPECT_NE(logText().find("Quote # " + no + " NOT exported * "), std::string::npos);
    // rfind with position 0 returns 0 only when the last error text starts with this prefix.
    EXPECT_EQ(port.texts(Shown::Error).back().rfind("Export was NOT successful!\r\rThe folder ", 0), 0u);
}

}  // namespace
}  // namespace lumenta::test
