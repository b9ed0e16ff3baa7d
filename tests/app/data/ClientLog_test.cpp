/*
 * Tests the client log TCL in a temporary folder with a fixed clock. The tests cover the
 * nineteen-character heading table, the line format "date tab time tab heading tab message CRLF",
 * new entries placed above old bytes, one file per dealer id, the choice of log folder, and
 * failures that throw without leaving a work file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "app/data/ClientLog.h"
#include "support/TempDir.h"

namespace lumenta {
namespace {

using test::TempDir;

class ClientLogTest : public ::testing::Test {
protected:
    TempDir dir;
    FixedClock clock{DateTime{2024, 3, 7, 9, 5, 2}};
    TCL log{dir.path(), clock};

    std::string logText(const std::string& id) const { return dir.read("LogFiles/C_" + id + "_Log.dvk"); }
    // Counts every entry in LogFiles, so a leftover work file shows up as a second one.
    int filesInLogFolder() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir / "LogFiles")) {
            (void)e;
            ++n;
        }
        return n;
    }
};

TEST_F(ClientLogTest, HeadingsAreNineteenCharactersAndUnknownKindsAreEmpty) {
    struct Case {
        int type;
        const char* heading;
    } cases[] = {
        {0, "           TEST    "},  {1, "           ADD     "},  {2, "           COPY    "},
        {3, "           DELETE  "},  {4, "po viewed          "},  {5, "po printed         "},
        {6, "           TRANSMIT"},  {7, "2020 import        "},  {9, "           EXPORT  "},
        {10, "           IMPORT  "}, {11, "backup             "}, {12, "restore            "},
        {13, "open               "}, {14, "closed             "}, {15, "version            "},
        {8, ""},                     {16, ""},                    {-1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        std::string h = TCL::fGetHeadingType(c.type);
        EXPECT_EQ(h, c.heading);
        if (!h.empty()) {
            EXPECT_EQ(h.size(), 19u);
        }
    }
}

TEST_F(ClientLogTest, FirstEntryCreatesTheFolderAndAFileWithJustThatLine) {
    ASSERT_FALSE(dir.exists("LogFiles"));
    log.pWriteLog("AB12CD", "Quote # 5 added.", 1);
    // The date is month/day/year, the time has seconds, and the line ends with CRLF.
    EXPECT_EQ(logText("AB12CD"), "03/07/2024\t09:05:02\t           ADD     \tQuote # 5 added.\r\n");
    EXPECT_EQ(filesInLogFolder(), 1) << "no work file may stay behind";
}

TEST_F(ClientLogTest, OpenEntryIsFollowedByAnEmptyLine) {
    log.pWriteLog("D1", "program started", 13);
    // Only the open entry, type 13, is followed by an extra CRLF.
    EXPECT_EQ(logText("D1"), "03/07/2024\t09:05:02\topen               \tprogram started\r\n\r\n");
}

TEST_F(ClientLogTest, UnknownTypeWritesAnEmptyHeading) {
    log.pWriteLog("D1", "odd", 42);
    // date, tab, time, tab, the empty heading, tab, message
    EXPECT_EQ(logText("D1"), "03/07/2024\t09:05:02\t\todd\r\n");
}

TEST_F(ClientLogTest, EntriesOfTheSameSecondComeNewestFirstAndOldContentStaysByteForByte) {
    // Old content as another program left it: bytes that are not text, no final line end.
    const std::string old = std::string("old line\r\n\x01\xff\0tail", 16);
    dir.write("LogFiles/C_D1_Log.dvk", old);
    log.pWriteLog("D1", "first", 1);
    log.pWriteLog("D1", "second", 3);
    // Entries written later sit above earlier ones, with the old content appended unchanged.
    EXPECT_EQ(logText("D1"),
              "03/07/2024\t09:05:02\t           DELETE  \tsecond\r\n"
              "03/07/2024\t09:05:02\t           ADD     \tfirst\r\n" +
                  old);
}

// Because newer lines go on top, a run reads top-down from its close entry to its open entry and
// the blank line.
TEST_F(ClientLogTest, OneRunReadsAsABlockEndingWithItsOpenEntry) {
    log.pWriteLog("D1", "program started", 13);
    clock.set({2024, 3, 7, 17, 30, 0});
    log.pWriteLog("D1", "program closed", 14);
    EXPECT_EQ(logText("D1"),
              "03/07/2024\t17:30:00\tclosed             \tprogram closed\r\n"
              "03/07/2024\t09:05:02\topen               \tprogram started\r\n\r\n");
}

TEST_F(ClientLogTest, DealerIdsGetSeparateFilesAndAnEmptyIdGivesTwoUnderscores) {
    // An empty id still gives a file, with the prefix and suffix meeting as "C__Log.dvk".
    log.pWriteLog("", "anon", 1);
    log.pWriteLog("XY", "named", 1);
    EXPECT_TRUE(dir.exists("LogFiles/C__Log.dvk"));
    EXPECT_NE(logText("").find("anon"), std::string::npos);
    EXPECT_EQ(logText("XY").find("anon"), std::string::npos);
    EXPECT_EQ(log.logFileName(""), dir / "LogFiles/C__Log.dvk");
}

TEST_F(ClientLogTest, DealerIdCannotLeadOutOfTheLogFolder) {
    // The '/' in the id becomes '_', so the file lands inside LogFiles.
    log.pWriteLog("../evil", "x", 1);
    EXPECT_FALSE(dir.exists("evil_Log.dvk"));
    EXPECT_TRUE(dir.exists("LogFiles/C_.._evil_Log.dvk"));
}

TEST_F(ClientLogTest, LogFolderIsTheCurrentDirectoryAtCreation) {
    test::CwdGuard guard;
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    // A TCL built without a folder fixes its folder from the current directory at construction;
    // CwdGuard restores the directory afterwards.
    TCL fromCwd(clock);
    ASSERT_EQ(::chdir("/"), 0);  // a later change of directory does not move the log
    fromCwd.pWriteLog("Z9", "m", 1);
    EXPECT_TRUE(dir.exists("LogFiles/C_Z9_Log.dvk"));
}

TEST_F(ClientLogTest, FailedWriteReportsAnErrorAndLeavesNoWorkFile) {
    // The log's name taken by a folder: reading it fails half-way through the write.
    dir.write("LogFiles/C_D1_Log.dvk/inside", "kept");
    EXPECT_THROW(log.pWriteLog("D1", "x", 1), std::system_error);
    EXPECT_EQ(dir.read("LogFiles/C_D1_Log.dvk/inside"), "kept");
    EXPECT_EQ(filesInLogFolder(), 1) << "the work file must be removed";
}

TEST_F(ClientLogTest, UnwritableLogFolderIsReported) {
    // A plain file named LogFiles blocks the folder; the write throws and the file is left as it
    // was.
    dir.write("LogFiles", "a file where the folder should be");
    EXPECT_THROW(log.pWriteLog("D1", "x", 1), std::system_error);
    EXPECT_EQ(dir.read("LogFiles"), "a file where the folder should be");
}

}  // namespace
}  // namespace lumenta
