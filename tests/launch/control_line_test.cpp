#include <gtest/gtest.h>

#include "launch/ControlLine.h"
#include "launch/ControlSocket.h"

namespace {

using launch::ControlCommand;

struct CtlCase {
    const char* name;
    std::vector<std::string> args;
    std::string error;  // empty: accepted
    ControlCommand command = ControlCommand::None;
    std::string text = {};
    int lines = 20;
    bool follow = false;
};

void PrintTo(const CtlCase& c, std::ostream* os) { *os << c.name; }

class ControlLineTest : public ::testing::TestWithParam<CtlCase> {};

TEST_P(ControlLineTest, ReadsTheCommandAndItsArguments) {
    const CtlCase& c = GetParam();
    const launch::ControlLine l = launch::ParseControlLine(c.args);
    EXPECT_EQ(l.error, c.error);
    if (!c.error.empty()) return;
    EXPECT_EQ(l.command, c.command);
    EXPECT_EQ(l.text, c.text);
    EXPECT_EQ(l.tailLines, c.lines);
    EXPECT_EQ(l.follow, c.follow);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ControlLineTest,
    ::testing::Values(
        CtlCase{"Status", {"--dir", "/srv/bot", "status"}, "", ControlCommand::Status},
        CtlCase{"SendJoinsTheWords", {"send", "/addsafe", "bob"}, "", ControlCommand::Send, "/addsafe bob"},
        CtlCase{"SendKeepsDashedWords", {"--socket=/s", "send", "-x", "--dir"}, "", ControlCommand::Send, "-x --dir"},
        CtlCase{"TailDefaults", {"tail"}, "", ControlCommand::Tail, "", 20, false},
        CtlCase{"TailCountAndFollow", {"tail", "-n", "5", "-f"}, "", ControlCommand::Tail, "", 5, true},
        CtlCase{"TailJoinedCount", {"tail", "-n100"}, "", ControlCommand::Tail, "", 100, false},
        CtlCase{"NoCommand", {"--dir", "/x"}, "no command given"},
        CtlCase{"UnknownCommand", {"restart"}, "unknown command restart"},
        CtlCase{"SendWithoutText", {"send"}, "send needs the text to send"},
        CtlCase{"TailBadCount", {"tail", "-n", "many"}, "tail -n needs a number of lines"},
        CtlCase{"TailMissingCount", {"tail", "-n"}, "tail -n needs a number of lines"},
        CtlCase{"StopWithArgument", {"stop", "now"}, "unexpected argument now"},
        CtlCase{"DirAndSocket", {"--dir", "/x", "--socket", "/s", "status"}, "--dir and --socket name the bot twice; give one"},
        CtlCase{"SocketWithoutPath", {"--socket"}, "option --socket needs a path"}),
    [](const ::testing::TestParamInfo<CtlCase>& i) { return std::string(i.param.name); });

TEST(SocketPlaceTest, TheRuntimeFolderElseAPrivateFolderInTheTemporaryOne) {
    launch::SocketFacts facts{"/home/op/.config/felkbot/one", "/run/user/1000", "", 1000};
    const launch::SocketPlace runtime = launch::ChooseSocketPlace(facts);
    EXPECT_EQ(runtime.folder, "/run/user/1000/felkbot");
    EXPECT_EQ(runtime.path, "/run/user/1000/felkbot/" + launch::ShortHash(facts.canonicalDir) + ".sock");
    EXPECT_EQ(launch::ShortHash(facts.canonicalDir).size(), 12u);

    facts.xdgRuntimeDir = "";
    EXPECT_EQ(launch::ChooseSocketPlace(facts).folder, "/tmp/felkbot-1000");
    facts.tempDir = "/var/tmp/";
    EXPECT_EQ(launch::ChooseSocketPlace(facts).folder, "/var/tmp/felkbot-1000");
    facts.xdgRuntimeDir = "relative/run";
    EXPECT_EQ(launch::ChooseSocketPlace(facts).folder, "/var/tmp/felkbot-1000") << "a relative runtime folder is not used";

    launch::SocketFacts other = facts;
    other.canonicalDir = "/home/op/.config/felkbot/two";
    EXPECT_NE(launch::ChooseSocketPlace(other).path, launch::ChooseSocketPlace(facts).path) << "one socket per directory";
}

}  // namespace
