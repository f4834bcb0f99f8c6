/*
 * Drives the font, size and colour settings against a recording view and a real settings file in a
 * temporary directory. Each change is followed through three places: what the view was told, what
 * the object under test reports, and what the file holds. A refused change must leave all of those
 * that the test looks at as they were and show exactly one error message. The fixture's members
 * refer to one another, so their declaration order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/SettingsStore.h"
#include "support/RecordingView.h"
#include "support/TempDir.h"
#include "ui/Appearance.h"

namespace {

class AppearanceTest : public ::testing::Test {
protected:
    static constexpr const char* kStart =
        "[Options]\r\nFont=Arial\r\nFontSize=9\r\nListFont=MS Sans Serif\r\n"
        "ListRed=255\r\nListGreen=255\r\nListBlue=0\r\n";
    // Members are built in this order and destroyed in reverse: the store needs the directory's
    // path and the warnings list, and the last member needs the view and the store. Moving one
    // below its user would hand out a reference to something not yet built.
    fake::TempDir dir;
    fake::RecordingView view;
    std::vector<std::string> warnings;
    settings::SettingsStore settings{dir.file("Options.ini"), [this](const std::string& w) { warnings.push_back(w); }};
    ui::Appearance look{view, view, settings};

    // This runs after the members are built, so the store is created before its file exists. The
    // tests rely on values being read from the file when asked for, not at construction.
    void SetUp() override { dir.write("Options.ini", kStart); }
    std::string stored(const char* key) { return settings.ReadQuiet("Options", key, settings::kShortRead); }
    // Exactly one message is demanded, so a test that provokes several errors must clear the list
    // before each. The ASSERT leaves only this helper; the calling test goes on.
    void expectOneError(const std::string& text) {
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages[0].icon, ui::MessageIcon::Error);
        EXPECT_EQ(view.messages[0].text, text);
    }
};

TEST_F(AppearanceTest, FontsAreAppliedAndStored) {
    look.StartFont("Courier New");
    EXPECT_EQ(view.paneFont, "Courier New");
    EXPECT_EQ(look.paneFont(), "Courier New");
    EXPECT_EQ(stored("Font"), "Courier New");

    look.SaveFont("Verdana");
    EXPECT_EQ(view.paneFont, "Verdana");
    EXPECT_EQ(look.paneFont(), "Verdana");
    EXPECT_EQ(stored("Font"), "Verdana");
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(AppearanceTest, SetSizeStoresOnlyWhatTheViewAccepts) {
    EXPECT_TRUE(look.SetSize(14));
    EXPECT_EQ(view.paneSize, 14);
    EXPECT_EQ(look.paneSize(), 14);
    EXPECT_EQ(stored("FontSize"), "14");
    EXPECT_TRUE(view.messages.empty());

    // The fake view turns down 72 because it is listed here; 0, -3 and 300 must be refused without
    // being listed. Every time the earlier size 14 has to survive in the object, the view and the
    // file.
    view.unsupportedSizes = {72};
    for (int size : {72, 0, -3, 300}) {
        SCOPED_TRACE(size);
        view.messages.clear();
        EXPECT_FALSE(look.SetSize(size));
        expectOneError("Font size not supported");
        EXPECT_EQ(look.paneSize(), 14);
        EXPECT_EQ(view.paneSize, 14);
        EXPECT_EQ(stored("FontSize"), "14");
    }
}

TEST_F(AppearanceTest, SaveColorsRefusesPartsOutsideAByte) {
    EXPECT_TRUE(look.SaveColors(10, 20, 30));
    EXPECT_EQ(view.listColour, (ui::Rgb{10, 20, 30}));
    EXPECT_EQ(look.listColour(), (ui::Rgb{10, 20, 30}));
    EXPECT_EQ(stored("ListRed") + "," + stored("ListGreen") + "," + stored("ListBlue"), "10,20,30");

    // Comparing the whole file also catches a partial store: with {300, 0, 0} the two zeros are
    // valid by themselves, yet must not be written.
    const std::string fileBefore = dir.read("Options.ini");
    // One bad part at each position, so a check that skips one of the three is noticed. 256 is the
    // first value above a byte.
    const int bad[][3] = {{300, 0, 0}, {0, -1, 0}, {0, 0, 256}};
    for (const auto& c : bad) {
        view.messages.clear();
        EXPECT_FALSE(look.SaveColors(c[0], c[1], c[2]));
        expectOneError("Error in formating RGB values.");
        EXPECT_EQ(view.messages[0].title, "Error");
        EXPECT_EQ(view.listColour, (ui::Rgb{10, 20, 30}));
        EXPECT_EQ(dir.read("Options.ini"), fileBefore);
    }
}

TEST_F(AppearanceTest, LoadListColorReadsTheThreeParts) {
    look.LoadListColor();
    EXPECT_EQ(view.listColour, (ui::Rgb{255, 255, 0}));
    EXPECT_TRUE(view.messages.empty());

    // The file is rewritten behind the store's back, and the next load must see the new text.
    // Blanks around a value are ignored.
    dir.write("Options.ini", "[Options]\r\nListRed= 0 \r\nListGreen=128\r\nListBlue=12.5\r\n");
    look.LoadListColor();
    EXPECT_EQ(view.listColour, (ui::Rgb{0, 128, 12}));  // a fraction rounds, halves to even
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(AppearanceTest, LoadListColorWithAnUnusablePartChangesNothing) {
    struct Case {
        const char* name;
        const char* blue;  // nullptr: key missing
    };
    const Case cases[] = {{"above 255", "300"}, {"negative", "-1"}, {"letters", "abc"}, {"missing", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string f = "[Options]\r\nListRed=1\r\nListGreen=2\r\n";
        if (c.blue) f += std::string("ListBlue=") + c.blue + "\r\n";
        dir.write("Options.ini", f);
        // A colour found nowhere in the file. Red 1 and green 2 are usable, so if parts were
        // applied one by one before blue failed, 7 would no longer stand in all three.
        view.listColour = ui::Rgb{7, 7, 7};
        view.messages.clear();
        look.LoadListColor();
        expectOneError("Error in formating RGB values.");
        EXPECT_EQ(view.listColour, (ui::Rgb{7, 7, 7}));
    }
}

TEST_F(AppearanceTest, SetListFontStoresOnlyAFontTheListTakes) {
    EXPECT_TRUE(look.SetListFont("Tahoma"));
    EXPECT_EQ(view.listFont, "Tahoma");
    EXPECT_EQ(look.listFont(), "Tahoma");
    EXPECT_EQ(stored("ListFont"), "Tahoma");

    // From here on the fake refuses this font name; the earlier Tahoma must remain in use and in
    // the file.
    view.badFonts = {"No Such Font"};
    EXPECT_FALSE(look.SetListFont("No Such Font"));
    expectOneError("Font either doesn't exist or is not supported");
    EXPECT_EQ(view.listFont, "Tahoma");
    EXPECT_EQ(look.listFont(), "Tahoma");
    EXPECT_EQ(stored("ListFont"), "Tahoma");
}

}  // namespace
