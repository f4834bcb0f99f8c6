/*
 * Follows a ping from the host text to the line it produces. PingHost asks the resolver for an
 * address, sends an echo request to that address, and adds one line to the output when the echo is
 * answered; a host without an address ends at the first step. The fake echo holds its requests
 * until a test calls complete with the request's index, a status and a round trip time, so the
 * state between asking and answering can be checked.
 */
#include <gtest/gtest.h>

#include "CommandFixture.h"

namespace {

using cmdtest::Stage;
namespace icmp = platform::icmp;

TEST(PingTest, EachStatusGivesItsLine) {
    struct Case {
        int status;
        std::uint32_t rtt;
        const char* line;
    };
    const Case cases[] = {
        {icmp::kSuccess, 42, "Pinged 10.0.0.1, returned with ping of 42ms."},
        {icmp::kDestHostUnreachable, 0, "Unable to reach host IP."},
        {icmp::kBadAddress, 0, "Error in formating IP."},
        {500, 0, "Destination IP timed out."},
        {icmp::kTimedOut, 0, "Unexpected error occured while ping: IP req timed out."},
        {icmp::kDestNetUnreachable, 0, "Unexpected error occured while ping: IP dest net unreachable."},
        {icmp::kDestPortUnreachable, 0, "Unexpected error occured while ping: IP dest port unreachable."},
        {icmp::kTtlExpiredTransit, 0, "Unexpected error occured while ping: IP ttl expired transit."},
        {icmp::kGeneralFailure, 0, "Unexpected error occured while ping: IP general failure."},
        {12345, 0, "Unexpected error occured while ping: unknown  msg returned."},
        {icmp::kCannotOpen, 0, "Error occured while pinging."},
    };
    for (const Case& c : cases) {
        Stage s;
        // Even a dotted address passes through the resolver, so the fake has to know it; otherwise
        // the ping would end as a formatting error and no echo would be requested.
        s.resolver.names["10.0.0.1"] = "10.0.0.1";
        s.ping.PingHost("10.0.0.1");
        ASSERT_EQ(s.echo.requests.size(), 1u);
        EXPECT_EQ(s.echo.requests[0].dotted, "10.0.0.1");
        EXPECT_EQ(s.echo.requests[0].payload, "a");
        EXPECT_EQ(s.echo.requests[0].timeoutMs, 10000u);
        EXPECT_TRUE(s.out.adds.empty());  // nothing until the echo answers
        s.echo.complete(0, c.status, c.rtt);
        SCOPED_TRACE(c.status);
        EXPECT_EQ(s.out.adds, std::vector<std::string>{c.line});
    }
}

// The answer shows the address the name led to, not the name that was typed.
TEST(PingTest, NameResolvesFirst) {
    Stage s;
    s.resolver.names["uswest.example"] = "192.0.2.7";
    s.ping.PingHost("uswest.example");
    ASSERT_EQ(s.echo.requests.size(), 1u);
    EXPECT_EQ(s.echo.requests[0].dotted, "192.0.2.7");
    s.echo.complete(0, icmp::kSuccess, 7);
    EXPECT_EQ(s.out.adds, std::vector<std::string>{"Pinged 192.0.2.7, returned with ping of 7ms."});
}

TEST(PingTest, UnresolvedNameIsAFormattingError) {
    Stage s;
    s.ping.PingHost("no.such.host");
    // An empty host ends the same way as an unknown one.
    s.ping.PingHost("");
    EXPECT_TRUE(s.echo.requests.empty());
    EXPECT_EQ(s.out.adds, (std::vector<std::string>{"Error in formating IP.", "Error in formating IP."}));
}

TEST(PingTest, CannotOpenExplainsOnceInTheLog) {
    Stage s;
    s.resolver.names["127.0.0.1"] = "127.0.0.1";
    s.ping.PingHost("127.0.0.1");
    // Both pings are out before either is answered, so the rule of explaining once has to act when
    // an answer comes, not when a ping starts. The short output line is still given for both.
    s.ping.PingHost("127.0.0.1");
    s.echo.complete(0, icmp::kCannotOpen, 0, "run sysctl");
    s.echo.complete(1, icmp::kCannotOpen, 0, "run sysctl");
    EXPECT_EQ(s.out.adds, (std::vector<std::string>{"Error occured while pinging.", "Error occured while pinging."}));
    EXPECT_EQ(s.view.logText(), "run sysctl\r\n");
}

TEST(PingTest, LagPingsTheCurrentServerAndOtherEventsGoOn) {
    Stage s;
    // Sets one level for every command through the keys' pointers to members, so no field has to
    // be named here.
    for (const auto& k : commands::RequirementKeys()) s.reqs.*(k.field) = 10;
    // The command carries no host, so this name has to be the one the Stage gives as its server.
    s.resolver.names["srv.example"] = "198.51.100.3";
    s.interpreter.RunCommand("bob", "lag");
    ASSERT_EQ(s.echo.requests.size(), 1u);
    EXPECT_EQ(s.echo.requests[0].dotted, "198.51.100.3");
    s.interpreter.RunCommand("bob", "say meanwhile");  // handled while the echo is out
    s.echo.complete(0, icmp::kSuccess, 31);
    EXPECT_EQ(s.out.adds, (std::vector<std::string>{"meanwhile", "Pinged 198.51.100.3, returned with ping of 31ms."}));
}

TEST(PingTest, CompletionAfterThePingIsGoneDoesNothing) {
    Stage s;
    // The fake now keeps the resolver's callback in held, which leaves time to destroy the Ping
    // before the answer comes.
    s.resolver.hold = true;
    {
        commands::Ping gone(s.out, s.output, s.resolver, s.echo);
        gone.PingHost("10.0.0.1");
    }
    ASSERT_EQ(s.resolver.held.size(), 1u);
    // Runs the callback of a Ping that no longer exists. It has to notice this and stop before the
    // echo or the output, which are both still alive and would record a call.
    s.resolver.held[0].second("10.0.0.1");
    EXPECT_TRUE(s.echo.requests.empty());
    EXPECT_TRUE(s.out.adds.empty());
}

TEST(PingTest, StatusTexts) {
    EXPECT_EQ(commands::PingStatusText(11001), "IP buf too_small.");
    EXPECT_EQ(commands::PingStatusText(11010), "IP req timed out.");
    EXPECT_EQ(commands::PingStatusText(11023), "IP addr added.");
    EXPECT_EQ(commands::PingStatusText(11255), "IP pending.");
    EXPECT_EQ(commands::PingStatusText(11003), "unknown  msg returned.");  // answered before the table
    EXPECT_EQ(commands::PingStatusText(0), "unknown  msg returned.");
}

}  // namespace
