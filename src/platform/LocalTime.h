#pragma once
#include <string>

namespace platform {

// The local calendar date and time of day, for the time in front of a printed or logged line.
struct LocalStamp {
    std::string date;  // "2026-12-30"
    std::string time;  // "14:05:09"
};

class LocalTime {
public:
    virtual ~LocalTime() = default;
    // Kept by the clock until the next call, so that a line's time costs no copy.
    virtual const LocalStamp& now() const = 0;
};

}  // namespace platform
