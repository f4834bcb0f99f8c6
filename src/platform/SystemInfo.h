#pragma once
#include <cstdint>

namespace platform {

// Facts about the machine for the status messages.
class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual std::uint64_t totalPhysicalBytes() const = 0;
    virtual std::uint64_t totalSwapBytes() const = 0;
    // Percentage of free resources: on Linux, available memory over total memory, 0..100.
    virtual int freeResourcesPercent() const = 0;
    // Milliseconds since the machine booted (the computer's uptime).
    virtual std::uint64_t uptimeMs() const = 0;
};

}  // namespace platform
