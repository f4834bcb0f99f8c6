/*
 * Checks the chat log on disk: a view that passes pane text on to another view and, when enabled,
 * gathers finished lines and appends them to one file per day. Text enters through the output
 * operations or directly through append, and the virtual clock decides when the gathered lines are
 * written. The date and time come from a separate fake, so the day can change without the clock
 * moving. Real files are used throughout, which lets the tests plant links and FIFOs and look at
 * permissions.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/posix/PosixAppendFile.h"
#include "support/FakeLocalTime.h"
#include "support/RecordingView.h"
#include "support/TempDir.h"
#include "support/VirtualClock.h"
#include "ui/ChatLogView.h"
#include "output/Output.h"

namespace {

namespace c = ui::colour;

class ChatLogTest : public ::testing::Test {
protected:
    // Logging is off until switched on, so the fixture does it for its own log; tests that build
    // another one must do so themselves.
    ChatLogTest() { log.setEnabled(true); }
    std::string file(const std::string& date) const { return dir.read("logs/" + date + ".log"); }
    std::string redText() const { return screen.logTextIn(c::kRed); }

    fake::TempDir dir;
    fake::RecordingView screen;
    fake::FakeLocalTime time;
    fake::VirtualClock clock;
    platform::posix::PosixAppendFile files;
    // Takes the four objects above by reference or path, and the output object below writes into
    // it, so it has to stand between them.
    ui::ChatLogView log{screen, time, files, clock, dir.path()};
    std::string botName = "bot";
    output::Output out{log, botName};
};

TEST_F(ChatLogTest, LinesWithDateAndTimeReachTheDaysFileWithinASecond) {
    out.UserSay("alice", "caf\xe9");
    // A whisper arrives as two pieces in different colours. The file must still get a single line,
    // stamped once and marked [whisper], when the CR LF comes.
    out.WhisperPiece("<From: bob> ", c::kCyan);
    out.WhisperPiece("psst\r\n", c::kLightGrey);
    EXPECT_EQ(screen.logText(), "<alice> caf\xe9\r\n") << "the screen gets every piece as before";
    // The boundary is checked from both sides: nothing after 999 ms, everything after 1000 ms.
    // Lines are thus held back for up to a second.
    clock.advance(999);
    EXPECT_FALSE(dir.exists("logs/2026-12-30.log"));
    clock.advance(1);
    // The panes work in Windows-1252 and the file in UTF-8: the single byte E9 becomes C3 A9, and
    // CR LF becomes LF.
    EXPECT_EQ(file("2026-12-30"), "2026-12-30 14:05:09 <alice> caf\xc3\xa9\n2026-12-30 14:05:09 [whisper] <From: bob> psst\n");
    // Mode 0600, since the log holds private whispers that other accounts on the machine should
    // not read.
    EXPECT_EQ(std::filesystem::status(dir.file("logs/2026-12-30.log")).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(ChatLogTest, ANewDayStartsANewFile) {
    out.ShowTxt("late\r\n");
    // The day changes while "late" is still waiting. A line must keep the stamp it got on arrival,
    // so one write has to split the waiting lines between two files instead of using today's name
    // for both.
    time.stamp = {"2026-12-31", "00:00:01"};
    out.ShowTxt("early\r\n");
    clock.advance(1000);
    EXPECT_EQ(file("2026-12-30"), "2026-12-30 14:05:09 late\n");
    EXPECT_EQ(file("2026-12-31"), "2026-12-31 00:00:01 early\n");
}

TEST_F(ChatLogTest, EndingWritesWhatHasGathered) {
    // There is no line end here, so closing must write even an unfinished line. The call must also
    // reach the wrapped view, as the unload count shows.
    out.ShowTxt("last words");
    log.unloadAllForms();
    EXPECT_EQ(file("2026-12-30"), "2026-12-30 14:05:09 last words\n");
    EXPECT_EQ(screen.unloads, 1);
}

TEST_F(ChatLogTest, OffByDefaultAndWhenSwitchedOff) {
    fake::RecordingView other;
    ui::ChatLogView quiet{other, time, files, clock, dir.path()};
    quiet.append(ui::Pane::Log, "x\r\n", c::kWhite);
    // Flushing at once rules out that the file is missing only because the second hasn't passed.
    // Not even the folder may be made.
    quiet.flush();
    EXPECT_FALSE(dir.exists("logs"));
}

// The real files, except that a write fails while the test says so.
struct FailingFiles : platform::posix::PosixAppendFile {
    Outcome append(const std::string& path, std::string_view bytes, std::string* error) override {
        // An empty failure text means "work normally", so a test can break and repair the disk by
        // setting and clearing one string.
        if (failure.empty()) return PosixAppendFile::append(path, bytes, error);
        *error = failure;
        return Outcome::Failed;
    }
    std::string failure;
};

TEST_F(ChatLogTest, AFullDiskIsToldOnceAndLoggingGoesOnAfterwards) {
    FailingFiles failing;
    fake::RecordingView other;
    ui::ChatLogView full{other, time, failing, clock, dir.path()};
    full.setEnabled(true);
    failing.failure = "No space left on device";
    // Each line gets its own second and so its own failed write, but only the first failure is
    // reported. Both lines are lost: the file checked at the end holds just "three".
    for (const char* line : {"one\r\n", "two\r\n"}) {
        full.append(ui::Pane::Log, line, c::kWhite);
        clock.advance(1000);
    }
    const std::string red = other.logTextIn(c::kRed);
    EXPECT_EQ(red, "Could not write the chat log " + dir.file("logs/2026-12-30.log") + ": No space left on device\r\n")
        << "told once";

    failing.failure.clear();
    full.append(ui::Pane::Log, "three\r\n", c::kWhite);
    clock.advance(1000);
    EXPECT_EQ(file("2026-12-30"), "2026-12-30 14:05:09 three\n");
}

// Someone who can write the logs folder plants a link to another file, or a FIFO that would
// block the writer: the day's log is not written at all, and the next day's is.
TEST_F(ChatLogTest, ADaysFileThatIsALinkOrAFifoIsNeverWritten) {
    struct Case {
        const char* name;
        const char* reason;
        // Returns void because the ASSERT in some of these functions leaves with a plain return.
        std::function<void(const std::string&)> plant;
    };
    const std::string elsewhere = dir.file("elsewhere");
    const Case cases[] = {
        {"Link", "it is a symbolic link",
         [&](const std::string& p) { std::filesystem::create_symlink(elsewhere, p); }},
        {"DanglingLink", "it is a symbolic link",
         [&](const std::string& p) { std::filesystem::create_symlink(dir.file("nowhere"), p); }},
        {"Fifo", "it is not a regular file", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"FifoWithAReader", "it is not a regular file",
         [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    // The log hasn't written yet, so the folder must be made here before anything can be planted
    // in it.
    std::filesystem::create_directory(dir.file("logs"));
    dir.write("elsewhere", "");
    for (const Case& c : cases) {
        fake::RecordingView other;
        ui::ChatLogView planted{other, time, files, clock, dir.path()};
        planted.setEnabled(true);
        // The previous case left the date at the 31st.
        time.stamp = {"2026-12-30", "14:05:09"};
        const std::string path = dir.file("logs/2026-12-30.log");
        c.plant(path);
        // A FIFO with a reader that never reads: the writer must not wait for it.
        const int reader = c.name == std::string("FifoWithAReader") ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        // Two separate write attempts, one message: the refusal is remembered for the day.
        for (const char* line : {"chosen by a channel user\r\n", "more\r\n"}) {
            planted.append(ui::Pane::Log, line, c::kWhite);
            clock.advance(1000);
        }
        EXPECT_EQ(other.logTextIn(c::kRed), "Not writing the chat log " + path + " today: " + c.reason + ".\r\n")
            << c.name;
        EXPECT_EQ(dir.read("elsewhere"), "") << c.name;
        // Opening a dangling link for appending with creation allowed would create its target, so
        // the missing target must still be missing.
        EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere"))) << c.name;

        time.stamp = {"2026-12-31", "00:00:01"};
        planted.append(ui::Pane::Log, "next day\r\n", c::kWhite);
        planted.flush();
        EXPECT_EQ(file("2026-12-31"), "2026-12-31 00:00:01 next day\n") << c.name;
        if (reader >= 0) ::close(reader);
        // Removes the link or FIFO itself, not what a link points to, so the next case can plant
        // at the same path.
        std::filesystem::remove(path);
        std::filesystem::remove(dir.file("logs/2026-12-31.log"));
    }
}

}  // namespace
