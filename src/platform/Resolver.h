#pragma once
#include <functional>
#include <string>

namespace platform {

// Host-name resolution that never blocks the event loop.
class Resolver {
public:
    virtual ~Resolver() = default;
    // Calls done on the event-loop thread with the first IPv4 address of the host in dotted
    // form (a dotted address comes back as it is), or an empty text when it does not resolve.
    virtual void resolveIPv4(const std::string& host, std::function<void(std::string dotted)> done) = 0;
};

}  // namespace platform
