#pragma once
// "Today" and "now" for quote dates, forecasts, stamps and the log; tests set their own.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace lumenta {

struct DateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::string isoDate() const;      // yyyy-MM-dd
    std::string isoDateTime() const;  // yyyy-MM-dd HH:mm:ss
    std::string usDate() const;       // MM/dd/yyyy
    std::string time24() const;       // HH:mm:ss
};

// A date that exists on the calendar (years 1 to 9999), from "yyyy-MM-dd" or from
// "MM/dd/yyyy" (month and day may have one digit); nothing for any other text.
std::optional<DateTime> parseIsoDate(std::string_view iso);
std::optional<DateTime> parseUsDate(std::string_view us);

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
    static Clock& system();  // local time of this machine
};

class FixedClock : public Clock {
public:
    explicit FixedClock(DateTime t) : t_(t) {}
    DateTime now() const override { return t_; }
    void set(DateTime t) { t_ = t; }

private:
    DateTime t_;
};

}  // namespace lumenta
