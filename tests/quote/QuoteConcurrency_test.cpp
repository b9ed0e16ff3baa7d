// Workstations sharing one store: numbers handed out by two processes at once, and batches
// killed half-way.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "quote/QuoteFixture.h"

namespace lumenta::test {
namespace {

// inChild releases the fixture's q and engine before fork, so the child opens its own engine and
// store; after that the parent has no store until it calls reopen.
class QuoteSharedStore : public QuoteStoreTest {
protected:
    // Runs `body` in a child process with its own engine on the store; returns the wait status.
    int inChild(const std::function<void(TQuote&)>& body, int outFd = -1) {
        q.reset();
        engine.reset();
        pid_t pid = fork();
        if (pid == 0) {
            int code = 0;
            try {
                // Each child waits up to 30000 on the other process's locks, longer than the 20000
                // the parent uses.
                TableEngine e("zelk");
                e.setBusyTimeout(30000);
                auto s = openStore(e);
                body(*s);
            } catch (...) {
                code = 3;
            }
            // _exit skips destructors and atexit handlers; closing the pipe's write end here lets
            // the parent's read reach end of file once this child is gone.
            if (outFd >= 0) close(outFd);
            _exit(code);
        }
        // The parent gets the child's pid and reaps it with waitpid.
        return pid;
    }

