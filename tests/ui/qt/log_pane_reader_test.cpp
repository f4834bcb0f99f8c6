// The pane as a reader uses it: its place kept while lines come in, the "new lines below" mark,
// paging, selecting by words and lines, the primary selection, and what a screen reader gets.
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QtGui/private/qguiapplication_p.h>
#include <gtest/gtest.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/qt/LogPane.h"

namespace {

using ui::qt::LogPane;

const QRgb kWhite = qRgb(255, 255, 255);

class LogPaneReaderTest : public ::testing::Test {
protected:
    // The pane is shown and made active so that it can take the keyboard focus, and pending events
    // are run so that its viewport has its size before rows are worked out.
    LogPaneReaderTest() {
        pane.resize(400, 200);
        pane.show();
        QApplication::setActiveWindow(&pane);
        QCoreApplication::processEvents();
    }
    // Appends lines `from` up to but not including `to`. Appended text waits until events are
    // processed, so the scroll bar and the selection can be checked only after the last call here.
    void lines(int from, int to) {
        for (int n = from; n < to; ++n) pane.appendPiece("line " + std::to_string(n) + "\r\n", kWhite);
        QCoreApplication::processEvents();
    }
    // The pane keeps its point size apart from `font()`, so the size is set on a copy before
    // measuring; otherwise the computed rows could miss the painted ones.
    int rowHeight() const {
        QFont f = pane.font();
        f.setPointSize(pane.fontSize());
        return QFontMetrics(f).height();
    }
    // Counts rows from the top of the viewport, not lines of the log. With rows 16 high, row 2 is
    // hit at the margin plus 32 plus 8, the middle of the row, so rounding cannot land on a
    // neighbour.
    QPoint row(int n, int x) const { return {x, LogPane::kMargin + n * rowHeight() + rowHeight() / 2}; }
    // The text of the row at the top of the view, by selecting it with the mouse.
    QString topRow() {
        // The press is at the far left and the release far to the right of the short text, so the
        // whole row is taken.
        QTest::mousePress(pane.viewport(), Qt::LeftButton, {}, row(0, 1));
        QTest::mouseMove(pane.viewport(), row(0, 390));
        QTest::mouseRelease(pane.viewport(), Qt::LeftButton, {}, row(0, 390));
        QString text = pane.selectedText();
        // A selection left behind would hold the view in place and change what later appends do.
        QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, row(0, 1));  // and nothing selected again
        return text;
    }
    QScrollBar* bar() const { return pane.verticalScrollBar(); }
    // Also true when everything fits, as value and maximum are then both 0; tests append enough
    // lines first.
    bool atEnd() const { return bar()->value() == bar()->maximum(); }
    LogPane pane;
};

// One way for the reader to return to the end. The name becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct WayBack {
    const char* name;
    std::function<void(LogPane&)> go;
};

// GoogleTest finds this by its name and argument type and prints the way's name instead of the raw
// bytes of the struct.
void PrintTo(const WayBack& w, std::ostream* os) { *os << w.name; }

class LogPaneWayBackTest : public LogPaneReaderTest, public ::testing::WithParamInterface<WayBack> {};

TEST_P(LogPaneWayBackTest, KeepsTheReadersPlaceWithAMarkUntilTheReaderGoesBackToTheEnd) {
    lines(0, 100);
    EXPECT_TRUE(atEnd());
    EXPECT_TRUE(pane.followsNewLines());
    lines(100, 101);  // at the end the pane follows
    EXPECT_TRUE(atEnd());
    EXPECT_FALSE(pane.showsNewLinesMark());

    bar()->setValue(10);
    EXPECT_FALSE(pane.followsNewLines());
    EXPECT_EQ(topRow(), "line 10");
    // Nine lines arrive below the view: the value must stay at 10 while the maximum grows, and
    // only the mark tells of them.
    lines(101, 110);
    EXPECT_EQ(bar()->value(), 10);
    EXPECT_EQ(topRow(), "line 10");
    EXPECT_TRUE(pane.showsNewLinesMark());
    EXPECT_FALSE(pane.followsNewLines());

    GetParam().go(pane);
    EXPECT_TRUE(atEnd());
    EXPECT_TRUE(pane.followsNewLines());
    EXPECT_FALSE(pane.showsNewLinesMark());
    // The mark being gone is not enough; a second batch shows that the pane really follows again.
    lines(110, 120);
    EXPECT_TRUE(atEnd());
    EXPECT_FALSE(pane.showsNewLinesMark());
}

