#include "platform/qt/QtClock.h"

#include <QBasicTimer>
#include <QObject>
#include <QTime>
#include <QTimerEvent>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>

#include "platform/qt/PassEnd.h"

namespace platform::qt {

namespace {

// A timer of the event loop, as QTimer without its signal: the timer event calls back
// directly, and a start or stop registers or frees the loop's timer and nothing more, since the
// framer's hold is started and stopped for nearly every chunk.
class QtTimer : public QObject, public Timer, private PassEndTask {
public:
    ~QtTimer() override { PassEnd::forget(this); }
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
        if (interval_ == 0 && singleShot_) {
            if (PassEnd* passEnd = PassEnd::running()) {
                timer_.stop();
                passEnd->queue(this);
                return;
            }
        }
        PassEnd::forget(this);
        count();
    }
    void stop() override {
        PassEnd::forget(this);
        timer_.stop();
    }
    bool isActive() const override { return timer_.isActive() || PassEnd::holds(this); }

protected:
    void timerEvent(QTimerEvent* e) override {
        if (e->timerId() != timer_.timerId()) {
            QObject::timerEvent(e);
            return;
        }
        if (singleShot_) timer_.stop();
        fire();
    }
    void runAtPassEnd() override { fire(); }

private:
    void fire() {
        if (callback_) callback_();
    }
    void count() { timer_.start(static_cast<int>(std::min<std::uint64_t>(interval_, 0x7fffffff)), Qt::PreciseTimer, this); }

    QBasicTimer timer_;
    std::function<void()> callback_;
    std::uint64_t interval_ = 0;
    bool singleShot_ = false;
};

}  // namespace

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

std::unique_ptr<Timer> QtClock::createTimer() { return std::make_unique<QtTimer>(); }

}  // namespace platform::qt
