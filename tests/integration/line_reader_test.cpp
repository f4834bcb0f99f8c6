// Console lines from a real pipe on the event loop: bounded lines, back-pressure, the end.
#include <gtest/gtest.h>

#include <QTest>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Loopback.h"
#include "platform/qt/LineReader.h"

namespace {

using platform::qt::LineReader;

class LineReaderTest : public ::testing::Test {
protected:
    LineReaderTest() {
        EXPECT_EQ(::pipe2(fds_, O_CLOEXEC), 0);
        ::fcntl(fds_[1], F_SETFL, O_NONBLOCK);  // the test writes while its loop reads
        LineReader::Handlers h;
        h.onLine = [this](std::string_view l) { lines.emplace_back(l); };
        h.onTooLong = [this] { ++tooLong; };
        h.onEnd = [this] { ended = true; };
        h.mayRead = [this] { return open; };
        reader = std::make_unique<LineReader>(fds_[0], std::move(h));
    }
    ~LineReaderTest() override {
        reader.reset();
        for (int fd : fds_)
            if (fd >= 0) ::close(fd);
    }
    void write(const std::string& bytes) {
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t n = ::write(fds_[1], bytes.data() + at, bytes.size() - at);
            if (n > 0) at += static_cast<std::size_t>(n);
            else QTest::qWait(1);  // the pipe is full: the reader reads on the loop meanwhile
        }
    }
    void endInput() {
        ::close(fds_[1]);
        fds_[1] = -1;
    }
    bool waitForEnd() { return QTest::qWaitFor([&] { return ended; }, loopback::kWaitMs); }

    int fds_[2] = {-1, -1};
    std::vector<std::string> lines;
    int tooLong = 0;
    bool ended = false;
    bool open = true;
    std::unique_ptr<LineReader> reader;
};

TEST_F(LineReaderTest, LinesWithoutTheirEndsAndALastOneWithoutAnEnd) {
    write("one\r\ntwo\n\nthr");
    endInput();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "thr"}));
    EXPECT_EQ(tooLong, 0);
}

// A line over the limit is not handed on, in pieces or whole, however it is cut into reads; a
// stream without line ends (/dev/zero) is one such line and costs no memory.
TEST_F(LineReaderTest, ALineOverTheLimitIsToldOnceAndSkippedToItsEnd) {
    const std::string atLimit(LineReader::kMaxLine, 'a');
    write(atLimit + "\n" + std::string(LineReader::kMaxLine + 1, 'b') + "\nafter\n");
    write(std::string(1024 * 1024, '\0'));
    write("\nlast\n");
    endInput();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(lines, (std::vector<std::string>{atLimit, "after", "last"}));
    EXPECT_EQ(tooLong, 2);
}

// While the send queue is full nothing more is read: the lines wait in the pipe, and come
// once it has room.
TEST_F(LineReaderTest, NothingIsReadWhileTheQueueIsFull) {
    write("first\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines.size() == 1; }, loopback::kWaitMs));
    open = false;
    write("second\nthird\n");
    QTest::qWait(2 * LineReader::kRetryMs);
    EXPECT_EQ(lines.size(), 1u);
    open = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines.size() == 3; }, loopback::kWaitMs));
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "third"}));
}

}  // namespace
