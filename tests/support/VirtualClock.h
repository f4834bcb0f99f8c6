#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"

namespace fake {

// A clock and timers that only move when a test advances time. Due timers fire in the order
// of their due times (ties in the order they were started), each at its own moment.
class VirtualClock : public platform::Clock, public platform::TimerFactory {
public:
    explicit VirtualClock(std::uint64_t startTick = 1'000'000) : now_(startTick) {}
    ~VirtualClock() override;

    std::uint64_t tickMs() const override { return now_; }
    std::string timeOfDay() const override { return timeOfDay_; }
    void reseed() override { ++reseeds_; }
    double random() override;
    std::unique_ptr<platform::Timer> createTimer() override;

    // Moves time forward, firing every timer that falls due on the way.
    void advance(std::uint64_t ms);
    void setTimeOfDay(std::string t) { timeOfDay_ = std::move(t); }
    // The values random() returns, in turn (then 0).
    void setRandomSequence(std::vector<double> values) { randoms_ = std::move(values); nextRandom_ = 0; }
    int reseeds() const { return reseeds_; }
    int activeTimers() const;

    struct TimerImpl;
private:
    friend struct TimerImpl;
    std::uint64_t now_;
    std::uint64_t sequence_ = 0;
    std::string timeOfDay_ = "12:00:00";
    std::vector<TimerImpl*> timers_;
    std::vector<double> randoms_;
    std::size_t nextRandom_ = 0;
    int reseeds_ = 0;
};

}  // namespace fake
