#include "platform/posix/OutputBuffer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::posix {

namespace {

std::uint64_t CountLines(std::string_view bytes) {
    if (bytes.empty()) return 0;
    const auto ends = static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    return ends + (bytes.back() == '\n' ? 0 : 1);
}

bool IsSocket(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

OutputBuffer::OutputBuffer(int fd, Options options) : fd_(fd), socket_(IsSocket(fd)), options_(std::move(options)) {}

OutputBuffer::State OutputBuffer::state() const {
    if (broken_) return State::Broken;
    return buffered() == 0 ? State::Empty : State::Pending;
}

bool OutputBuffer::take(std::string_view piece) {
    if (buffered() + piece.size() > options_.capacity) return false;
    if (sent_ > 0 && sent_ >= data_.size() / 2) {  // keep the buffer from creeping forward
        data_.erase(0, sent_);
        sent_ = 0;
    }
    data_.append(piece);
    return true;
}

void OutputBuffer::noteLost() {
    if (lost_ == 0 || !options_.lostNote) return;
    if (take(options_.lostNote(lost_))) lost_ = 0;
}

OutputBuffer::State OutputBuffer::write(std::string_view lines) {
    if (broken_) return State::Broken;
    noteLost();
    // The longest run of whole lines that fits; the rest is dropped.
    std::size_t keep = 0;
    if (lost_ == 0) {
        const std::size_t room = options_.capacity - std::min(options_.capacity, buffered());
        if (lines.size() <= room) {
            keep = lines.size();
        } else if (std::size_t lf = lines.substr(0, room).rfind('\n'); lf != std::string_view::npos) {
            keep = lf + 1;
        }
    }
    take(lines.substr(0, keep));
    const std::uint64_t dropped = CountLines(lines.substr(keep));
    lost_ += dropped;
    lostTotal_ += dropped;
    return flushSome();
}

OutputBuffer::State OutputBuffer::flushSome() {
    while (!broken_ && buffered() > 0) {
        const char* p = data_.data() + sent_;
        const std::size_t n = buffered();
        const ssize_t w = socket_ ? ::send(fd_, p, n, MSG_DONTWAIT | MSG_NOSIGNAL) : ::write(fd_, p, n);
        if (w > 0) {
            sent_ += static_cast<std::size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return State::Pending;
        const bool gone = w == 0 || errno == EPIPE || errno == ECONNRESET || errno == ENOTCONN || errno == EBADF;
        // Another failure (a full disk) loses what is buffered; later lines are tried again.
        const std::uint64_t dropped = CountLines(std::string_view(data_).substr(sent_));
        lost_ += dropped;
        lostTotal_ += dropped;
        data_.clear();
        sent_ = 0;
        if (gone) broken_ = true;  // the reader went away: the lines have nowhere to go
        return state();
    }
    if (!broken_ && buffered() == 0) {
        data_.clear();
        sent_ = 0;
        if (lost_ > 0) {  // output flows again: say what was lost
            noteLost();
            return flushSome();
        }
    }
    return state();
}

void OutputBuffer::finish(int waitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (flushSome() == State::Pending) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return;
    }
}

int OpenStandardOutputForWriting() {
    struct stat st {};
    if (::fstat(STDOUT_FILENO, &st) != 0) return STDOUT_FILENO;
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) {
        const int fd = ::open("/proc/self/fd/1", O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd >= 0) return fd;
        // Without /proc the shared open file itself becomes non-blocking.
        const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
        if (flags >= 0) ::fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
    }
    return STDOUT_FILENO;
}

}  // namespace platform::posix
