/*
 * Drives net::Connection through connecting, logging on, losing the line and reconnecting, with a
 * scripted socket and a virtual clock in place of the network and real time. A test calls an
 * action or makes the socket report an event, then checks the connection's state, the bytes sent,
 * the log and the controls shown. Most start from logOn(), which forgets the bytes and log lines
 * of the logon but not the list of attempts, so attempt counts include it. Time moves just when
 * the clock is advanced, which makes the 4000 ms reconnect delay and the framer's hold time exact.
 */
#include <gtest/gtest.h>

#include "NetFixture.h"

namespace {

using nettest::NetTest;

// Gives the fixture a name of its own, so these tests are reported under ConnectionTest.
class ConnectionTest : public NetTest {};

TEST_F(ConnectionTest, DirectConnectLogsOn) {
    conn.ConnectAction();
    EXPECT_EQ(view.mainWindowShows, 1);
    ASSERT_EQ(socket.attempts.size(), 1u);
    EXPECT_EQ(socket.attempts[0].host, "10.1.2.3");
    EXPECT_EQ(socket.attempts[0].port, 6112);
    EXPECT_FALSE(view.connectVisible);
    EXPECT_FALSE(view.connectMenuEnabled);
    EXPECT_TRUE(view.disconnectMenuEnabled);
    EXPECT_TRUE(conn.trying());

    socket.acceptConnection();
    EXPECT_TRUE(conn.connected());
    EXPECT_EQ(socket.sends, (std::vector<std::string>{std::string("\x03\x04"), "bot\r\nsecret\r\n"}));
    EXPECT_EQ(logText(), "Sending logon request\r\n");

    // The socket being open is not yet a logon: connected() is true as soon as the socket is,
    // while loggedOn() waits for this call.
    conn.nConnected();
    EXPECT_TRUE(conn.loggedOn());
}

// Connecting again replaces the running session, and the send queue must hold back until the new
// logon is confirmed. A chat line sent earlier would reach the server in the middle of the account
// and password.
TEST_F(ConnectionTest, ConnectWhileConnectedStartsAFreshLogon) {
    logOn();
    queue.AddSend("before");
    // Lets the queue send "before" on the old connection, so it stands in the wire text ahead of
    // the second logon.
    clock.advance(0);
    conn.ConnectAction();  // the tray's Connect while the bot is logged on
    ASSERT_EQ(socket.attempts.size(), 2u);
    EXPECT_FALSE(view.connectVisible);
    EXPECT_FALSE(conn.sessionEnded());
    socket.acceptConnection();
    const std::string logon = std::string("\x03\x04") + "bot\r\nsecret\r\n";
    EXPECT_EQ(socket.wire, "before\r\n" + logon);
    queue.AddSend("queued");
    // Five seconds is time enough for the queue to send if nothing but its own timing held it
    // back.
    clock.advance(5000);
    EXPECT_EQ(socket.wire, "before\r\n" + logon) << "a queued line went out before the new logon";
    conn.nConnected();
    clock.advance(0);
    EXPECT_EQ(socket.wire, "before\r\n" + logon + "queued\r\n");
}

// The running connection keeps the settings it was started with. If incoming data were judged by
// the option's current value, a change to a proxy type would make chat text be parsed as a proxy
// reply.
TEST_F(ConnectionTest, ChangedConnectionSettingsWaitForTheNextAttempt) {
    for (auto type : {settings::ConnectionType::Socks4, settings::ConnectionType::Socks5}) {
        logOn();
        // The connection options dialog applies a proxy while the bot is on a direct connection.
        options.connectionType = type;
        options.server = "10.5.5.5";
        socket.deliver("1003 LEAVE a 0010\r\n");
        // The framer keeps a finished line for this long before handing it on, so without the
        // advance the parser would have seen nothing yet.
        clock.advance(net::Framer::kHoldMs);
        EXPECT_EQ(lines, (std::vector<std::string>{"1003 LEAVE a 0010"}));
        EXPECT_EQ(redText(), "") << "chat data was read as a proxy reply";
        EXPECT_EQ(socket.state(), platform::Socket::State::Connected);

        conn.DisconnectAction();
        // The new attempt reads the options afresh and goes to the proxy host, not to the changed
        // server address.
        conn.ConnectAction();
        EXPECT_EQ(socket.attempts.back().host, "10.9.9.9");
        EXPECT_EQ(socket.attempts.back().port, 1080);
        conn.DisconnectAction();
        // Puts back the direct connection for the next round, whose logOn() completes a logon
        // without any proxy exchange.
        options.connectionType = settings::ConnectionType::Direct;
        options.server = "10.1.2.3";
        lines.clear();
    }
}

TEST_F(ConnectionTest, AnonymousSendsOneLineAndNoPassword) {
    // The account name is recognised in any case and sent in lower case. The check on the whole
    // wire text makes sure that the configured password did not slip out earlier either.
    options.account = "AnonYmous";
    conn.ConnectAction();
    socket.acceptConnection();
    EXPECT_EQ(socket.sends.back(), "anonymous\r\n");
    EXPECT_EQ(socket.wire.find("secret"), std::string::npos);
}

// The socket never answers here, so the timer alone has to notice. Nothing happens at 3999 ms, and
// at 4000 ms the old attempt is closed and a second one made.
TEST_F(ConnectionTest, StalledAttemptIsRestartedByTheReconnectTimer) {
    options.autoReconnect = true;
    conn.ConnectAction();
    clock.advance(3999);
    EXPECT_EQ(socket.attempts.size(), 1u);
    clock.advance(1);
    EXPECT_EQ(socket.attempts.size(), 2u);
    EXPECT_GE(socket.closes, 2);
    // Turned off while an attempt is still pending; two more timer periods then pass without a
    // third attempt, so the option takes effect without a new connect.
    options.autoReconnect = false;
    clock.advance(8000);
    EXPECT_EQ(socket.attempts.size(), 2u);
}

struct ErrorCase {
    int number;
    std::string red;
};

// GoogleTest finds this by its name and uses it to print the parameter; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.number; }

class SocketErrorsTest : public NetTest, public ::testing::WithParamInterface<ErrorCase> {};

// The labels and the list entry are filled first so that the teardown has something to clear. The
// connect controls stay hidden because a retry is coming, and once it starts, sessionEnded() is
// false again.
TEST_P(SocketErrorsTest, RedLineThenTeardownAndReconnectWithinFourSeconds) {
    const auto& c = GetParam();
    options.autoReconnect = true;
    logOn();
    view.label1 = "bot";
    view.channelLabel = "Home (3)";
    view.items.push_back({"someone", 1});
    clock.advance(100);
    socket.fail(c.number, "Host is down");
    EXPECT_EQ(redText(), c.red);
    EXPECT_FALSE(conn.connected());
    EXPECT_FALSE(conn.loggedOn());
    EXPECT_TRUE(conn.sessionEnded());
    EXPECT_TRUE(view.items.empty());
    EXPECT_EQ(view.status[2], "Not Connected");
    EXPECT_FALSE(view.connectVisible) << "the connected look is kept while waiting to reconnect";
    EXPECT_TRUE(view.label1.empty());
    clock.advance(4000);
    EXPECT_EQ(socket.attempts.size(), 2u);
    EXPECT_FALSE(conn.sessionEnded());
}

// The last argument builds the test names from the error number, giving Error10054 and so on.
// Names must be unique and hold just letters, digits or underscores, so the message text would not
// do.
INSTANTIATE_TEST_SUITE_P(
    Numbers, SocketErrorsTest,
    ::testing::Values(ErrorCase{10061, "Could not open connection\r\n"},
                      ErrorCase{10054, "Connection reset by remote side.\r\n"},
                      ErrorCase{10060, "Winsock error number: 10060, desctiption is: Host is down\r\n"}),
    [](const auto& info) { return "Error" + std::to_string(info.param.number); });

TEST_F(ConnectionTest, ClosedByPeer) {
    logOn();
    channel.ops = true;
    socket.closeFromPeer();
    EXPECT_EQ(redText(), "Connection Closed.\r\n");
    // Operator status belongs to the session. If it outlived the drop, the next disconnect would
    // ask about ops the bot no longer has.
    EXPECT_FALSE(channel.ops);
    EXPECT_FALSE(conn.connected());
    EXPECT_TRUE(conn.sessionEnded());
}

// The button means stay off, so 12000 ms, three reconnect periods, bring no new attempt. ClearDisc
// drops the line but still counts as trying, and the timer connects again after 4000 ms.
TEST_F(ConnectionTest, DisconnectButtonStaysOffMenuItemReconnects) {
    options.autoReconnect = true;
    logOn();
    conn.DisconnectAction();
    EXPECT_FALSE(conn.trying());
    EXPECT_TRUE(view.connectVisible);
    EXPECT_TRUE(view.connectMenuEnabled);
    EXPECT_FALSE(view.disconnectMenuEnabled);
    EXPECT_EQ(view.status[2], "Not Connected");
    clock.advance(12000);
    EXPECT_EQ(socket.attempts.size(), 1u);

    logOn();
    conn.ClearDisc();
    EXPECT_TRUE(conn.trying());
    EXPECT_FALSE(view.connectVisible);
    conn.ConnectAction();  // "&Connect" does nothing while waiting to reconnect
    // One attempt from each logOn() makes two; the ignored Connect adds none, and the timer makes
    // the third.
    EXPECT_EQ(socket.attempts.size(), 2u);
    clock.advance(4000);
    EXPECT_EQ(socket.attempts.size(), 3u);
}

TEST_F(ConnectionTest, DisconnectWithOpsAsksFirst) {
    logOn();
    channel.ops = true;
    // The answers are used in order: the first press is declined and leaves the connection up, the
    // second is accepted and closes it.
    view.yesNoAnswers = {false, true};
    conn.DisconnectAction();
    EXPECT_EQ(view.questionsAsked,
              (std::vector<std::string>{"Disconnect?|Are you sure you want to disconnect while you have ops?"}));
    EXPECT_TRUE(conn.trying());
    EXPECT_EQ(socket.state(), platform::Socket::State::Connected);
    conn.DisconnectAction();
    EXPECT_FALSE(conn.trying());
    EXPECT_EQ(socket.state(), platform::Socket::State::Closed);
}

// The question stays open while the connection drops and the bot logs on again; the answer
// then acts on the connection there is by then.
TEST_F(ConnectionTest, TheOpsQuestionAnsweredAfterADropAndAReconnect) {
    // "No" must keep the new connection and "yes" must close it, although the question was asked
    // about an earlier one. The name and ops of that session are long cleared when the answer
    // comes.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        options.autoReconnect = true;
        logOn();
        channel.ops = true;
        view.answerLater = true;
        conn.DisconnectAction();
        conn.DisconnectAction();  // a second press while the question is open asks nothing more
        ASSERT_EQ(view.openQuestions.size(), 1u);

        socket.closeFromPeer();
        EXPECT_FALSE(conn.connected());
        clock.advance(4000);  // the reconnect timer starts a new attempt
        // Starts one more attempt over the one the timer made and completes its logon.
        logOn();
        ASSERT_TRUE(conn.connected());

        view.answer(yes);
        EXPECT_EQ(conn.trying(), !yes);
        EXPECT_EQ(socket.state(), yes ? platform::Socket::State::Closed : platform::Socket::State::Connected);
        EXPECT_EQ(view.connectVisible, yes);
        EXPECT_TRUE(view.openQuestions.empty());
        view.answerLater = false;
        // The drop above cleared the ops flag and logOn() does not set it, so this closes at once
        // and leaves the next round a closed socket.
        if (!yes) conn.DisconnectAction();  // without ops: no question, at once
        EXPECT_EQ(socket.state(), platform::Socket::State::Closed);
    }
}

