#pragma once
#include <random>

#include "platform/Clock.h"

namespace platform::qt {

// The monotonic tick (CLOCK_MONOTONIC through Qt's elapsed timer), the local time of day,
// Qt timers on the event loop (a zero-time single shot waits in the thread's PassEnd queue),
// and a clock-seeded generator.
class QtClock : public Clock, public TimerFactory {
public:
    QtClock();
    std::uint64_t tickMs() const override;
    std::string timeOfDay() const override;
    void reseed() override;
    double random() override;
    std::unique_ptr<Timer> createTimer() override;

private:
    std::mt19937_64 rng_;
};

}  // namespace platform::qt
