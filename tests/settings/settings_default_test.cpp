#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/RequirementKeys.h"
#include "settings/DefaultOptions.h"
#include "settings/SettingsStore.h"
#include "support/TempDir.h"

namespace {

// A first start with the shipped Options.ini must read every value without a warning.
TEST(DefaultOptionsTest, EveryKeyTheStartReadsIsThere) {
    fake::TempDir dir;
    dir.write("Options.ini", std::string(settings::DefaultOptionsIni()));
    std::vector<std::string> warnings;
    settings::SettingsStore store(dir.file("Options.ini"), [&](const std::string& w) { warnings.push_back(w); });

    const char* options[] = {"Idle-Int", "Botname", "Server", "EnableAnti-Idle", "Protection", "Commands",
                             "EnterLeave", "IdleType", "Disable1", "Disable2", "Disable3", "Disable4",
                             "Password", "Backup", "Homechannel", "Font", "FontSize", "ListRed",
                             "ListGreen", "ListBlue", "ListFont", "Proxy", "ConnectionType", "SOCKS4Wait",
                             "Trigger", "AutoConnect", "AutoReConnect"};
    for (const char* key : options) EXPECT_NE(store.ReadSetting("Options", key, settings::kShortRead), "") << key;
    EXPECT_NE(store.ReadLongSetting("Options", "Anti-Idle"), "");
    const char* interbot[] = {"Enabled", "HideIB", "DisableLeave", "DisableDes", "DisableOp", "DisableMute",
                              "Leave", "Designate", "Op", "Mute"};
    for (const char* key : interbot) EXPECT_NE(store.ReadSetting("InterBot", key, settings::kShortRead), "") << key;
    EXPECT_NE(store.ReadSetting("Idles", "Numbers", settings::kModuleRead), "");
    for (int n = 1; n <= 6; ++n)
        EXPECT_NE(store.ReadSetting("Users", "User" + std::to_string(n), settings::kShortRead), "") << n;
    EXPECT_TRUE(warnings.empty());

    // A first start does not connect anywhere by itself.
    EXPECT_EQ(store.ReadSetting("Options", "AutoConnect", settings::kShortRead), "0");
}

TEST(DefaultOptionsTest, CommandLevelsAreTheDefaults) {
    fake::TempDir dir;
    dir.write("Options.ini", std::string(settings::DefaultOptionsIni()));
    std::vector<std::string> warnings;
    settings::SettingsStore store(dir.file("Options.ini"), [&](const std::string& w) { warnings.push_back(w); });
    for (const auto& k : commands::RequirementKeys()) {
        if (!k.inFile) {
            EXPECT_EQ(store.ReadQuiet("Commands", k.key, settings::kLevelRead), "") << k.key;
            continue;
        }
        EXPECT_EQ(store.GetSetting("Commands", k.key), std::to_string(k.defaultLevel)) << k.key;
    }
    EXPECT_TRUE(warnings.empty());
}

TEST(DefaultOptionsTest, LinesEndWithCrLf) {
    const std::string_view ini = settings::DefaultOptionsIni();
    ASSERT_FALSE(ini.empty());
    EXPECT_TRUE(ini.ends_with("\r\n"));
    for (std::size_t i = 0; i < ini.size(); ++i) {
        if (ini[i] == '\n') {
            EXPECT_TRUE(i > 0 && ini[i - 1] == '\r') << "bare LF at " << i;
        }
        if (ini[i] == '\r') {
            EXPECT_TRUE(i + 1 < ini.size() && ini[i + 1] == '\n') << "bare CR at " << i;
        }
    }
}

}  // namespace
