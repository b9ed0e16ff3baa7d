/*
 * Checks date and time text in both directions. Each DateTime must write every part zero-padded to
 * its width in ISO, US and 24-hour forms, and the ISO and US readers must accept only whole texts
 * that name a date that exists. FixedClock must return whatever it was built with or last set to,
 * and the system clock is checked only for plausible ranges, since its value changes.
 */
#include <gtest/gtest.h>

#include "core/Clock.h"

namespace lumenta {
namespace {

// One moment with the three texts it must produce; isoDateTime is expected to be the ISO date, one
// space, then the 24-hour time.
struct DateCase {
    DateTime t;
    const char* iso;
    const char* us;
    const char* time;
};

TEST(DateTimeText, PadsEveryPartToItsWidth) {
    // Year 987 checks that the year is padded to four digits, and 2000-02-29 is a leap day of a
    // century year.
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

TEST(DateTimeText, ReadsOnlyDatesThatExist) {
    struct Case {
        const char* text;
        bool iso;         // read as yyyy-MM-dd, else as MM/dd/yyyy
        const char* got;  // the date read, "" for none
    };
    // Leap days pass only in leap years, as 2024 and 2028 do, and fail in 2023. A one-digit month
    // or day is read and written back padded, while extra, leading or missing characters, a
    // five-digit year or a sign all fail.
    const Case cases[] = {
        {"2024-02-29", true, "2024-02-29"},
        {"2023-02-29", true, ""},
        {"2024-04-31", true, ""},
        {"2024-13-01", true, ""},
        {"2024-00-10", true, ""},
        {"2024-1-5", true, "2024-01-05"},
        {"2024-01-05x", true, ""},
        {" 2024-01-05", true, ""},
        {"2024-01", true, ""},
        {"10000-01-01", true, ""},
        {"2024--1-05", true, ""},
        {"", true, ""},
        {"02/29/2028", false, "2028-02-29"},
        {"2/3/2026", false, "2026-02-03"},
        {"02/30/2026", false, ""},
        {"+2/03/2026", false, ""},
        {"02/03/2026/", false, ""},
        {"02/03", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto t = c.iso ? parseIsoDate(c.text) : parseUsDate(c.text);
        // A failed read compares as the empty text, so each case expecting "" expects no date at
        // all.
        EXPECT_EQ(t ? t->isoDate() : "", c.got);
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
    // The year bound holds only for a machine clock set after 2020; the other fields are checked
    // against their calendar ranges.
    EXPECT_GE(t.year, 2020);
    EXPECT_GE(t.month, 1);
    EXPECT_LE(t.month, 12);
    EXPECT_GE(t.day, 1);
    EXPECT_LE(t.day, 31);
    EXPECT_LE(t.hour, 23);
}

}  // namespace
}  // namespace lumenta
