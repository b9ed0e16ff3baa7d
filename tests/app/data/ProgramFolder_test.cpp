/*
 * Tests where the program folder comes from: the flag, then LUMENTA_HOME, then
 * HOME/.local/share/Lumenta. Also tested: setUpProgramFolderBase creates missing folders and
 * default files, reports each and never overwrites; ProgramContext makes the folder current, opens
 * its settings and aliases, and restores the directory. Missing Lumenta.ini or Ads.ini makes
 * ProgramContext fail with a named error and create nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/data/ProgramFolder.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"

namespace lumenta {
namespace {

using test::EnvGuard;
using test::ScriptedUserPort;
using test::TempDir;
namespace fs = std::filesystem;

TEST(ResolveProgramFolder, FlagThenEnvironmentThenHome) {
    TempDir dir;
    // EnvGuard sets a variable for its scope; nullptr unsets it.
    EnvGuard home("HOME", dir.path().c_str());
    {
        EnvGuard env("LUMENTA_HOME", nullptr);
        EXPECT_EQ(resolveProgramFolder(""), dir / ".local/share/Lumenta");
        // A trailing '/' is dropped: "/x/y/" gives "/x/y".
        EXPECT_EQ(resolveProgramFolder("/x/y/"), "/x/y");
    }
    EnvGuard env("LUMENTA_HOME", "/from/env");
    EXPECT_EQ(resolveProgramFolder(""), "/from/env");
    EXPECT_EQ(resolveProgramFolder("/from/flag"), "/from/flag");
    test::CwdGuard guard;
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    // A relative flag is made absolute against the current directory and normalised, so
    // "rel/../here" gives <dir>/here.
    EXPECT_EQ(resolveProgramFolder("rel/../here"), dir / "here") << "relative folders become absolute";
}

TEST(SetUpProgramFolderBase, CreatesEverythingAndReportsIt) {
    TempDir dir;
    const std::string home = dir / "new/home";
    std::ostringstream report, existing;
    // The third argument collects files that already existed; on a fresh folder it stays empty.
    setUpProgramFolderBase(home, report, &existing);

    for (const char* f : {"Quotes", "Catalog", "EMail", "DrPricing", "LogFiles", "DownLoads"})
        EXPECT_TRUE(fs::is_directory(home + "/" + f)) << f;
    for (const char* f : {"Lumenta.ini", "Ads.ini", "README.TXT"}) {
        EXPECT_TRUE(fs::is_regular_file(home + "/" + f)) << f;
        EXPECT_NE(report.str().find(home + "/" + f), std::string::npos) << f << " not reported";
    }
    EXPECT_EQ(existing.str(), "");

    // The aliases point inside the program folder and read back through the alias lookup.
    ScriptedUserPort port;
    // The system folder does not exist, so every alias must come from the freshly written Ads.ini.
    TDMDVKRoutines r(port, home, dir / "no-system");
    const std::pair<const char*, const char*> aliases[] = {
        {"FAQuotes", "Quotes"}, {"Lumenta", "Catalog"}, {"FAEMail", "EMail"}, {"DrPricing", "DrPricing"}};
    for (const auto& [alias, folder] : aliases) EXPECT_EQ(r.fGetLocalAliasDirectory(alias), home + "/" + folder);
    // The default Lumenta.ini carries the table password under [Security].
    EXPECT_EQ(IniFile(home + "/Lumenta.ini").read("Security", "TablePassword"), "zelk");
}

TEST(SetUpProgramFolderBase, SecondRunCreatesNothingAndKeepsEveryFile) {
    TempDir dir;
    // makeProgramFolder gives a complete folder, so only the rewritten files differ from the
    // defaults.
    const std::string home = dir.makeProgramFolder();
    dir.write("home/Ads.ini", "[Databases]\nFAQuotes=/custom;ADS_ADT\n");
    dir.write("home/Lumenta.ini", "[Security]\nTablePassword=other\n");
    dir.write("home/README.TXT", "mine");
    std::ostringstream report, existing;
    setUpProgramFolderBase(home, report, &existing);
    // Nothing is reported as created, existing files are listed in the other stream and their
    // bytes stay as written.
    EXPECT_EQ(report.str(), "");
    EXPECT_NE(existing.str().find(home + "/Ads.ini"), std::string::npos);
    EXPECT_EQ(dir.read("home/Ads.ini"), "[Databases]\nFAQuotes=/custom;ADS_ADT\n");
    EXPECT_EQ(dir.read("home/Lumenta.ini"), "[Security]\nTablePassword=other\n");
    EXPECT_EQ(dir.read("home/README.TXT"), "mine");
}

TEST(SetUpProgramFolderBase, AnAliasFileInOtherCaseCountsAsPresent) {
    TempDir dir;
    dir.write("home/ADS.INI", "[Databases]\nFAQuotes=/custom;ADS_ADT\n");
    std::ostringstream report;
    // ADS.INI counts as the alias file, so no second Ads.ini is created and none is reported.
    setUpProgramFolderBase(dir / "home", report);
    EXPECT_FALSE(dir.exists("home/Ads.ini"));
    EXPECT_EQ(report.str().find("Ads.ini"), std::string::npos);
}

TEST(SetUpProgramFolderBase, MissingPiecesAreAddedBack) {
    TempDir dir;
    const std::string home = dir.makeProgramFolder();
    fs::remove_all(home + "/LogFiles");
    fs::remove(home + "/Ads.ini");
    std::ostringstream report;
    setUpProgramFolderBase(home, report);
    EXPECT_TRUE(fs::is_directory(home + "/LogFiles"));
    EXPECT_TRUE(fs::is_regular_file(home + "/Ads.ini"));
    // Only the missing pieces are reported: the file as "Created", the folder as "Created folder"
    // with a trailing '/'.
    EXPECT_EQ(report.str(), "Created " + home + "/Ads.ini\nCreated folder " + home + "/LogFiles/\n");
}

TEST(ProgramContextTest, MakesTheFolderCurrentSetsAliasesAndRestoresTheDirectory) {
    TempDir dir;
    const std::string home = dir.makeProgramFolder();
    dir.write("home/Ads.ini",
              "[Databases]\nFAQuotes=" + home + "/Quotes;ADS_ADT\nLumenta=Catalog;ADS_ADT\nBroken=nosemi\n");
    const std::string before = fs::current_path().string();
    ScriptedUserPort port;
    {
        ProgramContext ctx(home, port);
        EXPECT_EQ(fs::current_path().string(), home);
        EXPECT_EQ(ctx.engine().aliasDirectory("FAQuotes"), home + "/Quotes");
        // A relative alias is resolved against the program folder, and a value without a semicolon
        // gives "".
        EXPECT_EQ(ctx.aliasDirectory("Lumenta"), home + "/Catalog") << "relative to the program folder";
        EXPECT_EQ(ctx.aliasDirectory("Broken"), "");
        EXPECT_EQ(ctx.settings().tablePassword(), "zelk");
        // The context turns on exact matching and switches the connections to local.
        EXPECT_TRUE(ctx.routines().exactMatching());
        EXPECT_EQ(ctx.connections().connection("OEPricingConn")->alias, "Lumenta");
        EXPECT_EQ(ctx.clientLog().logDirectory(), home + "/LogFiles");
    }
    // Leaving the scope puts the earlier current directory back.
    EXPECT_EQ(fs::current_path().string(), before);
    EXPECT_TRUE(port.shown().empty());
}

TEST(ProgramContextTest, MissingFolderFailsWithItsName) {
    TempDir dir;
    ScriptedUserPort port;
    try {
        ProgramContext ctx(dir / "absent", port);
        FAIL() << "expected an error";
    } catch (const std::system_error& e) {
        // The error's text contains the missing folder's path.
        EXPECT_NE(std::string(e.what()).find(dir / "absent"), std::string::npos) << e.what();
    }
}

TEST(ProgramContextTest, WithoutLumentaIniOrAdsIniNothingOpensAndNothingIsCreated) {
    TempDir dir;
    // LUMENTA_SYSTEM_DIR points the system folder at <dir>/etc, which holds no Ads.ini yet.
    EnvGuard system("LUMENTA_SYSTEM_DIR", (dir / "etc").c_str());
    const std::string home = dir.mkdir("bare");
    ScriptedUserPort port;
    try {
        ProgramContext ctx(home, port);
        FAIL() << "opened without Lumenta.ini";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(home + "/Lumenta.ini"), std::string::npos) << e.what();
    }
    // A missing Lumenta.ini fails before any message is shown.
    EXPECT_TRUE(port.shown().empty());

    dir.write("bare/Lumenta.ini", "");
    try {
        ProgramContext ctx(home, port);
        FAIL() << "opened without Ads.ini";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Ads.ini in " + home + " nor in " + dir / "etc"), std::string::npos)
            << e.what();
    }
    // With no Ads.ini in either folder the error names both folders, and the two configuration
    // messages are shown.
    port.expectTexts({"Your Configuration Files are Corrupt!", "Reload Client Setup!"});
    // The folder still holds only Lumenta.ini, so the failed opens created nothing.
    EXPECT_EQ(fs::directory_iterator(home)->path().filename(), "Lumenta.ini");
    EXPECT_EQ(std::distance(fs::directory_iterator(home), fs::directory_iterator()), 1);

    // The system folder's Ads.ini stands for the missing one.
    dir.write("etc/ADS.INI", "[Databases]\nFAQuotes=/srv/q;ADS_ADT\n");
    ProgramContext ctx(home, port);
    EXPECT_EQ(ctx.aliasDirectory("FAQuotes"), "/srv/q");
}

}  // namespace
}  // namespace lumenta
