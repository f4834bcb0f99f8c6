// How the settings dialogs sit on the screen and answer the usual keys: their frames, their
// size against the screen, Enter and Escape, the close box and where the focus starts.
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QCloseEvent>

#include "dialog_support.h"
#include "ui/qt/Dialogs.h"
#include "ui/qt/dialogs/AccessListDialog.h"
#include "ui/qt/dialogs/ConnectionDialog.h"
#include "ui/qt/dialogs/FontsDialog.h"
#include "ui/qt/dialogs/OptionsDialog.h"
#include "ui/qt/dialogs/RequirementsDialog.h"
#include "ui/qt/dialogs/WhisperDialog.h"

namespace {

using dialogtest::DialogTest;

// The open functions return nothing, so the tests find the dialog among the application's
// top-level windows. Gives the first visible one, or null if none is open.
QDialog* OpenDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

void CloseAll() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close();
    // Dialogs that delete themselves on closing only queue the deletion. Sending those events here
    // carries it out at once, without waiting for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One dialog and what its frame should offer; closeBox says whether the title bar is expected to
// have a close button.
struct FrameCase {
    const char* name;
    void (*open)(QWidget*, ui::qt::SessionParts&);
    bool closeBox;
    const char* mainButton;  // the button that ends the dialog
};

// GoogleTest finds this by argument-dependent lookup and prints the dialog's name when a case
// fails. It has to stay in the namespace of FrameCase.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class DialogFrameTest : public DialogTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    // A destructor also runs after a failed ASSERT has left the test early, and before the base
    // fixture is torn down, so no dialog outlives the parts it uses.
    ~DialogFrameTest() override { CloseAll(); }
};

// Also run at QT_SCALE_FACTOR=2 on a 1280 x 1024 screen (tests/CMakeLists.txt).
TEST_P(DialogFrameTest, NoMinimiseOrMaximiseFixedSizeTitleWholeAndInsideTheScreen) {
    const FrameCase& c = GetParam();
    dir.write("Options.ini", "[Options]\r\nServer=192.0.2.1\r\n");
    c.open(nullptr, parts);
    QDialog* d = OpenDialog();
    ASSERT_NE(d, nullptr);
    // Lets pending show and layout events run before anything is measured.
    QCoreApplication::processEvents();

    Qt::WindowFlags f = d->windowFlags();
    EXPECT_TRUE(f & Qt::CustomizeWindowHint);
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(bool(f & Qt::WindowCloseButtonHint), c.closeBox);
    EXPECT_EQ(d->minimumSize(), d->maximumSize());  // nothing to resize or maximise

    // Room for the whole title beside the title bar's icon and buttons.
    QFont bold = d->font();
    bold.setBold(true);
    QFontMetrics fm(bold);
    // Four line heights are allowed for the icon and buttons: with a 16 pixel font height, the
    // dialog must be at least 64 pixels wider than its title in bold.
    EXPECT_GE(d->width(), fm.horizontalAdvance(d->windowTitle()) + 4 * fm.height());

    // The whole window lies in the screen's free area, and its main button can be reached.
    QRect free = d->screen()->availableGeometry();
    // frameGeometry includes the title bar and borders, which the dialog's own rect leaves out.
    EXPECT_TRUE(free.contains(d->frameGeometry())) << "free " << free.width() << "x" << free.height() << ", window "
                                                  << d->frameGeometry().width() << "x" << d->frameGeometry().height();
    QPushButton* button = nullptr;
    // Several buttons may carry the same object name, so only one that is not hidden inside the
    // dialog counts.
    for (auto* b : d->findChildren<QPushButton*>(QString::fromLatin1(c.mainButton)))
        if (b->isVisibleTo(d)) button = b;
    ASSERT_NE(button, nullptr);
    // In a dialog with a scroll area the button may start out of view; it only has to be reachable
    // by scrolling.
    if (auto* area = d->findChild<QScrollArea*>()) area->ensureWidgetVisible(button);
    // The button's position is relative to its parent, so it is mapped to the dialog before the
    // two rectangles are compared.
    QRect at(button->mapTo(d, QPoint(0, 0)), button->size());
    EXPECT_TRUE(d->rect().contains(at));
}

