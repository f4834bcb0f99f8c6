#include "platform/qt/QtClock.h"

#include <QAbstractEventDispatcher>
#include <QBasicTimer>
#include <QTimerEvent>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <utility>

namespace platform::qt {

namespace {

// A timer of the event loop, as QTimer without its signal: the timer event calls back
// directly, and a start or stop registers or frees the loop's timer and nothing more, since the
// framer's hold is started and stopped for nearly every chunk.
class QtTimer : public QObject, public Timer {
public:
    explicit QtTimer(PassEnd& passEnd) : passEnd_(passEnd) {}
    ~QtTimer() override { passEnd_.cancel(this); }
    void setCallback(std::function<void()> cb) override { callback_ = std::move(cb); }
    // Like QTimer's, a running timer counts a new interval from now.
    void setInterval(std::uint64_t ms) override {
        interval_ = ms;
        if (timer_.isActive()) count();
    }
    std::uint64_t interval() const override { return interval_; }
    void setSingleShot(bool s) override { singleShot_ = s; }
    // A single shot at the end of the pass waits in the loop's pass-end queue instead of
    // registering a timer of its own for every pass.
    void start() override {
        if (interval_ == 0 && singleShot_ && passEnd_.queue(this)) {
            timer_.stop();
            return;
        }
        passEnd_.cancel(this);
        count();
    }
    void stop() override {
        passEnd_.cancel(this);
        timer_.stop();
    }
    bool isActive() const override { return timer_.isActive() || passEnd_.queued(this); }
    void fire() {
        if (callback_) callback_();
    }

protected:
    void timerEvent(QTimerEvent* e) override {
        if (e->timerId() != timer_.timerId()) {
            QObject::timerEvent(e);
            return;
        }
        if (singleShot_) timer_.stop();
        fire();
    }

private:
    void count() { timer_.start(static_cast<int>(std::min<std::uint64_t>(interval_, 0x7fffffff)), Qt::PreciseTimer, this); }

    PassEnd& passEnd_;
    QBasicTimer timer_;
    std::function<void()> callback_;
    std::uint64_t interval_ = 0;
    bool singleShot_ = false;
};

// A callback that re-queues itself at the end of the pass runs again at once this many times,
// then at the next pass, so that it cannot keep the loop from blocking for ever.
constexpr int kRoundsPerPass = 8;

}  // namespace

bool PassEnd::queue(Timer* timer) {
    // Only a running event loop says when it is about to block; a loop spun by hand (a test
    // calling processEvents) never does, so there the timer goes the ordinary way.
    if (QThread::currentThread()->loopLevel() == 0) return false;
    if (!hooked_) {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        if (!dispatcher) return false;
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &context_, [this] { run(); });
        spill_.setSingleShot(true);
        spill_.setInterval(0);
        QObject::connect(&spill_, &QTimer::timeout, &context_, [this] { run(); });
        hooked_ = true;
    }
    // Started again, it goes after the others, as a timer started again counts from now.
    cancel(timer);
    queued_.push_back(timer);
    return true;
}

void PassEnd::cancel(const Timer* timer) {
    std::erase(queued_, timer);
    std::replace(running_.begin(), running_.end(), const_cast<Timer*>(timer), static_cast<Timer*>(nullptr));
}

bool PassEnd::queued(const Timer* timer) const {
    return std::find(queued_.begin(), queued_.end(), timer) != queued_.end() ||
           std::find(running_.begin(), running_.end(), timer) != running_.end();
}

// Runs what was queued in the order it was queued; a timer stopped or destroyed by an earlier
// callback of the same batch does not run.
void PassEnd::run() {
    for (int round = 0; round < kRoundsPerPass && !queued_.empty(); ++round) {
        running_.swap(queued_);
        for (std::size_t i = 0; i < running_.size(); ++i) {
            Timer* t = std::exchange(running_[i], nullptr);
            if (t) static_cast<QtTimer*>(t)->fire();
        }
        running_.clear();
    }
    if (!queued_.empty()) spill_.start();
}

QtClock::QtClock() { reseed(); }

std::uint64_t QtClock::tickMs() const {
    // QElapsedTimer's monotonic clock counts from boot on Linux.
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec / 1000000);
}

std::string QtClock::timeOfDay() const { return QTime::currentTime().toString("HH:mm:ss").toStdString(); }

void QtClock::reseed() {
    rng_.seed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

double QtClock::random() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }

std::unique_ptr<Timer> QtClock::createTimer() { return std::make_unique<QtTimer>(passEnd_); }

}  // namespace platform::qt