void Key(LogPane& pane, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    pane.setFocus();
    QTest::keyClick(&pane, key, modifiers);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LogPaneWayBackTest,
    ::testing::Values(
        WayBack{"ScrollBar", [](LogPane& p) { p.verticalScrollBar()->setValue(p.verticalScrollBar()->maximum()); }},
        WayBack{"Wheel",
                [](LogPane& p) {
                    // About a hundred rows lie below row 10, so a hundred notches go well past
                    // what is needed and the view has to stop at the end.
                    for (int i = 0; i < 100; ++i) {
                        QWheelEvent down(QPointF(20, 20), p.viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                                         QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                        QCoreApplication::sendEvent(p.viewport(), &down);
                    }
                }},
        WayBack{"End", [](LogPane& p) { Key(p, Qt::Key_End); }},
        WayBack{"CtrlEnd", [](LogPane& p) { Key(p, Qt::Key_End, Qt::ControlModifier); }},
        WayBack{"PageDowns", [](LogPane& p) { for (int i = 0; i < 30; ++i) Key(p, Qt::Key_PageDown); }},
        WayBack{"ShownEnd", [](LogPane& p) { p.scrollToEnd(); }},  // Enter in the input line
        WayBack{"ClickOnTheMark",
                [](LogPane& p) {
                    auto* mark = p.viewport()->findChild<QWidget*>("newLinesMark");
                    // A failed ASSERT leaves only this lambda; the checks after `go` in the test
                    // body still run.
                    ASSERT_NE(mark, nullptr);
                    ASSERT_TRUE(mark->isVisible());
                    EXPECT_TRUE(p.viewport()->rect().contains(mark->geometry()));
                    QTest::mouseClick(mark, Qt::LeftButton);
                }}),
    [](const ::testing::TestParamInfo<WayBack>& info) { return std::string(info.param.name); });

TEST_F(LogPaneReaderTest, AMouseDragHoldsTheViewAndItsTextWhileLinesComeIn) {
    lines(0, 100);
    // The bar's value is also the number of the line at the top, which the expected text below is
    // built from.
    const int top = bar()->value();
    QTest::mousePress(pane.viewport(), Qt::LeftButton, {}, row(1, 1));
    QTest::mouseMove(pane.viewport(), row(2, 390));
    // The pane was at its end and would normally follow; the held button has to stop that, or the
    // rows would slide away under the mouse.
    lines(100, 105);  // while the button is held
    EXPECT_EQ(bar()->value(), top);
    QTest::mouseMove(pane.viewport(), row(3, 390));
    QTest::mouseRelease(pane.viewport(), Qt::LeftButton, {}, row(3, 390));
    const QString expected =
        QString("line %1\nline %2\nline %3").arg(top + 1).arg(top + 2).arg(top + 3);
    EXPECT_EQ(pane.selectedText(), expected);
    // The selection goes on holding the place; the mark tells of the lines below.
    lines(105, 110);
    EXPECT_EQ(bar()->value(), top);
    EXPECT_EQ(pane.selectedText(), expected);
    EXPECT_TRUE(pane.showsNewLinesMark());
}

TEST_F(LogPaneReaderTest, PageKeysMoveTheViewByAPageAtTheFirstPress) {
    lines(0, 1000);
    pane.setFocus();
    // Whole rows that fit between the margins: 192 pixels with rows 16 high would give 12.
    const int page = (pane.viewport()->height() - 2 * LogPane::kMargin) / rowHeight();
    const int end = bar()->value();
    QTest::keyClick(&pane, Qt::Key_PageUp);
    // A page may keep up to two rows of the old view. The lower bound fails if the first press
    // only moves the caret inside the view and leaves the view where it was.
    EXPECT_GE(end - bar()->value(), page - 2);
    EXPECT_LE(end - bar()->value(), page);
    const int up = bar()->value();
    QTest::keyClick(&pane, Qt::Key_PageUp);
    EXPECT_GE(up - bar()->value(), page - 2);
    QTest::keyClick(&pane, Qt::Key_PageDown);
    // One page down must undo the second page up exactly, not just roughly.
    EXPECT_EQ(bar()->value(), up);
    QTest::keyClick(&pane, Qt::Key_Home);
    EXPECT_EQ(bar()->value(), 0);
    QTest::keyClick(&pane, Qt::Key_PageDown);
    EXPECT_GE(bar()->value(), page - 2);
    // Shift extends the selection by the page.
    QTest::keyClick(&pane, Qt::Key_Home);
    QTest::keyClick(&pane, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_TRUE(pane.selectedText().startsWith("line 0\nline 1\n"));
    EXPECT_GE(pane.selectedText().count('\n'), page - 2);
}

// A mouse event with its own time, as the window system stamps them.
void Mouse(QWidget* to, QEvent::Type type, QPoint at, ulong ms) {
    QMouseEvent e(type, QPointF(at), to->mapToGlobal(QPointF(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    // With explicit times the step from double to triple click does not depend on how fast the
    // test runs.
    e.setTimestamp(ms);
    QCoreApplication::sendEvent(to, &e);
}

TEST_F(LogPaneReaderTest, ADoubleClickDragGoesByWordsAndATripleClickTakesTheLine) {
    pane.appendPiece("alpha beta gamma\r\ndelta epsilon\r\n", kWhite);
    QCoreApplication::processEvents();
    QWidget* v = pane.viewport();
    QFont f = pane.font();
    f.setPointSize(pane.fontSize());
    const QFontMetrics metrics(f);
    // Gives a point just inside the character that follows `before`: the width of that text plus 2
    // pixels, to stay off the border between two characters. It holds only while the view is
    // unscrolled and the lines are not wrapped, so that line and row numbers agree.
    auto at = [&](int line, const char* before) {
        return row(line, LogPane::kMargin + metrics.horizontalAdvance(QString::fromLatin1(before)) + 2);
    };
    // Double click in "beta", then drag into "gamma" and back into "alpha".
    const QPoint beta = at(0, "alpha b");
    Mouse(v, QEvent::MouseButtonPress, beta, 1000);
    Mouse(v, QEvent::MouseButtonRelease, beta, 1010);
    Mouse(v, QEvent::MouseButtonPress, beta, 1100);
    // The second press comes as a press and a double click with the same time. The pair must count
    // as one click, or the line would be selected here instead of the word.
    Mouse(v, QEvent::MouseButtonDblClick, beta, 1100);
    EXPECT_EQ(pane.selectedText(), "beta");
    Mouse(v, QEvent::MouseMove, at(0, "alpha beta ga"), 1150);
    EXPECT_EQ(pane.selectedText(), "beta gamma");
    // Dragging back past the start turns the selection round, but the word first clicked stays in
    // it: "alpha beta", not just "alpha".
    Mouse(v, QEvent::MouseMove, at(0, "al"), 1200);
    EXPECT_EQ(pane.selectedText(), "alpha beta");
    Mouse(v, QEvent::MouseButtonRelease, at(0, "al"), 1210);
    EXPECT_EQ(pane.selectedText(), "alpha beta");

    // A third click soon after a double click selects the line, without its line end.
    const QPoint delta = at(1, "del");
    Mouse(v, QEvent::MouseButtonPress, delta, 5000);
    Mouse(v, QEvent::MouseButtonRelease, delta, 5010);
    Mouse(v, QEvent::MouseButtonPress, delta, 5100);
    Mouse(v, QEvent::MouseButtonDblClick, delta, 5100);
    Mouse(v, QEvent::MouseButtonRelease, delta, 5110);
    EXPECT_EQ(pane.selectedText(), "delta");
    // Only 100 ms after the double click at 5100, so it counts as the third click, and the line is
    // taken at the press without waiting for the release.
    Mouse(v, QEvent::MouseButtonPress, delta, 5200);
    EXPECT_EQ(pane.selectedText(), "delta epsilon");
    Mouse(v, QEvent::MouseMove, at(0, "alp"), 5250);  // and a drag goes on by lines
    EXPECT_EQ(pane.selectedText(), "alpha beta gamma\ndelta epsilon");
    Mouse(v, QEvent::MouseButtonRelease, at(0, "alp"), 5260);
    // Long after, a press is a press again.
    Mouse(v, QEvent::MouseButtonPress, delta, 9000);
    // This press came 3800 ms after the one at 5200, so it starts afresh, and a click without a
    // drag leaves nothing selected.
    Mouse(v, QEvent::MouseButtonRelease, delta, 9010);
    EXPECT_FALSE(pane.hasSelection());
}

// The primary selection exists only on a real X display (the suite runs this there too, see
// tests/CMakeLists.txt).
TEST_F(LogPaneReaderTest, EverySelectionByMouseOrKeysIsThePrimarySelection) {
    QClipboard* clip = QGuiApplication::clipboard();
    if (!clip->supportsSelection()) GTEST_SKIP() << "this platform has no primary selection";
    lines(0, 3);
    pane.setFocus();
    QTest::keyClick(&pane, Qt::Key_A, Qt::ControlModifier);
    // Selecting everything includes the end of the last line, unlike a drag that stops on that
    // row.
    EXPECT_EQ(clip->text(QClipboard::Selection), "line 0\nline 1\nline 2\n");
    QTest::keyClick(&pane, Qt::Key_Home);
    QTest::keyClick(&pane, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&pane, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(clip->text(QClipboard::Selection), "li");
    QTest::keyClick(&pane, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(clip->text(QClipboard::Selection), "line 0\nli");
    QTest::mouseDClick(pane.viewport(), Qt::LeftButton, {}, row(2, LogPane::kMargin + 2));
    EXPECT_EQ(clip->text(QClipboard::Selection), "line");
}

// What a screen reader is told, through Qt's accessibility interface.
std::vector<std::pair<int, QString>> gInserted, gRemoved;
// Qt takes a plain function pointer as its update handler, so nothing can be captured and the
// events are collected in globals.
void RecordInsert(QAccessibleEvent* event) {
    if (event->type() == QAccessible::TextInserted) {
        auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        gInserted.emplace_back(e->changePosition(), e->textInserted());
    }
    if (event->type() == QAccessible::TextRemoved) {
        auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        gRemoved.emplace_back(e->changePosition(), e->textRemoved());
    }
}

TEST_F(LogPaneReaderTest, AScreenReaderReadsTheLinesAndHearsANewOne) {
    pane.setAccessibleName("Log");
    // The second line comes in two pieces, to show that a reader gets it as one line.
    pane.appendPiece("<amy> hello\r\n<bob> ", kWhite);
    pane.appendPiece("hi there\r\n", kWhite);
    QCoreApplication::processEvents();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&pane);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), "Log");
    EXPECT_EQ(a->role(), QAccessible::EditableText);
    EXPECT_TRUE(a->state().readOnly);
    EXPECT_TRUE(a->state().multiLine);
    QAccessibleTextInterface* t = a->textInterface();
    ASSERT_NE(t, nullptr);
    const QString all = "<amy> hello\n<bob> hi there\n";
    // A line end counts as one character although it was appended as two, which makes 12 + 15 = 27
    // here; the offsets below rest on that.
    ASSERT_EQ(t->characterCount(), all.size());
    EXPECT_EQ(t->text(0, t->characterCount()), all);
    int start = 0, end = 0;
    EXPECT_EQ(t->textAtOffset(15, QAccessible::LineBoundary, &start, &end), "<bob> hi there\n");
    // Offset 15 lies inside "<bob>", whose line starts right after the 12 characters of the first.
    EXPECT_EQ(start, 12);
    EXPECT_EQ(t->textBeforeOffset(15, QAccessible::LineBoundary, &start, &end), "<amy> hello\n");
    EXPECT_EQ(t->textAtOffset(8, QAccessible::WordBoundary, &start, &end), "hello");
    EXPECT_EQ(t->textAfterOffset(0, QAccessible::CharBoundary, &start, &end), "a");

    // The selection and the caret both ways.
    t->setSelection(0, 18, 26);
    EXPECT_EQ(pane.selectedText(), "hi there");
    int from = 0, to = 0;
    t->selection(0, &from, &to);
    EXPECT_EQ(std::pair(from, to), std::pair(18, 26));
    t->setCursorPosition(6);
    EXPECT_FALSE(pane.hasSelection());
    EXPECT_EQ(t->cursorPosition(), 6);
    // Where a character is on the screen, and back.
    const QRect r = t->characterRect(13);
    ASSERT_TRUE(r.isValid());
    // The centre of the rectangle keeps the point off the border with the next character, where
    // either offset could be given.
    EXPECT_EQ(t->offsetAtPoint(r.center()), 13);

    // A new line is announced with its text and where it went.
    gInserted.clear();
    QPlatformAccessibility* bridge = QGuiApplicationPrivate::platformIntegration()->accessibility();
    ASSERT_NE(bridge, nullptr);
    // Has to be on before the append, or the new line may go unannounced and nothing would be
    // recorded.
    bridge->setActive(true);  // as when a screen reader listens
    QAccessible::installUpdateHandler(&RecordInsert);
    pane.appendPiece("<cat> new\r\n", kWhite);
    QCoreApplication::processEvents();
    // One append must give one announcement, so that the line is not read out in parts or twice.
    ASSERT_EQ(gInserted.size(), 1u);
    EXPECT_EQ(gInserted[0], (std::pair<int, QString>(all.size(), "<cat> new\n")));
    // The text now has 27 + 10 = 37 characters, and offset 35 is the "w" of "new". The last offset
    // but one is used because the text ends with a line end.
    EXPECT_EQ(t->textAtOffset(t->characterCount() - 2, QAccessible::LineBoundary, &start, &end), "<cat> new\n");
    // Clearing the pane takes its text away for the reader too.
    gRemoved.clear();
    pane.clearAll();
    // No events are run between clearing and this line, so the removal must be announced within
    // `clearAll` itself. The handler and the active state belong to the whole program and are put
    // back for the tests that follow.
    QAccessible::installUpdateHandler(nullptr);
    bridge->setActive(false);
    // A single removal from position 0 with all 37 characters, not one for each line.
    EXPECT_EQ(gRemoved, (std::vector<std::pair<int, QString>>{{0, all + "<cat> new\n"}}));
    EXPECT_EQ(t->characterCount(), 0);
}

}  // namespace