// The lambda turns each name into the test's suffix, such as "Fonts", so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EachDialog, DialogFrameTest,
    ::testing::Values(FrameCase{"Fonts", ui::qt::OpenFontsDialog, true, "cmdCancel"},
                      FrameCase{"Options", ui::qt::OpenOptionsDialog, false, "cmdDone"},
                      FrameCase{"Connection", ui::qt::OpenConnectionDialog, true, "cmdDone"},
                      FrameCase{"Whisper", ui::qt::OpenWhisperDialog, false, "cmdClose"},
                      FrameCase{"AccessList", ui::qt::OpenAccessListDialog, true, "cmdClose"},
                      FrameCase{"Requirements", ui::qt::OpenRequirementsDialog, true, "cmdDone"}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

class DialogKeysTest : public DialogTest {
protected:
    ~DialogKeysTest() override { CloseAll(); }
    // Finds the dialog's question about unsaved changes. A question that exists but is hidden
    // counts as none.
    static QMessageBox* question(QWidget* d) {
        auto* box = d->findChild<QMessageBox*>("optionsUnsaved");
        return box && box->isVisible() ? box : nullptr;
    }
};

TEST_F(DialogKeysTest, OptionsEscapeAndTheWindowsCloseNeverDropEditsSilently) {
    dir.write("Options.ini", "[Options]\r\nBotname=Old\r\n");
    {
        ui::qt::OptionsDialog d(parts);
        d.show();
        QTest::keyClick(&d, Qt::Key_Escape);  // nothing changed: it just closes
        EXPECT_FALSE(d.isVisible());
    }
    enum Answer { Save, Discard, Stay };
    // The order matters because all three rounds share one file: Stay and Discard must leave "Old"
    // for the next round, and Save comes last because it writes "New". The refresh count also runs
    // on, from 0 to 1.
    for (Answer answer : {Stay, Discard, Save}) {
        SCOPED_TRACE(answer);
        ui::qt::OptionsDialog d(parts);
        d.show();
        type(box(&d, "txtBotName"), "New");
        // Escape, or the close box of a window manager that shows one anyway.
        if (answer == Discard) {
            QCloseEvent fromTheWindowManager;
            // Qt marks events from the window system as spontaneous, and that mark is what tells a
            // user's close from a call to close().
            QSpontaneKeyEvent::setSpontaneous(&fromTheWindowManager);
            // sendEvent would clear the spontaneous mark, so the event goes straight to notify.
            qApp->notify(&d, &fromTheWindowManager);  // as the window system delivers it
            EXPECT_FALSE(fromTheWindowManager.isAccepted());
        } else {
            QTest::keyClick(&d, Qt::Key_Escape);
        }
        // The question does not block: the key or close call has already returned while it is
        // still on the screen.
        QMessageBox* q = question(&d);
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(d.isVisible());
        q->button(answer == Save ? QMessageBox::Save : answer == Discard ? QMessageBox::Discard : QMessageBox::Cancel)
            ->click();
        EXPECT_EQ(d.isVisible(), answer == Stay);
        EXPECT_EQ(stored("Options", "Botname"), answer == Save ? "New" : "Old");
        EXPECT_EQ(actions.refreshes, answer == Save ? 1 : 0);
    }
    // The program's own close (as at exit) asks nothing.
    ui::qt::OptionsDialog d(parts);
    d.show();
    type(box(&d, "txtBotName"), "Other");
    // close() sends an event that is not spontaneous, so the dialog goes without a question and
    // "Other" is dropped. The file keeps the "New" saved in the last round.
    EXPECT_TRUE(d.close());
    EXPECT_EQ(question(&d), nullptr);
    EXPECT_EQ(stored("Options", "Botname"), "New");
}

TEST_F(DialogKeysTest, OptionsEnterIsDoneAndTheFocusStartsOnTheServerInTheBox) {
    dir.write("Options.ini", "[Options]\r\nServer=198.51.100.2\r\n");
    ui::qt::OpenOptionsDialog(nullptr, parts);
    QDialog* d = OpenDialog();
    ASSERT_NE(d, nullptr);
    // Makes the dialog the active window, so that its focus can be checked.
    QApplication::setActiveWindow(d);
    auto* servers = d->findChild<QListWidget*>("lstServers");
    ASSERT_NE(servers->currentItem(), nullptr);
    EXPECT_EQ(servers->currentItem()->text(), "198.51.100.2");
    EXPECT_TRUE(servers->currentItem()->isSelected());
    EXPECT_EQ(d->focusWidget(), servers);
    // Enter is pressed in a text box, not on the button, and must still finish the dialog.
    QTest::keyClick(box(d, "txtBotName"), Qt::Key_Return);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(actions.refreshes, 1);
    EXPECT_EQ(stored("Options", "Server"), "198.51.100.2");
    // Deletes the first dialog before the second is made, so d and servers are no longer valid
    // after this.
    CloseAll();

    dir.write("Options.ini", "[Options]\r\nServer=chat.example.net\r\n");
    ui::qt::OptionsDialog other(parts);
    other.show();
    // This server is not in the list, so no row can take the focus and it starts in the text box.
    EXPECT_EQ(other.focusWidget(), box(&other, "txtServer"));
}

TEST_F(DialogKeysTest, RequirementsEscapeIsCancelEnterIsDoneAndTheCloseBoxSaves) {
    enum How { Escape, Cancel, Enter, CloseBox };
    dir.write("Options.ini", "[Commands]\r\nKick=60\r\n");
    reqs.Kick = 60;
    for (How how : {Escape, Cancel, Enter, CloseBox}) {
        SCOPED_TRACE(how);
        const int before = reqs.Kick;
        ui::qt::RequirementsDialog d(parts);
        d.show();
        // Gives each round its own level, 50 for Escape up to 53 for the close box, so a value
        // saved by the wrong round would show.
        const std::string level = std::to_string(50 + how);
        type(d.field("Kick"), level);
        if (how == Escape) QTest::keyClick(d.field("Kick"), Qt::Key_Escape);
        if (how == Enter) QTest::keyClick(d.field("Kick"), Qt::Key_Return);
        if (how == Cancel) d.findChild<QPushButton*>("cmdCancel")->click();
        // A close from the window system saves here without asking, unlike in the options dialog.
        if (how == CloseBox) {
            QCloseEvent fromTheWindowManager;
            QSpontaneKeyEvent::setSpontaneous(&fromTheWindowManager);
            qApp->notify(&d, &fromTheWindowManager);
        }
        EXPECT_FALSE(d.isVisible());
        const bool saves = how == Enter || how == CloseBox;
        // The rounds that do not save come first and must leave 60. Enter then stores 52, and the
        // close box replaces that with 53.
        EXPECT_EQ(stored("Commands", "Kick"), saves ? level : std::to_string(before));
        EXPECT_EQ(reqs.Kick, saves ? std::stoi(level) : before);
    }
}

TEST_F(DialogKeysTest, WhisperEnterSetsItsRowAndEscapeCloses) {
    dir.write("Options.ini", "[Users]\r\nUser4=four\r\nUser5=five\r\n");
    ui::qt::WhisperDialog d(parts);
    d.show();
    type(box(&d, "txtUser4"), "Vier");
    type(box(&d, "txtUser5"), "typed, not set");
    // Enter sets only the row it is pressed in and keeps the dialog open; the text in the other
    // row stays unsaved and is lost with Escape.
    QTest::keyClick(box(&d, "txtUser4"), Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(stored("Users", "User4"), "Vier");
    QTest::keyClick(box(&d, "txtUser5"), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(stored("Users", "User5"), "five");
}

TEST_F(DialogKeysTest, AccessListEscapeCancelsAnEditEnterIsItsOkAndOtherwiseEscapeCloses) {
    dir.write("Options.ini", "");
    lists.AddSafeEntry("alice");
    ui::qt::AccessListDialog d(parts);
    d.show();
    d.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    auto* safe = d.findChild<QListWidget*>("lstSafelist");
    safe->setCurrentRow(0);
    // Searched from the list's own parent, so that a button of the same name elsewhere in the
    // dialog is not clicked instead.
    auto edit = [&] { safe->parentWidget()->findChild<QPushButton*>("cmdEdit")->click(); };
    edit();
    type(box(&d, "txtSafeTag"), "bob");
    QTest::keyClick(box(&d, "txtSafeTag"), Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    // Being read-only again shows that Escape ended the edit and not the dialog.
    EXPECT_TRUE(box(&d, "txtSafeTag")->isReadOnly());
    EXPECT_EQ(lists.safe()[static_cast<std::size_t>(lists.GetSafeIndex("alice"))], "alice");
    edit();
    type(box(&d, "txtSafeTag"), "carol");
    QTest::keyClick(box(&d, "txtSafeTag"), Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_GE(lists.GetSafeIndex("carol"), 0);
    // A negative index means the entry is absent: the edit replaced "alice" and did not add a
    // second entry.
    EXPECT_LT(lists.GetSafeIndex("alice"), 0);
    // With no edit under way, the same key now closes the dialog.
    QTest::keyClick(safe, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(DialogKeysTest, FontsSizeListMarksTheSizeInUse) {
    dir.write("Options.ini", "");
    // Set before the dialog is built, since the constructor is what marks the row.
    appearance.SetSize(14);
    ui::qt::FontsDialog d(parts);
    auto* sizes = d.findChild<QListWidget*>("lstSize");
    ASSERT_NE(sizes->currentItem(), nullptr);
    EXPECT_EQ(sizes->currentItem()->text(), "14");
    EXPECT_TRUE(sizes->currentItem()->isSelected());
    EXPECT_EQ(text(box(&d, "txtSize")), "14");
    d.show();
    QTest::keyClick(sizes, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(DialogKeysTest, ConnectionEscapeLeavesEverythingAndEnterIsDone) {
    dir.write("Options.ini", "");
    options.proxyHost = "192.0.2.7";
    // Escape goes first, while the host still has its starting value; Enter then changes it to
    // 192.0.2.9.
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
        ui::qt::ConnectionDialog d(parts);
        d.show();
        type(box(&d, "txtProxy"), key == Qt::Key_Escape ? "192.0.2.8" : "192.0.2.9");
        QTest::keyClick(box(&d, "txtProxy"), static_cast<Qt::Key>(key));
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(options.proxyHost, key == Qt::Key_Escape ? "192.0.2.7" : "192.0.2.9");
    }
}

}  // namespace
