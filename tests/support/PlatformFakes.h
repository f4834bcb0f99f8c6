#pragma once
#include <optional>
#include <string>

#include "platform/IcmpEcho.h"
#include "platform/Platform.h"
#include "platform/Resolver.h"
#include "platform/SecretBox.h"
#include "platform/SystemInfo.h"
#include "support/ScriptedSocket.h"
#include "support/VirtualClock.h"

// Stand-ins for the platform pieces a test does not look at.
namespace fake {

struct NullSystemInfo : platform::SystemInfo {
    std::uint64_t totalPhysicalBytes() const override { return 0; }
    std::uint64_t totalSwapBytes() const override { return 0; }
    int freeResourcesPercent() const override { return 0; }
    std::uint64_t uptimeMs() const override { return 0; }
};

// Never answers: an echo that is still on its way.
struct SilentIcmp : platform::IcmpEcho {
    void echo(const std::string&, const std::string&, std::uint32_t,
              std::function<void(platform::EchoResult)>) override {}
};

// Every host is its own address.
struct SameResolver : platform::Resolver {
    void resolveIPv4(const std::string& host, std::function<void(std::string)> done) override { done(host); }
};

// Keeps secrets as they are.
struct PlainSecretBox : platform::SecretBox {
    std::optional<std::string> seal(const std::string& plain) override { return plain; }
    std::optional<std::string> open(const std::string& sealed) override { return sealed; }
    bool isSealed(const std::string&) const override { return false; }
};

// The whole outside world of a session, faked: the test drives the socket and the clock.
struct FakePlatform {
    ScriptedSocket socket;
    VirtualClock clock;
    NullSystemInfo system;
    SilentIcmp icmp;
    SameResolver resolver;
    PlainSecretBox secrets;
    platform::Platform parts() { return parts(secrets); }
    // The same world with a secret box of the caller's own.
    platform::Platform parts(platform::SecretBox& box) { return {socket, clock, clock, system, icmp, resolver, box}; }
};

}  // namespace fake
