// Only set-up creates: every other start opens what is there and names what is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <map>
#include <sstream>

#include "catalog/PrCatalog.h"
#include "core/DefaultSetup.h"
#include "quote/PrQuote.h"
#include "support/CliRun.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"
#include "ui/MainFormFixture.h"

namespace lumenta::test {
namespace {

namespace fs = std::filesystem;

// Every file below a folder with its size and time: "nothing created or changed".
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> listing(const std::string& root) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> out;
    // With the error_code form, a root that does not exist gives an empty listing instead of
    // throwing, so listings taken before and after a run show any file added, removed, resized or
    // rewritten.
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(root, ec))
        out[e.path().string()] = {e.is_regular_file() ? e.file_size() : 0, e.last_write_time()};
    return out;
}

// File names are matched as the file system of the old program did: ignoring case.
bool names(std::string text, std::string name) {
    for (auto* s : {&text, &name})
        for (auto& ch : *s)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // A substring test: a message passes if it contains the name anywhere.
    return text.find(name) != std::string::npos;
}

// Ends every text with a newline, so all messages shown through the port can be searched as one
// string, with an exception text appended after them.
std::string joined(const std::vector<std::string>& texts) {
    std::string s;
    for (const auto& t : texts)
        s += t + "\n";
    return s;
}

// Each test gets a temporary folder, its working directory restored afterwards, and
// LUMENTA_SYSTEM_DIR pointed at an etc folder that holds no Ads.ini unless the test writes one
// there.
class ProgramStart : public ::testing::Test {
protected:
    TempDir tmp;
    CwdGuard cwd;
    EnvGuard system{"LUMENTA_SYSTEM_DIR", (tmp / "etc").c_str()};  // no system Ads.ini
    std::string home = tmp / "home";

    void SetUp() override { freshCopy(); }
    // Removing home first lets a case that moved a piece away start again from a complete, freshly
    // set-up program folder.
    void freshCopy() {
        fs::remove_all(home);
        tmp.makeSetUpProgramFolder();
    }

    // The window's start: the program folder, then the first activation opening both stores.
    std::pair<bool, std::string> windowStart() {
        ScriptedUserPort port;
        std::ostringstream report;
        std::unique_ptr<ProgramContext> ctx;
        try {
            // Opening the folder throws when a piece is missing; the texts shown before the throw,
            // followed by the exception text, are what the test searches for the missing name.
            ctx = openProgramFolder(home, port, report);
        } catch (const std::exception& e) {
            return {false, joined(port.texts()) + e.what()};
        }
        TCatalog catalog(ctx->engine(), port);
        catalog.pSetCatalogTablesDBName("Lumenta");
        TCatalogForMain mainCatalog(catalog);
        TQuote q(ctx->engine(), ctx->session(), port, ctx->clock());
        MemoryRegistry registry;
        ScriptedDialogs dialogs;
        MainFormDeps deps{q,
                          mainCatalog,
                          ctx->session(),
                          port,
                          ctx->clock(),
                          ctx->clientLog(),
                          registry,
                          dialogs,
                          [](const std::string&) { return std::string(); },
                          WorkstationInfo{"tester", "bench", ""},
                          {}};
        TMainForm form(deps);
        // FormActivate reports whether the window started; the port's texts are returned either
        // way so the caller can look for the missing name.
        const bool ok = form.FormActivate();
        return {ok, joined(port.texts())};
    }
};

