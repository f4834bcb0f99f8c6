#include "platform/qt/SignalWatcher.h"

#include <QTimer>
#include <csignal>
#include <unistd.h>

#include "platform/posix/ProcessStart.h"

namespace platform::qt {

SignalWatcher::SignalWatcher(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
    const int fd = posix::SignalPipe();
    if (fd < 0) return;
    // A signal caught before the loop ran is waiting in the pipe: the notifier reports it as
    // soon as the loop starts.
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this, fd] {
        unsigned char b = 0;
        while (::read(fd, &b, 1) == 1) {
            if (b == SIGTERM || b == SIGINT) posix::EndingInOrder();
            if (onSignal_) onSignal_(b);
        }
    });
    QTimer::singleShot(0, this, [] { posix::LoopIsRunning(); });
}

// The handlers stay: a signal after this is kept in the pipe and changes nothing.
SignalWatcher::~SignalWatcher() = default;

}  // namespace platform::qt
