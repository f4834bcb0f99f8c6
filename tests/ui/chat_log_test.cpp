#include <gtest/gtest.h>

#include <filesystem>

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
    ChatLogTest() { log.setEnabled(true); }
    std::string file(const std::string& date) const { return dir.read("logs/" + date + ".log"); }
    std::string redText() const { return screen.logTextIn(c::kRed); }

    fake::TempDir dir;
    fake::RecordingView screen;
    fake::FakeLocalTime time;
    fake::VirtualClock clock;
    platform::posix::PosixAppendFile files;
    ui::ChatLogView log{screen, time, files, clock, dir.path()};
    std::string botName = "bot";
    output::Output out{log, botName};
};

TEST_F(ChatLogTest, LinesWithDateAndTimeReachTheDaysFileWithinASecond) {
    out.UserSay("alice", "caf\xe9");
    out.WhisperPiece("<From: bob> ", c::kCyan);
    out.WhisperPiece("psst\r\n", c::kLightGrey);
    EXPECT_EQ(screen.logText(), "<alice> caf\xe9\r\n") << "the screen gets every piece as before";
    clock.advance(999);
    EXPECT_FALSE(dir.exists("logs/2026-12-30.log"));
    clock.advance(1);
    EXPECT_EQ(file("2026-12-30"), "2026-12-30 14:05:09 <alice> caf\xc3\xa9\n2026-12-30 14:05:09 [whisper] <From: bob> psst\n");
    EXPECT_EQ(std::filesystem::status(dir.file("logs/2026-12-30.log")).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(ChatLogTest, ANewDayStartsANewFile) {
    out.ShowTxt("late\r\n");
    time.stamp = {"2026-12-31", "00:00:01"};
    out.ShowTxt("early\r\n");
    clock.advance(1000);
    EXPECT_EQ(file("2026-12-30"), "2026-12-30 14:05:09 late\n");
    EXPECT_EQ(file("2026-12-31"), "2026-12-31 00:00:01 early\n");
}

TEST_F(ChatLogTest, EndingWritesWhatHasGathered) {
    out.ShowTxt("last words");
    log.unloadAllForms();
    EXPECT_EQ(file("2026-12-30"), "2026-12-30 14:05:09 last words\n");
    EXPECT_EQ(screen.unloads, 1);
}

TEST_F(ChatLogTest, OffByDefaultAndWhenSwitchedOff) {
    fake::RecordingView other;
    ui::ChatLogView quiet{other, time, files, clock, dir.path()};
    quiet.append(ui::Pane::Log, "x\r\n", c::kWhite);
    quiet.flush();
    EXPECT_FALSE(dir.exists("logs"));
}

TEST_F(ChatLogTest, AFullDiskIsToldOnceAndLoggingGoesOnAfterwards) {
    std::filesystem::create_directory(dir.file("logs"));
    std::filesystem::create_symlink("/dev/full", dir.file("logs/2026-12-30.log"));
    out.ShowTxt("one\r\n");
    clock.advance(1000);
    out.ShowTxt("two\r\n");
    clock.advance(1000);
    const std::string red = redText();
    EXPECT_NE(red.find("Could not write the chat log"), std::string::npos) << red;
    EXPECT_NE(red.find("No space left on device"), std::string::npos) << red;
    EXPECT_EQ(red.find("Could not write", 1), std::string::npos) << "told once: " << red;

    std::filesystem::remove(dir.file("logs/2026-12-30.log"));
    out.ShowTxt("three\r\n");
    clock.advance(1000);
    EXPECT_EQ(file("2026-12-30"), "2026-12-30 14:05:09 three\n");
}

}  // namespace
