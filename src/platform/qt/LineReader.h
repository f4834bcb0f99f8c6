#pragma once
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::qt {

// Reads lines from a file descriptor (standard input) on the event loop: a read happens only
// when the descriptor is readable, so the loop never waits for a typist. Each whole line goes
// to onLine without its line end. At the end of the input (or a read error) the descriptor is
// no longer watched and onEnd runs once.
class LineReader : public QObject {
public:
    LineReader(int fd, std::function<void(std::string_view)> onLine, std::function<void()> onEnd);
    ~LineReader() override;

private:
    void readSome();
    void finish();

    int fd_;
    std::function<void(std::string_view)> onLine_;
    std::function<void()> onEnd_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::string pending_;
};

}  // namespace platform::qt
