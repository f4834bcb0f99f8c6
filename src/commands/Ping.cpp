#include "commands/Ping.h"

#include "text/Text.h"

namespace commands {

std::string PingStatusText(int code) {
    switch (code) {
        case 11001: return "IP buf too_small.";
        case 11002: return "IP dest net unreachable.";
        case 11004: return "IP dest prot unreachable.";
        case 11005: return "IP dest port unreachable.";
        case 11006: return "IP no resources.";
        case 11007: return "IP bad option.";
        case 11008: return "IP hw_error.";
        case 11009: return "IP packet too_big.";
        case 11010: return "IP req timed out.";
        case 11011: return "IP bad req.";
        case 11012: return "IP bad route.";
        case 11013: return "IP ttl expired transit.";
        case 11014: return "IP ttl expired reassem.";
        case 11015: return "IP param_problem.";
        case 11016: return "IP source quench.";
        case 11017: return "IP option too_big.";
        case 11018: return "IP bad destination.";
        case 11019: return "IP addr deleted.";
        case 11020: return "IP spec mtu change.";
        case 11021: return "IP mtu_change.";
        case 11022: return "IP unload.";
        case 11023: return "IP addr added.";
        case 11050: return "IP general failure.";
        case 11255: return "IP pending.";
        default: return "unknown  msg returned.";
    }
}

std::string PingResultLine(const std::string& address, const platform::EchoResult& r) {
    switch (r.status) {
        case platform::icmp::kSuccess:
            return "Pinged " + address + ", returned with ping of " +
                   text::ToDecimal(static_cast<long long>(r.roundTripMs)) + "ms.";
        case platform::icmp::kDestHostUnreachable: return "Unable to reach host IP.";
        case platform::icmp::kBadAddress: return "Error in formating IP.";
        case 500: return "Destination IP timed out.";
        case platform::icmp::kCannotOpen: return "Error occured while pinging.";
        default: return "Unexpected error occured while ping: " + PingStatusText(r.status);
    }
}

Ping::Ping(net::Outbox& out, output::Output& output, platform::Resolver& resolver, platform::IcmpEcho& icmp)
    : out_(out), output_(output), resolver_(resolver), icmp_(icmp), self_(std::make_shared<Ping*>(this)) {}

Ping::~Ping() { *self_ = nullptr; }

void Ping::PingHost(const std::string& host) {
    std::weak_ptr<Ping*> weak = self_;
    resolver_.resolveIPv4(host, [weak](std::string dotted) {
        auto alive = weak.lock();
        if (!alive || !*alive) return;
        Ping* self = *alive;
        if (dotted.empty()) {
            platform::EchoResult bad;
            bad.status = platform::icmp::kBadAddress;
            self->Report(dotted, bad);
            return;
        }
        self->icmp_.echo(dotted, kPingPayload, kPingTimeoutMs, [weak, dotted](platform::EchoResult r) {
            auto again = weak.lock();
            if (!again || !*again) return;
            (*again)->Report(dotted, r);
        });
    });
}

void Ping::Report(const std::string& address, const platform::EchoResult& r) {
    if (r.status == platform::icmp::kCannotOpen && !explained_ && !r.explanation.empty()) {
        explained_ = true;
        output_.ShowRed(r.explanation + "\r\n");
    }
    net::Post(out_, PingResultLine(address, r));
}

}  // namespace commands
