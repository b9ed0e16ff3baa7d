#include "core/Clock.h"

#include <cstdio>
#include <ctime>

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

}  // namespace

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
