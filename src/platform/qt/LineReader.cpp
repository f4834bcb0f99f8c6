#include "platform/qt/LineReader.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

#include "platform/posix/StandardStreams.h"

namespace platform::qt {

LineReader::LineReader(int fd, Handlers handlers)
    : fd_(fd), terminal_(posix::IsTerminal(fd)), handlers_(std::move(handlers)) {
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { readSome(); });
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this, [this] {
        if (!mayRead()) return retry_.start();
        cutLines();
        if (!ended_ && cut_ == read_.size()) notifier_->setEnabled(true);
    });
}

LineReader::~LineReader() = default;

bool LineReader::mayRead() const {
    if (handlers_.mayRead && !handlers_.mayRead()) return false;
    return !terminal_ || !posix::TerminalForegroundIsOther(fd_);
}

void LineReader::pause() {
    notifier_->setEnabled(false);
    if (!retry_.isActive()) retry_.start();
}

void LineReader::readSome() {
    if (!mayRead()) return pause();
    // The notifier said readable; check again without waiting so the read cannot block.
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return;
    read_.resize(kReadBytes);
    const ssize_t n = ::read(fd_, read_.data(), read_.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
        read_.clear();
        return;
    }
    // A terminal we were put in the background of (between the check and the read).
    if (n < 0 && errno == EIO && terminal_ && posix::TerminalForegroundIsOther(fd_)) {
        read_.clear();
        return pause();
    }
    if (n <= 0) {
        read_.clear();
        return finish();
    }
    read_.resize(static_cast<std::size_t>(n));
    cut_ = 0;
    cutLines();
}

void LineReader::cutLines() {
    while (cut_ < read_.size()) {
        if (!mayRead()) return pause();
        const std::size_t lf = read_.find('\n', cut_);
        const std::size_t end = lf == std::string::npos ? read_.size() : lf;
        if (!skipping_) {
            if (line_.size() + (end - cut_) > kMaxLine) {
                skipping_ = true;
                line_.clear();
                if (handlers_.onTooLong) handlers_.onTooLong();
            } else {
                line_.append(read_, cut_, end - cut_);
            }
        }
        cut_ = lf == std::string::npos ? read_.size() : lf + 1;
        if (lf == std::string::npos) break;
        if (skipping_) {
            skipping_ = false;
            continue;
        }
        std::string_view line(line_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string taken = std::move(line_);
        line_.clear();
        if (handlers_.onLine) handlers_.onLine(std::string_view(taken).substr(0, line.size()));
    }
    read_.clear();
    cut_ = 0;
}

void LineReader::finish() {
    ended_ = true;
    notifier_->setEnabled(false);
    retry_.stop();
    if (!line_.empty() && !skipping_ && handlers_.onLine) handlers_.onLine(line_);
    line_.clear();
    if (handlers_.onEnd) handlers_.onEnd();
}

}  // namespace platform::qt