TEST_F(ProgramStart, AMissingPieceStopsEveryStartNamesItAndCreatesNothing) {
    struct Case {
        const char* piece;  // below the program folder
        const char* named;  // what the message must name
    } cases[] = {
        {"Ads.ini", "Ads.ini"},
        {"Lumenta.ini", "Lumenta.ini"},
        {"Quotes", "/Quotes"},  // an unmounted shared folder
        {"Quotes/QuoteHeaders.ADT", "QuoteHeaders.ADT"},
        {"Quotes/QuoteRooms.ADT", "QuoteRooms.ADT"},
        {"Quotes/QuoteParts.ADT", "QuoteParts.ADT"},
        {"Quotes/QuoteControl.adt", "QuoteControl.adt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        freshCopy();
        // The piece is moved to moved-away inside the temporary folder, so it stays within the
        // listing taken next and any change to it would show there too.
        fs::rename(home + "/" + c.piece, tmp / "moved-away");
        const auto before = listing(tmp.path());

        // A listing command and a creating command must both stop with exit code 1, name the piece
        // on stderr and print nothing on stdout.
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"quote", "list"}, std::vector<std::string>{"quote", "new"}}) {
            SCOPED_TRACE(command[1]);
            CliResult r = runCliAt(home, command);
            EXPECT_EQ(r.code, 1);
            EXPECT_TRUE(names(r.err, c.named)) << r.err;
            EXPECT_EQ(r.out, "");
        }
        auto [started, shown] = windowStart();
        EXPECT_FALSE(started);
        EXPECT_TRUE(names(shown, c.named)) << shown;
        // Compared with the listing taken before any start, so none of the two commands or the
        // window's start may create or change a file.
        EXPECT_EQ(listing(tmp.path()), before) << "something was created or changed";
        // Clearing moved-away lets the next case move its piece to the same name.
        fs::remove_all(tmp / "moved-away");
    }
}

TEST_F(ProgramStart, WithoutAnyAdsIniTheDocumentedMessagesComeFirst) {
    fs::remove(home + "/Ads.ini");
    CliResult r = runCliAt(home, {"quote", "list"});
    EXPECT_EQ(r.code, 1);
    // A find result of 0 means the two lines stand at the very start of stderr, before any other
    // message.
    EXPECT_EQ(r.err.find("Error: Your Configuration Files are Corrupt!\nError: Reload Client Setup!\n"), 0u)
        << r.err;
}

TEST_F(ProgramStart, InitOnADamagedStoreSaysSoAndChangesNothing) {
    struct Case {
        const char* file;
        bool truncate;  // else the file is removed
        const char* named;
    } cases[] = {
        {"Quotes/QuoteHeaders.ADT", false, "QuoteHeaders.ADT"},
        {"Quotes/QuoteControl.adt", true, "QuoteControl.adt"},
        {"Catalog/CabStylesAB.ADT", true, "CabStylesAB.ADT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        freshCopy();
        // Cutting a file to 100 bytes keeps it present but damaged, so init must detect damage and
        // not only absence.
        if (c.truncate)
            fs::resize_file(home + "/" + c.file, 100);
        else
            fs::remove(home + "/" + c.file);
        const auto before = listing(tmp.path());
        CliResult r = runCliAt(home, {"init"});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("is damaged"), std::string::npos) << r.err;
        EXPECT_TRUE(names(r.err, c.named)) << r.err;
        // init must not report that there was nothing to set up, and the listing check that
        // follows shows it repaired or created nothing.
        EXPECT_EQ(r.out.find("Nothing to set up"), std::string::npos) << r.out;
        EXPECT_EQ(listing(tmp.path()), before);
    }
}

