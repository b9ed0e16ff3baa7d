/*
 * Tests TDMDVKRoutines. The alias lookup reads Ads.ini from the program folder, else the system
 * folder: names and keys ignore case, only [Databases] counts, and the folder is the text before
 * the first semicolon. Also tested are the path helpers, the remembered engine settings, the
 * system version string and table encryption. ScriptedUserPort records every message so tests can
 * require silence or exact texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/data/DVKRoutinesDM.h"
#include "app/data/TableEngine.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"

namespace lumenta {
namespace {

using test::ScriptedUserPort;
using test::Shown;
using test::TempDir;

// Each test gets empty program and system folders under a temporary directory.
class AliasLookup : public ::testing::Test {
protected:
    TempDir dir;
    std::string program = dir.mkdir("program");
    std::string system = dir.mkdir("etc");
    ScriptedUserPort port;
    TDMDVKRoutines routines{port, program, system};
};

TEST_F(AliasLookup, TakesTheTextBeforeTheFirstSemicolon) {
    dir.write("program/Ads.ini",
              "[Databases]\n"
              "FAQuotes=/data/quotes;ADS_ADT\n"
              "Lumenta=/data/catalog;ADS_ADT;more\n"
              "NoSemi=/data/nosemi\n"
              "Empty=;ADS_ADT\n"
              "Literal=Error\n"
              "[Other]\n"
              "FAEMail=/elsewhere;ADS_ADT\n");
    struct Case {
        const char* alias;
        const char* expected;
    } cases[] = {
        {"FAQuotes", "/data/quotes"},
        {"faquotes", "/data/quotes"},  // keys ignore case
        {"Lumenta", "/data/catalog"},
        {"NoSemi", ""},    // a value without a semicolon gives no folder
        {"Empty", ""},
        {"Literal", ""},   // the lookup's own default reads as missing
        {"FAEMail", ""},   // only section "Databases" counts
        {"Missing", ""},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE names the alias in any failure from the loop.
        SCOPED_TRACE(c.alias);
        EXPECT_EQ(routines.fGetLocalAliasDirectory(c.alias), c.expected);
    }
    // Lookups that miss stay silent; messages are kept for a missing alias file.
    EXPECT_TRUE(port.shown().empty()) << "a missing key is not a reason for a message";
}

TEST_F(AliasLookup, ProgramFolderWinsOverSystemFolder) {
    dir.write("program/Ads.ini", "[Databases]\nFAQuotes=/mine;ADS_ADT\n");
    dir.write("etc/Ads.ini", "[Databases]\nFAQuotes=/system;ADS_ADT\nDrPricing=/sysonly;ADS_ADT\n");
    EXPECT_EQ(routines.fGetLocalAliasDirectory("FAQuotes"), "/mine");
    // The system file is not merged in: the program folder's file is the only one read.
    EXPECT_EQ(routines.fGetLocalAliasDirectory("DrPricing"), "");
    EXPECT_EQ(routines.findAliasFile(), program + "/Ads.ini");
}

TEST_F(AliasLookup, SystemFolderIsUsedWhenTheProgramFolderHasNone) {
    // An upper-case file name in the system folder is found too.
    dir.write("etc/ADS.INI", "[Databases]\nFAQuotes=/system;ADS_ADT\n");
    EXPECT_EQ(routines.fGetLocalAliasDirectory("FAQuotes"), "/system");
    EXPECT_TRUE(port.shown().empty());
}

TEST_F(AliasLookup, FileNameCaseDoesNotMatter) {
    dir.write("program/aDs.InI", "[Databases]\nFAQuotes=/odd;ADS_ADT\n");
    EXPECT_EQ(routines.fGetLocalAliasDirectory("FAQuotes"), "/odd");
    // aliasFileIn returns the name as it is on disk, not as it was asked for.
    EXPECT_EQ(TDMDVKRoutines::aliasFileIn(program), program + "/aDs.InI");
}

TEST_F(AliasLookup, NoAliasFileShowsBothMessagesInOrderAndGivesNothing) {
    // Only a regular file of that name counts. Without one the lookup gives "" and shows the two
    // texts in this order.
    dir.mkdir("program/Ads.ini.d");  // a folder of a similar name does not count
    EXPECT_EQ(routines.fGetLocalAliasDirectory("FAQuotes"), "");
    port.expectTexts({"Your Configuration Files are Corrupt!", "Reload Client Setup!"});
    EXPECT_EQ(routines.findAliasFile(), "");
}

TEST_F(AliasLookup, CurrentDirectoryIsLeftAlone) {
    // CwdGuard restores the directory even if the lookup changed it, so the test compares before
    // and after itself.
    test::CwdGuard guard;
    std::string before = std::filesystem::current_path().string();
    dir.write("etc/Ads.ini", "[Databases]\nFAQuotes=/system;ADS_ADT\n");
    routines.fGetLocalAliasDirectory("FAQuotes");
    EXPECT_EQ(std::filesystem::current_path().string(), before);
}

TEST(DirectoryHelpers, NeedBackSlashAddsOneSeparatorToNonEmptyText) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"", ""}, {"/a", "/a/"}, {"/a/", "/a/"}, {"/", "/"}, {"rel", "rel/"}, {"a\\", "a\\/"}};
    for (const auto& c : cases) EXPECT_EQ(TDMDVKRoutines::fNeedBackSlash(c.in), c.out) << "in: " << c.in;
}

TEST(DirectoryHelpers, SeparateDirFromFileSplitsAtTheLastSeparator) {
    // The directory keeps its trailing '/', and a path without one gives an empty directory. Both
    // outputs are overwritten, as the "stale" start shows. A 130-character name comes back cut to
    // 100.
    const std::string longName(130, 'n');
    struct Case {
        std::string in, dir, file;
    } cases[] = {
        {"/a/b/c.txt", "/a/b/", "c.txt"},
        {"/c.txt", "/", "c.txt"},
        {"c.txt", "", "c.txt"},
        {"/a/b/", "/a/b/", ""},
        {"/a/" + longName, "/a/", std::string(100, 'n')},
    };
    for (const auto& c : cases) {
        std::string dir = "stale", file = "stale";
        TDMDVKRoutines::pSeperateDirFromFile(c.in, dir, file);
        EXPECT_EQ(dir, c.dir) << c.in;
        EXPECT_EQ(file, c.file) << c.in;
    }
}

TEST(DirectoryHelpers, ChkCreateDirectoryCreatesNestedFoldersAndRefusesFiles) {
    TempDir dir;
    // Nested folders are created in one call, and an existing folder also counts as success.
    EXPECT_TRUE(TDMDVKRoutines::fChkCreateDirectory(dir / "x/y/z"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "x/y/z"));
    EXPECT_TRUE(TDMDVKRoutines::fChkCreateDirectory(dir / "x/y/z"));  // exists already
    dir.write("plain", "data");
    // A plain file, a path below a plain file and an empty path all fail.
    EXPECT_FALSE(TDMDVKRoutines::fChkCreateDirectory(dir / "plain"));
    EXPECT_FALSE(TDMDVKRoutines::fChkCreateDirectory(dir / "plain/sub"));
    EXPECT_FALSE(TDMDVKRoutines::fChkCreateDirectory(""));
}

TEST(EngineSettings, AreRememberedAndQueryResetRestoresTheCursorCount) {
    ScriptedUserPort port;
    TDMDVKRoutines r(port, "/nowhere", "/nowhere");
    EXPECT_FALSE(r.exactMatching());
    EXPECT_FALSE(r.localServerOnly());
    r.pSetACEBugFix();
    r.pSetAdsSettingsToL();
    r.pSetAdsSettingsNumCachedCursors(7);
    EXPECT_TRUE(r.exactMatching());
    EXPECT_TRUE(r.localServerOnly());
    EXPECT_EQ(r.cachedCursors(), 7);
    // pResetThisQuery puts the cached-cursor count back to 25 (here from 7) and counts the reset.
    r.pResetThisQuery();
    EXPECT_EQ(r.cachedCursors(), 25);
    EXPECT_EQ(r.queryResets(), 1);
}

TEST(SystemVersion, FormatsNameAndThreeNumbers) {
    struct Case {
        const char* name;
        const char* release;
        const char* expected;
    } cases[] = {
        {"Linux", "6.1.0-18-amd64", "Linux_6_1_0"},
        {"Linux", "6.18.44-fc-v1607", "Linux_6_18_44"},
        {"Linux", "5.10", "Linux_5_10_0"},
        {"Linux", "4", "Linux_4_0_0"},
        {"Linux", "6.1.0.7", "Linux_6_1_0"},
        {"Linux", "", "UNKNOWN"},
        {"Linux", "abc", "UNKNOWN"},
        {"", "6.1.0", "UNKNOWN"},
    };
    for (const auto& c : cases) EXPECT_EQ(TDMDVKRoutines::formatSystemVersion(c.name, c.release), c.expected) << c.release;
}

TEST(SystemVersion, NewerSystemFlagIsSetOnlyByGetWinVersion) {
    ScriptedUserPort port;
    TDMDVKRoutines r(port, "/nowhere", "/nowhere");
    // fIsVista stays false until GetWinVersion runs. The result is then a name and three numbers
    // joined by underscores.
    EXPECT_FALSE(r.fIsVista());
    std::string v = r.GetWinVersion();
    EXPECT_TRUE(r.fIsVista());
    EXPECT_NE(v, "UNKNOWN");
    EXPECT_EQ(std::count(v.begin(), v.end(), '_'), 3) << v;
}

}  // namespace
}  // namespace lumenta

namespace lumenta {
namespace {

TEST(EncryptTable, EncryptsAPlainFileAndReportsAFailureWithTheEngineMessage) {
    test::TempDir dir;
    test::ScriptedUserPort port;
    TDMDVKRoutines r(port, dir.path(), dir.path());
    // The engine's constructor argument is the table password used to create, encrypt and reopen
    // the table.
    TableEngine engine("zelk");
    TableSchema schema{"Plain", {{"Id", FieldType::Integer}, {"Name", FieldType::Text, 10}}, {}, false};
    engine.createTable(dir.path(), schema);
    engine.openTable(dir.path(), schema).append({{"Id", 1}, {"Name", "one"}});
    engine.closeAll();
    ASSERT_FALSE(TableEngine::isEncryptedFile(dir / "Plain.ADT"));

    EXPECT_TRUE(r.pEncryptTable(engine, dir.path(), "Plain"));
    EXPECT_TRUE(TableEngine::isEncryptedFile(dir / "Plain.ADT"));
    // The encrypted table still opens through the same engine with its one record.
    EXPECT_EQ(engine.openTable(dir.path(), "Plain").recordCount(), 1);
    EXPECT_TRUE(port.shown().empty());

    // A missing table returns false and shows exactly one error, which names the table.
    EXPECT_FALSE(r.pEncryptTable(engine, dir.path(), "Missing"));
    ASSERT_EQ(port.texts(test::Shown::Error).size(), 1u);
    EXPECT_NE(port.texts(test::Shown::Error)[0].find("Missing"), std::string::npos);
}

}  // namespace
}  // namespace lumenta
