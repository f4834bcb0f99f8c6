// The window as a person uses it: the first keystrokes, the focus shown on every control, the
// names a screen reader reads, the pop-ups by keyboard, dialogs that come back with the window,
// labels over a bright picture and the status bar's address.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTreeWidget>
#include <cmath>

#include "ui/qt/LogPane.h"
#include "ui/qt/StatusPanel.h"
#include "window_support.h"

namespace {

using windowtest::kDisplayWaitMs;

// The window w, the recorder actions and helpers such as showActive() come from the base fixture.
// This class adds what is needed to ask where the keyboard focus is.
class WindowUseTest : public windowtest::MainWindowTest {
protected:
    ~WindowUseTest() override {
        // A failed ASSERT leaves its test at once, perhaps with a dialog still open. This body
        // runs before the base class is destroyed, so such a dialog closes while the window still
        // exists and does not reach the next test.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(t) && t->isVisible()) t->close();
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
    // The input control and the line edit inside it both count, since either may be the widget
    // that Qt reports as focused.
    bool inputHasFocus() const { return focus() == w.inputLine() || focus() == w.inputLine()->lineEdit(); }
};

TEST_F(WindowUseTest, WhatIsTypedAtStartIsChatAndPressesNoButton) {
    w.view().setConnectButtonVisible(false);  // connecting at start: the Disconnect button shows
    showActive();
    ASSERT_TRUE(inputHasFocus()) << (focus() ? focus()->objectName().toStdString() : "no focus");
    // The keys go to whichever widget has the focus, not to the input line by name. The space
    // matters: on a focused push button it would be a click, which the empty call list below rules
    // out.
    QTest::keyClicks(focus(), "hello world");
    EXPECT_EQ(w.view().inputText(), "hello world");
    EXPECT_TRUE(actions.calls.empty());
    // The focus then goes to the panes, not to the buttons.
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), w.pane(ui::Pane::Log));
}

TEST_F(WindowUseTest, AButtonThatIsSwappedKeepsTheFocusInItsPlace) {
    showActive();
    w.connectButton()->setFocus(Qt::TabFocusReason);
    // Qt moves the focus on when the focused widget is hidden. The button that replaces it must be
    // the one to receive it, or the next key would land elsewhere.
    w.view().setConnectButtonVisible(false);
    EXPECT_EQ(focus(), w.disconnectButton());
}

TEST_F(WindowUseTest, EveryControlThatTakesTheFocusShowsIt) {
    w.view().append(ui::Pane::Log, "some text\r\n", ui::colour::kWhite);
    w.view().listInsert(1, "amy", 0);
    showActive();
    // The focus chain as Tab walks it, once round.
    std::vector<QWidget*> chain;
    QWidget* first = focus();
    ASSERT_NE(first, nullptr);
    // The walk ends when Tab comes back to the first control. The limit of 40 ends it too if the
    // chain never closes, so the test cannot hang.
    for (QWidget* at = first; chain.size() < 40;) {
        chain.push_back(at);
        QTest::keyClick(at, Qt::Key_Tab);
        at = focus();
        if (at == first) break;
    }
    EXPECT_GE(chain.size(), 10u);
    EXPECT_TRUE(std::find(chain.begin(), chain.end(), w.connectButton()) != chain.end());
    for (std::size_t i = 0; i < chain.size(); ++i) {
        QWidget* c = chain[i];
        SCOPED_TRACE(c->objectName().toStdString());
        c->setFocus(Qt::TabFocusReason);
        QImage focused = c->grab().toImage();
        // Moving the focus to the next control leaves it as the only intended difference between
        // the two pictures. The remainder wraps the last control round to the first: with 10
        // controls, index 9 hands over to index 0.
        chain[(i + 1) % chain.size()]->setFocus(Qt::TabFocusReason);
        QImage unfocused = c->grab().toImage();
        EXPECT_NE(focused, unfocused);
    }
}

TEST_F(WindowUseTest, TheInputLineTheListAndThePanesHaveNamesForAScreenReader) {
    auto name = [](QObject* o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name); };
    EXPECT_EQ(name(w.inputLine()), "Text to send");
    EXPECT_EQ(name(w.inputLine()->lineEdit()), "Text to send");
    EXPECT_EQ(name(w.channelList()), "Users In Channel");
    EXPECT_EQ(name(w.pane(ui::Pane::Log)), "Log");
    EXPECT_EQ(name(w.pane(ui::Pane::Whisper)), "Whisper");
    // A name alone would not let a reader go through the pane's contents; that takes a text
    // interface.
    EXPECT_NE(QAccessible::queryAccessibleInterface(w.pane(ui::Pane::Log))->textInterface(), nullptr);
}

