// Workstations sharing one store: several lumenta-cli programs at once add parts, rooms and
// add-ons to one quote while others copy and delete it, show it and price it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "app/data/TableEngine.h"
#include "support/CliRun.h"
#include "support/TempDir.h"

namespace lumenta::test {
namespace {

// One run of the program: its arguments, its exit code (-1 until it has run) and both outputs.
struct Call {
    std::vector<std::string> args;
    int code = -1;
    std::string out, err;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The built program, run as a process of its own; its outputs go through files.
Call runProgram(const std::string& home, const std::string& scratch, std::vector<std::string> args) {
    Call c;
    c.args = args;
    const std::string outFile = scratch + ".out", errFile = scratch + ".err";
    std::vector<std::string> argv = {cliProgramPath(), "--home", home};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t pid = fork();
    if (pid == 0) {
        int o = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int e = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Exit code 126 means the child could not set up its output files. The 127 below means
        // execv failed, since execv returns only on failure.
        if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(126);
        // execv takes mutable, null-terminated char pointers. These point into argv, which stays
        // alive until exec replaces the process.
        std::vector<char*> raw;
        for (auto& a : argv)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        execv(raw[0], raw.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A run killed by a signal is reported as 128 plus the signal number, so it still fails every
    // check for code 0.
    c.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    c.out = slurp(outFile);
    c.err = slurp(errFile);
    return c;
}

// One line per call: the exit code, then the first line of each output (tabs and line
// breaks of the error text kept visible).
std::string logLine(const Call& c) {
    auto firstLine = [](const std::string& s) { return s.substr(0, s.find('\n')); };
    std::string err = c.err;
    // Line breaks and tabs in the error text become '|', so each call stays on one tab-separated
    // line that readLog can split.
    for (char& ch : err)
        if (ch == '\n' || ch == '\t' || ch == '\r') ch = '|';
    std::string words;
    for (const auto& a : c.args)
        words += (words.empty() ? "" : " ") + a;
    // Field order is code, first output line, error, words; readLog reads them back in that order.
    return std::to_string(c.code) + "\t" + firstLine(c.out) + "\t" + err + "\t" + words + "\n";
}

struct Logged {
    int code;
    std::string out, err, words;
};

std::vector<Logged> readLog(const std::string& path) {
    std::vector<Logged> calls;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        Logged l;
        std::istringstream f(line);
        std::string code;
        std::getline(f, code, '\t');
        std::getline(f, l.out, '\t');
        std::getline(f, l.err, '\t');
        // The words come last and are read up to the line's end, so the spaces between them are
        // kept.
        std::getline(f, l.words);
        // std::stoi throws when a log line does not start with a number.
        l.code = std::stoi(code);
        calls.push_back(l);
    }
    return calls;
}

class SharedStoreCli : public ::testing::Test {
protected:
    TempDir tmp;
    std::string home = tmp / "home";
};

TEST_F(SharedStoreCli, AddersCopiersReadersAndPricersNeverTripOverEachOther) {
    CliResult made = runCliAt(home, {"quote", "new", "--title", "Shared"});
    ASSERT_EQ(made.code, 0) << made.err;
    // Quote 1 comes with a fresh home, so the first quote made in it is 2.
    const std::string q = "2";
    ASSERT_EQ(made.out, q + "\n");

    // Each worker repeats its commands until the time is up; a copier deletes its copy again.
    struct Worker {
        std::string name;
        std::vector<std::vector<std::string>> steps;  // "{out}" stands for the previous output
    };
    const std::vector<std::string> room = {"room", "add", q, "Den"},
                                   addOn = {"addon",  "add",   q,         "--room", "0",
                                            "--name", "Extra", "--price", "5"};
    const std::vector<Worker> workers = {
        {"partsEnd", {{"part", "add", q, "1", "B15"}}},
        {"partsEnd2", {{"part", "add", q, "1", "B15"}}},
        {"partsFront", {{"part", "add", q, "1", "W3030", "--at", "1"}}},
        {"rooms", {room}},
        {"rooms2", {room}},
        {"addons", {addOn}},
        {"addons2", {addOn}},
        {"copies", {{"quote", "copy", q}, {"--yes", "quote", "delete", "{out}"}}},
        {"shows", {{"quote", "show", q, "--json"}}},
        {"prices", {{"price", q, "--json"}}},
    };
    // All workers share one deadline taken before any fork, so they stop at about the same time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    std::vector<pid_t> pids;
    for (const auto& w : workers) {
        // Each worker is a forked child that starts one program per step and logs each call. _exit
        // ends the child without running the copied test process's static destructors or teardown.
        pid_t pid = fork();
        if (pid == 0) {
            std::ofstream log(tmp / (w.name + ".log"));
            std::string prev;
            while (std::chrono::steady_clock::now() < until) {
                for (auto args : w.steps) {
                    for (auto& a : args)
                        if (a == "{out}") a = prev;
                    Call c = runProgram(home, tmp / w.name, args);
                    log << logLine(c) << std::flush;
                    prev = c.out.substr(0, c.out.find('\n'));
                }
            }
            _exit(0);
        }
        pids.push_back(pid);
    }
    // The log files are read only after every worker has exited.
    for (pid_t p : pids)
        waitpid(p, nullptr, 0);

    std::map<std::string, std::vector<Logged>> calls;
    for (const auto& w : workers) {
        calls[w.name] = readLog(tmp / (w.name + ".log"));
        EXPECT_FALSE(calls[w.name].empty()) << w.name << " never ran";
        for (const auto& c : calls[w.name]) {
            EXPECT_EQ(c.code, 0) << c.words << "\n" << c.err;
            // "rror" catches both "Error" and "error".
            for (const char* bad : {"locked", "UNIQUE", "constraint", "busy", "being edited", "rror"})
                EXPECT_EQ(c.err.find(bad), std::string::npos) << c.words << "\n" << c.err;
        }
    }
    // Every show must start with quote 2's own header, even while copies are being made and
    // deleted.
    for (const auto& c : calls["shows"])
        EXPECT_EQ(c.out.rfind("{\"QuoteNo\": 2, ", 0), 0u) << c.out.substr(0, 80);

    // Opens the store directly with the program's password to check the rows left behind.
    TableEngine e("zelk");
    const std::string store = home + "/Quotes";
    for (const char* t :
         {"QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods", "QuoteAddOns", "QuoteControl"})
        e.openTable(store, t);
    // Every id handed out is unique and its row is there.
    auto handedOut = [&](const std::vector<std::string>& names, const std::string& command,
                         const std::string& name) {
        std::multiset<std::string> out;
        for (const auto& n : names)
            for (const auto& c : calls[n])
                if (c.words.rfind(command, 0) == 0) out.insert(c.out + " " + name);
        EXPECT_EQ(std::set<std::string>(out.begin(), out.end()).size(), out.size())
            << command << ": an id twice";
        return std::set<std::string>(out.begin(), out.end());
    };
    auto rowsOf = [&](const std::string& sql) {
        std::set<std::string> out;
        // Each query takes the quote number 2 as its one parameter.
        for (const auto& r : e.query(sql, {2}))
            out.insert(r.s("Id") + " " + r.s("Name"));
        return out;
    };
    // Lines added at the front move the others on, so the lines are counted by name and
    // must be numbered 1..n without a gap.
    handedOut({"partsEnd", "partsEnd2"}, "part add", "B15");
    const std::string partRows =
        "SELECT COUNT(*) AS n, COALESCE(MAX(PartId), 0) AS top FROM QuoteParts WHERE QuoteNo = ? "
        "AND RoomId = 1";
    // Every call is expected to succeed, so the B15 line count must equal the number of calls by
    // both end adders.
    Row lines = e.query(partRows + " AND PartName = 'B15'", {2})[0];
    EXPECT_EQ(lines.i("n"), static_cast<std::int64_t>(calls["partsEnd"].size() + calls["partsEnd2"].size()));
    lines = e.query(partRows + " AND PartName = 'W3030'", {2})[0];
    EXPECT_EQ(lines.i("n"), static_cast<std::int64_t>(calls["partsFront"].size()));
    lines = e.query(partRows, {2})[0];
    // With lines numbered 1..n and no gap, the highest PartId equals the line count.
    EXPECT_EQ(lines.i("top"), lines.i("n"));
    std::set<std::string> rooms = handedOut({"rooms", "rooms2"}, "room add", "Den");
    // Room 1, Kitchen, comes from "quote new" itself and is not counted among the added rooms.
    rooms.insert("1 Kitchen");
    EXPECT_EQ(rowsOf("SELECT RoomId AS Id, RoomName AS Name FROM QuoteRooms WHERE QuoteNo = ?"), rooms);
    EXPECT_EQ(rowsOf("SELECT AddOnId AS Id, AddOnName AS Name FROM QuoteAddOns WHERE QuoteNo = ?"),
              handedOut({"addons", "addons2"}, "addon add", "Extra"));
    // The header's room count must agree with the rooms actually stored.
    EXPECT_EQ(e.scalar("SELECT RoomCount FROM QuoteHeaders WHERE QuoteNo = ?", {2}).toInt(),
              static_cast<std::int64_t>(rooms.size()));

    // Copies were numbered one after the other and are all gone again; nothing is orphaned.
    std::vector<int> copies;
    for (const auto& c : calls["copies"])
        if (c.words.rfind("quote copy", 0) == 0) copies.push_back(std::stoi(c.out));
    // Copy numbers rise by one each time, so a deleted copy's number is never handed out again.
    for (std::size_t i = 1; i < copies.size(); ++i)
        EXPECT_EQ(copies[i], copies[i - 1] + 1);
    // Every copy was deleted again, so no quote above 2 may remain.
    EXPECT_EQ(e.scalar("SELECT COUNT(*) FROM QuoteHeaders WHERE QuoteNo > 2").toInt(), 0);
    if (!copies.empty()) {
        // QuoteControl holds the next number to hand out, which must be one past the last copy's.
        EXPECT_EQ(e.scalar("SELECT QuoteNo FROM QuoteControl").toInt(), copies.back() + 1)
            << "a number was skipped";
    }
    // Each query counts child rows whose parent row is gone: parts without a room, mods without a
    // part, and rooms or add-ons without a header.
    const char* orphans[] = {
        "SELECT COUNT(*) FROM QuoteParts p WHERE NOT EXISTS (SELECT 1 FROM QuoteRooms r WHERE r.QuoteNo = "
        "p.QuoteNo "
        "AND r.RoomId = p.RoomId)",
        "SELECT COUNT(*) FROM QuoteMods m WHERE NOT EXISTS (SELECT 1 FROM QuoteParts p WHERE p.QuoteNo = "
        "m.QuoteNo "
        "AND p.RoomId = m.RoomId AND p.PartId = m.PartId)",
        "SELECT COUNT(*) FROM QuoteRooms r WHERE NOT EXISTS (SELECT 1 FROM QuoteHeaders h WHERE h.QuoteNo = "
        "r.QuoteNo)",
        "SELECT COUNT(*) FROM QuoteAddOns a WHERE NOT EXISTS (SELECT 1 FROM QuoteHeaders h WHERE h.QuoteNo = "
        "a.QuoteNo)"};
    for (const char* sql : orphans)
        EXPECT_EQ(e.scalar(sql).toInt(), 0) << sql;
}

// Another workstation keeps the store locked: a reader waits for it, and gives up only past
// the busy timeout, with the message and the file, and without half an output.
TEST_F(SharedStoreCli, ReadersWaitForALockedStoreAndGiveUpOnlyPastTheBound) {
    ASSERT_EQ(runCliAt(home, {"quote", "list"}).code, 0);
    struct Case {
        const char* boundMs;
        int heldMs;
        bool waitsItOut;
    };
    // The first case holds the lock 300 ms under a 5000 ms bound and must succeed. The second
    // holds it 1500 ms against a 200 ms bound and must fail.
    for (const Case& c : {Case{"5000", 300, true}, Case{"200", 1500, false}}) {
        // Sets the bound, in milliseconds, through the environment for the length of this case
        // only.
        EnvGuard bound("LUMENTA_STORE_BUSYTIMEOUT", c.boundMs);
        TableEngine other("zelk");
        // A second engine opens QuoteHeaders and keeps the store locked until the release thread
        // calls closeAll.
        other.openTable(home + "/Quotes", "QuoteHeaders", OpenOptions{true});
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.heldMs));
            other.closeAll();
        });
        CliResult r = runCliAt(home, {"quote", "show", "1", "--json"});
        // Joined before the checks so the lock is surely released before the next case starts.
        release.join();
        if (c.waitsItOut) {
            EXPECT_EQ(r.code, 0) << r.err;
            EXPECT_EQ(r.out.rfind("{\"QuoteNo\": 1, ", 0), 0u) << r.out;
        } else {
            EXPECT_EQ(r.code, 1);
            // A reader that gives up prints nothing to its output, so no partial JSON appears.
            EXPECT_EQ(r.out, "");
            EXPECT_NE(
                r.err.find("This operation can not be performed!!!\n\nRecord is currently being edited by "
                           "another user.\n\nPlease Select Another Quote!"),
                std::string::npos)
                << r.err;
            // The error names the locked file as spelled on disk, with its upper-case extension.
            EXPECT_NE(r.err.find(home + "/Quotes/QuoteHeaders.ADT"), std::string::npos) << r.err;
        }
    }
}

}  // namespace
}  // namespace lumenta::test
