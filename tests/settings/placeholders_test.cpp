#include <gtest/gtest.h>

#include <string>

#include "settings/DefaultOptions.h"
#include "settings/IniFile.h"
#include "settings/Placeholders.h"
#include "settings/SettingsStore.h"
#include "support/TempDir.h"

namespace {

struct PlaceholderCase {
    const char* name;
    const char* key;  // changed from the shipped file; nullptr: the shipped file itself
    const char* value;
    bool waits;
};

class PlaceholderTest : public ::testing::TestWithParam<PlaceholderCase> {};

// Real values for every placeholder key but the one the case sets.
TEST_P(PlaceholderTest, AnyShippedAccountOrServerValueMakesTheBotWait) {
    const PlaceholderCase& c = GetParam();
    settings::IniFile ini(settings::DefaultOptionsIni());
    if (c.key) {
        ini.set("Options", "Botname", "RealBot");
        ini.set("Options", "Password", "sealed:AAAA");
        ini.set("Options", "Server", "chat.example.net");
        ini.set("Options", c.key, c.value);
    }
    fake::TempDir dir;
    dir.write("Options.ini", ini.bytes());
    settings::SettingsStore store(dir.file("Options.ini"), {});
    EXPECT_EQ(settings::HoldsShippedPlaceholders(store), c.waits);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PlaceholderTest,
    ::testing::Values(PlaceholderCase{"ShippedFile", nullptr, nullptr, true},
                      PlaceholderCase{"AllReal", "Homechannel", "Op Home", false},
                      PlaceholderCase{"ShippedBotname", "Botname", "MyBot", true},
                      PlaceholderCase{"ShippedPassword", "Password", "changeme", true},
                      PlaceholderCase{"ShippedServer", "Server", "192.0.2.1", true},
                      PlaceholderCase{"PlainRealPassword", "Password", "hunter2", false},
                      PlaceholderCase{"BotnameInOtherCase", "Botname", "mybot", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
