// The dialogs' interface to the lists and settings: each list kind reaches its own list and
// file, and changes take the lists' own save path.
#include <gtest/gtest.h>

#include <string>

#include "commands/RequirementKeys.h"
#include "moderation/Lists.h"
#include "output/Output.h"
#include "session/Controls.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "support/RecordingView.h"
#include "support/TempDir.h"

namespace {

using List = session::Controls::List;

class ControlsTest : public ::testing::Test {
protected:
    fake::TempDir dir;
    fake::RecordingView view;
    std::string botName;
    output::Output out{view, botName};
    settings::SettingsStore settings{dir.file("Options.ini"), [](const std::string&) {}};
    settings::Options options;
    settings::OptionsWriter writer{settings, options};
    moderation::Lists lists{dir.path(), out};
    settings::CommandRequirements reqs;
    session::LocalControls controls{settings, writer, lists, reqs};
};

struct ListCase {
    List list;
    const char* file;
    session::ListEntry added;  // as the dialog gives it
    const char* fileLine;      // what the file holds after the add
};

TEST_F(ControlsTest, EachListKindReachesItsOwnListAndFile) {
    const ListCase cases[] = {
        {List::Database, "database.txt", {"amy", 40, {}}, "40 amy\r\n"},
        {List::Safe, "safelist.txt", {"bob*", 0, {}}, "bob*\r\n"},
        {List::Shit, "shitlist.txt", {"carl", 0, "Tagbanned."}, "carl Tagbanned.\r\n"},
        {List::Des, "autodes.txt", {"dave", 0, {}}, "dave\r\n"},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.file);
        controls.AddEntry(c.list, c.added);
        ASSERT_EQ(controls.listSize(c.list), 1u);
        EXPECT_EQ(controls.listEntry(c.list, 0), c.added);
        EXPECT_EQ(controls.findEntry(c.list, c.added.name), 0);
        EXPECT_EQ(controls.findEntry(c.list, "nobody"), -1);
        EXPECT_EQ(dir.read(c.file), c.fileLine);  // an add is saved at once
    }
    // Every other list still holds only its own entry.
    for (const ListCase& c : cases) EXPECT_EQ(controls.listSize(c.list), 1u) << c.file;
    EXPECT_EQ(controls.listEntry(List::Safe, 7), session::ListEntry{});  // past the end: nothing
}

TEST_F(ControlsTest, ReplaceAndDeleteWaitForTheListsSave) {
    controls.AddEntry(List::Database, {"amy", 40, {}});
    EXPECT_EQ(controls.ReplaceEntry(List::Database, 0, {"amy", 60, {}}), 0);
    EXPECT_EQ(dir.read("database.txt"), "40 amy\r\n");
    controls.SaveList(List::Database);
    EXPECT_EQ(dir.read("database.txt"), "60 amy\r\n");

    controls.DeleteEntry(List::Database, 0);
    EXPECT_EQ(controls.listSize(List::Database), 0u);
    EXPECT_EQ(dir.read("database.txt"), "60 amy\r\n");
    EXPECT_EQ(controls.ReplaceEntry(List::Database, 3, {"x", 1, {}}), -1);
}

TEST_F(ControlsTest, SettingsAndConnectionGoThroughTheStoreAndTheRecord) {
    controls.WriteSetting("Users", "User1", "amy");
    EXPECT_EQ(controls.ReadSetting("Users", "User1", settings::kDialogRead), "amy");
    controls.SetConnection(settings::ConnectionType::Socks5, "10.0.0.1", "7");
    const session::ConnectionChoice c = controls.connection();
    EXPECT_EQ(c.type, settings::ConnectionType::Socks5);
    EXPECT_EQ(c.proxyHost, "10.0.0.1");
    EXPECT_EQ(c.proxyTimeoutMs, 7000u);
    EXPECT_EQ(controls.settingsPath(), dir.file("Options.ini"));

    commands::RequirementTexts texts = controls.requirementTexts();
    ASSERT_FALSE(texts.empty());
    texts[0] = "77";
    controls.SetRequirementTexts(texts);
    EXPECT_EQ(controls.requirementTexts()[0], "77");
}

}  // namespace