TEST_F(ConnectionTest, RefusedChunkTearsDown) {
    // "refused" before the chunk's last two characters, in any case.
    for (const char* chunk : {"Your connection was refused\r\n", "Connection REFUSED\r\n", "Refused!!"}) {
        SCOPED_TRACE(chunk);
        lines.clear();
        logOn();
        // A chunk shorter than two characters skips the test.
        socket.deliver("1");
        EXPECT_FALSE(conn.sessionEnded());
        // The text is looked for in the raw chunk, not in framed lines, which is why "Refused!!"
        // without a line end is enough. Neither it nor the "1" before it may reach the parser.
        socket.deliver(chunk);
        EXPECT_EQ(redText(), "Battle.net refused the connection\r\n");
        EXPECT_TRUE(conn.sessionEnded());
        EXPECT_TRUE(lines.empty());
    }
}

// Once closing has begun, late socket events must not touch the log or the chat side, which may be
// on their way out too.
TEST_F(ConnectionTest, WhileClosingDataAndErrorsAreIgnored) {
    logOn();
    conn.StartClosing();
    socket.deliver("1003 LEAVE a 0010\r\n");
    socket.fail(10054, "reset");
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(redText(), "");
}

// Trying again with the same password would fail the same way, so this teardown gives up even with
// automatic reconnect on.
TEST_F(ConnectionTest, LoginIncorrectDisconnectsWithoutRetry) {
    options.autoReconnect = true;
    logOn();
    socket.deliver("Login incorrect\r\n");
    EXPECT_NE(redText().find("Invalid Password.\r\n"), std::string::npos);
    EXPECT_FALSE(conn.trying());
    clock.advance(10000);
    EXPECT_EQ(socket.attempts.size(), 1u);
}

