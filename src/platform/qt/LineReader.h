#pragma once
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::qt {

// Reads lines from a file descriptor (standard input) on the event loop: a read happens only
// when the descriptor is readable, so the loop never waits for a typist, and one pass reads at
// most kReadBytes, so an endless input (/dev/zero, a pasted file) cannot hold the loop. Each
// whole line goes to onLine without its line end. A line longer than kMaxLine is not handed on:
// onTooLong runs once for it and its bytes are skipped up to its line end, so memory stays
// bounded. While mayRead says no (the send queue is full), or while the descriptor is a terminal
// whose foreground is another process group (we run in the background), nothing more is read;
// that is looked at again every kRetryMs. At the end of the input (or a read error) the
// descriptor is no longer watched and onEnd runs once.
class LineReader : public QObject {
public:
    // Longer than any chat line or console command: a longer line is a paste or a stream
    // without line ends, not something meant for the channel.
    static constexpr std::size_t kMaxLine = 4096;
    static constexpr std::size_t kReadBytes = 16 * 1024;
    static constexpr int kRetryMs = 250;

    struct Handlers {
        std::function<void(std::string_view)> onLine;
        std::function<void()> onTooLong;
        std::function<void()> onEnd;
        std::function<bool()> mayRead;  // empty: always
    };

    LineReader(int fd, Handlers handlers);
    ~LineReader() override;

private:
    void readSome();
    // Cuts what was read into lines until it is used up or reading should stop.
    void cutLines();
    bool mayRead() const;
    void pause();
    void finish();

    int fd_;
    bool terminal_;
    Handlers handlers_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer retry_;
    std::string read_;         // read and not yet cut (at most kReadBytes)
    std::size_t cut_ = 0;      // how much of read_ is cut
    std::string line_;         // the unfinished line
    bool skipping_ = false;    // the unfinished line was too long: skipped up to its line end
    bool ended_ = false;
};

}  // namespace platform::qt
