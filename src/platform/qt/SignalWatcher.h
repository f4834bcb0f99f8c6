#pragma once
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace platform::qt {

// Turns SIGTERM, SIGINT and SIGHUP into a call on the event-loop thread, so the program can
// end in order (lists saved, socket closed) instead of dying mid-write. The signals are caught
// from the start of main (posix::PrepareProcess); those caught before this watcher existed are
// handed on when the event loop runs.
class SignalWatcher : public QObject {
public:
    explicit SignalWatcher(std::function<void(int signal)> onSignal);
    ~SignalWatcher() override;

private:
    std::function<void(int)> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace platform::qt
