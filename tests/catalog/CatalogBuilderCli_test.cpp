/*
 * Runs the command line through cli::runCli with captured output and error streams, and checks
 * exit codes and printed text for the catalog check, build and help subcommands. Each run passes
 * --home pointing into its own temporary folder. The tests expect exit 0 for success, 1 for a
 * refused source and 2 for a usage error. The DemoCatalog fixture lays out price-version folders
 * on disk to exercise setUpDemoCatalog. That function builds each version missing from the catalog
 * folder and writes a line for what it built or could not build.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "catalog/CatalogBuilder.h"
#include "catalog/CatalogSetup.h"
#include "cli/CatalogCommands.h"
#include "support/TempDir.h"
#include "support/TestDataDir.h"

namespace fs = std::filesystem;

namespace lumenta {
namespace {

std::string fixture(const std::string& name) {
    return std::string(LUMENTA_TEST_DATA_DIR) + "/catalog/fixtures/build/" + name;
}

// Holds the result of one run: the exit code and everything written to standard output and
// standard error.
struct CliRun {
    int code;
    std::string out, err;
};

// argv starts directly with the options, with no program name in front. The two string streams are
// read back once runCli returns.
CliRun cli(std::vector<std::string> argv) {
    std::ostringstream out, err;
    const int code = cli::runCli(argv, out, err);
    return {code, out.str(), err.str()};
}

TEST(CatalogCli, CheckPrintsProblemLinesAndFails) {
    test::TempDir tmp;
    // check writes problems to standard output and exits 1. Its first line must match the first
    // problem exactly as formatProblem renders it.
    const CliRun bad = cli({"--home", tmp / "home", "catalog", "check", fixture("check")});
    EXPECT_EQ(bad.code, 1);
    const auto problems = checkCatalog(fixture("check"));
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(bad.out.substr(0, bad.out.find('\n')), formatProblem(problems.front()));
    const CliRun good = cli({"--home", tmp / "home", "catalog", "check", fixture("good")});
    // A clean source prints nothing at all and exits 0.
    EXPECT_EQ(good.code, 0) << good.out;
    EXPECT_EQ(good.out, "");
}

TEST(CatalogCli, BuildWritesTheVersionAndRefusesBadSources) {
    test::TempDir tmp;
    // The --version text is inserted before the extension of each table file, giving
    // CabStylesQ7.ADT. The report line is the file name, a colon and its row count.
    const CliRun ok = cli({"--home", tmp / "home", "catalog", "build", fixture("good"), tmp / "out", "--version", "Q7"});
    EXPECT_EQ(ok.code, 0) << ok.err;
    EXPECT_TRUE(fs::exists(tmp / "out/CabStylesQ7.ADT"));
    EXPECT_NE(ok.out.find("CabStylesQ7.ADT: 2 rows"), std::string::npos) << ok.out;

    // The broken fixture must make build exit 1 and print its problem on standard error, in the
    // same form check uses. No table file may be written.
    const CliRun refused = cli({"--home", tmp / "home", "catalog", "build", fixture("check"), tmp / "bad", "--version", "Q7"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("Cabinets.csv:2:PartName: duplicate key"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(tmp / "bad/CabStylesQ7.ADT"));
}

TEST(CatalogCli, BuildRefusesWhateverTheCheckReports) {
    struct Case {
        const char* name;
        const char* row;       // appended to Cabinets.csv of the good sources
        const char* problem;   // the line both print
    } cases[] = {
        {"unknown group", "B21,1,9,1,Base 21,21,34.5,24,,,,,,,,\n", "Cabinets.csv:5:GroupNo: GroupNo 9 is not a GroupNo of CabGroups.csv"},
        {"broken UTF-8", "B21,1,1,1,Base \xC3\x28,21,34.5,24,,,,,,,,\n", "Cabinets.csv:5:Desc: not valid UTF-8 text"},
        {"line break", "B21,1,1,1,\"Base\n21\",21,34.5,24,,,,,,,,\n", "Cabinets.csv:5:Desc: holds a control character"},
        {"tab", "B21,1,1,1,Base\t21,21,34.5,24,,,,,,,,\n", "Cabinets.csv:5:Desc: holds a control character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir tmp;
        const std::string src = tmp / "src";
        fs::copy(fixture("good"), src, fs::copy_options::recursive);
        // Opening in append mode adds the case row after the existing content of the copied file.
        std::ofstream(src + "/Cabinets.csv", std::ios::app) << c.row;
        const CliRun check = cli({"--home", tmp / "home", "catalog", "check", src});
        EXPECT_EQ(check.code, 1);
        EXPECT_NE(check.out.find(c.problem), std::string::npos) << check.out;
        const CliRun build = cli({"--home", tmp / "home", "catalog", "build", src, tmp / "out", "--version", "Q7"});
        EXPECT_EQ(build.code, 1);
        EXPECT_NE(build.err.find(c.problem), std::string::npos) << build.err;
        // A refused build writes no table, including CabStyles, whose own source file was not
        // changed.
        EXPECT_FALSE(fs::exists(tmp / "out/CabStylesQ7.ADT"));
    }
}

TEST(CatalogCli, UsageErrorsAndSubcommandDispatch) {
    test::TempDir tmp;
    const std::string home = tmp / "home";
    // A missing --version, a missing SRC, an unknown subcommand and no subcommand at all each give
    // exit 2.
    EXPECT_EQ(cli({"--home", home, "catalog", "build", fixture("good"), tmp / "out"}).code, 2) << "no --version";
    EXPECT_EQ(cli({"--home", home, "catalog", "check"}).code, 2);
    EXPECT_EQ(cli({"--home", home, "catalog", "no-such-sub"}).code, 2);
    EXPECT_EQ(cli({"--home", home, "catalog"}).code, 2);

    std::vector<std::string> seen;
    // The handler's return value becomes the exit code. Its positional arguments are the words
    // after the subcommand name, here a and b.
    cli::registerCatalogSubcommand("probe-test", "catalog probe-test ARG", [&](cli::CliContext& c) {
        seen = c.args.positional();
        return 7;
    });
    EXPECT_EQ(cli({"--home", home, "catalog", "probe-test", "a", "b"}).code, 7);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    // help exits 0 and lists the registered usage line alongside the built-in ones.
    const CliRun help = cli({"--home", home, "catalog", "help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("catalog probe-test ARG"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("catalog build SRC OUTDIR --version V"), std::string::npos) << help.out;
}

// The shipped source layout: one folder per price version, the conversion tables apart.
class DemoCatalog : public ::testing::Test {
protected:
    test::TempDir tmp;
    TableEngine engine{"zelk"};
    std::string root = tmp / "data";
    std::string catalog = tmp / "catalog";
    // Copies the good sources as versions V1 and V2, then moves the conversion table into its own
    // data/conversion folder. setUpDemoCatalog must therefore take that table from there and not
    // from either version.
    void SetUp() override {
        fs::create_directories(root);
        for (const char* v : {"V1", "V2"}) fs::copy(fixture("good"), root + "/" + v, fs::copy_options::recursive);
        // Removing each version's copy leaves data/conversion as the only source of
        // 2020Conversion.csv.
        fs::remove(root + "/V1/2020Conversion.csv");
        fs::remove(root + "/V2/2020Conversion.csv");
        tmp.write("data/conversion/2020Conversion.csv", "2020UserCode,DVKPartName\nB15X,B15\n");
    }
};

TEST_F(DemoCatalog, BuildsEachMissingVersionOnce) {
    std::ostringstream first;
    // The first run must build both versions and the shared conversion table, and report each
    // built version.
    setUpDemoCatalog(engine, root, catalog, first);
    for (const char* f : {"CabStylesV1.ADT", "CabStylesV2.ADT", "CabinetsV2.ADT", "2020Conversion.adt"})
        EXPECT_TRUE(fs::exists(catalog + "/" + f)) << f;
    EXPECT_NE(first.str().find("price version V1 built"), std::string::npos) << first.str();

    std::ostringstream second;
    setUpDemoCatalog(engine, root, catalog, second);
    // A second run with every file present must build nothing and print nothing.
    EXPECT_EQ(second.str(), "") << "nothing is rebuilt";

    // Deleting a single table file of V2 is enough for that version to count as missing.
    fs::remove(catalog + "/CabStylesV2.ADT");
    const auto v1Time = fs::last_write_time(catalog + "/CabStylesV1.ADT");
    std::ostringstream third;
    setUpDemoCatalog(engine, root, catalog, third);
    EXPECT_TRUE(fs::exists(catalog + "/CabStylesV2.ADT"));
    // V1's file keeps its modification time, which shows V1 was not rebuilt on the third run.
    EXPECT_EQ(fs::last_write_time(catalog + "/CabStylesV1.ADT"), v1Time);
    EXPECT_EQ(third.str().find("version V1"), std::string::npos) << third.str();
}

TEST_F(DemoCatalog, ABrokenVersionFailsAfterTheOthersAreBuilt) {
    // V0 is copied from the broken fixture. The call must still build V1 and V2, report V0 as not
    // built, and then throw.
    fs::copy(fixture("check"), root + "/V0", fs::copy_options::recursive);
    std::ostringstream report;
    EXPECT_THROW(setUpDemoCatalog(engine, root, catalog, report), std::runtime_error);
    EXPECT_TRUE(fs::exists(catalog + "/CabStylesV1.ADT"));
    EXPECT_TRUE(fs::exists(catalog + "/CabStylesV2.ADT"));
    EXPECT_FALSE(fs::exists(catalog + "/CabStylesV0.ADT"));
    EXPECT_NE(report.str().find("price version V0 not built"), std::string::npos) << report.str();
}

TEST_F(DemoCatalog, SourceFolderFromTheEnvironment) {
    // With LUMENTA_DATA_DIR set and no catalog subfolder, the folder itself is the source. Once a
    // catalog subfolder exists, that subfolder is returned instead.
    test::EnvGuard env("LUMENTA_DATA_DIR", tmp.path().c_str());
    EXPECT_EQ(demoCatalogSourceDir(), tmp.path());
    tmp.mkdir("catalog");
    EXPECT_EQ(demoCatalogSourceDir(), tmp / "catalog");
}

}  // namespace
}  // namespace lumenta