TEST_F(WindowUseTest, ShiftF10AndTheMenuKeyOpenThePopUps) {
    showActive();
    // Sends the key to the given widget and returns the menu then visible, or null. The menu is
    // hidden again so that the next call cannot find it. This works only while pop-ups open
    // without blocking, because keyClick() must return first.
    auto popupAfter = [&](QWidget* on, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QApplication::setActiveWindow(&w);  // back from the last pop-up
        on->setFocus(Qt::TabFocusReason);
        QTest::keyClick(on, key, modifiers);
        QMenu* shown = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(t); m && m->isVisible()) shown = m;
        if (shown) shown->hide();
        return shown;
    };
    for (auto [key, modifiers] : {std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)},
                                  std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()}}) {
        SCOPED_TRACE(key);
        auto* log = w.pane(ui::Pane::Log);
        // Clearing drops what the previous pass selected, so each key starts with an unselected
        // pane.
        w.view().clearPane(ui::Pane::Log);
        w.view().append(ui::Pane::Log, "talk", ui::colour::kWhite);
        QCoreApplication::processEvents();
        EXPECT_EQ(popupAfter(log, key, modifiers), nullptr);  // nothing selected: no pop-up, as with the mouse
        log->selectAll();
        EXPECT_EQ(popupAfter(log, key, modifiers), w.panePopup());
        w.view().listInsert(1, "amy", 0);
        w.channelList()->setCurrentItem(w.channelList()->topLevelItem(0));
        // The list's pop-up is tried with a current user and a connection. Both are undone
        // afterwards, so the second key meets the same state as the first.
        actions.connected = true;
        EXPECT_EQ(popupAfter(w.channelList(), key, modifiers), w.listPopup());
        actions.connected = false;
        EXPECT_NE(qobject_cast<QMenu*>(popupAfter(w.inputLine(), key, modifiers)), nullptr);  // its editing menu
        w.view().listClear();
    }
}

TEST_F(WindowUseTest, TheTraysConnectAndDisconnectAreInTheFileMenu) {
    QMenu* file = w.menuBar()->actions().front()->menu();
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->actions().contains(w.connectMenuItem()));
    EXPECT_TRUE(file->actions().contains(w.disconnectMenuItem()));
    // The tray and the File menu hold the same action object, so enabling or disabling it once
    // changes both places.
    EXPECT_TRUE(w.trayMenu()->actions().contains(w.connectMenuItem()));
    w.view().setConnectMenuEnabled(false);
    w.view().setDisconnectMenuEnabled(true);
    EXPECT_FALSE(w.connectMenuItem()->isEnabled());
    // A disabled action ignores trigger(), so the recorded call also proves that the enabling
    // above took effect.
    w.disconnectMenuItem()->trigger();
    EXPECT_EQ(actions.calls, std::vector<std::string>{"DisconnectMenu"});
}

// The dialog in front, once it is open.
QDialog* OpenDialog() {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(t); d && d->isVisible()) return d;
    return nullptr;
}

TEST_F(WindowUseTest, AMinimisedDialogComesBackWithTheWindowOnTopAndActive) {
    // With a tray, minimising hides the window; without one, it stays visible in Qt's sense, as a
    // minimised window. The way back differs too: a double click on the icon, or showNormal().
    for (bool tray : {true, false}) {
        SCOPED_TRACE(tray ? "from the tray" : "from the task bar");
        w.setTrayAvailability([tray] { return tray; });
        showActive();
        // The dialog has to open without an event loop of its own, or trigger() would not return
        // and the steps below would never run.
        w.findChild<QAction*>("mnuOptionsItem")->trigger();
        QDialog* d = OpenDialog();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        // The window manager minimises the dialog, and the window with it.
        d->showMinimized();
        w.showMinimized();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.isVisible(), !tray);
        if (tray) emit w.trayIcon()->activated(QSystemTrayIcon::DoubleClick);
        else w.showNormal();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->isMinimized());
        // The dialog must still be the modal one after the return, otherwise the window behind it
        // would take input.
        EXPECT_EQ(QApplication::activeModalWidget(), d);
        // Activation is granted by the window system some time later, so it is waited for and not
        // read at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == d; }, kDisplayWaitMs));
        // Closed before the next pass, as OpenDialog() returns the first visible dialog and could
        // pick this one again.
        d->close();
        QCoreApplication::processEvents();
    }
}

