#include <gtest/gtest.h>

#include "core/Clock.h"

namespace lumenta {
namespace {

struct DateCase {
    DateTime t;
    const char* iso;
    const char* us;
    const char* time;
};

TEST(DateTimeText, PadsEveryPartToItsWidth) {
    const DateCase cases[] = {
        {{2024, 1, 5, 7, 3, 9}, "2024-01-05", "01/05/2024", "07:03:09"},
        {{1999, 12, 31, 23, 59, 59}, "1999-12-31", "12/31/1999", "23:59:59"},
        {{2000, 2, 29, 0, 0, 0}, "2000-02-29", "02/29/2000", "00:00:00"},
        {{987, 10, 10, 12, 30, 5}, "0987-10-10", "10/10/0987", "12:30:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iso);
        EXPECT_EQ(c.t.isoDate(), c.iso);
        EXPECT_EQ(c.t.usDate(), c.us);
        EXPECT_EQ(c.t.time24(), c.time);
        EXPECT_EQ(c.t.isoDateTime(), std::string(c.iso) + " " + c.time);
    }
}

TEST(FixedClockTest, ReturnsWhatWasSet) {
    FixedClock clock({2023, 6, 1, 8, 0, 0});
    EXPECT_EQ(clock.now().isoDateTime(), "2023-06-01 08:00:00");
    clock.set({2023, 6, 2, 9, 15, 30});
    EXPECT_EQ(clock.now().isoDateTime(), "2023-06-02 09:15:30");
}

TEST(SystemClockTest, GivesAPlausibleLocalTime) {
    DateTime t = Clock::system().now();
    EXPECT_GE(t.year, 2020);
    EXPECT_GE(t.month, 1);
    EXPECT_LE(t.month, 12);
    EXPECT_GE(t.day, 1);
    EXPECT_LE(t.day, 31);
    EXPECT_LE(t.hour, 23);
}

}  // namespace
}  // namespace lumenta