    // Opens a new engine and store in the parent after the children are done, with the same
    // settings as SetUp.
    void reopen() {
        engine = std::make_unique<TableEngine>("zelk");
        engine->setBusyTimeout(20000);
        q = openStore(*engine);
    }
};

TEST_F(QuoteSharedStore, TwoProcessesNeverGetTheSameNumber) {
    const int each = 200;
    // The parent's own call takes a number, so the children start one above it: if it gets 5, the
    // children draw 6 to 405, and the parent's next call gets 406.
    int start = q->fGetNextQuoteNo() + 1;
    int fds[2][2];
    pid_t pids[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(pipe(fds[i]), 0);
        int w = fds[i][1];
        pids[i] = inChild(
            [w, each](TQuote& s) {
                // Widen the gap between reading and writing the counter.
                s.stepHook = [](std::string_view) { usleep(500); };
                for (int k = 0; k < each; ++k) {
                    int n = s.fGetNextQuoteNo();
                    if (write(w, &n, sizeof n) != sizeof n) throw std::runtime_error("pipe");
                }
            },
            w);
        // The parent closes its copy of the write end; otherwise the read loop below would never
        // see end of file.
        close(w);
    }
    std::multiset<int> got;
    for (int i = 0; i < 2; ++i) {
        int n = 0;
        while (read(fds[i][0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) got.insert(n);
        close(fds[i][0]);
        int status = 0;
        waitpid(pids[i], &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child " << i;
    }
    ASSERT_EQ(got.size(), 2u * each);
    // 400 numbers, all distinct, whose smallest is start and whose largest is start + 399, can
    // only be that whole range with no gap.
    EXPECT_EQ(std::set<int>(got.begin(), got.end()).size(), 2u * each);
    EXPECT_EQ(*got.begin(), start);
    EXPECT_EQ(*got.rbegin(), start + 2 * each - 1);
    reopen();
    // Both children's numbers were written to the shared counter, so the next number follows the
    // highest one handed out.
    EXPECT_EQ(q->fGetNextQuoteNo(), start + 2 * each);
}

// One operation to interrupt: run performs it on the given quote, and steps is the highest hook
// call at which it is killed.
struct Batch {
    const char* name;
    std::function<void(TQuote&, int quoteNo)> run;
    int steps;  // calls of the step hook a full run makes before it commits
};

TEST_F(QuoteSharedStore, KilledBatchLeavesTheStoreAsItWas) {
    // Quote n has rooms A, B and C, each with three parts of two mods, plus a job add-on in room 0
    // and one in room 1; quote other exists so that damage to a neighbouring quote would show.
    int n = makeQuote({"A", "B", "C"}, 3, 2);
    addAddOn(0, "Job");
    addAddOn(1, "RoomA");
    int other = makeQuote({"X"}, 1, 1);
    const std::vector<Batch> batches = {
        {"delete quote", [](TQuote& s, int qn) { s.pQuoteDeleteQuote(qn); }, 5},
        {"delete room", [](TQuote& s, int qn) { s.FindQuote(qn); s.FindRoom(1); s.pDeleteRoomAndRenumber(); }, 4 + 6},
        {"copy quote", [](TQuote& s, int qn) { s.FindQuote(qn); s.fCopyCurrentQuote(); }, 6},
        {"move part", [](TQuote& s, int qn) { s.FindQuote(qn); s.pMovePart(qn, 1, 4, 1, 2); }, 2 + 2},
        {"swap parts", [](TQuote& s, int qn) { s.FindQuote(qn); s.pSwapPartPositions(qn, 2, 3, 2); }, 8},
        {"insert gap", [](TQuote& s, int qn) { s.FindQuote(qn); s.FindRoom(3); s.pAdjustForInsertQuote(1); }, 3},
        {"add room", [](TQuote& s, int qn) { s.FindQuote(qn); s.addRoom("Pantry"); }, 2},
    };
    auto before = picture(n);
    auto otherBefore = picture(other);
    const auto counter = [&] { return engine->scalar("SELECT QuoteNo FROM QuoteControl").toInt(); };
    const auto counterBefore = counter();
    for (const auto& b : batches) {
        // Every batch is killed once at each hook call from 1 to steps, each time in a fresh
        // child, and the store is checked between kills.
        for (int killAt = 1; killAt <= b.steps; ++killAt) {
            pid_t pid = inChild([&](TQuote& s) {
                int calls = 0;
                s.stepHook = [&](std::string_view) {
                    // SIGKILL cannot be caught, so no handler, destructor or rollback in the child
                    // runs; the store must come back by itself to its state before the batch.
                    if (++calls == killAt) kill(getpid(), SIGKILL);
                };
                b.run(s, n);
            });
            int status = 0;
            waitpid(pid, &status, 0);
            // If a batch finished before reaching killAt, the child would exit normally and this
            // check would fail, so steps must not exceed the batch's real number of hook calls.
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << b.name << " step " << killAt;
            reopen();
            EXPECT_EQ(picture(n), before) << b.name << " killed at step " << killAt;
            EXPECT_EQ(picture(other), otherBefore) << b.name;
            EXPECT_EQ(orphans(), 0) << b.name << " killed at step " << killAt;
            // A killed copy took its number inside its transaction: the number is given back.
            EXPECT_EQ(counter(), counterBefore) << b.name << " killed at step " << killAt;
            // Quote other was made last, so any row numbered above it could only have come from an
            // interrupted copy.
            for (const char* t : {"QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods", "QuoteAddOns"})
                EXPECT_EQ(engine->scalar(std::string("SELECT COUNT(*) FROM ") + t + " WHERE QuoteNo > ?", {other}).toInt(), 0)
                    << b.name << " killed at step " << killAt << " " << t;
        }
    }
}

// Two workstations begin a new add-on and a new ship-to address at the same time: each
// number is taken when its row is written, under the write lock, so both rows are kept.
TEST_F(QuoteSharedStore, NumbersOfNewRowsAreTakenWhenTheyAreWritten) {
    int n = makeQuote();
    TableEngine secondEngine("zelk");
    auto second = openStore(secondEngine);
    ASSERT_TRUE(second->FindQuote(n));
    // Starts an unsaved add-on and ship-to address on one store; neither has a number until it is
    // saved or posted.
    auto begin = [](TQuote& s, const std::string& name) {
        s.pAppendNewAddOnRecord();
        s.pSetAddOnField("AddOnName", name);
        s.pSetAddOnField("AddOnPrice", 12.5);
        s.pAddNewAddressToShipToTable();
        s.pSetShipToField("ShipName", name);
    };
    begin(*q, "First");
    begin(*second, "Second");
    // The second store writes first and so takes number 1; q, although it began first, takes 2
    // when it writes, and neither row replaces the other.
    ASSERT_TRUE(second->fSaveAddOn());
    second->pInvokeMethod("tShipTo", "post");
    EXPECT_TRUE(q->fSaveAddOn());
    q->pInvokeMethod("tShipTo", "post");
    auto rows = [&](const std::string& sql) {
        std::vector<std::string> out;
        for (const auto& r : engine->query(sql, {n}))
            out.push_back(r.s("Id") + " " + r.s("Name"));
        return out;
    };
    EXPECT_EQ(
        rows("SELECT AddOnId AS Id, AddOnName AS Name FROM QuoteAddOns WHERE QuoteNo = ? ORDER BY AddOnId"),
        (std::vector<std::string>{"1 Second", "2 First"}));
    // "? > 0" only consumes the quote number that rows binds, so the query still fits the lambda;
    // it is true for any quote number above 0.
    EXPECT_EQ(rows("SELECT RecNo AS Id, ShipName AS Name FROM QuoteShipTo WHERE ? > 0 ORDER BY RecNo"),
              (std::vector<std::string>{"1 Second", "2 First"}));
    // After the save, q's current rows are still the ones it wrote itself, not those of the second
    // store.
    EXPECT_EQ(q->addOnRow().s("AddOnName"), "First");
    EXPECT_EQ(q->shipToRow().s("ShipName"), "First");
}

// A copy that fails half-way leaves no rows and gives its quote number back.
TEST_F(QuoteSharedStore, AFailedCopyGivesItsNumberBack) {
    int n = makeQuote({"A", "B"}, 2, 1);
    // As in the number test above, the next copy is expected to get one more than this call
    // returned.
    int next = q->fGetNextQuoteNo() + 1;
    q->stepHook = [](std::string_view step) {
        // Throwing at the "copy parts" step fails the copy after its header and rooms are under
        // way.
        if (step == "copy parts") throw DbError("disk full");
    };
    EXPECT_THROW(q->fCopyCurrentQuote(), DbError);
    q->stepHook = nullptr;
    // No rooms remain for the number the failed copy took, and the next copy gets that same
    // number.
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteRooms WHERE QuoteNo >= ?", {next}).toInt(), 0);
    ASSERT_TRUE(q->FindQuote(n));
    EXPECT_EQ(q->fCopyCurrentQuote(), next);
}

}  // namespace
}  // namespace lumenta::test
