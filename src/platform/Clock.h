#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// Time as the logic sees it: a monotonic millisecond tick since the machine started.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint64_t tickMs() const = 0;
    // The local time of day as the status bar shows it, e.g. "14:05:09".
    virtual std::string timeOfDay() const = 0;
    // A uniform number in [0, 1); reseed() seeds the generator from the clock.
    virtual void reseed() = 0;
    virtual double random() = 0;
};

// An interval or single-shot timer that calls back on the event-loop thread.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void setCallback(std::function<void()> callback) = 0;
    virtual void setInterval(std::uint64_t ms) = 0;
    virtual std::uint64_t interval() const = 0;
    virtual void setSingleShot(bool singleShot) = 0;
    virtual void start() = 0;  // (re)starts counting the interval from now
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

class TimerFactory {
public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<Timer> createTimer() = 0;
};

// A timer that never calls back, for a part whose timed work must not run here (a copy of the
// bot's lists that is never saved, a benchmark that keeps the clock still).
class StillTimer : public Timer {
public:
    void setCallback(std::function<void()>) override {}
    void setInterval(std::uint64_t ms) override { interval_ = ms; }
    std::uint64_t interval() const override { return interval_; }
    void setSingleShot(bool) override {}
    void start() override { active_ = true; }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }

private:
    std::uint64_t interval_ = 0;
    bool active_ = false;
};

class StillTimers : public TimerFactory {
public:
    std::unique_ptr<Timer> createTimer() override { return std::make_unique<StillTimer>(); }
};

// A timer that calls back once, intervalMs after each start(); with 0, at the end of the
// current pass of the event loop (the way a burst of work is gathered into one write).
inline std::unique_ptr<Timer> CreateSingleShotTimer(TimerFactory& timers, std::uint64_t intervalMs,
                                                    std::function<void()> callback) {
    auto timer = timers.createTimer();
    timer->setSingleShot(true);
    timer->setInterval(intervalMs);
    timer->setCallback(std::move(callback));
    return timer;
}

}  // namespace platform