TEST_F(ConnectionTest, ALogonConfirmationAfterTheTeardownLogsNothingOn) {
    conn.ConnectAction();
    socket.acceptConnection();
    EXPECT_EQ(conn.phase(), net::Phase::LoggingOn);
    socket.deliver("Login incorrect\r\n");
    EXPECT_EQ(conn.phase(), net::Phase::Idle);
    // One chunk can hold both the refusal and a later confirmation line. The confirmation must
    // count just in the LoggingOn phase, or it would mark a closed connection as logged on.
    conn.nConnected();  // a 2010 line read from the rest of the same chunk
    EXPECT_FALSE(conn.loggedOn());
    EXPECT_FALSE(conn.connected());
    EXPECT_FALSE(conn.trying());
}

// The greeting line is not an event and is left out. "1007 CHA" has no line end, so it waits for
// the rest in the next chunk and arrives as one line.
TEST_F(ConnectionTest, EventLinesReachTheParser) {
    logOn();
    socket.deliver("Connection from [1.2.3.4]\r\n2010 NAME bot\r\n1007 CHA");
    socket.deliver("NNEL \"x\"\r\n");
    clock.advance(net::Framer::kHoldMs);
    EXPECT_EQ(lines, (std::vector<std::string>{"2010 NAME bot", "1007 CHANNEL \"x\""}));
}

