#pragma once
#include <QObject>
#include <QTimer>
#include <random>
#include <vector>

#include "platform/Clock.h"

namespace platform::qt {

// The timers due at the end of the current pass of the event loop (single shots of 0 ms): they
// run when the running loop is about to block, in the order they were started, with no timer
// registered and freed for each pass.
class PassEnd {
public:
    // False when no running event loop will say that it is about to block.
    bool queue(Timer* timer);
    void cancel(const Timer* timer);
    bool queued(const Timer* timer) const;

private:
    void run();

    std::vector<Timer*> queued_;
    std::vector<Timer*> running_;
    bool hooked_ = false;
    QObject context_;
    QTimer spill_;  // for what is queued again and again within one pass
};

// The monotonic tick (CLOCK_MONOTONIC through Qt's elapsed timer), the local time of day,
// Qt timers on the event loop, and a clock-seeded generator.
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
    PassEnd passEnd_;
};

}  // namespace platform::qt
