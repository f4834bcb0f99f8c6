/*
 * Drives the Qt main window through its View interface, its widgets and simulated input, then
 * compares what the widgets show with what is expected. Requests to the bot end up as strings in
 * the recorder's calls list, which grows through a test, so later expectations repeat the earlier
 * entries. Text appended to a pane is gathered and appears once events are processed, which is why
 * processEvents stands between an append and a look at the pane. The tests on the fixture share
 * its window w and recorder actions, while those that need a certain picture directory build their
 * own window. Small helpers turn panes, list items and colours into plain values that can be
 * compared.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cmath>

#include "commands/RequirementKeys.h"
#include "moderation/Lists.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "support/TempDir.h"
#include "ui/Actions.h"
#include "ui/Appearance.h"
#include "output/Output.h"
#include "ui/qt/Encoding.h"
#include "ui/qt/ListIcons.h"
#include "ui/qt/LogPane.h"
#include "ui/qt/MainWindow.h"
#include "session/Controls.h"
#include "ui/qt/SessionParts.h"
#include "ui/qt/StatusPanel.h"
#include "window_support.h"

namespace {

using ui::qt::MainWindow;
using windowtest::Bot;
using windowtest::kDisplayWaitMs;
using windowtest::MainWindowTest;

// Holds text and colour without the font, so a comparison of runs doesn't depend on which font the
// pane uses.
struct Piece {
    QString text;
    QColor colour;
    bool operator==(const Piece& o) const { return text == o.text && colour == o.colour; }
};

// GoogleTest finds this through the argument's namespace and uses it in failure messages. It has
// to stay in the same namespace as Piece, or a failed comparison prints raw bytes.
void PrintTo(const Piece& p, std::ostream* os) { *os << '"' << p.text.toStdString() << "\" " << p.colour.name().toStdString(); }

// The pane's text as runs of one colour; a line end joins the run before it.
std::vector<Piece> Runs(const ui::qt::LogPane* pane) {
    // Lines "a" and "b" in one colour come out as the single run "a\nb". In two colours they give
    // "a\n" and "b", since the line end goes to the earlier run whatever colour follows.
    std::vector<Piece> out;
    for (std::size_t line = 0; line < pane->lineCount(); ++line) {
        if (line > 0) {
            // With an empty first line there is no run yet to take the line end, so one with an
            // invalid colour is made. Without it, back() would be called on an empty vector.
            if (out.empty()) out.push_back({QString(), QColor()});
            out.back().text += QLatin1Char('\n');
        }
        for (const auto& piece : pane->linePieces(line)) {
            // Joins across line ends too, so neighbouring messages of one colour can't be told
            // apart by counting runs. Tests that count them need a colour change between messages.
            if (!out.empty() && out.back().colour == piece.colour) out.back().text += piece.text;
            else out.push_back({piece.text, piece.colour});
        }
    }
    return out;
}

// Every piece of every line of a pane.
std::vector<ui::qt::LogPane::Piece> AllPieces(const ui::qt::LogPane* pane) {
    // Unlike Runs this merges nothing and keeps each piece's font, which the font tests compare.
    std::vector<ui::qt::LogPane::Piece> out;
    for (std::size_t line = 0; line < pane->lineCount(); ++line)
        for (auto& piece : pane->linePieces(line)) out.push_back(std::move(piece));
    return out;
}

TEST_F(MainWindowTest, AppendsAreGatheredPerPassAndKeepColoursAndOrder) {
    std::string botName = "Bot";
    output::Output out(w.view(), botName);
    out.UserSay("bob", "hi");
    // A text starting with a slash is shown in neither pane, as the expected runs have no trace of
    // it.
    out.ShowSay("/hidden");
    out.ShowRed("err\r\n");
    EXPECT_TRUE(Runs(w.pane(ui::Pane::Log)).empty());  // nothing until the pass ends
    QCoreApplication::processEvents();
    // A second batch after the first was shown: the result has to hold both, in the order of the
    // calls.
    out.ShowSay("mine");
    out.UserSay("amy", "");
    out.ShowWhisper("psst\r\n");
    QCoreApplication::processEvents();

    QColor yellow(255, 255, 0), white(255, 255, 255), red(255, 0, 0), cyan(0, 255, 255);
    // "\r\n" counts as one line end. The empty message from amy leaves no white run behind, so its
    // line end joins the yellow name and gives "<amy> \n".
    std::vector<Piece> expected = {{"<bob> ", yellow}, {"hi\n", white}, {"err\n", red},
                                   {"<Bot> ", cyan},   {"mine\n", white}, {"<amy> \n", yellow}};
    EXPECT_EQ(Runs(w.pane(ui::Pane::Log)), expected);
    EXPECT_EQ(Runs(w.pane(ui::Pane::Whisper)), (std::vector<Piece>{{"psst\n", white}}));
}

TEST_F(MainWindowTest, FontSizeReSizesExistingTextAndRefusesUnusableSizes) {
    w.view().append(ui::Pane::Log, "old\r\n", ui::colour::kBlue);
    w.view().append(ui::Pane::Whisper, "w\r\n", ui::colour::kWhite);
    // The two texts above are still waiting for the end of the pass here, so the new size has to
    // reach gathered text as well as what is appended later.
    ASSERT_TRUE(w.view().setPaneFontSize(14));
    w.view().append(ui::Pane::Log, "new", ui::colour::kGreen);
    QCoreApplication::processEvents();
    for (auto which : {ui::Pane::Log, ui::Pane::Whisper})
        for (const auto& piece : AllPieces(w.pane(which))) EXPECT_EQ(piece.font.pointSize(), 14);
    // A refused size returns false and leaves the one in force, here 14.
    EXPECT_FALSE(w.view().setPaneFontSize(0));
    EXPECT_EQ(w.pane(ui::Pane::Log)->fontSize(), 14);
}

TEST_F(MainWindowTest, TheFirstPaneFontTakesEarlierLinesAndALaterOneOnlyWhatFollows) {
    auto families = [&](ui::Pane which) {
        std::vector<QString> out;
        // QFont::family() gives the family that was asked for, not the substitute the system draws
        // with, so the names can be compared where these fonts aren't installed.
        for (const auto& piece : AllPieces(w.pane(which))) out.push_back(piece.font.family());
        return out;
    };
    w.view().append(ui::Pane::Log, "before the settings\r\n", ui::colour::kYellow);
    w.view().append(ui::Pane::Whisper, "w\r\n", ui::colour::kWhite);
    w.view().setPaneFont("Arial");  // start-up
    w.view().append(ui::Pane::Log, "logged on\r\n", ui::colour::kGreen);
    w.view().setPaneFont("Courier New");  // a later change
    // All three log lines wait in the same pass. The third must differ in font from the second, so
    // the font in force at the time of the append counts, not the one at the end of the pass.
    w.view().append(ui::Pane::Log, "after", ui::colour::kGreen);
    QCoreApplication::processEvents();
    EXPECT_EQ(families(ui::Pane::Log), (std::vector<QString>{"Arial", "Arial", "Courier New"}));
    EXPECT_EQ(families(ui::Pane::Whisper), (std::vector<QString>{"Arial"}));
}

TEST_F(MainWindowTest, TypingInAPaneGoesToTheInputLine) {
    // A widget reports hasFocus() only in the active window, so showing the window alone would not
    // be enough for the last check.
    showActive();
    w.pane(ui::Pane::Log)->setFocus();
    // Both keys are sent to the pane, even though the first already moves the focus. The pane
    // therefore has to pass on each key it gets, not just the first.
    QTest::keyClicks(w.pane(ui::Pane::Log), "hi");
    EXPECT_EQ(w.inputLine()->currentText(), "hi");
    EXPECT_TRUE(w.inputLine()->hasFocus());
}

TEST_F(MainWindowTest, EnterSubmitsAndIsSwallowed) {
    w.view().setInputText("hello");
    QTest::keyClick(w.inputLine(), Qt::Key_Return);
    // The window reports the Submit and leaves the text standing, as the last check shows.
    EXPECT_EQ(actions.calls, std::vector<std::string>{"Submit"});
    EXPECT_EQ(w.inputLine()->count(), 0);  // the combo box put nothing into its list itself
    EXPECT_EQ(w.inputLine()->currentText(), "hello");
}

TEST_F(MainWindowTest, EditingKeysActOnTheTextAndMenuKeysEverywhereElse) {
    showActive();
    // If a Ctrl+X did reach Exit, the refusal keeps the window open and the request is recorded,
    // so the checks below can still run and show it.
    actions.allowClose = false;
    QLineEdit* line = w.inputLine()->lineEdit();
    line->setFocus();
    QTest::keyClicks(line, "hello");
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);  // select all, not the Access List
    EXPECT_EQ(line->selectedText(), "hello");
    QTest::keyClick(line, Qt::Key_X, Qt::ControlModifier);  // cut, not Exit
    EXPECT_EQ(line->text(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "hello");
    // Two pastes make two undo steps: the Ctrl+Z below takes back the second and leaves one
    // "hello".
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(line->text(), "hellohello");
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(line->text(), "hello");
    QTest::keyClick(line, Qt::Key_F3);  // a key no editing uses still works the menu
    EXPECT_EQ(actions.calls, std::vector<std::string>{"Whisper3"});

    // In a pane: select all and copy take its text; a cut changes nothing; a paste goes to the input line.
    auto* pane = w.pane(ui::Pane::Log);
    w.view().append(ui::Pane::Log, "log text", ui::colour::kWhite);
    // The text has to be in the pane before select all, or there would be nothing to select.
    QCoreApplication::processEvents();
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "log text");
    QTest::keyClick(pane, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(pane->toPlainText(), "log text");
    // Emptied first, so that the text found after the paste comes from the paste alone.
    w.view().setInputText("");
    QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.view().inputText(), "log text");
    // Still just the F3 entry: neither the cut nor the paste in the pane reached a menu action.
    EXPECT_EQ(actions.calls, std::vector<std::string>{"Whisper3"});
    // A window opened by Ctrl+A would not show up in the recorded calls, so the top-level widgets
    // are searched for a visible dialog.
    for (QWidget* t : QApplication::topLevelWidgets()) EXPECT_FALSE(t != &w && t->isVisible() && qobject_cast<QDialog*>(t));

    // Elsewhere the menu keys act: Ctrl+X on the channel list is Exit.
    w.channelList()->setFocus();
    QTest::keyClick(w.channelList(), Qt::Key_X, Qt::ControlModifier);
    // The request is recorded once and refused, which is why the window is still visible
    // afterwards.
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"Whisper3", "CloseRequested"}));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(MainWindowTest, ListPopupOnlyWhileConnected) {
    showActive();
    w.view().listInsert(1, "amy", 0);
    // The popup's items work on the current list item. This is where the "amy" in "Ban amy" comes
    // from.
    w.channelList()->setCurrentItem(w.channelList()->topLevelItem(0));
    // Emitting the signal stands in for a right click and avoids depending on how the platform
    // delivers one.
    emit w.channelList()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_FALSE(w.listPopup()->isVisible());
    actions.connected = true;
    emit w.channelList()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(w.listPopup()->isVisible());
    w.listPopup()->hide();
    // Menu items are looked up by object name. findChild returns null for an unknown name, so
    // renaming an action means changing its name here too.
    w.findChild<QAction*>("mnuBanItem")->trigger();
    EXPECT_EQ(actions.calls.back(), "Ban amy");
}

TEST_F(MainWindowTest, PanePopupOnlyWithASelectionAndCopiesIt) {
    showActive();
    w.view().append(ui::Pane::Whisper, "secret words", ui::colour::kWhite);
    QCoreApplication::processEvents();
    auto* pane = w.pane(ui::Pane::Whisper);
    emit pane->customContextMenuRequested(QPoint(5, 5));
    EXPECT_FALSE(w.panePopup()->isVisible());
    // The same request now opens the popup: the selection is looked at when the request comes, not
    // when the text arrives.
    pane->selectAll();
    emit pane->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(w.panePopup()->isVisible());
    w.panePopup()->hide();
    w.findChild<QAction*>("mnuAddTalkItem")->trigger();
    // The selected text is handed over whole, with the space inside it.
    EXPECT_EQ(actions.calls.back(), "Idle secret words");
    // Puts a different text on the clipboard first, so that finding the selection there afterwards
    // proves the copy item wrote it.
    QGuiApplication::clipboard()->setText("old");
    w.findChild<QAction*>("mnuCopyItem")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "secret words");
}

TEST_F(MainWindowTest, DoubleClickAppendsTheNameOnlyWhileConnected) {
    w.view().listInsert(1, "amy", 0);
    w.view().setInputText("/w ");
    auto* item = w.channelList()->topLevelItem(0);
    emit w.channelList()->itemDoubleClicked(item, 0);
    EXPECT_EQ(w.view().inputText(), "/w ");
    actions.connected = true;
    emit w.channelList()->itemDoubleClicked(item, 0);
    // The name is added at the end of what is already typed, with nothing put in between: "/w "
    // becomes "/w amy".
    EXPECT_EQ(w.view().inputText(), "/w amy");
}

TEST_F(MainWindowTest, SetBoxShowsTheStateWithoutTheChangeAction) {
    showActive();
    w.view().setBox(ui::Box::AntiIdle, true);
    EXPECT_TRUE(w.box(ui::Box::AntiIdle)->isChecked());
    EXPECT_TRUE(actions.calls.empty());
    // A click by the user does report. The box was checked by setBox, so the click clears it and
    // the entry ends in 0.
    QTest::mouseClick(w.box(ui::Box::AntiIdle), Qt::LeftButton);
    EXPECT_EQ(actions.calls, std::vector<std::string>{"Box0=0"});
    // Debug View set by the bot still switches the layout, without the change action.
    w.view().setBox(ui::Box::DebugView, true);
    EXPECT_FALSE(w.pane(ui::Pane::Whisper)->isVisible());
    EXPECT_EQ(actions.calls, std::vector<std::string>{"Box0=0"});
}

// What the window's list widget shows at a 1-based position ("" and 0 where there is no item).
std::string ShownText(const ui::qt::MainWindow& w, int position) {
    // topLevelItem() returns null for an index out of range, so position 0 (index -1) and
    // positions past the end both give the empty string.
    QTreeWidgetItem* item = w.channelList()->topLevelItem(position - 1);
    return item ? ui::qt::ToCp1252(item->text(0)) : std::string();
}
int ShownIcon(const ui::qt::MainWindow& w, int position) {
    QTreeWidgetItem* item = w.channelList()->topLevelItem(position - 1);
    // Reads the icon number kept under the item's own role. Whether a picture is drawn is a
    // separate question, asked through icon(0).
    return item ? item->data(0, ui::qt::kListIconRole).toInt() : 0;
}

TEST_F(MainWindowTest, ChannelListPositionsIconsAndBytes) {
    ui::View& v = w.view();
    v.listInsert(1, "amy", 4);
    v.listInsert(2, "bob", 0);
    // Inserting at 1 moves the others down: amy, bob becomes \x80op, amy, bob. The escape ends
    // after 80 because "o" is no hexadecimal digit.
    v.listInsert(1, "\x80op", 1);  // a Windows-1252 byte comes back as the same byte
    v.listInsert(99, "last", 6);    // past the end: appended
    std::vector<std::string> names;
    for (int i = 1; i <= w.channelList()->topLevelItemCount(); ++i) names.push_back(ShownText(w, i));
    EXPECT_EQ(names, (std::vector<std::string>{"\x80op", "amy", "bob", "last"}));
    // Inside Qt the byte 0x80 has to be the euro sign, U+20AC, which is its meaning in
    // Windows-1252. Comparing bytes alone would miss a wrong character that converts back.
    EXPECT_EQ(w.channelList()->topLevelItem(0)->text(0), QString(QChar(0x20AC)) + "op");
    v.listSetIcon(3, 5);
    EXPECT_EQ(ShownIcon(w, 3), 5);
    EXPECT_FALSE(w.channelList()->topLevelItem(2)->icon(0).isNull());
    // Positions with no item change nothing.
    v.listRemove(0);
    // With four items, 5 is the first position past the end, so this and the 0 above try both
    // borders.
    v.listRemove(5);
    v.listSetIcon(-1, 2);
    EXPECT_EQ(w.channelList()->topLevelItemCount(), 4);
    EXPECT_EQ(ShownText(w, 9), "");
    v.listRemove(1);
    EXPECT_EQ(ShownText(w, 1), "amy");
}

TEST_F(MainWindowTest, DebugViewBoxCoversTheWhisperPaneAndRestoresIt) {
    showActive();
    // Kept to show that switching back restores the exact rectangle. QRect::bottom() is the last
    // row inside, one less than top plus height, hence the + 1 in the comparison with paneBottom.
    QRect logBefore = w.pane(ui::Pane::Log)->geometry();
    QTest::mouseClick(w.box(ui::Box::DebugView), Qt::LeftButton);
    EXPECT_FALSE(w.pane(ui::Pane::Whisper)->isVisible());
    // The log pane reaches down to paneBottom, over the whisper pane's place.
    EXPECT_EQ(w.pane(ui::Pane::Log)->geometry().bottom() + 1, ui::TwipsToPx(w.layoutState().paneBottom, w.dpi()));
    QTest::mouseClick(w.box(ui::Box::DebugView), Qt::LeftButton);
    EXPECT_TRUE(w.pane(ui::Pane::Whisper)->isVisible());
    EXPECT_EQ(w.pane(ui::Pane::Log)->geometry(), logBefore);
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"Box1=1", "Box1=0"}));
}

TEST_F(MainWindowTest, StartsAtTheDesignSizeWithTheShortcutButtonsHidden) {
    showActive();
    // Under a window manager the frame comes after the window is shown (the suite runs this
    // once more on X with one, see tests/ui/qt/with-window-manager.sh).
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.frameGeometry().size() != w.size(); }, kDisplayWaitMs));
    (void)QTest::qWaitFor([&] { return w.frameGeometry().size() == designSize(); }, kDisplayWaitMs);
    // The result of the second wait is dropped on purpose: if the size never comes right, this
    // comparison prints both sizes, where the wait could only say false. The design size is that
    // of the whole window with its frame.
    EXPECT_EQ(w.frameGeometry().size(), designSize());
    EXPECT_TRUE(w.showsBackground());
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(w.userButton(n)->isVisible()) << n;
    EXPECT_TRUE(w.connectButton()->isVisible());
    EXPECT_FALSE(w.disconnectButton()->isVisible());
}

TEST_F(MainWindowTest, OptionBoxCaptionsFitTheirPlacesInDesignOrder) {
    showActive();
    // Left to right: Check4, Check3, Check2, Check1; each whole caption ends before the next box.
    const ui::Box order[] = {ui::Box::InterBot, ui::Box::Protection, ui::Box::DebugView, ui::Box::AntiIdle};
    // In twips, 1440 to the inch. At 96 dpi that is 15 to a pixel, so 900 is pixel 60 and 2400 is
    // pixel 160.
    const int lefts[] = {900, 2400, 3960, 5300};
    for (int i = 0; i < 4; ++i) {
        QCheckBox* b = w.box(order[i]);
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_EQ(b->x(), ui::TwipsToPx(lefts[i], w.dpi()));
        // sizeHint() is the room the box wants for its whole caption. A wider caption would be cut
        // off.
        EXPECT_LE(b->sizeHint().width(), b->width());
        // The last box has no neighbour to the right, and lefts[i + 1] would be past the end of
        // the array.
        if (i < 3) {
            EXPECT_LE(b->x() + b->sizeHint().width(), ui::TwipsToPx(lefts[i + 1], w.dpi()));
        }
    }
}

// A Background.jpg of one colour in the program directory.
bool WriteBackground(const fake::TempDir& dir, QColor colour) {
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(colour);
    // save() returns false if the file can't be written or Qt has no JPEG support, so callers
    // assert on the result before they build a window on the directory.
    return picture.save(QString::fromStdString(dir.file("Background.jpg")), "JPG");
}

TEST(MainWindowBackgroundTest, TheProgramDirectorysPictureShowsExceptWhenEnlarged) {
    // Declared before the window so that the directory outlives it.
    fake::TempDir dir;
    ASSERT_TRUE(WriteBackground(dir, QColor(255, 0, 0)));
    MainWindow w(dir.path());
    w.show();
    QCoreApplication::processEvents();
    auto corner = [&w] { return w.centralWidget()->grab().toImage().pixelColor(QPoint(30, 5)); };
    // JPEG is lossy, so the red need not come back as exactly 255 and a threshold is used.
    EXPECT_GT(corner().red(), 200);
    // resize() sets the size without the frame. To get a given outer size, what the frame adds is
    // taken off: with a frame adding 10 by 30 pixels, an outer 673 by 540 needs resize(663, 510).
    QSize margins = w.frameGeometry().size() - w.size();
    w.resize(QSize(ui::TwipsToPx(9495, w.dpi()), ui::TwipsToPx(7500, w.dpi())) + QSize(40, 40) - margins);
    EXPECT_EQ(corner(), QColor(Qt::black));

    MainWindow plain("/nonexistent");  // no picture file: the built-in one, not plain black
    plain.show();
    QCoreApplication::processEvents();
    QImage shot = plain.centralWidget()->grab().toImage();
    bool painted = false;
    // Looks along part of one row and stops at the first pixel that isn't black. One is enough.
    for (int x = 60; x < 100 && !painted; ++x) painted = shot.pixelColor(QPoint(x, 440)) != QColor(Qt::black);
    EXPECT_TRUE(painted);
}

TEST_F(MainWindowTest, ResizeCases) {
    showActive();
    int dpi = w.dpi();
    QSize design = designSize();
    resizeOuter(design);
    EXPECT_TRUE(w.showsBackground());
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(w.userButton(n)->isVisible()) << n;
    QRect listAtDesign = w.channelList()->geometry();
    EXPECT_EQ(listAtDesign.x(), ui::TwipsToPx(6840, dpi));

    // A single pixel more each way already counts as enlarged: the picture goes and buttons 1 to 5
    // appear, while button 6 stays hidden.
    resizeOuter(design + QSize(1, 1));
    EXPECT_FALSE(w.showsBackground());
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(w.userButton(n)->isVisible()) << n;
    EXPECT_FALSE(w.userButton(6)->isVisible());
    // The list keeps its distance from the right edge. At 96 dpi an outer width of 634 pixels
    // gives W = 9510, so the list starts at 6855 twips, pixel 457. That is one pixel right of its
    // design place, 6840 twips or pixel 456.
    int W = ui::PxToTwips(design.width() + 1, dpi);
    EXPECT_EQ(w.channelList()->x(), ui::TwipsToPx(W - 2655, dpi));

    // Back to the design size, so that the next case starts from a known layout. Extra width with
    // less height then leaves the list's rectangle as it was at the design size.
    resizeOuter(design);
    resizeOuter(QSize(ui::TwipsToPx(12000, dpi), ui::TwipsToPx(7000, dpi)));  // wider but lower
    EXPECT_EQ(w.channelList()->geometry(), listAtDesign);
    EXPECT_TRUE(w.showsBackground());
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(w.userButton(n)->isVisible()) << n;
}

TEST_F(MainWindowTest, SplitterDragMovesThePaneBoundary) {
    showActive();
    QWidget* surface = w.centralWidget();
    QRect whisperBefore = w.pane(ui::Pane::Whisper)->geometry();
    int dpi = w.dpi();
    int y = ui::TwipsToPx(2000, dpi), x = ui::TwipsToPx(2000, dpi);
    // Converted back from pixels because the first conversion rounds: at 96 dpi 2000 twips become
    // 133 pixels, which are 1995 twips. The layout is then expected to hold a log height of 1635
    // and a whisper top of 2025, not values worked out from 2000.
    int yTwips = ui::PxToTwips(y, dpi);
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    // The press alone has moved the boundary. No move or release is sent.
    EXPECT_EQ(w.layoutState().log.height, yTwips - 360);
    EXPECT_EQ(w.layoutState().whisper.top, yTwips + 30);
    // The lower edge stays, so the whisper pane gives or takes the room at its top.
    EXPECT_EQ(w.pane(ui::Pane::Whisper)->geometry().bottom(), whisperBefore.bottom());
    EXPECT_EQ(w.pane(ui::Pane::Whisper)->y(), ui::TwipsToPx(yTwips + 30, dpi));
    EXPECT_TRUE(w.pane(ui::Pane::Log)->isVisible());
    EXPECT_TRUE(w.pane(ui::Pane::Whisper)->isVisible());
}

TEST_F(MainWindowTest, MinimiseHidesIntoTheTrayOnlyWhereThereIsOne) {
    showActive();
    // The question whether there is a tray is answered by the test, so the result doesn't depend
    // on the desktop it runs on.
    w.setTrayAvailability([] { return false; });
    w.showMinimized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.trayIcon()->isVisible());
    EXPECT_TRUE(w.isVisible());  // still in the task bar

    w.showMaximized();
    QCoreApplication::processEvents();
    // The state before minimising is remembered. The double click below has to bring back a
    // maximised window, not one of normal size.
    EXPECT_EQ(w.lastWindowState(), 1);
    w.setTrayAvailability([] { return true; });
    w.showMinimized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    emit w.trayIcon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isMaximized());
}

TEST_F(MainWindowTest, DefaultSizeItemDoesNothingWhileMaximised) {
    showActive();
    // Moves away from the design size first, so that the menu item has something to change.
    w.resize(900, 700);
    w.findChild<QAction*>("mnuDefaultSizeItem")->trigger();
    EXPECT_EQ(w.frameGeometry().size(), designSize());
    w.showMaximized();
    QSize maximised = w.size();
    w.findChild<QAction*>("mnuDefaultSizeItem")->trigger();
    EXPECT_EQ(w.size(), maximised);
}

TEST_F(MainWindowTest, CloseAsksTheBotAndUnloadAllDoesNot) {
    showActive();
    actions.allowClose = false;
    // close() returns false when the window refuses the close event. Each attempt asks anew, which
    // accounts for the two entries below.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    actions.allowClose = true;
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"CloseRequested", "CloseRequested"}));

    MainWindow w2("/nonexistent");
    // A second window with its own recorder, so its empty list says nothing about the calls made
    // by the first.
    Bot other(w2);
    other.actions.allowClose = false;
    w2.show();
    // Closes the window although its recorder would refuse, and without asking it.
    w2.view().unloadAllForms();
    EXPECT_FALSE(w2.isVisible());
    EXPECT_TRUE(other.actions.calls.empty());
}

TEST_F(MainWindowTest, SettingsWarningsOfOnePassMakeOneNonModalBox) {
    showActive();
    // The same text three times within one pass. The box must show it once, not three times over.
    for (int i = 0; i < 3; ++i) w.view().showSettingsWarning("An error has occurred while trying to read INI file");
    EXPECT_TRUE(w.findChildren<QMessageBox*>("settingsWarning").isEmpty());  // the caller was not held up
    QCoreApplication::processEvents();
    auto boxes = w.findChildren<QMessageBox*>("settingsWarning");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0]->isVisible());
    EXPECT_FALSE(boxes[0]->isModal());
    EXPECT_EQ(boxes[0]->text(), "An error has occurred while trying to read INI file");
}

// WCAG relative luminance and contrast ratio, worked out here from the shown colours.
double Luminance(const QColor& c) {
    // Takes a channel from 0 to 1, which is why redF() and its like are used rather than the 0 to
    // 255 values.
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
double Ratio(const QColor& a, const QColor& b) {
    double la = Luminance(a), lb = Luminance(b);
    // The order of the two colours doesn't matter, and the 0.05 keeps black from dividing by zero.
    // White on black gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(MainWindowTest, EveryPaneColourIsReadableOnThePaneAndKeepsItsHue) {
    namespace c = ui::colour;
    const std::pair<const char*, ui::Rgb> colours[] = {
        {"blue", c::kBlue},       {"green", c::kGreen}, {"deep green", c::kDeepGreen}, {"red", c::kRed},
        {"yellow", c::kYellow},   {"magenta", c::kMagenta}, {"cyan", c::kCyan},       {"white", c::kWhite},
        {"light grey", c::kLightGrey}};
    for (auto which : {ui::Pane::Log, ui::Pane::Whisper}) {
        // Starts each pane empty, so that run i belongs to colour i.
        w.view().clearPane(which);
        for (const auto& [name, rgb] : colours) w.view().append(which, std::string(name) + "\r\n", rgb);
        QCoreApplication::processEvents();
        QColor background = w.pane(which)->palette().color(QPalette::Base);
        auto runs = Runs(w.pane(which));
        // Two neighbours shown in the same colour would merge into one run and shift all that
        // follow. Stopping here keeps the loop from comparing the wrong pairs.
        ASSERT_EQ(runs.size(), std::size(colours));
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const auto& [name, rgb] = colours[i];
            SCOPED_TRACE(name);
            EXPECT_EQ(runs[i].text, QString::fromLatin1(name) + "\n");
            EXPECT_GE(Ratio(runs[i].colour, background), 4.5) << runs[i].colour.name().toStdString();
            // The shown colour may differ from the requested one in brightness, but not in hue.
            // For white and grey hsvHue() is -1 on both sides, so they have to stay without hue.
            EXPECT_NEAR(runs[i].colour.hsvHue(), QColor(rgb.r, rgb.g, rgb.b).hsvHue(), 1);
        }
    }
}

TEST_F(MainWindowTest, StatusPanelsTakeAQuarterEachAndShowLongTextsElidedWithATip) {
    showActive();
    const std::string texts[] = {"Bot Started on 12:34:56", "Not Connected",
                                 "Connecting to: useast.battle.example.net", "Botname: AVeryLongBotNameIndeed"};
    // Panels count from 1 and the array from 0.
    for (int n = 1; n <= 4; ++n) w.view().setStatusPanel(n, texts[n - 1]);
    QCoreApplication::processEvents();
    for (int n = 1; n <= 4; ++n) {
        ui::qt::StatusPanel* p = w.statusPanel(n);
        SCOPED_TRACE(texts[n - 1]);
        EXPECT_NEAR(p->width(), w.width() / 4, 12);
        EXPECT_NE(p->frameShape(), QFrame::NoFrame);  // each panel is framed apart from the next
        if (n < 4) {
            EXPECT_LT(p->geometry().right(), w.statusPanel(n + 1)->geometry().left());
        }
        // What is shown fits whole characters into the panel: the text itself, or its start and "…".
        QString shown = p->text();
        // Measured in the panel's own font, with the indent taken off the room inside the frame. A
        // wider text would be cut through a character.
        EXPECT_LE(p->fontMetrics().horizontalAdvance(shown), p->contentsRect().width() - p->indent());
        if (shown == QString::fromStdString(texts[n - 1])) {
            EXPECT_TRUE(p->toolTip().isEmpty());
        } else {
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            // chopped(1) drops the ellipsis, which is one character, and what is left must be the
            // start of the full text.
            EXPECT_TRUE(QString::fromStdString(texts[n - 1]).startsWith(shown.chopped(1)));
            EXPECT_EQ(p->toolTip(), QString::fromStdString(texts[n - 1]));
        }
    }
    // The loop accepts either form for each panel, so these two lines make sure that both forms
    // did occur.
    EXPECT_TRUE(w.statusPanel(3)->isElided());
    EXPECT_FALSE(w.statusPanel(2)->isElided());
    // A wider window gives the panels room: the whole address shows and the tip goes.
    resizeOuter(QSize(1400, designSize().height()));
    // The panels are looked at after the events of the resize have been handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.statusPanel(3)->text(), QString::fromStdString(texts[2]));
    EXPECT_TRUE(w.statusPanel(3)->toolTip().isEmpty());
}

TEST(MainWindowOptionBoxesTest, CaptionsReadOverABrightPictureAtTheWindowsOwnSize) {
    fake::TempDir dir;
    ASSERT_TRUE(WriteBackground(dir, QColor(255, 255, 255)));
    MainWindow w(dir.path());
    w.show();
    QCoreApplication::processEvents();
    QImage shot = w.centralWidget()->grab().toImage();
    for (auto which : {ui::Box::InterBot, ui::Box::Protection, ui::Box::DebugView, ui::Box::AntiIdle}) {
        QCheckBox* b = w.box(which);
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_EQ(b->font().pointSizeF(), w.font().pointSizeF());  // not shrunk
        // The caption's colour, against which the backing is measured below.
        QColor text = b->palette().color(QPalette::WindowText);
        // Past the caption's end the picture is covered by the backing, from top to bottom.
        QRect r = b->geometry().adjusted(0, 0, -1, -1);
        // The column lies just inside the right edge. geometry() is relative to the box's parent
        // and the shot to the central widget, so the two match as long as the boxes lie directly
        // in it.
        for (int y = r.top(); y <= r.bottom(); ++y) {
            QColor behind = shot.pixelColor(r.right(), y);
            EXPECT_GE(Ratio(behind, text), 4.5) << y << " " << behind.name().toStdString();
        }
    }
}

TEST_F(MainWindowTest, TheOptionBoxesTakeTheFocusLeftToRight) {
    showActive();
    const ui::Box order[] = {ui::Box::InterBot, ui::Box::Protection, ui::Box::DebugView, ui::Box::AntiIdle};
    w.box(order[0])->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < 4; ++i) {
        // The key goes to whichever widget has the focus now, so each step relies on the one
        // before. The window has to be active, or focusWidget() is null.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w.box(order[i])) << i;
        // Ties the tab order to the places on screen, so moving a box without changing the tab
        // order fails here.
        EXPECT_LT(w.box(order[i - 1])->x(), w.box(order[i])->x());
    }
}

}  // namespace

// The same path on a desktop that really has a tray: only where one is running (the suite runs
// this test once more under Xvfb with a tray, see tests/ui/qt/with-tray.sh).
namespace {
TEST_F(MainWindowTest, ARealTrayTakesTheMinimisedWindowAndGivesItBack) {
    // Where a tray is just starting (tests/ui/qt/with-tray.sh says so), wait until it has its place.
    const int trayWaitMs = qEnvironmentVariableIsSet("FELK_TRAY_STARTING") ? kDisplayWaitMs : 0;
    // With a wait of 0 the tray is looked for just once, so a desktop without one skips the test
    // at once instead of failing it.
    if (!QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, trayWaitMs))
        GTEST_SKIP() << "this display has no system tray";
    showActive();
    w.showMinimized();
    // Waits for the window to go, because a real desktop may report the minimising only after
    // showMinimized() has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, kDisplayWaitMs));
    EXPECT_TRUE(w.trayIcon()->isVisible());
    emit w.trayIcon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(w.isVisible());
}
}  // namespace
