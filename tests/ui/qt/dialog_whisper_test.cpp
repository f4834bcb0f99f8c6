/*
 * Checks that the dialog fills its name boxes from the `[Users]` section and that a row reaches
 * the file through its own Set button, not through closing.
 */
#include <QPushButton>

#include "dialog_support.h"
#include "ui/qt/dialogs/WhisperDialog.h"

namespace {

using dialogtest::DialogTest;
using ui::qt::WhisperDialog;

TEST_F(DialogTest, WhisperDialogLoadsSixNamesAndSetStoresOnlyItsRow) {
    dir.write("Options.ini", "[Users]\r\nUser1=one\r\nUser2=two\r\nUser3=three\r\nUser4=four\r\nUser5=five\r\n"
                             "User6=" + std::string(60, 's') + "\r\n");
    WhisperDialog d(parts);
    d.show();
    EXPECT_EQ(text(box(&d, "txtUser1")), "one");
    // The file holds 60 characters for this name; the box is expected to show the first 49.
    EXPECT_EQ(text(box(&d, "txtUser6")), std::string(49, 's'));

    // The trailing blank must not reach the file.
    type(box(&d, "txtUser2"), "Zwei ");
    type(box(&d, "txtUser3"), "changed but not set");
    d.findChild<QPushButton*>("cmdSetUser2")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(stored("Users", "User2"), "Zwei");
    EXPECT_EQ(stored("Users", "User3"), "three");
    d.findChild<QPushButton*>("cmdClose")->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(stored("Users", "User3"), "three");
}

}  // namespace
