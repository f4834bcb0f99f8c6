#include <gtest/gtest.h>

#include "NetFixture.h"
#include "net/Socks.h"

namespace {

using nettest::NetTest;

std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

TEST(SocksHexTest, Helpers) {
    EXPECT_EQ(net::BytesToHex(Bytes({0, 10, 255, 0xA3})), "000AFFA3");
    EXPECT_EQ(net::HexToBytes("000aFFa3"), Bytes({0, 10, 255, 0xA3}));
    EXPECT_EQ(net::AddressHex("10.1.2.3"), "0A010203");
    for (const char* notDotted : {"10.1.2", "10.1.2.3.4", "10.1.2.256", "a.b.c.d", "chat.example.net", "", "1..2.3",
                                  "10.1.2.3 ", "1234.1.1.1"})
        EXPECT_EQ(net::AddressHex(notDotted), "") << notDotted;
}

TEST(SocksTablesTest, MethodAndReplyTexts) {
    EXPECT_EQ(net::Socks5MethodClass(0), 0);
    EXPECT_EQ(net::Socks5MethodClass(2), 2);
    EXPECT_EQ(net::Socks5MethodClass(127), 3);
    EXPECT_EQ(net::Socks5MethodClass(128), 4);
    EXPECT_EQ(net::Socks5MethodClass(254), 4);
    EXPECT_EQ(net::Socks5MethodText(5), "Proxy is not currently available for use.");
    EXPECT_EQ(net::Socks5MethodText(-1), "Unknown error.");
    EXPECT_EQ(net::Socks5ReplyText(5), "Connection was refused by server.");
    EXPECT_EQ(net::Socks5ReplyText(9), "Unknown error occured.");
}

TEST(SocksRequestsTest, ByteForByte) {
    EXPECT_EQ(net::HexToBytes(net::Socks4RequestHex("10.1.2.3")), Bytes({4, 1, 0x17, 0xE0, 10, 1, 2, 3, 0}));
    EXPECT_EQ(net::HexToBytes(net::Socks5GreetingHex()), Bytes({5, 1, 0}));
    EXPECT_EQ(net::HexToBytes(net::Socks5ConnectRequestHex("10.1.2.3")),
              Bytes({5, 1, 0, 1, 10, 1, 2, 3, 0x17, 0xE0}));
    EXPECT_EQ(net::HexToBytes(net::Socks5ConnectRequestHex("bn.io")),
              Bytes({5, 1, 0, 3, 5, 'b', 'n', '.', 'i', 'o', 0x17, 0xE0}));
    EXPECT_EQ(net::Socks5ConnectRequestHex(std::string(256, 'a')), "");
}

class Socks5Test : public NetTest {
protected:
    void SetUp() override {
        options.connectionType = settings::ConnectionType::Socks5;
        conn.ConnectAction();
        socket.acceptConnection();
    }
};

TEST_F(Socks5Test, GrantedTunnelThenLogon) {
    ASSERT_EQ(socket.attempts.back().host, "10.9.9.9");
    EXPECT_EQ(socket.attempts.back().port, 1080);
    queue.AddSend("queued early");
    clock.advance(0);
    EXPECT_EQ(socket.sends, (std::vector<std::string>{Bytes({5, 1, 0})}));
    socket.deliver(Bytes({5, 0}));
    EXPECT_EQ(conn.phase(), net::Phase::ProxyConnect);
    EXPECT_EQ(socket.sends.back(), Bytes({5, 1, 0, 1, 10, 1, 2, 3, 0x17, 0xE0}));
    // The connect reply comes in two chunks.
    socket.deliver(Bytes({5, 0, 0, 1, 127}));
    EXPECT_EQ(conn.phase(), net::Phase::ProxyConnect);
    socket.deliver(Bytes({0, 0, 1, 0x17, 0xE0}) + "Connection from [1.2.3.4]\r\n1003 LEAVE a 0010\r\n");
    clock.advance(net::Framer::kHoldMs);
    EXPECT_EQ(conn.phase(), net::Phase::LoggingOn);
    EXPECT_EQ(logText(),
              "Recieved login data from proxy.\r\nConnection to server successful through proxy\r\n"
              "Sending logon request\r\nBattle.net Accepted the connection\r\n");
    ASSERT_GE(socket.sends.size(), 4u);
    EXPECT_EQ(socket.sends[2], "\x03");
    EXPECT_EQ(socket.sends[3], "bot\r\nsecret\r\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"1003 LEAVE a 0010"}));
    EXPECT_EQ(socket.wire.find("queued early"), std::string::npos) << "queued line went into the handshake";
}

TEST_F(Socks5Test, TheLogonThroughTheTunnelUsesTheAccountTheAttemptTook) {
    options.account = "renamed";  // Refresh Settings during the handshake
    options.password = "changed";
    socket.deliver(Bytes({5, 0}));
    socket.deliver(Bytes({5, 0, 0, 1, 127, 0, 0, 1, 0x17, 0xE0}));
    EXPECT_EQ(socket.sends.back(), "bot\r\nsecret\r\n");
}

TEST_F(Socks5Test, BoundAddressOfOtherTypesIsReadWhole) {
    socket.deliver(Bytes({5, 0}));
    // IPv6 bound address: 4 + 16 + 2 bytes.
    std::string reply = Bytes({5, 0, 0, 4}) + std::string(16, '\x01') + Bytes({0, 80});
    socket.deliver(reply.substr(0, 12));
    EXPECT_EQ(conn.phase(), net::Phase::ProxyConnect);
    socket.deliver(reply.substr(12));
    EXPECT_EQ(conn.phase(), net::Phase::LoggingOn);

    conn.wConnect();
    socket.acceptConnection();
    socket.deliver(Bytes({5, 0}));
    socket.deliver(Bytes({5, 0, 0, 3, 4, 'h', 'o', 's', 't', 0, 80}));
    EXPECT_EQ(conn.phase(), net::Phase::LoggingOn);
}

TEST_F(Socks5Test, HostNameServerGoesAsDomainName) {
    conn.CloseSocket();
    options.server = "chat.example";
    conn.wConnect();
    socket.acceptConnection();
    socket.deliver(Bytes({5, 0}));
    EXPECT_EQ(socket.sends.back(),
              Bytes({5, 1, 0, 3, 12}) + "chat.example" + Bytes({0x17, 0xE0}));
}

TEST_F(Socks5Test, MethodRefusedClosesTheSocket) {
    socket.deliver(Bytes({5, 255}));
    EXPECT_EQ(redText(), "SOCKS5 Error: Proxy is not currently available for use.\r\n");
    EXPECT_EQ(socket.state(), platform::Socket::State::Closed);
    EXPECT_FALSE(conn.connected()) << "the teardown follows, so the reconnect can run";
    EXPECT_TRUE(conn.sessionEnded());
}

TEST_F(Socks5Test, MethodReplyOfAnotherVersionIsNoGrant) {
    socket.deliver(Bytes({0, 0x5A}));
    EXPECT_EQ(redText(), "SOCKS5 Error: Unknown error.\r\n");
    EXPECT_EQ(socket.sends.size(), 1u) << "connect request sent after a non-SOCKS 5 answer";
}

TEST_F(Socks5Test, MethodAndConnectReplyInOneReadOpenTheTunnel) {
    socket.deliver(Bytes({5, 0, 5, 0, 0, 1, 127, 0, 0, 1, 0x17, 0xE0}) + "Connection from [1.2.3.4]\r\n2010 NAME bot\r\n");
    clock.advance(net::Framer::kHoldMs);
    EXPECT_EQ(conn.phase(), net::Phase::LoggingOn);
    EXPECT_EQ(socket.sends.back(), "bot\r\nsecret\r\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"2010 NAME bot"}));
    EXPECT_EQ(logText(),
              "Recieved login data from proxy.\r\nConnection to server successful through proxy\r\n"
              "Sending logon request\r\nBattle.net Accepted the connection\r\n");
}

// A SOCKS 5 proxy gets the SOCKS 4 time-out for each reply it owes: when it stays silent, or
// refuses and keeps the connection open, the bot says so and tries again.
struct StallCase {
    const char* name;
    std::vector<std::string> replies;
};
void PrintTo(const StallCase& c, std::ostream* os) { *os << c.name; }
class Socks5StallsTest : public Socks5Test, public ::testing::WithParamInterface<StallCase> {};

TEST_P(Socks5StallsTest, TimeOutClosesAndRetries) {
    for (const auto& r : GetParam().replies) socket.deliver(r);
    clock.advance(4999);
    EXPECT_EQ(socket.attempts.size(), 1u);
    clock.advance(1);
    EXPECT_NE(logText().find("Proxy not responding, trying again.\r\n"), std::string::npos);
    ASSERT_EQ(socket.attempts.size(), 2u);
    EXPECT_EQ(socket.attempts[1].host, "10.9.9.9");
    EXPECT_EQ(socket.attempts[1].port, 1080);
    socket.acceptConnection();
    EXPECT_EQ(socket.sends.back(), Bytes({5, 1, 0})) << "the greeting again";
    clock.advance(5000);
    EXPECT_EQ(socket.attempts.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, Socks5StallsTest,
    ::testing::Values(StallCase{"NoMethodReply", {}}, StallCase{"HalfAMethodReply", {Bytes({5})}},
                      StallCase{"NoConnectReply", {Bytes({5, 0})}},
                      StallCase{"RefusedAndLeftOpen", {Bytes({5, 0}), Bytes({5, 2, 0, 1, 0, 0, 0, 0, 0, 0})}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Socks5Test, OpenTunnelIsNotClosedLaterByTheTimeOut) {
    socket.deliver(Bytes({5, 0}));
    clock.advance(4000);
    socket.deliver(Bytes({5, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(conn.phase(), net::Phase::LoggingOn);
    clock.advance(60000);
    EXPECT_EQ(socket.attempts.size(), 1u);
    EXPECT_EQ(logText().find("Proxy not responding"), std::string::npos);
}

TEST_F(Socks5Test, ZeroTimeOutMeansNone) {
    conn.CloseSocket();
    options.proxyTimeoutMs = 0;
    conn.wConnect();
    socket.acceptConnection();
    socket.deliver(Bytes({5, 0}));
    clock.advance(60000);
    EXPECT_EQ(socket.attempts.size(), 2u);
    EXPECT_EQ(conn.phase(), net::Phase::ProxyConnect);
}

struct ReplyCase {
    int code;
    std::string text;
};
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << "code " << c.code; }
class Socks5RepliesTest : public Socks5Test, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(Socks5RepliesTest, FailureText) {
    socket.deliver(Bytes({5, 0}));
    socket.deliver(Bytes({5, GetParam().code, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(redText(), "SOCKS5 Error: " + GetParam().text + "\r\n");
    EXPECT_EQ(conn.phase(), net::Phase::ProxyConnect);
    EXPECT_EQ(socket.sends.size(), 2u);  // no logon
}

INSTANTIATE_TEST_SUITE_P(Codes, Socks5RepliesTest,
                         ::testing::Values(ReplyCase{1, "Failure to connect to server, disconnecting."},
                                           ReplyCase{5, "Connection was refused by server."},
                                           ReplyCase{8, "Sent invalid address to connect to, check server that is "
                                                        "to be connected to."},
                                           ReplyCase{12, "Unknown error occured."}),
                         [](const auto& info) { return "Code" + std::to_string(info.param.code); });

class Socks4Test : public NetTest {
protected:
    void SetUp() override {
        options.connectionType = settings::ConnectionType::Socks4;
        options.proxyTimeoutMs = 5000;
    }
};

TEST_F(Socks4Test, GrantIsNotClosedLaterByTheTimeOut) {
    conn.ConnectAction();
    socket.acceptConnection();
    EXPECT_EQ(socket.sends, (std::vector<std::string>{Bytes({4, 1, 0x17, 0xE0, 10, 1, 2, 3, 0})}));
    socket.deliver(Bytes({0, 90}));
    EXPECT_EQ(conn.phase(), net::Phase::ProxyGreeting) << "a grant is taken only when all eight bytes are there";
    socket.deliver(Bytes({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(conn.phase(), net::Phase::LoggingOn);
    EXPECT_EQ(socket.sends.back(), "bot\r\nsecret\r\n");
    clock.advance(20000);
    EXPECT_EQ(socket.attempts.size(), 1u);
    EXPECT_EQ(logText().find("Proxy not responding"), std::string::npos);
}

TEST_F(Socks4Test, RefusalClosesTheSocket) {
    conn.ConnectAction();
    socket.acceptConnection();
    socket.deliver(Bytes({0, 91}));
    EXPECT_EQ(redText(), "SOCKS4 Error: Unknown error.\r\n");
    EXPECT_EQ(socket.state(), platform::Socket::State::Closed);
    EXPECT_FALSE(conn.connected());
}

TEST_F(Socks4Test, SilentProxyIsRetriedEveryTimeOut) {
    conn.ConnectAction();
    socket.acceptConnection();
    clock.advance(4999);
    EXPECT_EQ(socket.attempts.size(), 1u);
    clock.advance(1);
    EXPECT_EQ(logText(), "Proxy not responding, trying again.\r\n");
    ASSERT_EQ(socket.attempts.size(), 2u);
    EXPECT_EQ(socket.attempts[1].host, "10.9.9.9");
    EXPECT_EQ(socket.attempts[1].port, 1080);
    socket.acceptConnection();
    EXPECT_EQ(socket.sends.size(), 2u);  // the request again
    clock.advance(5000);
    EXPECT_EQ(socket.attempts.size(), 3u);
}

TEST_F(Socks4Test, ZeroTimeOutMeansNone) {
    options.proxyTimeoutMs = 0;
    conn.ConnectAction();
    socket.acceptConnection();
    clock.advance(60000);
    EXPECT_EQ(socket.attempts.size(), 1u);
}

TEST_F(Socks4Test, DisconnectStopsAPendingTimeOut) {
    conn.ConnectAction();
    socket.acceptConnection();
    conn.DisconnectAction();
    clock.advance(10000);
    EXPECT_EQ(socket.attempts.size(), 1u) << "a time-out reconnected after the disconnect button";
}

TEST_F(Socks4Test, HostNameIsResolvedBeforeTheRequest) {
    options.server = "chat.example";
    conn.ConnectAction();
    socket.acceptConnection();
    EXPECT_TRUE(socket.sends.empty());
    ASSERT_EQ(resolver.hosts, (std::vector<std::string>{"chat.example"}));
    resolver.answer("10.4.5.6");
    EXPECT_EQ(socket.sends, (std::vector<std::string>{Bytes({4, 1, 0x17, 0xE0, 10, 4, 5, 6, 0})}));

    // A lookup that fails says so and ends the attempt; a late answer for an old attempt is dropped.
    conn.wConnect();
    socket.acceptConnection();
    conn.wConnect();
    socket.acceptConnection();
    resolver.answer("10.7.7.7");
    EXPECT_EQ(socket.sends.size(), 1u);
    resolver.answer("");
    EXPECT_EQ(redText(), "SOCKS4 Error: Could not resolve chat.example\r\n");
    EXPECT_TRUE(conn.sessionEnded());
}

}  // namespace
