/*
 * Drives the program's connection pieces over real loopback TCP, straight to a scripted gateway
 * and through a SOCKS proxy, from logon and paced sending to close, reset, refusal and timeout.
 * Client and gateway live in one thread and share its event loop, so a wait for one side also
 * moves the other. A gateway script compares everything received so far with the expected logon
 * and answers once it is complete. Tests that need dante are skipped where it cannot run.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "Loopback.h"

namespace {

using loopback::Client;
using loopback::Dante;
using loopback::ScriptedGateway;

const std::string kLogon = std::string("\x03\x04") + "bot\r\nsecret\r\n";
// Through a proxy the logon opens with the protocol byte alone.
const std::string kProxyLogon = std::string("\x03") + "bot\r\nsecret\r\n";

// Answers the logon as the chat gateway does.
void GreetAfterLogon(ScriptedGateway& g, const std::string& expected) {
    // Equality, not a search: once the client sends anything more, `received` is longer than the
    // logon and the greeting is not sent again.
    if (g.received == expected)
        g.send("Connection from [127.0.0.1]\r\n\r\nEnter your account name and password.\r\n"
               "Use 'anonymous' if you only want to issue queries.\r\n\r\nUsername: Password: "
               "2010 NAME bot\r\n1007 CHANNEL \"Home\"\r\n1001 USER bot 0010 [CHAT]\r\n");
}

TEST(ChatGatewayLoopbackTest, LogonEventLinesAndPacedSend) {
    ScriptedGateway gateway;
    ASSERT_TRUE(gateway.listening());
    gateway.onReceive = [](ScriptedGateway& g) { GreetAfterLogon(g, kLogon); };
    Client c;
    c.options.server = gateway.host();
    c.conn.ConnectAction();
    // The greeting puts the prompts and the 2010 event on one line, yet the first line handed on
    // must be the bare event, and the text before it must not count as a line.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.lines.size() >= 3; }, loopback::kWaitMs));
    EXPECT_EQ(gateway.received, kLogon);
    EXPECT_EQ(c.lines, (std::vector<std::string>{"2010 NAME bot", "1007 CHANNEL \"Home\"", "1001 USER bot 0010 [CHAT]"}));
    EXPECT_NE(c.view.logText().find("Battle.net Accepted the connection\r\n"), std::string::npos);

    gateway.onReceive = nullptr;
    // The client's line callback only stores the lines, so the test itself tells the connection
    // that it is logged on.
    c.conn.nConnected();
    c.queue.AddSend("hello");
    c.queue.AddSend("world");
    ASSERT_TRUE(gateway.waitForReceived("hello\r\n"));
    QElapsedTimer t;
    // Started when the first line has arrived, so it measures the gap between the two arrivals.
    // Only a lower bound is checked, as a busy machine can stretch the gap.
    t.start();
    ASSERT_TRUE(gateway.waitForReceived("world\r\n"));
    EXPECT_GE(t.elapsed(), 1500) << "second line not paced";
}

TEST(ChatGatewayLoopbackTest, LoginIncorrect) {
    ScriptedGateway gateway;
    ASSERT_TRUE(gateway.listening());
    gateway.onReceive = [](ScriptedGateway& g) {
        if (g.received == kLogon) g.send("Username: Password: \r\nLogin incorrect\r\nUsername: ");
    };
    Client c;
    c.options.server = gateway.host();
    // Reconnecting is switched on so that trying() being false below shows that a wrong password
    // stops further attempts.
    c.options.autoReconnect = true;
    c.conn.ConnectAction();
    ASSERT_TRUE(c.waitForLog("Invalid Password.\r\n"));
    EXPECT_FALSE(c.conn.trying());
    EXPECT_EQ(c.socket.state(), platform::Socket::State::Closed);
}

TEST(ChatGatewayLoopbackTest, PeerCloseAndResetAreTold) {
    ScriptedGateway gateway;
    ASSERT_TRUE(gateway.listening());
    Client c;
    c.options.server = gateway.host();
    c.conn.ConnectAction();
    ASSERT_TRUE(gateway.waitForReceived(kLogon));
    // Sent right before the close: the line must still be delivered although the end of the
    // connection follows directly.
    gateway.send("1003 LEAVE a 0010\r\n");
    gateway.closeClient();
    ASSERT_TRUE(c.waitForLog("Connection Closed.\r\n"));
    EXPECT_EQ(c.lines, (std::vector<std::string>{"1003 LEAVE a 0010"}));
    EXPECT_EQ(c.redText(), "Connection Closed.\r\n");

    // The disconnect button, then a new connection that the gateway resets.
    c.conn.DisconnectAction();
    c.conn.ConnectAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gateway.clients() == 2; }, loopback::kWaitMs));
    // Two logons in a row, because the gateway keeps the bytes of the first connection.
    ASSERT_TRUE(gateway.waitForReceived(kLogon + kLogon));
    gateway.resetClient();
    c.socket.send("1 line into the reset connection\r\n");  // fails, and the reset is told once
    ASSERT_TRUE(c.waitForLog("Connection reset by remote side.\r\n"));
    // The exact text proves one message for each ending; the failed send above must not add a
    // second one for the reset.
    EXPECT_EQ(c.redText(), "Connection Closed.\r\nConnection reset by remote side.\r\n");
    EXPECT_TRUE(c.conn.sessionEnded());
}

TEST(ChatGatewayLoopbackTest, NothingListeningThenANewAttemptWithinFourSeconds) {
    // The address is left unbound, so the first attempt finds no listener; the gateway takes the
    // same address afterwards.
    const QString address = loopback::FreeAddress(6112);
    ASSERT_FALSE(address.isEmpty());
    Client c;
    c.options.server = address.toStdString();
    c.options.autoReconnect = true;
    c.conn.ConnectAction();
    ASSERT_TRUE(c.waitForLog("Could not open connection\r\n"));
    // The 4-second rule itself is tested on the virtual clock; over real sockets on a busy
    // machine this only checks that the reconnect timer really brings a new attempt and logon.
    ScriptedGateway gateway(address, 6112);
    ASSERT_TRUE(gateway.listening());
    ASSERT_TRUE(gateway.waitForReceived(kLogon));
}

// Proxy tests: dante relays to a gateway on another address.
class ProxyLoopbackTest : public ::testing::Test {
protected:
    // False when dante cannot run here; the test is then skipped.
    bool start(bool refuse) {
        // Dante's constructor reports trouble through running() and why() instead of failing,
        // which lets the caller skip with the reason.
        dante_ = std::make_unique<Dante>(refuse);
        return dante_->running();
    }
    // The client connects to the server through dante with that SOCKS version.
    void throughDante(Client& c, settings::ConnectionType type, const std::string& server) const {
        c.options.connectionType = type;
        c.options.proxyHost = dante_->host();
        c.options.server = server;
    }
    std::unique_ptr<Dante> dante_;
};

struct GrantCase {
    settings::ConnectionType type;
    const char* name;
};
// Lets gtest print the case by its name instead of as raw bytes.
void PrintTo(const GrantCase& c, std::ostream* os) { *os << c.name; }

class ProxyGrantsTest : public ProxyLoopbackTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(ProxyGrantsTest, TunnelThenLogon) {
    const auto p = GetParam();
    if (!start(false)) GTEST_SKIP() << dante_->why();
    ScriptedGateway gateway;
    ASSERT_TRUE(gateway.listening());
    gateway.onReceive = [](ScriptedGateway& g) { GreetAfterLogon(g, kProxyLogon); };
    Client c;
    throughDante(c, p.type, gateway.host());
    // Queued before there is a connection. It must stay in the queue through the proxy handshake
    // and the logon, and go out only after nConnected().
    c.queue.AddSend("early line");
    c.conn.ConnectAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.lines.size() >= 3; }, loopback::kWaitMs)) << c.view.logText();
    EXPECT_EQ(gateway.received, kProxyLogon) << "nothing queued may go into the handshake";
    EXPECT_NE(c.view.logText().find("Connection to server successful through proxy\r\n"), std::string::npos);
    EXPECT_EQ(c.lines.front(), "2010 NAME bot");
    c.conn.nConnected();
    ASSERT_TRUE(gateway.waitForReceived("early line\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Versions, ProxyGrantsTest,
                         ::testing::Values(GrantCase{settings::ConnectionType::Socks4, "Socks4"},
                                           GrantCase{settings::ConnectionType::Socks5, "Socks5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProxyLoopbackTest, Socks4ServerNameIsResolvedFirst) {
    if (!start(false)) GTEST_SKIP() << dante_->why();
    ScriptedGateway gateway("127.0.0.1", 6112);
    if (!gateway.listening()) GTEST_SKIP() << "127.0.0.1:6112 is taken";
    Client c;
    throughDante(c, settings::ConnectionType::Socks4, "localhost");
    c.conn.ConnectAction();
    ASSERT_TRUE(gateway.waitForReceived(kProxyLogon)) << c.view.logText();
}

TEST_F(ProxyLoopbackTest, RefusingProxy) {
    if (!start(true)) GTEST_SKIP() << dante_->why();
    ScriptedGateway gateway;
    ASSERT_TRUE(gateway.listening());
    Client c;
    throughDante(c, settings::ConnectionType::Socks4, gateway.host());
    c.conn.ConnectAction();
    ASSERT_TRUE(c.waitForLog("SOCKS4 Error: Unknown error.\r\n")) << c.view.logText();

    // The same refusal through SOCKS5, whose reply has a code for a connection the rules do not
    // allow. SOCKS4 has no such code, so its message above stays general.
    Client c5;
    throughDante(c5, settings::ConnectionType::Socks5, gateway.host());
    c5.conn.ConnectAction();
    ASSERT_TRUE(c5.waitForLog("SOCKS5 Error: ")) << c5.view.logText();
    EXPECT_NE(c5.redText().find("SOCKS5 Error: Connection is not allowed to server.\r\n"), std::string::npos)
        << c5.view.logText();
    // Both refusals came from the proxy itself; the gateway was never contacted.
    EXPECT_EQ(gateway.clients(), 0);
}

TEST(SilentProxyLoopbackTest, Socks4TimeOutRetries) {
    // A proxy that accepts and never answers.
    ScriptedGateway silent(1080);
    ASSERT_TRUE(silent.listening());
    Client c;
    c.options.connectionType = settings::ConnectionType::Socks4;
    c.options.proxyHost = silent.host();
    // Nothing has to listen here, as the silent proxy never relays.
    c.options.server = "127.0.0.39";
    c.options.proxyTimeoutMs = 300;
    c.conn.ConnectAction();
    // A third connection means that two attempts have already timed out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.clients() >= 3; }, loopback::kWaitMs));
    EXPECT_NE(c.view.logText().find("Proxy not responding, trying again.\r\n"), std::string::npos);
    const std::string request("\x04\x01\x17\xE0\x7F\x00\x00\x27\x00", 9);
    EXPECT_EQ(silent.received.substr(0, 18), request + request);
}

}  // namespace
