// The local calendar's texts, made once a second.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/posix/PosixAppendFile.h"

namespace {

// Runs the test in a known zone and puts the caller's back.
struct InZone {
    explicit InZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) saved = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~InZone() {
        if (saved) ::setenv("TZ", saved->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    std::optional<std::string> saved;
};

TEST(LocalTimeTest, EachSecondHasItsTextsAndAClockSetBackIsShownAsItIs) {
    InZone utc("UTC0");
    platform::posix::PosixLocalTime time;
    constexpr long long kSecond = 1798639509;  // 2026-12-30 14:05:09 UTC
    struct Case {
        long long second;
        const char* date;
        const char* clock;
    };
    const Case cases[] = {
        {kSecond, "2026-12-30", "14:05:09"},
        {kSecond, "2026-12-30", "14:05:09"},        // the same second: the texts made before
        {kSecond + 1, "2026-12-30", "14:05:10"},
        {kSecond - 3600, "2026-12-30", "13:05:09"},  // set back an hour
        {kSecond + 35691, "2026-12-31", "00:00:00"},  // a new day
    };
    for (const Case& c : cases) {
        const platform::LocalStamp& stamp = time.at(c.second);
        EXPECT_EQ(stamp.date, c.date) << c.second;
        EXPECT_EQ(stamp.time, c.clock) << c.second;
    }
}

TEST(LocalTimeTest, NowIsTheStampOfTheCurrentSecond) {
    InZone utc("UTC0");
    platform::posix::PosixLocalTime time;
    const long long before = std::time(nullptr);
    const std::string shown = time.now().time;
    const long long after = std::time(nullptr);
    platform::posix::PosixLocalTime other;
    EXPECT_TRUE(shown == other.at(before).time || shown == other.at(after).time) << shown;
}

}  // namespace