TEST_F(ProgramStart, TheSystemAdsIniStandsForAMissingOne) {
    // A shared store named by the system's Ads.ini; the program folder has none of its own.
    const std::string shared = tmp / "shared";
    // The system Ads.ini maps four aliases to folders under shared, none of which exists yet.
    tmp.write("etc/Ads.ini", "[Databases]\nFAQuotes=" + shared + "/Quotes;ADS_ADT\nLumenta=" + shared +
                                 "/Catalog;ADS_ADT\nFAEMail=" + shared +
                                 "/EMail;ADS_ADT\nDrPricing=" + shared + "/DrPricing;ADS_ADT\n");
    const std::string fresh = tmp / "fresh";
    // A first init in a new folder must fail on the missing Quotes folder of FAQuotes and leave
    // neither fresh nor shared behind.
    CliResult unmounted = runCliAt(fresh, {"init"});
    EXPECT_EQ(unmounted.code, 1);
    EXPECT_NE(
        unmounted.err.find("The folder " + shared + "/Quotes of the alias \"FAQuotes\" does not exist."),
        std::string::npos)
        << unmounted.err;
    EXPECT_FALSE(fs::exists(fresh)) << "a failed first start leaves nothing";
    EXPECT_FALSE(fs::exists(shared));

    // Once the four folders exist, init succeeds, writes the stores into shared and writes no
    // Ads.ini into fresh.
    for (const char* f : {"Quotes", "Catalog", "EMail", "DrPricing"})
        tmp.mkdir(std::string("shared/") + f);
    CliResult init = runCliAt(fresh, {"init"});
    ASSERT_EQ(init.code, 0) << init.err;
    EXPECT_FALSE(fs::exists(fresh + "/Ads.ini"));
    EXPECT_TRUE(fs::exists(shared + "/Quotes/QuoteHeaders.ADT"));
    EXPECT_TRUE(fs::exists(shared + "/Catalog/CabStylesAB.ADT"));
    CliResult list = runCliAt(fresh, {"quote", "list"});
    ASSERT_EQ(list.code, 0) << list.err;
    // The first listed quote is number 1, followed by a tab.
    EXPECT_EQ(list.out.substr(0, 2), "1\t");

    // The program folder's own Ads.ini wins over the system's.
    fs::copy_file(home + "/Ads.ini", fresh + "/Ads.ini");
    // With home's Ads.ini copied in, fresh uses home's stores: the new quote gets number 2, and
    // home can then show quote 2.
    EXPECT_EQ(runCliAt(fresh, {"quote", "new"}).out, "2\n");
    EXPECT_EQ(runCliAt(home, {"quote", "show", "2"}).code, 0);
}

// Runs lumenta-cli init on `home` and kills it after `delay` (never when negative); returns
// how long it ran.
std::chrono::steady_clock::duration runInitKilledAfter(const std::string& home,
                                                       std::chrono::microseconds delay) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child sends stdout and stderr to /dev/null before running the command-line program
        // with --home and init; if execl fails, it exits with 127.
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        ::execl(cliProgramPath(), cliProgramPath(), "--home", home.c_str(), "init",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // A negative delay lets the child run to the end, which the test uses to time one whole
    // set-up.
    if (delay.count() >= 0) {
        std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
    }
    // waitpid reaps the child whether it finished or was killed, so the returned time covers the
    // whole run up to its end or the kill.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return std::chrono::steady_clock::now() - start;
}

TEST(KilledFirstStart, LeavesEitherNothingOrTheWholeSetUp) {
    TempDir tmp;
    CwdGuard cwd;
    EnvGuard system{"LUMENTA_SYSTEM_DIR", (tmp / "etc").c_str()};
    const auto whole = runInitKilledAfter(tmp / "whole", std::chrono::microseconds(-1));
    ASSERT_TRUE(fs::exists(tmp / "whole/Quotes/QuoteHeaders.ADT"));
    const auto total = std::chrono::duration_cast<std::chrono::microseconds>(whole);
    // Eight kills spread over the measured time, at 1/9 up to 8/9 of it; a 900 ms set-up, for
    // example, is killed after 100, 200 and so on up to 800 ms.
    for (int i = 1; i <= 8; ++i) {
        const std::string home = tmp / ("home" + std::to_string(i));
        runInitKilledAfter(home, total * i / 9);
        SCOPED_TRACE("killed after " + std::to_string(i) + "/9 of a set-up");
        // A home that does not exist means the kill left nothing, which is one of the two allowed
        // outcomes.
        if (!fs::exists(home)) continue;
        // Otherwise the set-up must be whole: a second init has nothing to do, and example quote 1
        // holds its one room, its DB18-3 part and its installation kit add-on.
        CliResult again = runCliAt(home, {"init"});
        EXPECT_EQ(again.code, 0) << again.err;
        EXPECT_NE(again.out.find("Nothing to set up"), std::string::npos) << again.out;
        CliResult example = runCliAt(home, {"quote", "show", "1", "--json"});
        EXPECT_NE(example.out.find("\"RoomCount\": 1"), std::string::npos) << example.out;
        EXPECT_NE(example.out.find("\"PartName\": \"DB18-3\""), std::string::npos) << example.out;
        EXPECT_NE(example.out.find("\"AddOnName\": \"Installation kit\""), std::string::npos) << example.out;
    }
}

