/*
 * Checks on a virtual clock which bytes the send queue writes to a fake socket, and at which
 * millisecond. AddSend stores a line, and advancing the clock lets it out once the connection is
 * logged on; the length of that line and the ops flag then set the pause before the next one.
 * MeSay and wSendData write with no clock step, so their tests compare the wire straight after the
 * call. Queue, connection, channel and boxes come from the fixture, so a test sets its flags
 * before it sends.
 */
#include <gtest/gtest.h>

#include "net/SendQueue.h"
#include "NetFixture.h"
#include "support/LoggedOnGate.h"

namespace {

using nettest::NetTest;

class SendQueueTest : public NetTest {};

struct PacingCase {
    std::size_t length;
    bool ops;
    std::uint64_t pauseSeconds;
};

// GoogleTest finds this overload through the argument's namespace, so it must stay beside
// PacingCase; a failure then reads "38 bytes -> 2 s" instead of a dump of raw bytes.
void PrintTo(const PacingCase& c, std::ostream* os) {
    *os << c.length << " bytes" << (c.ops ? " with ops" : "") << " -> " << c.pauseSeconds << " s";
}

class PacingTableTest : public NetTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(PacingTableTest, NextLineWaitsForThePauseOfTheLineBefore) {
    const auto c = GetParam();
    logOn();
    // Set before the clock moves, because the pause depends on it: 100 bytes cost 4 s without ops
    // and 6 s with them.
    channel.ops = c.ops;
    queue.AddSend(std::string(c.length, 'x'));
    queue.AddSend("next");
    // A zero step runs what is due now. The first line has no pause before it, so it leaves here
    // and starts the pause being measured.
    clock.advance(0);
    ASSERT_EQ(socket.sends.size(), 1u);
    EXPECT_EQ(socket.sends[0], std::string(c.length, 'x') + "\r\n");
    // Stopping one millisecond short and then adding it pins the pause from both sides: for 2 s,
    // nothing may leave at 1999 ms and "next" must leave at 2000 ms.
    clock.advance(c.pauseSeconds * 1000 - 1);
    EXPECT_EQ(socket.sends.size(), 1u) << "sent before the pause ran out";
    clock.advance(1);
    ASSERT_EQ(socket.sends.size(), 2u);
    EXPECT_EQ(socket.sends[1], "next\r\n");
}

// Without ops: 0-38 → 2 s, 39-77 → 3 s, 78-118 → 4 s; with ops: 0-5 → 2 s, 6-33 → 3 s,
// 34-62 → 4 s; exact halves go to the even second.
INSTANTIATE_TEST_SUITE_P(Boundaries, PacingTableTest,
                         ::testing::Values(PacingCase{1, false, 2}, PacingCase{38, false, 2},
                                           PacingCase{39, false, 3}, PacingCase{77, false, 3},
                                           PacingCase{78, false, 4}, PacingCase{118, false, 4},
                                           PacingCase{119, false, 5}, PacingCase{40, false, 3},
                                           PacingCase{100, false, 4}, PacingCase{5, true, 2},
                                           PacingCase{6, true, 3}, PacingCase{33, true, 3},
                                           PacingCase{34, true, 4}, PacingCase{62, true, 4},
                                           PacingCase{40, true, 4}, PacingCase{100, true, 6}),
                         [](const auto& info) {
                             // Test names must be unique within the suite. Lengths 40 and 100
                             // occur both with and without ops, so the suffix keeps Length40 apart
                             // from Length40WithOps.
                             return "Length" + std::to_string(info.param.length) + (info.param.ops ? "WithOps" : "");
                         });

TEST_F(SendQueueTest, ThreeLinesQueuedAtOnceLeaveTwoSecondsApart) {
    logOn();
    queue.AddSend("one");
    queue.AddSend("two");
    queue.AddSend("three");
    clock.advance(0);
    EXPECT_EQ(socket.wire, "one\r\n");
    clock.advance(1999);
    EXPECT_EQ(socket.wire, "one\r\n");
    clock.advance(1);
    EXPECT_EQ(socket.wire, "one\r\ntwo\r\n");
    clock.advance(1999);
    EXPECT_EQ(socket.sends.size(), 2u);
    clock.advance(1);
    EXPECT_EQ(socket.wire, "one\r\ntwo\r\nthree\r\n");
}

TEST_F(SendQueueTest, RejoinHoldsFiveSecondsBeforeTheLengthPause) {
    logOn();
    queue.RejoinedAt(clock.tickMs() - 1000);  // a rejoin a second ago
    queue.AddSend("hi");
    queue.AddSend("there");
    clock.advance(0);
    ASSERT_EQ(socket.sends.size(), 1u);
    // The five seconds are added in full although one has already passed since the rejoin: 5 s
    // plus 2 s for the two bytes of "hi" makes 7000 ms.
    clock.advance(7000 - 1);
    EXPECT_EQ(socket.sends.size(), 1u);
    clock.advance(1);
    EXPECT_EQ(socket.sends.size(), 2u);
    // Long after the rejoin, the plain pause again.
    queue.AddSend("again");
    clock.advance(2000);
    EXPECT_EQ(socket.sends.size(), 3u);
}

TEST_F(SendQueueTest, LinesAddedOrClearedDuringAPauseAreNotLost) {
    logOn();
    queue.AddSend("first");
    queue.AddSend("second");
    clock.advance(0);
    EXPECT_EQ(queue.entries(), (std::vector<std::string>{"second"}));  // sent line left the queue
    clock.advance(1000);
    // Clearing removes "second" but leaves the queue usable: "third", added halfway through the
    // two-second pause, goes out by the time that pause ends.
    queue.ClearSend();
    queue.AddSend("third");
    clock.advance(1000);
    EXPECT_EQ(socket.wire, "first\r\nthird\r\n");
    EXPECT_EQ(queue.entries(), (std::vector<std::string>{""}));
}

TEST_F(SendQueueTest, LinesWaitForTheLogonAndAreSentAfterAReconnect) {
    options.autoReconnect = true;
    queue.AddSend("early");
    conn.ConnectAction();
    socket.acceptConnection();
    // An open socket is not enough. Three seconds outlast a short line's pause, so "early" can
    // only be held back by the missing logon, which nConnected supplies.
    clock.advance(3000);
    EXPECT_EQ(socket.wire.find("early"), std::string::npos) << "queued line written before the logon";
    conn.nConnected();
    clock.advance(0);
    EXPECT_NE(socket.wire.find("early\r\n"), std::string::npos);

    // A drop keeps what is queued for the next logon, paced as after a manual connect.
    queue.AddSend("a");
    queue.AddSend("b");
    socket.closeFromPeer();
    clock.advance(1000);  // the reconnect tick
    ASSERT_EQ(socket.attempts.size(), 2u);
    EXPECT_EQ(socket.wire.find("a\r\n"), std::string::npos);
    socket.acceptConnection();
    clock.advance(1000);
    EXPECT_EQ(socket.wire.find("a\r\n"), std::string::npos);
    conn.nConnected();
    clock.advance(0);
    // The wire still holds the logon bytes and "early", so only its tail is compared: one letter
    // plus CR LF is three bytes.
    EXPECT_EQ(socket.wire.substr(socket.wire.size() - 3), "a\r\n");
    clock.advance(1999);
    EXPECT_EQ(socket.wire.substr(socket.wire.size() - 3), "a\r\n");
    clock.advance(1);
    EXPECT_EQ(socket.wire.substr(socket.wire.size() - 3), "b\r\n");
}

TEST_F(SendQueueTest, DisconnectEndsAPauseAtOnce) {
    logOn();
    options.autoReconnect = true;
    queue.AddSend(std::string(100, 'x'));  // a 4-second pause
    queue.AddSend("after");
    clock.advance(0);
    EXPECT_TRUE(queue.pausing());
    conn.ClearDisc();  // the "&Disconnect" menu item: cTry stays, so the bot reconnects
    EXPECT_FALSE(queue.pausing());
    // Emptied so that the search below sees only what the new connection writes. The clock moves
    // by zero throughout, so the four seconds cannot simply have run out.
    socket.wire.clear();
    clock.advance(0);
    conn.wConnect();
    socket.acceptConnection();
    conn.nConnected();
    clock.advance(0);
    EXPECT_NE(socket.wire.find("after\r\n"), std::string::npos) << "the old pause still held the line";
}

TEST_F(SendQueueTest, AnEmptyQueueKeepsNoTimerRunning) {
    // A clock of its own keeps the fixture's timers out of the activeTimers count.
    fake::VirtualClock c;
    fake::ScriptedSocket s;
    net::SendQueue q{channel, boxes, s, c, c, out};
    fake::LoggedOnGate loggedOn;
    q.Follow(&loggedOn);
    s.forceState(platform::Socket::State::Connected);
    EXPECT_EQ(c.activeTimers(), 0);
    q.AddSend("x");
    // An empty line puts nothing on the wire, and the final count shows it leaves no timer behind
    // either.
    q.AddSend("");
    c.advance(10000);
    EXPECT_EQ(s.wire, "x\r\n");
    EXPECT_EQ(c.activeTimers(), 0);
}

TEST_F(SendQueueTest, DelSendAndClearSendKeepTheEmptyForm) {
    queue.AddSend("a");
    queue.AddSend("b");
    queue.AddSend("c");
    // Indexes count from zero, so this removes "b".
    queue.DelSend(1);
    EXPECT_EQ(queue.entries(), (std::vector<std::string>{"a", "c"}));
    queue.DelSend(7);  // nothing there
    queue.DelSend(0);
    queue.DelSend(0);  // the last entry is emptied, never removed
    EXPECT_EQ(queue.entries(), (std::vector<std::string>{""}));
    // The new line takes the place of the empty entry instead of queuing behind it.
    queue.AddSend("d");
    EXPECT_EQ(queue.entries(), (std::vector<std::string>{"d"}));
    queue.ClearSend();
    EXPECT_EQ(queue.entries(), (std::vector<std::string>{""}));
}

struct SayCase {
    const char* name;
    std::string text;
    bool debug;
    std::string wire;
    std::string log;
};

// Prints the name because the texts hold NUL and other unprintable bytes.
void PrintTo(const SayCase& c, std::ostream* os) { *os << c.name; }

class MeSayRulesTest : public NetTest, public ::testing::WithParamInterface<SayCase> {};

TEST_P(MeSayRulesTest, WireAndEcho) {
    const auto& c = GetParam();
    logOn();
    // The reply case needs this name: "/R hi there" goes out as "/w Friend hi there". With Debug
    // View on, "/r hi" is sent as typed.
    channel.whisperer = "Friend";
    boxes.Set(ui::Box::DebugView, c.debug);
    queue.MeSay(c.text);
    EXPECT_EQ(socket.wire, c.wire);
    EXPECT_EQ(logText(), c.log);
}

// "/HEX AB" becomes the byte A3 followed by the character codes 41 and 42 written as digits. The
// literal is split after \xA3 because a hex escape would otherwise swallow those digits. Strings
// holding a NUL carry an explicit length, since a plain literal would end at it.
INSTANTIATE_TEST_SUITE_P(
    Rules, MeSayRulesTest,
    ::testing::Values(
        SayCase{"Chat", "hello", false, "hello\r\n", "<bot> hello\r\n"},
        SayCase{"Command", "/join x", false, "/join x\r\n", ""},
        SayCase{"Reply", "/R hi there", false, "/w Friend hi there\r\n", ""},
        SayCase{"Hex", "/HEX AB", false, "\xA3" "4142\r\n", "<bot> \xA3" "4142\r\n"},
        SayCase{"KeepAlive", std::string("\0\r\n", 3), false, std::string("\0\r\n", 3), ""},
        SayCase{"Empty", "", false, "", ""},
        SayCase{"DebugSentUnchanged", "/r hi", true, "/r hi\r\n", "Saying:     /r hi\r\n"},
        SayCase{"DebugEmpty", "", true, "", ""},
        // A bare LF, CR or NUL inside a line ends it: nothing after it reaches the wire.
        SayCase{"LfCutsChat", "hi\n/ban someone", false, "hi\r\n", "<bot> hi\r\n"},
        SayCase{"CrCutsCommand", "/w x a\rb", false, "/w x a\r\n", ""},
        SayCase{"NulCuts", std::string("ok\0/kick y", 10), false, "ok\r\n", "<bot> ok\r\n"},
        SayCase{"DebugCuts", "a\nb", true, "a\r\n", "Saying:     a\r\n"},
        SayCase{"OnlyLineEnd", "\n/ban x", false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SendQueueTest, ChatAndHexEchoAreTheBotTagInCyanThenTheLineAsDebugText) {
    logOn();
    const std::pair<const char*, const char*> cases[] = {{"hello", "hello\r\n"}, {"/hex AB", "\xA3" "4142\r\n"}};
    for (const auto& [typed, shown] : cases) {
        // Without this the second round would find the first round's pieces at indexes 0 and 1.
        view.log.clear();
        queue.MeSay(typed);
        SCOPED_TRACE(typed);
        ASSERT_EQ(view.log.size(), 2u);
        EXPECT_EQ(view.log[0].text, "<bot> ");
        EXPECT_EQ(view.log[0].colour, ui::colour::kCyan);
        EXPECT_EQ(view.log[1].text, shown);
        EXPECT_EQ(view.log[1].colour, ui::colour::kWhite);
    }
}

TEST_F(SendQueueTest, RemoteArgumentWithBareLfCannotAddACommand) {
    logOn();
    // What a command handler would queue for a remote "say" with an embedded line feed.
    queue.AddSend("nice\n/ban Victim");
    queue.AddSend(std::string("/w ") + "Friend" + " ok\r/designate Thief");
    clock.advance(0);
    // "nice" leaves at 0 ms and the whisper after the two-second pause. Had the text behind the LF
    // or CR become a line of its own, it would show in the exact comparison.
    clock.advance(2000);
    EXPECT_EQ(socket.wire, "nice\r\n/w Friend ok\r\n");
}

TEST_F(SendQueueTest, WSendDataSendsOnlyTheFirstLine) {
    logOn();
    queue.wSendData("/join a\nb\r\n");
    queue.wSendData("/away x\r\n");
    // Data without a line end goes out as it is, with no CR LF added.
    queue.wSendData(std::string_view("\x03\x04", 2));
    // The first line here is empty, so nothing is written, not even its CR LF.
    queue.wSendData("\r\n/ban y\r\n");
    EXPECT_EQ(socket.wire, std::string("/join a\r\n/away x\r\n\x03\x04"));
}

TEST_F(SendQueueTest, NothingIsSentWhileNotConnected) {
    queue.MeSay("hello");
    EXPECT_TRUE(socket.wire.empty());
    // The echo is withheld too, so the log shows no line that was not sent.
    EXPECT_TRUE(view.log.empty());
}

}  // namespace