// WCAG contrast of two colours.
double Ratio(const QColor& a, const QColor& b) {
    // Relative luminance: each channel is made linear first, then weighted by how bright it looks.
    // Black gives 0 and white gives 1.
    auto lum = [](const QColor& c) {
        auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    double la = lum(a), lb = lum(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White and
    // black give 1.05 / 0.05 = 21; equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(WindowLabelsTest, TheBotNameAndChannelReadOverABrightPicture) {
    fake::TempDir dir;
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(QColor(250, 250, 250));
    // The picture is in the directory before the window is built on it, which is why this test
    // makes its own window instead of using the fixture's.
    ASSERT_TRUE(picture.save(QString::fromStdString(dir.file("Background.jpg")), "JPG"));
    ui::qt::MainWindow w(dir.path());
    w.view().setBotNameLabel("MyBot");
    w.view().setChannelLabel("Clan Test (12)");
    w.show();
    QCoreApplication::processEvents();
    const QImage shot = w.centralWidget()->grab().toImage();
    // Text colours, paired by index with the labels below. The grey is the stricter one: its
    // luminance is about 0.53, so 4.5 needs a background of about 0.08 or less, against 0.18 for
    // white. The bare picture, at about 0.96, would fail both.
    const QColor colours[] = {QColor(255, 255, 255), QColor(192, 192, 192)};
    QLabel* labels[] = {w.botNameLabel(), w.channelLabel()};
    for (int i = 0; i < 2; ++i) {
        QLabel* l = labels[i];
        SCOPED_TRACE(l->objectName().toStdString());
        // The rectangle the text takes up under the label's alignment, in the label's own
        // coordinates. Adding the label's position brings it into those of the screenshot.
        QRect text = l->fontMetrics().boundingRect(l->contentsRect(), int(l->alignment()), l->text());
        text.translate(l->pos());
        // Just before and after the text, within the label, the picture is covered from top to bottom.
        int checked = 0;
        for (int x : {text.left() - 1, text.right() + 1}) {
            // Text flush with an edge of the label has no column on that side to measure. The
            // count makes sure that at least one side was measured, so the test cannot pass by
            // skipping both.
            if (!l->geometry().contains(QPoint(x, text.top()))) continue;
            ++checked;
            for (int y = text.top(); y <= text.bottom(); ++y) {
                QColor behind = shot.pixelColor(x, y);
                EXPECT_GE(Ratio(behind, colours[i]), 4.5) << x << "," << y << " " << behind.name().toStdString();
            }
        }
        EXPECT_GT(checked, 0);
    }
}

TEST_F(WindowUseTest, AConnectedServerAddressShowsWholeAtTheDesignSize) {
    showActive();
    resizeOuter(designSize());
    QCoreApplication::processEvents();
    ui::qt::StatusPanel* p = w.statusPanel(2);
    EXPECT_NEAR(p->width(), w.width() / 4, 12);  // still a quarter
    for (const char* address : {"127.0.0.1", "198.51.100.200", "useast.example.net"}) {
        SCOPED_TRACE(address);
        const QString full = QString("Connected to: ") + address;
        w.view().setStatusPanel(2, full.toStdString());
        // The words before the address may be shortened, the address may not.
        EXPECT_TRUE(p->text().endsWith(address)) << p->text().toStdString();
        // Compares widths in pixels: the text must fit in what the indent leaves of the panel.
        EXPECT_LE(p->fontMetrics().horizontalAdvance(p->text()), p->contentsRect().width() - p->indent());
        // The tip carries the full text only when the panel shows less than that; otherwise it is
        // empty.
        EXPECT_EQ(p->toolTip(), p->text() == full ? QString() : full);
    }
    // Too long for the panel even alone: cut at its end, whole in the tip.
    const QString longName = "Connected to: a.very.long.gateway.name.of.a.chat.server.example.net";
    w.view().setStatusPanel(2, longName.toStdString());
    EXPECT_TRUE(p->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(p->toolTip(), longName);
}

}  // namespace