// A killed first start leaves its hidden set-up folder beside the program folder. The next
// start or init removes such a folder of its own, by its exact name, and nothing else; never
// while another set-up holds the lock; and a failed first start leaves none.
TEST(StaleSetUpFolder, TheNextStartRemovesItsOwnOnlyAndNotDuringAnotherSetUp) {
    struct Case {
        const char* name;
        bool setUpBefore;  // the program folder exists already
        std::vector<std::string> command;
    };
    const std::vector<Case> cases = {
        {"start", true, {"quote", "list"}},
        {"init", true, {"init"}},
        {"first start", false, {"quote", "list"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        // Only the first-start case leaves home absent, so that the command itself does the
        // set-up.
        const std::string home = c.setUpBefore ? tmp.makeSetUpProgramFolder("home") : tmp / "home";
        // stale is the only name of the exact form; the others differ by a suffix one character
        // shorter or longer, another folder's name, an underscore in the suffix, or being a file.
        const std::string stale = tmp.mkdir(".home.setup-Ab3xY9");
        tmp.write(".home.setup-Ab3xY9/Quotes/QuoteHeaders.ADT", "half");
        const std::vector<std::string> others = {
            tmp.mkdir(".home.setup-Ab3xY"), tmp.mkdir(".home.setup-Ab3xY9x"),
            tmp.mkdir(".other.setup-Ab3xY9"), tmp.mkdir(".home.setup-Ab3_Y9"),
            tmp.write(".home.setup-Zz9zz9", "a file, not a set-up")};
        {
            // Another process is setting up: the hidden folder may be its own.
            SetUpLock other(home, true);
            ASSERT_TRUE(other.held());
            // While the lock is held, only an already set-up program folder is started, and stale
            // must survive that start.
            if (c.setUpBefore) {
                CliResult r = runCliAt(home, c.command);
                EXPECT_EQ(r.code, 0) << r.err;
                EXPECT_TRUE(fs::exists(stale)) << "removed during another set-up";
            }
        }
        // Once the lock is released, the same command must remove stale and leave each of the
        // others in place.
        CliResult r = runCliAt(home, c.command);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_FALSE(fs::exists(stale));
        for (const auto& o : others)
            EXPECT_TRUE(fs::exists(o)) << o << " is not a set-up folder of ours";
        // Any entry starting with .home.setup- must be one of the others, so the command leaves no
        // set-up folder of its own behind either.
        for (const auto& e : fs::directory_iterator(tmp.path())) {
            const std::string n = e.path().filename().string();
            EXPECT_TRUE(n.rfind(".home.setup-", 0) != 0 ||
                        std::find(others.begin(), others.end(), e.path().string()) != others.end())
                << n << " left behind";
        }
    }
}

TEST(StaleSetUpFolder, AFailedFirstStartLeavesNone) {
    TempDir tmp;
    CwdGuard cwd;
    // The system's Ads.ini names a store folder that does not exist: the set-up fails.
    tmp.write("etc/Ads.ini", "[Databases]\nFAQuotes=" + tmp / "unmounted" + ";ADS_ADT\n");
    // The variable is set only after Ads.ini is written, so the program sees a system store whose
    // folder is missing.
    EnvGuard system{"LUMENTA_SYSTEM_DIR", (tmp / "etc").c_str()};
    CliResult r = runCliAt(tmp / "home", {"quote", "list"});
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_FALSE(fs::exists(tmp / "home"));
    // Checks that no hidden set-up folder for home remains beside it after the failure.
    for (const auto& e : fs::directory_iterator(tmp.path()))
        EXPECT_NE(e.path().filename().string().rfind(".home.setup-", 0), 0u) << e.path() << " left behind";
}

}  // namespace
}  // namespace lumenta::test
