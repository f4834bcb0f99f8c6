// The window and its dialogs under a real window manager (the suite runs these on an X display
// with openbox, see tests/CMakeLists.txt; elsewhere they are skipped): the focus at start, the
// actions the window manager offers for each dialog, a dialog that comes back with the window,
// and every dialog wholly on the screen, title bar included.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QtMath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

#include "ui/qt/Dialogs.h"
#include "window_support.h"

namespace {

using windowtest::kDisplayWaitMs;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

// The names of the atoms in an atom-list property of a window.
std::vector<std::string> AtomNames(WId window, const char* property) {
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    std::vector<std::string> names;
    xcb_get_property_reply_t* p = xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(window), Atom(c, property), XCB_ATOM_ATOM, 0, 64), nullptr);
    if (!p) return names;
    auto* atoms = static_cast<xcb_atom_t*>(xcb_get_property_value(p));
    for (int i = 0; i < xcb_get_property_value_length(p) / 4; ++i) {
        xcb_get_atom_name_reply_t* n = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atoms[i]), nullptr);
        if (n) names.emplace_back(xcb_get_atom_name_name(n), xcb_get_atom_name_name_length(n));
        std::free(n);
    }
    std::free(p);
    return names;
}

// The 32-bit values of a window's property.
std::vector<std::uint32_t> Cardinals(WId window, const char* property) {
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    std::vector<std::uint32_t> values;
    xcb_get_property_reply_t* p = xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(window), Atom(c, property), XCB_ATOM_ANY, 0, 64), nullptr);
    if (!p) return values;
    auto* v = static_cast<std::uint32_t*>(xcb_get_property_value(p));
    values.assign(v, v + xcb_get_property_value_length(p) / 4);
    std::free(p);
    return values;
}
constexpr std::uint32_t kMotifFunctions = 1, kMotifMove = 4, kMotifClose = 32;

// The window with the frame the window manager put around it (_NET_FRAME_EXTENTS: left, right,
// top, bottom, in the display's pixels).
QRect FrameOf(const QWidget* window) {
    const std::vector<std::uint32_t> e = Cardinals(window->winId(), "_NET_FRAME_EXTENTS");
    if (e.size() != 4) return window->geometry();
    const qreal ratio = window->devicePixelRatioF();
    auto px = [ratio](std::uint32_t v) { return qCeil(v / ratio); };
    return window->geometry().marginsAdded(QMargins(px(e[0]), px(e[2]), px(e[1]), px(e[3])));
}

bool Has(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

class UnderAWindowManagerTest : public windowtest::MainWindowTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "not on an X display";
        w.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.frameGeometry().size() != w.size(); }, kDisplayWaitMs))
            << "no window manager frames the window";
    }
    ~UnderAWindowManagerTest() override {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(t) && t->isVisible()) t->close();
    }
    void minimiseAndBringBack(bool tray);
    // Opens a dialog over the window and waits until the window manager has framed it.
    QDialog* open(void (*openDialog)(QWidget*, ui::qt::SessionParts&)) {
        openDialog(&w, bot.parts);
        QDialog* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return nullptr;
        auto framed = [d] { return Cardinals(d->winId(), "_NET_FRAME_EXTENTS").size() == 4; };
        auto managed = [d] { return Has(AtomNames(d->winId(), "_NET_WM_ALLOWED_ACTIONS"), "_NET_WM_ACTION_MOVE"); };
        EXPECT_TRUE(QTest::qWaitFor(framed, kDisplayWaitMs));
        EXPECT_TRUE(QTest::qWaitFor(managed, kDisplayWaitMs));
        return d;
    }
};

TEST_F(UnderAWindowManagerTest, TheInputLineHasTheFocusOnceTheWindowIsActive) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, kDisplayWaitMs));
    QWidget* f = QApplication::focusWidget();
    EXPECT_TRUE(f == w.inputLine() || f == w.inputLine()->lineEdit()) << (f ? f->objectName().toStdString() : "none");
}

struct DialogCase {
    const char* name;
    void (*open)(QWidget*, ui::qt::SessionParts&);
};

const DialogCase kDialogs[] = {{"Fonts", ui::qt::OpenFontsDialog},
                               {"Options", ui::qt::OpenOptionsDialog},
                               {"Connection", ui::qt::OpenConnectionDialog},
                               {"Whisper", ui::qt::OpenWhisperDialog},
                               {"AccessList", ui::qt::OpenAccessListDialog},
                               {"Requirements", ui::qt::OpenRequirementsDialog}};

// Also run at QT_SCALE_FACTOR=2 on a 1280 x 1024 screen (tests/CMakeLists.txt).
TEST_F(UnderAWindowManagerTest, EveryDialogAsksOnlyToBeMovedOrClosedAndLiesWhollyOnTheScreen) {
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.name);
        QDialog* d = open(c.open);
        ASSERT_NE(d, nullptr);
        // What the dialog asks of the window manager: to be moved, and closed where it has a close box,
        // nothing else (openbox offers a minimise all the same; others honour it).
        const std::vector<std::uint32_t> hints = Cardinals(d->winId(), "_MOTIF_WM_HINTS");
        ASSERT_GE(hints.size(), 2u);
        EXPECT_TRUE(hints[0] & kMotifFunctions);
        EXPECT_EQ(hints[1], kMotifMove | (d->windowFlags() & Qt::WindowCloseButtonHint ? kMotifClose : 0u));
        const QRect free = w.screen()->availableGeometry();
        const QRect frame = FrameOf(d);
        EXPECT_TRUE(free.contains(frame)) << "free " << free.x() << "," << free.y() << " " << free.width() << "x"
                                          << free.height() << ", frame " << frame.x() << "," << frame.y() << " "
                                          << frame.width() << "x" << frame.height();
        d->close();
        QCoreApplication::processEvents();
    }
}

// The dialog is minimised, as by a button the window manager gives it anyway; the window
// manager takes the window with it. The window comes back from the tray or the task bar, and
// the dialog with it.
void UnderAWindowManagerTest::minimiseAndBringBack(bool tray) {
    w.setTrayAvailability([tray] { return tray; });
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, kDisplayWaitMs));
    QDialog* d = open(ui::qt::OpenOptionsDialog);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == d; }, kDisplayWaitMs));
    d->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray ? !w.isVisible() : w.isMinimized(); }, kDisplayWaitMs));
    if (tray) emit w.trayIcon()->activated(QSystemTrayIcon::DoubleClick);
    else w.showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == d; }, kDisplayWaitMs));
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isMinimized());
    EXPECT_FALSE(w.isMinimized());
}

TEST_F(UnderAWindowManagerTest, ADialogComesBackOnTopAndActiveWithTheWindowFromTheTray) { minimiseAndBringBack(true); }

TEST_F(UnderAWindowManagerTest, ADialogComesBackOnTopAndActiveWithTheWindowFromTheTaskBar) {
    minimiseAndBringBack(false);
}

}  // namespace
