// Writing to a reader that may not read: a real pipe, read by the test when it chooses.
#include "platform/posix/OutputBuffer.h"

#include <gtest/gtest.h>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {

using platform::posix::OutputBuffer;
using State = OutputBuffer::State;

struct Pipe {
    Pipe() {
        EXPECT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    }
    ~Pipe() {
        for (int fd : fds)
            if (fd >= 0) ::close(fd);
    }
    std::string readAll() {
        std::string out;
        char buf[65536];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
        return out;
    }
    int fds[2] = {-1, -1};
};

OutputBuffer::Options SmallBuffer(std::size_t capacity) {
    return {capacity, [](std::uint64_t lost) { return "lost " + std::to_string(lost) + "\n"; }};
}

// Fills the pipe itself, so that nothing more goes in until the test reads.
std::size_t FillPipe(int fd) {
    std::size_t n = 0;
    const std::string block(4096, 'f');
    for (ssize_t w; (w = ::write(fd, block.data(), block.size())) > 0;) n += static_cast<std::size_t>(w);
    return n;
}

TEST(OutputBufferTest, LinesGoOutAtOnceWhileTheReaderReads) {
    Pipe pipe;
    OutputBuffer out(pipe.fds[1], SmallBuffer(64));
    EXPECT_EQ(out.write("one\ntwo\n"), State::Empty);
    EXPECT_EQ(pipe.readAll(), "one\ntwo\n");
    EXPECT_EQ(out.lostLines(), 0u);
}

TEST(OutputBufferTest, AFullBufferDropsWholeLinesAndSaysHowManyOnceOutputFlows) {
    Pipe pipe;
    const std::size_t inPipe = FillPipe(pipe.fds[1]);
    OutputBuffer out(pipe.fds[1], SmallBuffer(16));
    EXPECT_EQ(out.write("aaaa\nbbbb\n"), State::Pending);
    // Only the first whole line of this write fits; the rest of it and a line after are dropped.
    EXPECT_EQ(out.write("cccc\ndddd\neeee"), State::Pending);
    EXPECT_EQ(out.write("ffff\n"), State::Pending) << "nothing is kept after a loss until the loss is told";
    EXPECT_EQ(out.buffered(), 15u);
    EXPECT_EQ(out.lostLines(), 3u);

    EXPECT_EQ(pipe.readAll().size(), inPipe);
    EXPECT_EQ(out.flushSome(), State::Empty);
    EXPECT_EQ(pipe.readAll(), "aaaa\nbbbb\ncccc\nlost 3\n") << "the count follows what was kept, once there is room";
    EXPECT_EQ(out.write("gggg\n"), State::Empty);
    EXPECT_EQ(pipe.readAll(), "gggg\n");
}

TEST(OutputBufferTest, AReaderThatGoesAwayBreaksTheStreamAndNothingIsKept) {
    Pipe pipe;
    ::close(pipe.fds[0]);
    pipe.fds[0] = -1;
    ::signal(SIGPIPE, SIG_IGN);
    OutputBuffer out(pipe.fds[1], SmallBuffer(64));
    EXPECT_EQ(out.write("one\n"), State::Broken);
    EXPECT_EQ(out.write("two\n"), State::Broken);
    EXPECT_EQ(out.buffered(), 0u);
}

TEST(OutputBufferTest, TheEndWaitsOnlyAShortWhileForAReaderThatDoesNotRead) {
    Pipe pipe;
    FillPipe(pipe.fds[1]);
    OutputBuffer out(pipe.fds[1], SmallBuffer(64));
    out.write("left\n");
    out.finish(10);  // returns: a reader that never reads cannot hold up the end
    EXPECT_EQ(out.state(), State::Pending);
}

}  // namespace
