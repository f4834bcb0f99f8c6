#include "platform/posix/LinuxSystemInfo.h"

#include <time.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace platform::posix {

namespace {

// "MemTotal:       16318024 kB" → bytes; false when the line is another key.
bool Field(const std::string& line, const char* key, std::uint64_t& bytes) {
    const std::string prefix = std::string(key) + ":";
    if (line.compare(0, prefix.size(), prefix) != 0) return false;
    std::istringstream in(line.substr(prefix.size()));
    unsigned long long value = 0;
    std::string unit;
    if (!(in >> value)) return false;
    in >> unit;
    bytes = unit == "kB" ? value * 1024ULL : value;
    return true;
}

}  // namespace

LinuxSystemInfo::Memory LinuxSystemInfo::read() const {
    Memory m;
    std::ifstream in(path_);
    std::string line;
    while (std::getline(in, line)) {
        Field(line, "MemTotal", m.total) || Field(line, "SwapTotal", m.swap) ||
            Field(line, "MemAvailable", m.available);
    }
    return m;
}

std::uint64_t LinuxSystemInfo::totalPhysicalBytes() const { return read().total; }

std::uint64_t LinuxSystemInfo::totalSwapBytes() const { return read().swap; }

int LinuxSystemInfo::freeResourcesPercent() const {
    const Memory m = read();
    if (m.total == 0) return 0;
    const double pct = std::nearbyint(static_cast<double>(m.available) * 100.0 / static_cast<double>(m.total));
    if (pct < 0) return 0;
    if (pct > 100) return 100;
    return static_cast<int>(pct);
}

std::uint64_t LinuxSystemInfo::uptimeMs() const {
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) return 0;
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000ULL + static_cast<std::uint64_t>(ts.tv_nsec) / 1'000'000ULL;
}

}  // namespace platform::posix
