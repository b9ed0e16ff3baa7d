#pragma once
// "Today" and "now" for quote dates, forecasts, stamps and the log; tests set their own.

#include <chrono>
#include <string>

namespace lumenta {

struct DateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::string isoDate() const;      // yyyy-MM-dd
    std::string isoDateTime() const;  // yyyy-MM-dd HH:mm:ss
    std::string usDate() const;       // MM/dd/yyyy
    std::string time24() const;       // HH:mm:ss
};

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
