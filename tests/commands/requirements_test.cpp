/*
 * Checks how the levels that commands require get from the settings file into a
 * CommandRequirements record. RequirementKeys ties a key name to a field, a default level and a
 * flag for being read from the file; LoadRequirements walks from there to the record. The tests
 * write an ini file into a temporary directory, load it and read the fields back, by name or
 * through the same table.
 */
#include <gtest/gtest.h>

#include <set>

#include "commands/RequirementKeys.h"
#include "commands/RequirementsForm.h"
#include "settings/SettingsStore.h"
#include "text/Text.h"
#include "support/TempDir.h"

namespace {

using settings::CommandRequirements;
using commands::RequirementKeys;

// Member order matters: settings takes a path inside dir and reports through a callback that
// pushes into warnings, so both must be built before it and outlive it.
struct Store {
    fake::TempDir dir;
    std::vector<std::string> warnings;
    settings::SettingsStore settings{dir.file("Options.ini"), [this](const std::string& w) { warnings.push_back(w); }};
};

TEST(RequirementsTest, EveryFieldHasOneKey) {
    // Fields told apart by the byte they point at in one record.
    CommandRequirements probe;
    std::set<const std::uint8_t*> fields;
    std::set<std::string> keys;
    for (const auto& k : RequirementKeys()) {
        fields.insert(&(probe.*(k.field)));
        keys.insert(k.key);
        EXPECT_EQ(k.inFile, std::string(k.key) != "SetPass" && std::string(k.key) != "SetPrivs") << k.key;
    }
    EXPECT_EQ(fields.size(), RequirementKeys().size());
    EXPECT_EQ(keys.size(), RequirementKeys().size());
    // Every byte of the record is some key's field.
    EXPECT_EQ(sizeof(CommandRequirements), RequirementKeys().size());
}

TEST(RequirementsTest, NoSectionGivesTheDefaults) {
    Store s;
    s.dir.write("Options.ini", "[Options]\r\nServer=x\r\n");
    CommandRequirements r;
    // Two different values other than 0, so that a load that reset or swapped these fields would
    // show.
    r.SetPass = 7;
    r.SetPrivs = 9;
    commands::LoadRequirements(r, s.settings);
    EXPECT_EQ(r.Say, 80);
    EXPECT_EQ(r.AddUser, 100);
    EXPECT_EQ(r.Designate, 60);
    EXPECT_EQ(r.Server, 30);
    EXPECT_EQ(r.ClearLog, 90);
    EXPECT_EQ(r.Dnd, 85);
    EXPECT_EQ(r.Resources, 40);
    EXPECT_EQ(r.Whois, 20);
    EXPECT_EQ(r.SetTrigger, 100);
    for (const auto& k : RequirementKeys())
        if (k.inFile) {
            EXPECT_EQ(r.*(k.field), k.defaultLevel) << k.key;
        }
    EXPECT_EQ(r.SetPass, 7);  // kept: not in the file
    EXPECT_EQ(r.SetPrivs, 9);
    EXPECT_FALSE(s.warnings.empty());
}

TEST(RequirementsTest, ValuesOfSay) {
    struct Case {
        const char* value;
        int level;
    };
    // Spaces around the number are accepted, while signs, fractions and trailing letters give the
    // default of 80. Of a longer number the first three digits count: "1000" is read as 100 and
    // "2559" as 255, but "256" is out of range and gives 80.
    const Case cases[] = {{"250", 250}, {"0", 0},   {"255", 255}, {" 42 ", 42}, {"256", 80}, {"-1", 80},
                          {"abc", 80},  {"4x", 80}, {"1000", 100}, {"2559", 255}, {"1.5", 80},  {"+5", 80},  {"", 80}};
    for (const Case& c : cases) {
        Store s;
        s.dir.write("Options.ini", std::string("[Commands]\r\nSay=") + c.value + "\r\n");
        CommandRequirements r;
        commands::LoadRequirements(r, s.settings);
        SCOPED_TRACE(c.value);
        EXPECT_EQ(r.Say, c.level);
    }
}

TEST(RequirementsTest, AFourDigitLevelIsWhatTheDialogShows) {
    Store s;
    s.dir.write("Options.ini", "[Commands]\r\nSay=1000\r\n");
    CommandRequirements r;
    commands::LoadRequirements(r, s.settings);
    EXPECT_EQ(r.Say, 100);
    const commands::RequirementTexts texts = commands::LoadRequirementTexts(s.settings, r);
    const auto& fields = commands::RequirementFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (std::string(fields[i].caption) == "Say") {
            // The text comes from the loaded level and not from the "1000" in the file, and
            // turning it back gives the same level.
            EXPECT_EQ(texts[i], "100");
            EXPECT_EQ(commands::RequirementLevel(texts[i]), r.Say);
        }
}

TEST(RequirementsTest, EachKeyFeedsItsOwnField) {
    Store s;
    std::string ini = "[commands]\r\n";
    int v = 1;
    // A different value for each position reveals a key tied to the wrong field. The section is
    // written in lower case here and as "Commands" elsewhere, so its name is matched without
    // regard to case.
    for (const auto& k : RequirementKeys()) ini += std::string(k.key) + "=" + text::ToDecimal(v++) + "\r\n";
    s.dir.write("Options.ini", ini);
    CommandRequirements r;
    commands::LoadRequirements(r, s.settings);
    v = 1;
    for (const auto& k : RequirementKeys()) {
        // A key that is not read from the file leaves the 0 of a new record, although the ini text
        // has a line for it. v still moves on, so that later positions match.
        const int expected = k.inFile ? v : 0;
        EXPECT_EQ(r.*(k.field), expected) << k.key;
        ++v;
    }
    // A second load replaces every loaded field with what the file now holds.
    s.settings.WriteSetting("Commands", "DelSafe", "11");
    s.settings.WriteSetting("Commands", "DelShit", "12");
    s.settings.WriteSetting("Commands", "DelDes", "13");
    s.settings.WriteSetting("Commands", "ListShit", "14");
    s.settings.WriteSetting("Commands", "Idle", "15");
    commands::LoadRequirements(r, s.settings);
    EXPECT_EQ(r.DelSafe, 11);
    EXPECT_EQ(r.DelShit, 12);
    EXPECT_EQ(r.DelDes, 13);
    EXPECT_EQ(r.ListShit, 14);
    EXPECT_EQ(r.Idle, 15);
}

}  // namespace
