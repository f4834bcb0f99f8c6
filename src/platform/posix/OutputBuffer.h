#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform::posix {

// What a program writes to a reader that may not read (standard output, a control-socket
// client): whole lines go into a bounded buffer and out to a non-blocking descriptor as fast as
// the reader takes them; nothing ever waits for the reader. When the buffer is full, lines are
// dropped and counted, and once there is room again one line (made by lostNote) says how many
// were lost, before the next line that is kept.
class OutputBuffer {
public:
    struct Options {
        std::size_t capacity = 1024 * 1024;
        std::function<std::string(std::uint64_t lost)> lostNote;  // one whole line, '\n' included
    };
    enum class State { Empty, Pending, Broken };

    // fd: a descriptor opened non-blocking, or a socket (written with MSG_DONTWAIT).
    OutputBuffer(int fd, Options options);

    // Takes the whole lines of bytes that fit (a line is up to and with its '\n'; a last piece
    // without one counts as a line) and writes as much as the reader takes now.
    State write(std::string_view lines);
    // Writes as much of what is buffered as the reader takes now.
    State flushSome();
    // At the end: waits at most waitMs for the reader to take what is left, then gives up.
    void finish(int waitMs);

    std::size_t buffered() const { return data_.size() - sent_; }
    std::uint64_t lostLines() const { return lostTotal_; }
    State state() const;

private:
    bool take(std::string_view piece);
    void noteLost();

    int fd_;
    bool socket_ = false;
    Options options_;
    std::string data_;
    std::size_t sent_ = 0;          // bytes of data_ already written
    std::uint64_t lost_ = 0;        // lines dropped since the last note
    std::uint64_t lostTotal_ = 0;
    bool broken_ = false;           // the reader went away: nothing more is kept
};

// A descriptor for writing standard output without blocking, without touching the open file
// that the shell shares with us: a pipe, FIFO or terminal is opened anew with O_NONBLOCK; a
// socket (the journal's stream) is written with MSG_DONTWAIT; a regular file is used as it is.
int OpenStandardOutputForWriting();

}  // namespace platform::posix
