#pragma once
#include "platform/LocalTime.h"

namespace fake {

// A calendar that shows what the test sets.
struct FakeLocalTime : platform::LocalTime {
    platform::LocalStamp stamp{"2026-12-30", "14:05:09"};
    const platform::LocalStamp& now() const override { return stamp; }
};

}  // namespace fake
