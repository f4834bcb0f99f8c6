#pragma once
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/posix/OutputBuffer.h"

namespace platform::qt {

// An OutputBuffer on the event loop: what the reader does not take at once is written when the
// descriptor is writable again, so a reader that stops (a pipe nobody reads, a stalled journal,
// Ctrl+S on a terminal) never holds the loop. onBroken runs once when the reader goes away.
class StreamWriter : public QObject {
public:
    StreamWriter(int fd, posix::OutputBuffer::Options options, std::function<void()> onBroken = {});
    ~StreamWriter() override;

    void write(std::string_view lines);
    // At the end of the program: waits at most waitMs for the reader, then drops what is left.
    void finish(int waitMs) { buffer_.finish(waitMs); }
    const posix::OutputBuffer& buffer() const { return buffer_; }

private:
    void follow(posix::OutputBuffer::State state);

    posix::OutputBuffer buffer_;
    std::function<void()> onBroken_;
    std::unique_ptr<QSocketNotifier> writable_;
};

// Standard output written through a StreamWriter (1 MB). At the end the reader gets a short
// while to take what is left, so a reader that never reads cannot hold up the exit.
class StandardOutput {
public:
    static constexpr int kExitWaitMs = 300;

    explicit StandardOutput(std::function<std::string(std::uint64_t lost)> lostNote);
    ~StandardOutput();
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    void write(std::string_view lines) { writer_->write(lines); }
    std::uint64_t lostLines() const { return writer_->buffer().lostLines(); }

private:
    int fd_;
    std::unique_ptr<StreamWriter> writer_;
};

}  // namespace platform::qt
