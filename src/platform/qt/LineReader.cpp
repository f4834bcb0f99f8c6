#include "platform/qt/LineReader.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace platform::qt {

namespace {
// A line longer than this is cut into pieces: a stream without line ends cannot grow memory.
constexpr std::size_t kMaxLine = 64 * 1024;
}  // namespace

LineReader::LineReader(int fd, std::function<void(std::string_view)> onLine, std::function<void()> onEnd)
    : fd_(fd), onLine_(std::move(onLine)), onEnd_(std::move(onEnd)) {
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { readSome(); });
}

LineReader::~LineReader() = default;

void LineReader::readSome() {
    // The notifier said readable; check again without waiting so the read cannot block.
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return;
    char buf[4096];
    const ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
        finish();
        return;
    }
    pending_.append(buf, static_cast<std::size_t>(n));
    std::size_t from = 0;
    for (std::size_t lf; (lf = pending_.find('\n', from)) != std::string::npos; from = lf + 1) {
        std::string_view line(pending_.data() + from, lf - from);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        onLine_(line);
    }
    pending_.erase(0, from);
    if (pending_.size() > kMaxLine) {
        onLine_(pending_);
        pending_.clear();
    }
}

void LineReader::finish() {
    notifier_->setEnabled(false);
    if (!pending_.empty()) onLine_(pending_);
    pending_.clear();
    if (onEnd_) onEnd_();
}

}  // namespace platform::qt
