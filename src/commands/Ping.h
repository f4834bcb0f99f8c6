#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "net/Outbox.h"
#include "platform/IcmpEcho.h"
#include "platform/Resolver.h"
#include "output/Output.h"

namespace commands {

inline constexpr std::uint32_t kPingTimeoutMs = 10000;
inline constexpr const char* kPingPayload = "a";

// The text of an echo status code.
std::string PingStatusText(int code);
// The channel line for an echo's outcome.
std::string PingResultLine(const std::string& address, const platform::EchoResult& result);

// One ICMP echo per request, its result posted to the channel when the reply or the time-out
// comes; the event loop goes on meanwhile.
class Ping {
public:
    Ping(net::Outbox& out, output::Output& output, platform::Resolver& resolver, platform::IcmpEcho& icmp);
    ~Ping();

    void PingHost(const std::string& host);

private:
    void Report(const std::string& address, const platform::EchoResult& result);

    net::Outbox& out_;
    output::Output& output_;
    platform::Resolver& resolver_;
    platform::IcmpEcho& icmp_;
    bool explained_ = false;
    // Completions that arrive after this object is gone do nothing.
    std::shared_ptr<Ping*> self_;
};

}  // namespace commands
