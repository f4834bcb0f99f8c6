#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <stdexcept>

#include "net/Framer.h"
#include "support/RecordingView.h"
#include "support/VirtualClock.h"
#include "settings/Switches.h"

namespace {

// A framer with what it shows and dispatches recorded.
struct FramerRig {
    settings::Switches boxes;
    std::string botName;
    fake::VirtualClock clock;
    fake::RecordingView view;
    output::Output out{view, botName};
    std::vector<std::string> lines;
    int loginIncorrect = 0;
    net::Framer framer{boxes, out, clock, [this](const std::string& l) { lines.push_back(l); },
                       [this] { ++loginIncorrect; }};
};

class FramerTest : public ::testing::Test, protected FramerRig {
protected:
    // The chunks of one burst, then the quiet after it.
    std::vector<std::string> frame(const std::vector<std::string>& chunks) {
        for (const auto& c : chunks) framer.FrameLines(c);
        clock.advance(net::Framer::kHoldMs);
        return lines;
    }
    std::string redText() const { return view.logTextIn(ui::colour::kRed); }
};

// What a received piece is taken for, by the gateway's answers of both kinds of server.
struct GatewayPieceCase {
    const char* name;
    const char* chunk;
    int accepted;        // "Battle.net Accepted the connection" lines
    int refused;         // "Invalid Password." and the disconnect action
    const char* passed;  // the line handed on as an event line, or nullptr
};

class FramerGatewayPieceTest : public ::testing::TestWithParam<GatewayPieceCase>, protected FramerRig {};

TEST_P(FramerGatewayPieceTest, IsTakenForWhatItIs) {
    const GatewayPieceCase& c = GetParam();
    framer.FrameLines(c.chunk);
    clock.advance(net::Framer::kHoldMs);
    auto count = [&](const std::string& text, std::optional<ui::Rgb> colour) {
        int n = 0;
        for (const auto& p : view.log) n += p.text == text && (!colour || p.colour == *colour);
        return n;
    };
    EXPECT_EQ(count("Battle.net Accepted the connection\r\n", std::nullopt), c.accepted);
    EXPECT_EQ(count("Invalid Password.\r\n", ui::colour::kRed), c.refused);
    EXPECT_EQ(loginIncorrect, c.refused);
    if (c.passed) EXPECT_EQ(lines, std::vector<std::string>{c.passed});
    else EXPECT_TRUE(lines.empty()) << lines.front();
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, FramerGatewayPieceTest,
    ::testing::Values(
        GatewayPieceCase{"Banner", "Connection from [10.0.0.1]\r\n", 1, 0, nullptr},
        GatewayPieceCase{"OtherServersBanner", "BOT or Telnet Connection from [127.0.0.1]\r\n", 1, 0, nullptr},
        GatewayPieceCase{"LoginIncorrect", "Login incorrect\r\n", 0, 1, nullptr},
        GatewayPieceCase{"OtherServersLoginFailed", "Login failed.\r\nUsername: ", 0, 1, nullptr},
        // Only whole pieces: chat text holding the same words is never taken for them.
        GatewayPieceCase{"LoginIncorrectWithMore", "Login incorrect.\r\n", 0, 0, "Login incorrect."},
        GatewayPieceCase{"LoginIncorrectInLowerCase", "login incorrect\r\n", 0, 0, "login incorrect"},
        GatewayPieceCase{"LoginIncorrectlyTyped", "Login incorrectly typed\r\n", 0, 0, "Login incorrectly typed"},
        GatewayPieceCase{"LoginFailedWithoutItsStop", "Login failed\r\n", 0, 0, "Login failed"},
        GatewayPieceCase{"LoginFailedWithMore", "Login failed. Try again\r\n", 0, 0, "Login failed. Try again"},
        GatewayPieceCase{"LoginFailedInTalk", "1005 TALK x 0010 \"Login failed.\"\r\n", 0, 0,
                         "1005 TALK x 0010 \"Login failed.\""},
        GatewayPieceCase{"OtherBannerInTalk", "1005 TALK x 0010 \"BOT or Telnet Connection from [\"\r\n", 0, 0,
                         "1005 TALK x 0010 \"BOT or Telnet Connection from [\""},
        GatewayPieceCase{"OtherBannerNotAtTheStart", " BOT or Telnet Connection from [1.2.3.4]\r\n", 0, 0,
                         " BOT or Telnet Connection from [1.2.3.4]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FramerTest, PromptsAreDropped) {
    frame({"Enter your account name and password.\r\nUse 'anonymous' if you only want to issue queries.\r\n"
           "\r\nUsername:"});
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(view.logText(), "");
    EXPECT_EQ(framer.PartialLine(), "");
    // The gateway ends no line after its prompts: an event line that follows them still counts.
    frame({" Password: 2010 NAME bot\r\n1007 CHANNEL \"Home\"\r\n"});
    EXPECT_EQ(lines, (std::vector<std::string>{"2010 NAME bot", "1007 CHANNEL \"Home\""}));
    EXPECT_EQ(framer.PartialLine(), "");
}

TEST_F(FramerTest, TwoLinesInOneChunkInOrder) {
    frame({"1002 JOIN a 0010 [CHAT]\r\n1003 LEAVE a 0010\r\n"});
    EXPECT_EQ(lines, (std::vector<std::string>{"1002 JOIN a 0010 [CHAT]", "1003 LEAVE a 0010"}));
    EXPECT_EQ(framer.PartialLine(), "");
}

TEST_F(FramerTest, PieceNotStartingAnEventIsGluedToTheLineBefore) {
    frame({"1005 TALK x 0010 \"hello\r\nworld\"\r\n1003 LEAVE y 0010\r\n"});
    EXPECT_EQ(lines, (std::vector<std::string>{"1005 TALK x 0010 \"helloworld\"", "1003 LEAVE y 0010"}));
}

TEST_F(FramerTest, SplitLineIsJoinedWhateverItsContinuationStartsWith) {
    // The continuation starts with "1": it is still the rest of the line, not a new event.
    frame({"1005 TALK x 0010 \"I have ", "123 apples\"\r\n1003 LEAVE y 0010\r\n"});
    EXPECT_EQ(lines, (std::vector<std::string>{"1005 TALK x 0010 \"I have 123 apples\"", "1003 LEAVE y 0010"}));
}

TEST_F(FramerTest, UnfinishedLineIsDispatchedOnceWhenComplete) {
    frame({"1005 TALK x 0010 \"hel"});
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(framer.PartialLine(), "1005 TALK x 0010 \"hel");
    frame({"lo\""});
    EXPECT_TRUE(lines.empty());
    frame({"\r\n"});
    EXPECT_EQ(lines, (std::vector<std::string>{"1005 TALK x 0010 \"hello\""}));
}

TEST_F(FramerTest, LineEndSplitBetweenChunks) {
    frame({"1003 LEAVE a 0010\r", "\n1003 LEAVE b 0010\r\n"});
    EXPECT_EQ(lines, (std::vector<std::string>{"1003 LEAVE a 0010", "1003 LEAVE b 0010"}));
}

TEST_F(FramerTest, GluedContinuationCutByAChunkWaitsForItsEnd) {
    frame({"1005 TALK x 0010 \"a\r\nb", "c\"\r\n"});
    EXPECT_EQ(lines, (std::vector<std::string>{"1005 TALK x 0010 \"abc\""}));
}

TEST_F(FramerTest, BannerPromptOrRefusedLogonEndsTheLineBeforeIt) {
    // Each of them is emptied, so a stray piece after it stands alone instead of being glued to
    // the event line before.
    frame({"1005 TALK x 0010 \"hi\"\r\nConnection from [1.2.3.4]\r\nrest\r\n1003 LEAVE y 0010\r\n"
           "Username: \r\nmore\r\n1003 LEAVE z 0010\r\nLogin incorrect\r\nlast\r\n"
           "1003 LEAVE w 0010\r\nBOT or Telnet Connection from [1.2.3.4]\r\nnext\r\n"
           "1003 LEAVE v 0010\r\nLogin failed.\r\nend\r\n"});
    EXPECT_EQ(lines, (std::vector<std::string>{"1005 TALK x 0010 \"hi\"", "rest", "1003 LEAVE y 0010", "more",
                                               "1003 LEAVE z 0010", "last", "1003 LEAVE w 0010", "next",
                                               "1003 LEAVE v 0010", "end"}));
}

TEST_F(FramerTest, LoginIncorrectReportsAndRunsTheDisconnect) {
    frame({"Login incorrect\r\nUsername: "});
    EXPECT_EQ(loginIncorrect, 1);
    EXPECT_TRUE(lines.empty());
    ASSERT_FALSE(view.log.empty());
    EXPECT_EQ(view.log[0].text, "Invalid Password.\r\n");
    EXPECT_EQ(view.log[0].colour, ui::colour::kRed);
}

TEST_F(FramerTest, DebugViewShowsEveryReceivedPieceOnce) {
    boxes.Set(ui::Box::DebugView, true);
    frame({"Connection from [1.2.3.4]\r\nUsername: ", "Password: \r\n2010 NAME b", "ot\r\n"});
    EXPECT_EQ(view.logText(),
              "Connection from [1.2.3.4]\r\nBattle.net Accepted the connection\r\nUsername: \r\n"
              "Password: \r\n2010 NAME b\r\not\r\n");
    for (const auto& p : view.log)
        if (p.text.rfind("Battle.net", 0) != 0) {
            EXPECT_EQ(p.colour, ui::colour::kWhite);
        }
    EXPECT_EQ(lines, (std::vector<std::string>{"2010 NAME bot"}));
}

TEST_F(FramerTest, ParserFailureIsReportedAndTheRestOfTheChunkDropped) {
    net::Framer failing{boxes, out, clock,
                        [this](const std::string& l) {
                            if (l == "1005 bad") throw std::runtime_error("bad line");
                            lines.push_back(l);
                        },
                        [] {}};
    failing.FrameLines("1003 a\r\n1005 bad\r\n1003 b\r\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"1003 a"}));
    EXPECT_EQ(view.logText(), "Error Occured in parser, Nunber: 5, Description: bad line\r\n");
    clock.advance(net::Framer::kHoldMs);
    EXPECT_EQ(lines, (std::vector<std::string>{"1003 a"})) << "a line after the failure was kept back";
    failing.FrameLines("1003 c\r\n");
    clock.advance(net::Framer::kHoldMs);
    EXPECT_EQ(lines.back(), "1003 c");
}

// A piece that begins with 1, 2 or 3 starts an event line; any other continues the line before,
// unless gluing it would put a CR LF inside that line.
TEST(FramerGlueTest, WhichPiecesStartALine) {
    struct Case {
        const char* name;
        std::string chunk;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"OneStarts", "1005 TALK a 0010 \"x\"\r\n1003 LEAVE a 0010\r\n", {"1005 TALK a 0010 \"x\"", "1003 LEAVE a 0010"}},
        {"TwoStarts", "1005 TALK a 0010 \"x\"\r\n2010 NAME b\r\n", {"1005 TALK a 0010 \"x\"", "2010 NAME b"}},
        {"ThreeStarts", "1005 TALK a 0010 \"x\"\r\n3000 INFO \"i\"\r\n", {"1005 TALK a 0010 \"x\"", "3000 INFO \"i\""}},
        {"FourContinues", "1005 TALK a 0010 \"x\"\r\n4000 y\r\n", {"1005 TALK a 0010 \"x\"4000 y"}},
        {"ZeroContinues", "1005 TALK a 0010 \"x\"\r\n0 y\r\n", {"1005 TALK a 0010 \"x\"0 y"}},
        {"CrThenLfIsNoJunction", "1005 TALK a 0010 \"x\r\r\n\nmore\r\n", {"1005 TALK a 0010 \"x\r", "\nmore"}},
        {"CrThenTextIsGlued", "1005 TALK a 0010 \"x\r\r\nmore\r\n", {"1005 TALK a 0010 \"x\rmore"}},
        {"TextThenLfIsGlued", "1005 TALK a 0010 \"x\r\n\nmore\r\n", {"1005 TALK a 0010 \"x\nmore"}},
    };
    for (const Case& c : cases) {
        // Whole, and with the junction between two chunks.
        for (std::size_t cut : {c.chunk.size(), c.chunk.find("\r\n") + 2}) {
            FramerRig rig;
            rig.framer.FrameLines(c.chunk.substr(0, cut));
            if (cut < c.chunk.size()) rig.framer.FrameLines(c.chunk.substr(cut));
            rig.framer.Flush();
            EXPECT_EQ(rig.lines, c.lines) << c.name << " cut at " << cut;
        }
    }
}

TEST_F(FramerTest, ContinuationStartingTheNextChunkIsGluedToTheLineThatEndedTheChunk) {
    EXPECT_EQ(frame({"1004 WHISPER x 0010 \"say hel\r\n", "lo\"\r\n", "\nmore\r\n"}),
              (std::vector<std::string>{"1004 WHISPER x 0010 \"say hello\"\nmore"}));
}

TEST_F(FramerTest, LineThatEndsAChunkWaitsOnlyTheHold) {
    framer.FrameLines("1003 LEAVE a 0010\r\n");
    clock.advance(net::Framer::kHoldMs - 1);
    EXPECT_TRUE(lines.empty());
    clock.advance(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"1003 LEAVE a 0010"}));
    // A piece after the hold has no line to continue.
    framer.FrameLines("late\r\n1003 LEAVE b 0010\r\n");
    framer.Flush();
    EXPECT_EQ(lines, (std::vector<std::string>{"1003 LEAVE a 0010", "late", "1003 LEAVE b 0010"}));
    // The next event line hands the held one on at once.
    framer.FrameLines("1003 LEAVE c 0010\r\n");
    framer.FrameLines("1003 LEAVE d 0010\r");
    EXPECT_EQ(lines.back(), "1003 LEAVE c 0010");
    // A new connection hands on the complete line the old one held and drops its unfinished text.
    framer.FrameLines("\n1003 LEAVE e");
    framer.Reset();
    EXPECT_EQ(lines.back(), "1003 LEAVE d 0010");
    EXPECT_EQ(framer.PartialLine(), "");
    framer.FrameLines(" 0010\r\n");
    framer.Flush();
    EXPECT_EQ(lines.back(), " 0010");
}

// A line followed by unfinished text that would continue it: it waits for that text's line end
// only as long as the hold, and a teardown (Flush) hands it on at once; the text waits.
TEST_F(FramerTest, ALineBeforeUnfinishedTextIsNeverLostOrLate) {
    framer.FrameLines("1002 JOIN bob 0010 [CHAT]\r\nxyz");
    EXPECT_TRUE(lines.empty());
    framer.Flush();
    EXPECT_EQ(lines, (std::vector<std::string>{"1002 JOIN bob 0010 [CHAT]"}));
    EXPECT_EQ(framer.PartialLine(), "xyz");

    framer.FrameLines("\r\n1002 JOIN carol 0010 [CHAT]\r\nxyz");
    clock.advance(net::Framer::kHoldMs);
    EXPECT_EQ(lines.back(), "1002 JOIN carol 0010 [CHAT]") << "the hold ends the wait";
    framer.FrameLines("rest\r\n");
    framer.Flush();
    EXPECT_EQ(lines.back(), "xyzrest") << "after the hold the text is a line of its own";
    // Followed by the start of an event line, the line is complete and goes at once.
    framer.FrameLines("1002 JOIN dave 0010 [CHAT]\r\n1003 LEA");
    EXPECT_EQ(lines.back(), "1002 JOIN dave 0010 [CHAT]");
}

// A handler that tears the connection down while its chunk is dispatched: the held line still
// comes after the chunk's other lines, in the order they came.
TEST(FramerOrderTest, ATeardownDuringAChunkKeepsTheHeldLineLast) {
    struct Case {
        const char* name;
        std::string chunk;
        bool resetOnFirstLine;  // else Flush: a teardown; Reset: a new connection
    };
    const Case cases[] = {
        {"FlushFromAHandler", "1003 a\r\n1003 b\r\n1003 c\r\n", false},
        {"ResetFromAHandler", "1003 a\r\n1003 b\r\n1003 c\r\n", true},
        {"FlushBeforeAFragment", "1003 a\r\n1003 b\r\n1003 c\r\nxyz", false},
        {"LoginIncorrectFirst", "Login incorrect\r\n1003 a\r\n1003 b\r\n1003 c\r\n", false},
    };
    for (const Case& c : cases) {
        FramerRig rig;
        net::Framer* framer = nullptr;
        net::Framer f{rig.boxes, rig.out, rig.clock,
                      [&](const std::string& l) {
                          rig.lines.push_back(l);
                          if (l == "1003 a") c.resetOnFirstLine ? framer->Reset() : framer->Flush();
                      },
                      [&] { framer->Flush(); }};
        framer = &f;
        f.FrameLines(c.chunk);
        EXPECT_EQ(rig.lines, (std::vector<std::string>{"1003 a", "1003 b", "1003 c"})) << c.name;
    }
}

std::string LongTalk() { return "1005 TALK x 0010 \"" + std::string(net::Framer::kMaxLine, 'a') + "\""; }

struct LongLineCase {
    const char* name;
    std::size_t chunk;  // 0: the whole stream in one chunk
};
void PrintTo(const LongLineCase& c, std::ostream* os) { *os << c.name; }
class FramerLongLinesTest : public FramerTest, public ::testing::WithParamInterface<LongLineCase> {};

TEST_P(FramerLongLinesTest, OverlongLineIsDroppedWithOneRedLine) {
    // Its rest, a piece that continues it and a piece of it that looks like an event line all go.
    const std::string stream = "1003 LEAVE a 0010\r\n" + LongTalk() + "1005 TALK y 0010 \"smuggled\"\r" +
                               "\r\ncontinued\r\n1003 LEAVE b 0010\r\n" + LongTalk() + "\r\n\r\n";
    const std::size_t n = GetParam().chunk ? GetParam().chunk : stream.size();
    std::size_t longestCarried = 0;
    for (std::size_t at = 0; at < stream.size(); at += n) {
        framer.FrameLines(std::string_view(stream).substr(at, n));
        longestCarried = std::max(longestCarried, framer.PartialLine().size());
    }
    clock.advance(net::Framer::kHoldMs);
    EXPECT_EQ(lines, (std::vector<std::string>{"1003 LEAVE a 0010", "1003 LEAVE b 0010"}));
    const std::string dropped = "A received line longer than 64 KB was dropped.\r\n";
    EXPECT_EQ(redText(), dropped + dropped);
    EXPECT_LE(longestCarried, net::Framer::kMaxLine);
}

INSTANTIATE_TEST_SUITE_P(Cuts, FramerLongLinesTest,
                         ::testing::Values(LongLineCase{"OneChunk", 0}, LongLineCase{"Chunks4096", 4096},
                                           LongLineCase{"Chunks7", 7}, LongLineCase{"Chunks1", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FramerTest, UnterminatedFloodIsCarriedAndEchoedOnlyUpToTheCap) {
    boxes.Set(ui::Box::DebugView, true);
    const std::string chunk(64 * 1024, 'x');
    for (int i = 0; i < 160; ++i) {  // 10 MB without a line break
        framer.FrameLines(i == 0 ? "1005 TALK x 0010 \"" + chunk : chunk);
        ASSERT_LE(framer.PartialLine().size(), net::Framer::kMaxLine);
    }
    framer.FrameLines("\"\r\n1003 LEAVE a 0010\r\n");
    clock.advance(net::Framer::kHoldMs);
    EXPECT_EQ(lines, (std::vector<std::string>{"1003 LEAVE a 0010"}));
    EXPECT_LE(view.logText().size(), 2 * net::Framer::kMaxLine) << "Debug View echoed the dropped flood";
    EXPECT_EQ(redText(), "A received line longer than 64 KB was dropped.\r\n");
}

// A realistic stream: banner, prompts, logon, channel traffic with a glued piece and odd bytes.
std::string SampleStream() {
    return "Connection from [127.0.0.2]\r\n\r\nEnter your account name and password.\r\n"
           "Use 'anonymous' if you only want to issue queries.\r\n\r\nUsername: Password: "
           "2010 NAME bot\r\n1007 CHANNEL \"Home\"\r\n1001 USER bot 0010 [CHAT]\r\n"
           "1001 USER other 0002 [STAR]\r\n1005 TALK other 0002 \"first and second half\"\r\n"
           "1004 WHISPER x 0010 \"123 go\"\r\n\r\n1004 WHISPER x 0010 \"say hel\r\nlo\"\r\n1003 LEAVE a 0010\r\n\nb\r\n1018 INFO \"\xE9t\xE9 \x80\"\r\n"
           "1023 EMOTE other 0002 \"waves\"\r\nLogin incorrect\r\nstray\r\n3000 \"a\rb\nc\"\r\n"
           "1003 LEAVE other 0002\r\n";
}

// How a run ends: the quiet after a burst, or a teardown straight after the last chunk.
enum class End { Quiet, Teardown };

struct PropertyCase {
    const char* name;
    std::string stream;
    End end;
    const char* lastLine;  // the last line handed on
};

class FramerPropertyTest : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(FramerPropertyTest, SameLinesWhereverTheStreamIsCut) {
    const std::string& stream = GetParam().stream;
    const End end = GetParam().end;
    auto run = [end](const std::vector<std::string_view>& chunks) {
        FramerRig rig;
        // The chunks of one burst follow each other within the hold.
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            rig.framer.FrameLines(chunks[i]);
            if (i + 1 < chunks.size() || end == End::Quiet) rig.clock.advance(net::Framer::kHoldMs - 1);
        }
        if (end == End::Quiet) rig.clock.advance(net::Framer::kHoldMs);
        else rig.framer.Flush();
        std::vector<std::string> got = std::move(rig.lines);
        got.push_back("login incorrect x" + std::to_string(rig.loginIncorrect));
        got.push_back(rig.view.logText());
        return got;
    };
    const auto whole = run({stream});
    ASSERT_GE(whole.size(), 10u);
    ASSERT_EQ(whole[whole.size() - 3], GetParam().lastLine);
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        std::string_view s(stream);
        ASSERT_EQ(run({s.substr(0, cut), s.substr(cut)}), whole) << "cut at " << cut;
    }
    std::mt19937 rng(12345);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string_view> chunks;
        std::string_view s(stream);
        while (!s.empty()) {
            std::size_t n = std::uniform_int_distribution<std::size_t>(1, 12)(rng);
            n = std::min(n, s.size());
            chunks.push_back(s.substr(0, n));
            s.remove_prefix(n);
        }
        ASSERT_EQ(run(chunks), whole) << "round " << round;
    }
}

// The stream cut off by a teardown: a line that ended, then unfinished text that would continue
// it (or a line end cut in two, or a prompt): the complete line is handed on, the text is not.
INSTANTIATE_TEST_SUITE_P(
    Streams, FramerPropertyTest,
    ::testing::Values(PropertyCase{"ToTheQuiet", SampleStream(), End::Quiet, "1003 LEAVE other 0002"},
                      PropertyCase{"TornDownAfterAFragment", SampleStream() + "1002 JOIN bob 0010 [CHAT]\r\nxyz",
                                   End::Teardown, "1002 JOIN bob 0010 [CHAT]"},
                      PropertyCase{"TornDownInALineEnd", SampleStream() + "1002 JOIN bob 0010 [CHAT]\r",
                                   End::Teardown, "1003 LEAVE other 0002"},
                      PropertyCase{"TornDownAfterALine", SampleStream() + "1002 JOIN bob 0010 [CHAT]\r\n",
                                   End::Teardown, "1002 JOIN bob 0010 [CHAT]"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
