/*
 * Checks how the requirements dialog moves command levels between the `[Commands]` section of a
 * temporary ini file, its line edits and the levels in memory. The fixture writes the file and
 * sets some levels; each dialog test then builds a dialog over the shared `parts`, finds fields by
 * caption, and ends by a button, a direct call or closing the window. Results are read from two
 * places, the stored text through `levelOf` and the members of `reqs`, because a field can change
 * one and not the other. The last test needs no dialog and checks the field table itself.
 */
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>

#include "dialog_support.h"
#include "commands/RequirementsForm.h"
#include "ui/qt/dialogs/RequirementsDialog.h"

namespace {

using dialogtest::DialogTest;
using ui::qt::RequirementsDialog;

class RequirementsDialogTest : public DialogTest {
protected:
    void SetUp() override {
        // Every saved key with a value of its own, two keys the dialog never writes, and IdleAdd.
        std::string ini = "[Commands]\r\n";
        // Counting up gives the saved keys 11, 12, 13 and so on, so a value written under another
        // saved key's name shows as a mismatch.
        int level = 11;
        for (const auto& f : commands::RequirementFields()) {
            if (f.saved) ini += std::string(f.key) + "=" + std::to_string(level++) + "\r\n";
        }
        ini += "Whois=20\r\nLag=25\r\nIdleAdd=77\r\n";
        dir.write("Options.ini", ini);
        // Kick and Join differ from the defaults 60 and 80 that the dialog writes for unusable
        // input, so a level that was kept can be told from a default that was applied.
        reqs.SetPass = 90;
        reqs.Whois = 20;
        reqs.Kick = 33;
        reqs.Join = 44;
    }
    std::string levelOf(const char* key) { return stored("Commands", key); }
};

TEST_F(RequirementsDialogTest, OpensWithEachKeysOwnValueOrItsDefault) {
    // Takes the place of the fixture's file, so Ban, ListSafe and SetPass have no key here.
    dir.write("Options.ini", "[Commands]\r\nSay=12\r\nDelSafe=13\r\nKick=\r\nWhois= 55 \r\n");
    RequirementsDialog d(parts);
    EXPECT_EQ(text(d.field("Say")), "12");
    EXPECT_EQ(text(d.field("DelSafe")), "13");
    EXPECT_EQ(text(d.field("Kick")), "60");       // present but empty: the default, after the warning
    EXPECT_EQ(text(d.field("Ban")), "70");        // missing: the default
    EXPECT_EQ(text(d.field("Whois")), "55");      // a level the dialog never writes still shows
    EXPECT_EQ(text(d.field("ListSafe")), "");     // ... and is empty without a key
    EXPECT_EQ(text(d.field("SetPass")), "90");    // no key: the level in memory
    EXPECT_FALSE(warnings.empty());
}

TEST_F(RequirementsDialogTest, DoneUnchangedKeepsEverySavedKeyAndIdleAdd) {
    // Read before the dialog exists; the later loop walks the same table in the same order, so `i`
    // pairs each key with its old value.
    std::vector<std::string> before;
    for (const auto& f : commands::RequirementFields())
        if (f.saved) before.push_back(levelOf(f.key));
    RequirementsDialog d(parts);
    d.findChild<QPushButton*>("cmdDone")->click();
    std::size_t i = 0;
    for (const auto& f : commands::RequirementFields())
        if (f.saved) {
            EXPECT_EQ(levelOf(f.key), before[i++]) << f.key;
        }
    EXPECT_EQ(levelOf("IdleAdd"), "77");
    EXPECT_EQ(levelOf("Whois"), "20");
    EXPECT_FALSE(d.isVisible());
}

TEST_F(RequirementsDialogTest, DoneWritesSavedFieldsAndAppliesUsableOnes) {
    struct Case {
        const char* caption;
        const char* key;
        std::string typed;
        std::string written;                  // "" = key left as it was in the file
        // A pointer to member lets one loop read a different level of `reqs` for each row.
        std::uint8_t settings::CommandRequirements::*level;
        int applied;
    };
    const std::string whoisBefore = "20";
    std::vector<Case> cases = {
        {"Reload", "Reload", "95", "95", &settings::CommandRequirements::Reload, 95},
        {"Kick", "Kick", "", "60", &settings::CommandRequirements::Kick, 33},          // empty: default written, level kept
        {"Join", "Join", "abc", "80", &settings::CommandRequirements::Join, 44},       // unusable: the same
        {"Ban", "Ban", " 42", "42", &settings::CommandRequirements::Ban, 42},          // blanks allowed
        {"Unban", "Unban", "7.6", "8", &settings::CommandRequirements::Unban, 8},      // a fraction rounded
        {"Dnd", "Dnd", "300", "85", &settings::CommandRequirements::Dnd, 0},           // above a byte: default, level kept
        {"D-esed", "Designated", "0", "0", &settings::CommandRequirements::Designated, 0},
        {"Whois", "Whois", "55", whoisBefore, &settings::CommandRequirements::Whois, 55},  // memory only
        {"SetPrivs", nullptr, "7", "", &settings::CommandRequirements::SetPrivs, 7},
    };
    RequirementsDialog d(parts);
    for (const auto& c : cases) type(d.field(c.caption), c.typed);
    d.doneClicked();
    for (const auto& c : cases) {
        if (c.key) {
            EXPECT_EQ(levelOf(c.key), c.written) << c.caption;
        }
        // The levels are single bytes: 300 cut down to a byte would be 44, so the 0 expected for
        // Dnd also shows that no such cut was made.
        EXPECT_EQ(reqs.*c.level, c.applied) << c.caption;
    }
    EXPECT_EQ(levelOf("SetPrivs"), "");
    // Fields left alone are applied from what they showed.
    EXPECT_EQ(reqs.Rejoin, std::stoi(levelOf("Rejoin")));
}

TEST_F(RequirementsDialogTest, CloseBoxSavesLikeDoneAndCancelNeither) {
    {
        RequirementsDialog d(parts);
        d.show();
        type(d.field("Reload"), "95");
        d.findChild<QPushButton*>("cmdCancel")->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_NE(levelOf("Reload"), "95");
        EXPECT_NE(reqs.Reload, 95);
    }
    RequirementsDialog d(parts);
    d.show();
    type(d.field("Reload"), "95");
    // `close()` sends a close event without any button, and is expected to save where cmdCancel
    // did not.
    d.close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(levelOf("Reload"), "95");
    EXPECT_EQ(reqs.Reload, 95);
}

TEST(RequirementFieldsTest, EachFieldFeedsALevelOfItsOwn) {
    std::vector<std::uint8_t settings::CommandRequirements::*> seen;
    for (const auto& f : commands::RequirementFields()) {
        // Compares each field with all earlier ones; pointers to members have no order, so a
        // sorted set would not take them directly.
        for (auto other : seen) EXPECT_NE(other, f.level) << f.caption;
        seen.push_back(f.level);
        EXPECT_NE(f.level, &settings::CommandRequirements::IdleAdd);
        EXPECT_NE(f.level, &settings::CommandRequirements::SetTrigger);
    }
}

}  // namespace
