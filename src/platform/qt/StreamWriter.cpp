/*
 * Passes output to a buffer and lets a write notifier flush the rest whenever the descriptor can
 * take more; every write and flush reports its state to follow().
 */
#include "platform/qt/StreamWriter.h"

#include <unistd.h>

namespace platform::qt {

StreamWriter::StreamWriter(int fd, posix::OutputBuffer::Options options, std::function<void()> onBroken)
    : buffer_(fd, std::move(options)), onBroken_(std::move(onBroken)) {
    writable_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    writable_->setEnabled(false);
    connect(writable_.get(), &QSocketNotifier::activated, this, [this] { follow(buffer_.flushSome()); });
}

StreamWriter::~StreamWriter() = default;

void StreamWriter::write(std::string_view lines) { follow(buffer_.write(lines)); }

void StreamWriter::follow(posix::OutputBuffer::State state) {
    using State = posix::OutputBuffer::State;
    // Enabled only while bytes wait, as a writable descriptor would otherwise wake the loop
    // continually.
    writable_->setEnabled(state == State::Pending);
    if (state == State::Broken && onBroken_) {
        // Moved out first, so a break is reported once even if the callback writes again.
        auto broken = std::move(onBroken_);
        onBroken_ = nullptr;
        broken();
    }
}

StandardOutput::StandardOutput(std::function<std::string(std::uint64_t)> lostNote)
    : fd_(posix::OpenStandardOutputForWriting()),
      writer_(std::make_unique<StreamWriter>(fd_, posix::OutputBuffer::Options{1024 * 1024, std::move(lostNote)})) {}

StandardOutput::~StandardOutput() {
    // Waits at most kExitWaitMs for remaining output; the writer must go before its descriptor
    // closes.
    writer_->finish(kExitWaitMs);
    writer_.reset();
    if (fd_ != STDOUT_FILENO) ::close(fd_);
}

}  // namespace platform::qt
