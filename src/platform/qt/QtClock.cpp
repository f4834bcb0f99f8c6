#include "platform/qt/QtClock.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTime>
#include <QTimer>
#include <chrono>

namespace platform::qt {

namespace {

class QtTimer : public Timer {
public:
    QtTimer() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (callback_) callback_();
        });
    }
    void setCallback(std::function<void()> cb) override { callback_ = std::move(cb); }
    void setInterval(std::uint64_t ms) override {
        interval_ = ms;
        timer_.setInterval(static_cast<int>(std::min<std::uint64_t>(ms, 0x7fffffff)));
    }
    std::uint64_t interval() const override { return interval_; }
    void setSingleShot(bool s) override { timer_.setSingleShot(s); }
    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> callback_;
    std::uint64_t interval_ = 0;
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
