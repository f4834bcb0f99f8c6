/*
 * Runs timers on simulated time. Each timer enters itself in the clock's list and holds a due time
 * and a start order; advance() repeatedly picks the earliest, moves now_ to it and runs its
 * callback. Clock and timers point at each other, so whichever is destroyed first detaches itself
 * from the other.
 */
#include "support/VirtualClock.h"

#include <algorithm>
#include <functional>

namespace fake {

struct VirtualClock::TimerImpl : platform::Timer {
    VirtualClock* clock;
    std::function<void()> callback;
    std::uint64_t intervalMs = 0;
    bool singleShot = false;
    bool active = false;
    std::uint64_t due = 0;
    std::uint64_t order = 0;

    explicit TimerImpl(VirtualClock* c) : clock(c) { clock->timers_.push_back(this); }
    ~TimerImpl() override {
        // Null once the clock has gone, when there is no list left to leave.
        if (!clock) return;
        auto& v = clock->timers_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    void setCallback(std::function<void()> cb) override { callback = std::move(cb); }
    void setInterval(std::uint64_t ms) override {
        intervalMs = ms;
        // A running timer starts its wait again from now: started at 0 with 100 ms and set to 50
        // at time 60, it is due at 110.
        if (active) start();
    }
    std::uint64_t interval() const override { return intervalMs; }
    void setSingleShot(bool s) override { singleShot = s; }
    void start() override {
        active = true;
        due = clock->now_ + intervalMs;
        order = clock->sequence_++;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
};

VirtualClock::~VirtualClock() {
    for (auto* t : timers_) t->clock = nullptr;
}

double VirtualClock::random() {
    if (nextRandom_ < randoms_.size()) return randoms_[nextRandom_++];
    return 0.0;
}

std::unique_ptr<platform::Timer> VirtualClock::createTimer() { return std::make_unique<TimerImpl>(this); }

int VirtualClock::activeTimers() const {
    return static_cast<int>(std::count_if(timers_.begin(), timers_.end(), [](auto* t) { return t->active; }));
}

void VirtualClock::advance(std::uint64_t ms) {
    const std::uint64_t target = now_ + ms;
    // The search begins afresh after each callback, which may start, stop, create or destroy
    // timers. A repeating 10 ms timer started at 0 fires at 10 and 20 during advance(25), and the
    // clock then rests at 25.
    for (;;) {
        TimerImpl* next = nullptr;
        for (auto* t : timers_) {
            if (!t->active || t->due > target) continue;
            if (!next || t->due < next->due || (t->due == next->due && t->order < next->order)) next = t;
        }
        if (!next) break;
        now_ = next->due;
        // The timer's state is settled before its callback runs, so a start() or stop() made in
        // there is not overwritten.
        if (next->singleShot) {
            next->active = false;
        } else {
            // A zero interval would fire forever within one instant; step it by a millisecond.
            next->due = now_ + std::max<std::uint64_t>(next->intervalMs, 1);
            next->order = sequence_++;
        }
        if (next->callback) next->callback();
    }
    now_ = target;
}

}  // namespace fake
