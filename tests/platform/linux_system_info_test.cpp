#include <gtest/gtest.h>

#include <fstream>

#include "platform/posix/LinuxSystemInfo.h"
#include "support/TempDir.h"

namespace {

TEST(LinuxSystemInfoTest, ReadsMeminfo) {
    fake::TempDir dir;
    dir.write("meminfo",
              "MemTotal:        3000000 kB\nMemFree:          100000 kB\nMemAvailable:    2000000 kB\n"
              "Buffers:           1000 kB\nSwapCached:            0 kB\nSwapTotal:       1048576 kB\n");
    platform::posix::LinuxSystemInfo info(dir.file("meminfo"));
    EXPECT_EQ(info.totalPhysicalBytes(), 3000000ULL * 1024);
    EXPECT_EQ(info.totalSwapBytes(), 1048576ULL * 1024);
    EXPECT_EQ(info.freeResourcesPercent(), 67);  // 66.67 rounded
}

TEST(LinuxSystemInfoTest, MissingFileGivesZeros) {
    platform::posix::LinuxSystemInfo info("/nonexistent/meminfo");
    EXPECT_EQ(info.totalPhysicalBytes(), 0u);
    EXPECT_EQ(info.freeResourcesPercent(), 0);
}

TEST(LinuxSystemInfoTest, RealMachine) {
    platform::posix::LinuxSystemInfo info;
    EXPECT_GT(info.totalPhysicalBytes(), 0u);
    const int pct = info.freeResourcesPercent();
    EXPECT_GE(pct, 0);
    EXPECT_LE(pct, 100);
    // The boot clock agrees with /proc/uptime to within a few seconds.
    std::ifstream up("/proc/uptime");
    double seconds = 0;
    ASSERT_TRUE(up >> seconds);
    const double ms = static_cast<double>(info.uptimeMs());
    EXPECT_NEAR(ms, seconds * 1000.0, 5000.0);
}

}  // namespace