// The cut-off line never got its line end, so it is thrown away and must not be glued to the front
// of the next session's first line. A finished line is treated differently, as the next test
// shows.
TEST_F(ConnectionTest, NewAttemptCarriesNoUnfinishedLine) {
    options.autoReconnect = true;
    logOn();
    socket.deliver("1005 TALK x 0010 \"cut");
    socket.closeFromPeer();
    clock.advance(4000);
    socket.acceptConnection();
    socket.deliver("Connection from [1.2.3.4]\r\n1003 LEAVE y 0010\r\n");
    clock.advance(net::Framer::kHoldMs);
    EXPECT_EQ(lines, (std::vector<std::string>{"1003 LEAVE y 0010"}));
}

// A line the framer holds when the connection ends reaches the parser first, while the
// connection is still up and before any red line of the teardown.
TEST_F(ConnectionTest, AHeldLineIsHandedOnBeforeEveryTeardown) {
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    // The ways a session can end while the framer still holds a line. The last one calls
    // HandOnReceived directly and tears nothing down, so it checks the handing on alone.
    const Case cases[] = {
        {"DisconnectButton", [this] { conn.DisconnectAction(); }},
        {"DisconnectMenu", [this] { conn.ClearDisc(); }},
        {"NewConnect", [this] { conn.ConnectAction(); }},
        {"Refusal", [this] { socket.deliver("Your connection was refused\r\n"); }},
        {"ClosedByPeer", [this] { socket.closeFromPeer(); }},
        {"SocketError", [this] { socket.fail(10054, "reset"); }},
        {"ProgramEnd", [this] { conn.HandOnReceived(); }},
    };
    for (const Case& c : cases) {
        lines.clear();
        logOn();
        bool liveWhenParsed = false;
        // Records the state at the moment the parser gets the line. Checking after c.end() would
        // be too late, since by then the connection is down in most cases.
        onLine = [&] { liveWhenParsed = conn.loggedOn() && redText().empty(); };
        // A complete line, but the clock is not advanced, so the framer still holds it when the
        // end comes.
        socket.deliver("1002 JOIN bob 0010 [CHAT]\r\n");
        c.end();
        EXPECT_EQ(lines, (std::vector<std::string>{"1002 JOIN bob 0010 [CHAT]"})) << c.name;
        EXPECT_TRUE(liveWhenParsed) << c.name;
        // The callback refers to liveWhenParsed, which goes away with this round, so it has to be
        // dropped before the next one delivers a line.
        onLine = nullptr;
        // Lets the hold time run out: a timer left over from the ended session would hand the line
        // on a second time and make the count 2.
        clock.advance(net::Framer::kHoldMs);
        EXPECT_EQ(lines.size(), 1u) << c.name << ": handed on once";
    }
}

}  // namespace
