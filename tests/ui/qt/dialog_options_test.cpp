/*
 * Checks the options dialog against its settings file: loading fills the controls, and the done
 * button writes them all back and asks for one refresh. Most values are compared as text through
 * the controls or the stored keys. The file is also read raw where padding, key order or the
 * protected password matter. A marking secret box stands in for password protection, so a password
 * can be written and read back within a test.
 */
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dialog_support.h"
#include "ui/qt/dialogs/OptionsDialog.h"

namespace {

using dialogtest::DialogTest;
using ui::qt::OptionsDialog;

class OptionsDialogTest : public DialogTest {
protected:
    // The secret box has to be set before a test writes a password or opens the dialog. It is
    // passed by address, so it is a member of the fixture and not a local.
    void SetUp() override { settings.setSecretBox(&secrets, [] {}); }
    bool checked(QObject* d, const char* name) { return d->findChild<QCheckBox*>(QString::fromLatin1(name))->isChecked(); }
    QCheckBox* check(QObject* d, const char* name) { return d->findChild<QCheckBox*>(QString::fromLatin1(name)); }

    dialogtest::MarkingSecretBox secrets;
};

TEST_F(OptionsDialogTest, LoadsEveryControlFromTheFile) {
    // Longer than the name box allows: of the 60 characters, 49 are expected to arrive.
    std::string longName(60, 'n');
    // Several values test how text is read: "1x" still ticks its box, "abcdef" is cut to "abc",
    // and the single byte E9 must survive the way into the control and back.
    dir.write("Options.ini",
              "[Options]\r\nBotname=" + longName + "\r\nServer=192.0.2.9\r\nHomechannel=Home\r\nBackup=Spare\r\n"
              "Trigger=!\r\nCommands=1\r\nEnterLeave=1\r\nAutoConnect=1x\r\nAutoReConnect=0\r\n"
              "Anti-Idle=stay awake\r\nIdle-Int=300\r\nIdleType=4\r\nDisable1=/\r\nDisable2=<>\r\n"
              "Disable3=abcdef\r\nDisable4=\xE9\r\n"
              "[Interbot]\r\nHideIB=1\r\nLeave=90\r\nDesignate=80\r\nOp=70\r\nMute=60\r\n"
              "DisableLeave=1\r\nDisableDes=0\r\nDisableOp=1\r\nDisableMute=0\r\n");
    // Goes through the settings object because the file holds the password in protected form, so
    // it cannot be written as plain text above.
    settings.WritePassword("s3cret");
    OptionsDialog d(parts);

    EXPECT_EQ(text(box(&d, "txtBotName")), std::string(49, 'n'));
    EXPECT_EQ(text(box(&d, "txtBotPass")), "s3cret");
    EXPECT_EQ(box(&d, "txtBotPass")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(text(box(&d, "txtServer")), "192.0.2.9");
    EXPECT_EQ(text(box(&d, "txtHomeChannel")), "Home");
    EXPECT_EQ(text(box(&d, "txtBackupChannel")), "Spare");
    EXPECT_EQ(text(box(&d, "txtTrigger")), "!");
    EXPECT_TRUE(box(&d, "txtTrigger")->isReadOnly());  // commands are disabled
    EXPECT_TRUE(checked(&d, "chkCommands"));
    EXPECT_TRUE(checked(&d, "chkEnterLeave"));
    EXPECT_TRUE(checked(&d, "chkAutoConnect"));
    EXPECT_FALSE(checked(&d, "chkAutoReconnect"));
    EXPECT_EQ(text(box(&d, "txtAntiIdle")), "stay awake");
    EXPECT_EQ(text(box(&d, "txtIdleInterval")), "300");
    EXPECT_TRUE(d.findChild<QRadioButton*>("optIdle4")->isChecked());
    EXPECT_TRUE(checked(&d, "chkHideIB"));
    EXPECT_EQ(text(box(&d, "txtLeave")), "90");
    EXPECT_EQ(text(box(&d, "txtMute")), "60");
    EXPECT_TRUE(checked(&d, "chkDisableLeave"));
    EXPECT_FALSE(checked(&d, "chkDisableDes"));
    EXPECT_TRUE(checked(&d, "chkDisableOp"));
    EXPECT_EQ(text(box(&d, "txtDisable1")), "/");
    EXPECT_EQ(text(box(&d, "txtDisable3")), "abc");
    EXPECT_EQ(text(box(&d, "txtDisable4")), "\xE9");
    auto* servers = d.findChild<QListWidget*>("lstServers");
    // The server list has nine fixed entries, here checked at both ends.
    ASSERT_EQ(servers->count(), 9);
    EXPECT_EQ(servers->item(0)->text(), "192.0.2.1");
    EXPECT_EQ(servers->item(8)->text(), "203.0.113.3");
}

TEST_F(OptionsDialogTest, UnknownIdleTypeSelectsRandomIdle) {
    dir.write("Options.ini", "[Options]\r\nIdleType=9\r\n");
    OptionsDialog d(parts);
    // IdleType normally selects the button with the same number, but 9 has none and falls back to
    // optIdle2.
    EXPECT_TRUE(d.findChild<QRadioButton*>("optIdle2")->isChecked());
}

TEST_F(OptionsDialogTest, DoneWritesEveryControlInOrderAndRefreshes) {
    dir.write("Options.ini", "");
    OptionsDialog d(parts);
    d.show();
    // Row positions and mouse clicks need a window that is really on the screen and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    type(box(&d, "txtBotName"), "FeLKBot");
    type(box(&d, "txtBotPass"), "hunter2");
    auto* servers = d.findChild<QListWidget*>("lstServers");
    auto* third = servers->item(5);
    // visualItemRect is in viewport coordinates, so the clicks go to the viewport and not to the
    // list.
    QPoint spot = servers->visualItemRect(third).center();
    QTest::mouseClick(servers->viewport(), Qt::LeftButton, {}, spot);
    // The double-click copies the row's address into the server box, from where it is saved below.
    QTest::mouseDClick(servers->viewport(), Qt::LeftButton, {}, spot);
    EXPECT_EQ(text(box(&d, "txtServer")), "198.51.100.3");
    type(box(&d, "txtDisable1"), "/");
    type(box(&d, "txtDisable2"), "<>");
    type(box(&d, "txtLeave"), "abc");  // levels are written as typed
    check(&d, "chkEnterLeave")->setChecked(true);
    check(&d, "chkDisableMute")->setChecked(true);
    d.findChild<QRadioButton*>("optIdle5")->setChecked(true);
    d.findChild<QPushButton*>("cmdDone")->click();

    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(actions.refreshes, 1);
    EXPECT_EQ(stored("Options", "Botname"), "FeLKBot");
    EXPECT_EQ(stored("Options", "Server"), "198.51.100.3");
    EXPECT_EQ(stored("Options", "EnterLeave"), "1");
    // Boxes that were not touched are written as well, an empty tick as "0".
    EXPECT_EQ(stored("Options", "Commands"), "0");
    EXPECT_EQ(stored("Options", "IdleType"), "5");
    EXPECT_EQ(stored("InterBot", "Leave"), "abc");
    EXPECT_EQ(stored("InterBot", "DisableMute"), "1");
    EXPECT_EQ(settings.ReadPassword(), "hunter2");

    // The raw file shows trailing spaces and the order of keys: "/" gets two spaces and "<>" gets
    // one.
    std::string file = dir.read("Options.ini");
    EXPECT_EQ(file.find("hunter2"), std::string::npos);     // the password only in its protected form
    EXPECT_NE(file.find("Disable1=/  \r\n"), std::string::npos);  // padded to 3 characters
    EXPECT_NE(file.find("Disable2=<> \r\n"), std::string::npos);
    // Written in order into an empty file, the keys appear in that order.
    const char* order[] = {"Botname", "Commands", "EnterLeave", "Homechannel", "Password", "Backup",
                           "Anti-Idle", "Idle-Int", "Server", "Trigger", "IdleType", "AutoConnect",
                           "AutoReConnect", "Disable1", "Disable2", "Disable3", "Disable4"};
    // Each search starts after the key found before, so a key that was written too early is not
    // found and fails the test.
    std::size_t at = 0;
    for (const char* key : order) {
        // The line break before and the "=" after make the whole key match, so it cannot be found
        // inside a longer key or a value.
        std::size_t found = file.find(std::string("\n") + key + "=", at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found + 1;
    }
}

TEST_F(OptionsDialogTest, DisablingCommandsKeepsTheTriggerReadOnly) {
    dir.write("Options.ini", "[Options]\r\nCommands=0\r\nTrigger=.\r\n");
    OptionsDialog d(parts);
    auto* trigger = box(&d, "txtTrigger");
    EXPECT_FALSE(trigger->isReadOnly());
    check(&d, "chkCommands")->setChecked(true);
    EXPECT_TRUE(trigger->isReadOnly());
    check(&d, "chkCommands")->setChecked(false);
    // Ticking the box locks the trigger for as long as this dialog lives; clearing the tick does
    // not unlock it. Only a dialog loaded with Commands=0 starts with it editable.
    EXPECT_TRUE(trigger->isReadOnly());
}

}  // namespace
