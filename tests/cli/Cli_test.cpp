/*
 * Tests the command-line frame `runCli`: help output, exit code 2 for malformed command lines,
 * global options accepted on either side of the command word, and exit code 1 with the bare
 * message when a command throws. It also tests the `init` and `log show` commands. Test-only
 * commands are registered at static initialisation and copy what the frame handed them into
 * globals, so those globals are only meaningful right after a `run` that reached the probe.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/data/ClientLog.h"
#include "app/data/Value.h"
#include "cli/Command.h"
#include "support/TempDir.h"

namespace lumenta::cli {
namespace {

using test::TempDir;

struct CliRun {
    int code;
    std::string out, err;
};

// Each call gets fresh string streams, so one run's output never leaks into another's checks.
CliRun run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = runCli(args, out, err);
    return {code, out.str(), err.str()};
}

// Commands that exist only in the test program, to drive the frame's error paths.
int lastYes = -1, lastNo = -1;
std::vector<std::string> lastWords;
// Returns 0 when the confirmation is answered yes and 3 otherwise, so a test can read the answer
// from the exit code alone.
const CommandRegistrar probe("zz-probe", "zz-probe [WORDS]\nTest command.", [](CliContext& c) {
    lastYes = c.yes;
    lastNo = c.no;
    lastWords = c.args.positional();
    c.out << "home=" << c.homeFlag << "\n";
    return c.port().confirm("Go on?") ? 0 : 3;
});
// The frame must print the exception's message followed by a newline, with no prefix, and exit
// with 1.
const CommandRegistrar dbFailure("zz-dberror", "zz-dberror", [](CliContext&) -> int {
    throw DbError("Error 7008: The table is locked");
});
const CommandRegistrar otherFailure("zz-error", "zz-error", [](CliContext&) -> int {
    throw std::runtime_error("disk full");
});

TEST(RunCliTest, HelpListsEveryCommandWithItsUsage) {
    CliRun r = run({"help"});
    EXPECT_EQ(r.code, 0);
    for (const char* s : {"init", "log show [--dealer ID]", "zz-probe [WORDS]", "--home DIR", "--yes", "--no"})
        EXPECT_NE(r.out.find(s), std::string::npos) << s;
    // `--help` and `help` must produce identical text, and so must `help log` and `log --help`.
    EXPECT_EQ(run({"--help"}).out, r.out);
    CliRun one = run({"help", "log"});
    EXPECT_EQ(one.code, 0);
    EXPECT_NE(one.out.find("log show [--dealer ID]"), std::string::npos);
    // Help for one command leaves out every other command.
    EXPECT_EQ(one.out.find("init"), std::string::npos);
    EXPECT_EQ(run({"log", "--help"}).out, one.out);
}

TEST(RunCliTest, WrongCommandLinesExitWithTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "Usage:"},
        {{"frobnicate"}, "Unknown command \"frobnicate\""},
        {{"help", "frobnicate"}, "Unknown command \"frobnicate\""},
        {{"--yes", "--no", "zz-probe"}, "--yes and --no"},
        {{"--home"}, "--home needs a value"},
        {{"zz-probe", "--bogus"}, "Unknown option --bogus"},
    };
    for (const auto& c : cases) {
        CliRun r = run(c.args);
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(RunCliTest, GlobalOptionsAreTakenBeforeOrAfterTheCommand) {
    // Options are mixed in among the positional words, yet the positional list keeps only "a" and
    // "b", in their order.
    CliRun r = run({"zz-probe", "a", "--yes", "--home", "/h", "b"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "home=/h\n");
    EXPECT_EQ(lastYes, 1);
    EXPECT_EQ(lastNo, 0);
    EXPECT_EQ(lastWords, (std::vector<std::string>{"a", "b"}));
    // Without --yes the question is answered No and the command decides.
    r = run({"zz-probe"});
    // With neither flag set, the prompt is written to the error stream and answered No.
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("Go on?"), std::string::npos);
}

TEST(RunCliTest, ErrorsFromACommandArePrintedAndExitWithOne) {
    CliRun db = run({"zz-dberror"});
    EXPECT_EQ(db.code, 1);
    EXPECT_EQ(db.err, "Error 7008: The table is locked\n");
    CliRun other = run({"zz-error"});
    EXPECT_EQ(other.code, 1);
    EXPECT_EQ(other.err, "disk full\n");
}

TEST(InitCommandTest, SetsUpTheProgramFolderAndIsSafeToRunTwice) {
    TempDir dir;
    const std::string home = dir / "home";
    CliRun first = run({"--home", home, "init"});
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find("Program folder: " + home), std::string::npos);
    EXPECT_NE(first.out.find("Created " + home + "/Ads.ini"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("Created folder " + home + "/Quotes/"), std::string::npos) << first.out;
    EXPECT_TRUE(dir.exists("home/Lumenta.ini"));
    // Editing this file checks that a second `init` leaves existing files untouched and only
    // reports them.
    dir.write("home/README.TXT", "edited");

    CliRun second = run({"init", "--home", home});
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(second.out.find("Created"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("Already there: " + home + "/Ads.ini"), std::string::npos) << second.out;
    EXPECT_EQ(dir.read("home/README.TXT"), "edited");

    // `init` takes no positional words, so an extra one is a usage error.
    EXPECT_EQ(run({"--home", home, "init", "extra"}).code, 2);
}

TEST(LogCommandTest, ShowsTheDealersLogWithPlainLineEnds) {
    TempDir dir;
    const std::string home = dir.makeProgramFolder();
    // The fixed clock makes the log line's time stamp predictable, so the output can be compared
    // exactly.
    FixedClock clock({2024, 1, 2, 3, 4, 5});
    TCL(home, clock).pWriteLog("AB1234", "program started", 13);
    CliRun r = run({"--home", home, "log", "show", "--dealer", "AB1234"});
    EXPECT_EQ(r.code, 0) << r.err;
    // The expected text holds only "\n" line ends, so any carriage return stored in the log must
    // be dropped on output.
    EXPECT_EQ(r.out, "01/02/2024\t03:04:05\topen               \tprogram started\n\n");
    CliRun missing = run({"--home", home, "log", "show", "--dealer", "NOPE"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("NOPE"), std::string::npos);
    // `log` without a subcommand is a usage error.
    EXPECT_EQ(run({"--home", home, "log"}).code, 2);
}

}  // namespace
}  // namespace lumenta::cli
