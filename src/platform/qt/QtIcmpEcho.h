#pragma once
#include <cstdint>
#include <memory>

#include "platform/IcmpEcho.h"

class QObject;

namespace platform::qt {

// ICMP echo on the event loop: an unprivileged ping socket where net.ipv4.ping_group_range
// allows it, else a raw socket (root or cap_net_raw). The reply is read when the socket
// notifier fires; a single-shot timer gives up after the time-out. No external command runs.
class QtIcmpEcho : public IcmpEcho {
public:
    QtIcmpEcho();
    ~QtIcmpEcho() override;

    void echo(const std::string& dotted, const std::string& payload, std::uint32_t timeoutMs,
              std::function<void(EchoResult)> done) override;

    // Which kind of socket the last echo used: "datagram", "raw" or "" when none could be opened.
    const char* lastSocketKind() const { return lastKind_; }

private:
    std::unique_ptr<QObject> root_;  // parent of the echoes in flight
    std::uint16_t ident_;
    std::uint16_t sequence_ = 0;
    const char* lastKind_ = "";
};

}  // namespace platform::qt
