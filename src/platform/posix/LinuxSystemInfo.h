#pragma once
#include <string>

#include "platform/SystemInfo.h"

namespace platform::posix {

// Memory facts from /proc/meminfo (MemTotal, SwapTotal, MemAvailable) and the time since boot
// from CLOCK_BOOTTIME (suspended time included).
class LinuxSystemInfo : public SystemInfo {
public:
    explicit LinuxSystemInfo(std::string meminfoPath = "/proc/meminfo") : path_(std::move(meminfoPath)) {}

    std::uint64_t totalPhysicalBytes() const override;
    std::uint64_t totalSwapBytes() const override;
    int freeResourcesPercent() const override;
    std::uint64_t uptimeMs() const override;

private:
    struct Memory {
        std::uint64_t total = 0, swap = 0, available = 0;  // bytes
    };
    Memory read() const;
    std::string path_;
};

}  // namespace platform::posix
