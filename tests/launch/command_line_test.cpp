#include <gtest/gtest.h>

#include "launch/CommandLine.h"
#include "text/Version.h"

namespace {

using launch::Program;

struct LineCase {
    const char* name;
    std::vector<std::string> args;
    Program program;
    std::string error;  // empty: accepted
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, AcceptsItsOptionsAndNamesTheFirstWrongOne) {
    const LineCase& c = GetParam();
    EXPECT_EQ(launch::ParseCommandLine(c.args, c.program).error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    ::testing::Values(LineCase{"Nothing", {}, Program::Daemon, ""},
                      LineCase{"DirAndDebugView", {"--dir", "/x", "--debug-view"}, Program::Daemon, ""},
                      LineCase{"DirWithEquals", {"--dir=/x"}, Program::Window, ""},
                      LineCase{"DirWithoutFolder", {"--dir"}, Program::Daemon, "option --dir needs a folder"},
                      LineCase{"DirTwice", {"--dir", "/a", "--dir", "/b"}, Program::Daemon, "option --dir given more than once"},
                      LineCase{"DirTwiceJoined", {"--dir=/a", "--dir", "/b"}, Program::Window, "option --dir given more than once"},
                      LineCase{"ControlsInAnOptionShownEscaped", {"--x\n\x1b[2J"}, Program::Daemon, "unknown option --x\\n\\x1b[2J"},
                      LineCase{"DebugViewIsTheDaemons", {"--debug-view"}, Program::Window, "unknown option --debug-view"},
                      LineCase{"SetPasswordWithDir", {"--dir", "/x", "--set-password"}, Program::Daemon, ""},
                      LineCase{"SetPasswordIsTheDaemons", {"--set-password"}, Program::Window,
                               "unknown option --set-password"},
                      LineCase{"Unknown", {"--help", "--frobnicate"}, Program::Daemon, "unknown option --frobnicate"},
                      LineCase{"AttachWithSocket", {"--attach", "--socket", "/tmp/bot.sock"}, Program::Window, ""},
                      LineCase{"AttachIsTheWindows", {"--attach"}, Program::Daemon, "unknown option --attach"},
                      LineCase{"SocketTwice", {"--socket=/a", "--socket", "/b"}, Program::Daemon, "option --socket given more than once"},
                      LineCase{"Positional", {"mybot"}, Program::Daemon, "unexpected argument mybot"}),
    [](const ::testing::TestParamInfo<LineCase>& i) { return std::string(i.param.name); });

TEST(CommandLineValuesTest, TheDirAndTheSwitchesAreKept) {
    const auto c = launch::ParseCommandLine({"--dir", "/srv/bot", "--debug-view", "--version"}, Program::Daemon);
    EXPECT_EQ(c.dir, "/srv/bot");
    EXPECT_TRUE(c.debugView);
    EXPECT_TRUE(c.version);
    EXPECT_FALSE(c.help);
}

TEST(CommandLineValuesTest, TheVersionIsTheProjects) {
    EXPECT_EQ(launch::VersionText("felkbotd"), "felkbotd (FeLK`BoT) " FELK_VERSION "\n");
}

}  // namespace
