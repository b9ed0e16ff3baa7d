// The boundary between the window's event loop and the program: nothing escapes it, and what
// went wrong is shown through the user port.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/data/Value.h"
#include "core/UserPort.h"
#include "support/ScriptedUserPort.h"

namespace lumenta::test {
namespace {

// A port that cannot show anything: a message box of a window that is already gone.
struct BrokenPort : ScriptedUserPort {
    void message(MsgKind, const std::string&, const std::string& = {}) override {
        throw std::runtime_error("gone");
    }
};

TEST(Guarded, ReportsWhatEscapesAnActionThroughThePort) {
    struct Case {
        std::function<void()> action;
        bool ok;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {[] {}, true, {}},
        {[] { throw DbError("QuoteHeaders.ADT: database is locked"); },
         false,
         {"QuoteHeaders.ADT: database is locked"}},
        {[] { throw std::invalid_argument("QuoteMult must be a number"); },
         false,
         {"QuoteMult must be a number"}},
        {[] { throw 42; }, false, {"An unexpected error occurred."}},
    };
    for (const auto& c : cases) {
        ScriptedUserPort port;
        EXPECT_EQ(guarded(port, c.action), c.ok);
        EXPECT_EQ(port.texts(Shown::Error), c.shown);
    }
}

TEST(Guarded, AFailingPortDoesNotLetTheExceptionOut) {
    BrokenPort port;
    bool ok = true;
    EXPECT_NO_THROW(ok = guarded(port, [] { throw std::runtime_error("write failed"); }));
    EXPECT_FALSE(ok);
}

TEST(Guarded, ActionsForSignalsPassTheirArgumentsOn) {
    ScriptedUserPort port;
    int seen = 0;
    auto slot = guardedAction(port, [&](int row, int column) {
        seen = row * 10 + column;
        if (row < 0) throw DbError("no such row");
    });
    slot(4, 2);
    EXPECT_EQ(seen, 42);
    EXPECT_NO_THROW(slot(-1, 0));
    EXPECT_EQ(port.texts(Shown::Error), std::vector<std::string>{"no such row"});
}

}  // namespace
}  // namespace lumenta::test
