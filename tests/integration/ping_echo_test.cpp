// One real ICMP echo through QtIcmpEcho, on the event loop of the loopback tests' program; it
// skips, saying why, where the machine allows no ICMP socket.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <optional>

#include "platform/qt/QtIcmpEcho.h"

namespace {

// Waits on the event loop for the completion (or 15 s at most).
std::optional<platform::EchoResult> EchoAndWait(platform::qt::QtIcmpEcho& icmp, const std::string& dotted) {
    std::optional<platform::EchoResult> result;
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(15000);
    bool synchronous = true;
    icmp.echo(dotted, "a", 10000, [&](platform::EchoResult r) {
        EXPECT_FALSE(synchronous) << "the completion must come from the event loop";
        result = std::move(r);
        loop.quit();
    });
    synchronous = false;
    if (!result) loop.exec();
    return result;
}

TEST(PingEchoTest, LoopbackAnswers) {
    platform::qt::QtIcmpEcho icmp;
    const auto result = EchoAndWait(icmp, "127.0.0.1");
    ASSERT_TRUE(result.has_value()) << "no completion within 15 s";
    if (result->status == platform::icmp::kCannotOpen)
        GTEST_SKIP() << "no ICMP socket on this machine: " << result->explanation;
    EXPECT_EQ(result->status, platform::icmp::kSuccess) << "socket kind: " << icmp.lastSocketKind();
    EXPECT_LT(result->roundTripMs, 1000u);
    std::cout << "[          ] echo through a " << icmp.lastSocketKind() << " socket, " << result->roundTripMs
              << " ms\n";
}

TEST(PingEchoTest, BadAddressAnswersLater) {
    platform::qt::QtIcmpEcho icmp;
    const auto result = EchoAndWait(icmp, "10.0.0");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, platform::icmp::kBadAddress);
}

}  // namespace
