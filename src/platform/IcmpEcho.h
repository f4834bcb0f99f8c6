#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Status codes of an echo, as the ping messages know them.
namespace icmp {
inline constexpr int kSuccess = 0;
inline constexpr int kBadAddress = -1;         // the address did not parse
inline constexpr int kDestNetUnreachable = 11002;
inline constexpr int kDestHostUnreachable = 11003;
inline constexpr int kDestProtUnreachable = 11004;
inline constexpr int kDestPortUnreachable = 11005;
inline constexpr int kTimedOut = 11010;
inline constexpr int kTtlExpiredTransit = 11013;
inline constexpr int kParamProblem = 11015;
inline constexpr int kSourceQuench = 11016;
inline constexpr int kBadRoute = 11012;
inline constexpr int kGeneralFailure = 11050;
inline constexpr int kCannotOpen = -2;          // no ICMP socket could be opened at all
}  // namespace icmp

struct EchoResult {
    int status = icmp::kGeneralFailure;
    std::uint32_t roundTripMs = 0;
    std::string explanation;  // set with kCannotOpen: what the operator can do about it
};

// One ICMP echo request, answered later on the event-loop thread; never blocks.
class IcmpEcho {
public:
    virtual ~IcmpEcho() = default;
    // Sends one echo with the payload to a dotted IPv4 address and waits up to timeoutMs.
    virtual void echo(const std::string& dotted, const std::string& payload, std::uint32_t timeoutMs,
                      std::function<void(EchoResult)> done) = 0;
};

}  // namespace platform
