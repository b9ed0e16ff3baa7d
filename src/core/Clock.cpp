/*
 * Turns the machine clock into a DateTime and converts dates to and from text. The three parsers
 * share one path: threeNumbers splits the text into three non-negative whole numbers at a
 * separator, and calendarDate accepts them only as a real date, so the ISO and US forms differ
 * only in the separator and the order the numbers are handed over. The formatters pad with zeros:
 * month 3 becomes "03" and year 987 becomes "0987". Clock::system hands out one SystemClock shared
 * by every caller.
 */
#include "core/Clock.h"

#include <array>
#include <cstdio>
#include <ctime>

#include "core/NumberText.h"

namespace lumenta {

namespace {

std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::string fourDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", v);
    return buf;
}

class SystemClock : public Clock {
public:
    DateTime now() const override {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        // The thread-safe form of localtime: it writes into our own tm, so two threads reading the
        // clock at once do not share one result buffer.
        localtime_r(&t, &tm);
        DateTime d;
        d.year = tm.tm_year + 1900;
        d.month = tm.tm_mon + 1;
        d.day = tm.tm_mday;
        d.hour = tm.tm_hour;
        d.minute = tm.tm_min;
        d.second = tm.tm_sec;
        return d;
    }
};

// Three whole numbers separated by `sep`, digits only.
std::optional<std::array<int, 3>> threeNumbers(std::string_view text, char sep) {
    std::array<int, 3> out{};
    for (std::size_t i = 0; i < 3; ++i) {
        // The first two parts end at the next separator and the third takes the rest of the text.
        // A missing separator, an empty part or a leading minus means no result.
        const auto end = i < 2 ? text.find(sep) : text.size();
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view part = text.substr(0, end);
        if (part.empty() || part.front() == '-') return std::nullopt;
        auto n = parseInteger<int>(part);
        if (!n) return std::nullopt;
        out[i] = *n;
        text.remove_prefix(i < 2 ? end + 1 : end);
    }
    return out;
}

std::optional<DateTime> calendarDate(int y, int m, int d) {
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // February allows 29 here, and the leap-year rule below then rules out 29 in a common year
    // (1900 is not a leap year, 2000 is).
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > days[m - 1]) return std::nullopt;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (m == 2 && d == 29 && !leap) return std::nullopt;
    DateTime t;
    t.year = y;
    t.month = m;
    t.day = d;
    return t;
}

}  // namespace

std::optional<DateTime> parseIsoDate(std::string_view iso) {
    auto n = threeNumbers(iso, '-');
    return n ? calendarDate((*n)[0], (*n)[1], (*n)[2]) : std::nullopt;
}

std::optional<DateTime> parseUsDate(std::string_view us) {
    auto n = threeNumbers(us, '/');
    // The US order is month, day, year, so "3/7/2024" gives year 2024, month 3, day 7.
    return n ? calendarDate((*n)[2], (*n)[0], (*n)[1]) : std::nullopt;
}

std::string DateTime::isoDate() const {
    return fourDigits(year) + "-" + twoDigits(month) + "-" + twoDigits(day);
}

std::string DateTime::isoDateTime() const { return isoDate() + " " + time24(); }

std::string DateTime::usDate() const {
    return twoDigits(month) + "/" + twoDigits(day) + "/" + fourDigits(year);
}

std::string DateTime::time24() const {
    return twoDigits(hour) + ":" + twoDigits(minute) + ":" + twoDigits(second);
}

Clock& Clock::system() {
    static SystemClock clock;
    return clock;
}

}  // namespace lumenta
