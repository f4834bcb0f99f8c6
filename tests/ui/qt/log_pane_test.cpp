// The output pane on its own: what it holds after appends however they arrive, what it
// shows, what a selection copies, clearing, and the cap on one append.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/QtClock.h"
#include "ui/qt/LogPane.h"
#include "ui/qt/PaneText.h"

namespace {

using ui::qt::LogPane;

const QRgb kYellow = qRgb(255, 255, 0), kWhite = qRgb(255, 255, 255), kRed = qRgb(255, 0, 0);

struct Coloured {
    QString text;
    QRgb colour;
    bool operator==(const Coloured& o) const { return text == o.text && colour == o.colour; }
};

void PrintTo(const Coloured& c, std::ostream* os) { *os << '"' << c.text.toStdString() << "\" " << std::hex << c.colour; }

// Each line's pieces as text and colour, lines apart.
std::vector<std::vector<Coloured>> Lines(const LogPane& pane) {
    std::vector<std::vector<Coloured>> out;
    for (std::size_t line = 0; line < pane.lineCount(); ++line) {
        out.emplace_back();
        for (const auto& piece : pane.linePieces(line)) out.back().push_back({piece.text, piece.colour.rgb()});
    }
    return out;
}

class LogPaneTest : public ::testing::Test {
protected:
    LogPaneTest() {
        pane.resize(400, 200);
        pane.show();
        QCoreApplication::processEvents();
        pane.clearFocus();  // no focus ring or caret in what is painted
    }
    // The height of a row of text in the pane's font and size.
    int rowHeight() const {
        QFont f = pane.font();
        f.setPointSize(pane.fontSize());
        return QFontMetrics(f).height();
    }
    // The middle of the pane's n-th row of text from the top, at x.
    QPoint row(int n, int x) const {
        int h = rowHeight();
        return {x, 4 + n * h + h / 2};
    }
    // Number of pixels in a band of rows that are not the black background.
    int inkInRows(int first, int last) {
        QImage image = pane.viewport()->grab().toImage();
        int h = rowHeight(), ink = 0;
        for (int y = 4 + first * h; y < 4 + (last + 1) * h && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) ink += (image.pixel(x, y) & 0xFFFFFF) != 0;
        return ink;
    }
    LogPane pane;
};

// Each piece's text, in order.
std::vector<QString> Texts(const LogPane& pane) {
    std::vector<QString> out;
    for (const auto& line : Lines(pane))
        for (const auto& piece : line) out.push_back(piece.text);
    return out;
}

// Talk lines as the view brings them: a yellow tag, then white text with its line end.
void TalkLine(LogPane& pane, int n) {
    pane.appendPiece("<user" + std::to_string(n) + "> ", kYellow);
    pane.appendPiece("line " + std::to_string(n) + "\r\n", kWhite);
}

TEST_F(LogPaneTest, LinesKeepTheirTextsAndColoursWhetherTheyComeInABurstOrOneAPass) {
    std::vector<std::vector<Coloured>> expected;
    for (int n = 0; n < 50; ++n) expected.push_back({{QString("<user%1> ").arg(n), kYellow}, {QString("line %1").arg(n), kWhite}});
    expected.push_back({{"err", kRed}});
    for (bool onePerPass : {false, true}) {
        LogPane p;
        p.resize(300, 100);
        p.show();
        for (int n = 0; n < 50; ++n) {
            TalkLine(p, n);
            if (onePerPass) QCoreApplication::processEvents();
        }
        p.appendPiece("err", kRed);
        QCoreApplication::processEvents();
        EXPECT_EQ(Lines(p), expected) << (onePerPass ? "one line a pass" : "one burst");
        // Either way the newest text is in view.
        EXPECT_GT(p.verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(p.verticalScrollBar()->value(), p.verticalScrollBar()->maximum());
    }
}

// In a running loop an append is taken in when the loop is about to wait, at the end of its
// pass, also one made by a call posted while the loop prepares to wait.
TEST_F(LogPaneTest, InARunningLoopEveryAppendIsInBeforeTheLoopWaits) {
    LogPane hidden;  // paints nothing, so nothing else wakes the loop
    QEventLoop loop;
    bool timedOut = false;
    QTimer::singleShot(10000, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    std::vector<std::vector<QString>> seen;
    int step = 0;
    QTimer::singleShot(0, &loop, [&] {
        hidden.appendPiece("first\r\n", kWhite);
        // Connected after the end-of-pass queue's own: this runs once the pane has taken in
        // what it had.
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
            seen.push_back(Texts(hidden));
            if (step == 0) QTimer::singleShot(0, &loop, [&] { hidden.appendPiece("second\r\n", kWhite); });
            if (step == 1) loop.quit();
            ++step;
        });
    });
    loop.exec();
    EXPECT_FALSE(timedOut);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::vector<QString>{"first"});
    EXPECT_EQ(seen[1], (std::vector<QString>{"first", "second"}));
}

// Counts the calls posted to any object of the program (a zero-time QTimer's among them).
struct PostedCalls : QObject {
    PostedCalls() { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::MetaCall;
        return false;
    }
    int count = 0;
};

// A socket with data waiting for a running loop, as the chat connection's is.
struct Readable {
    Readable() {
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        notifier = std::make_unique<QSocketNotifier>(ends[0], QSocketNotifier::Read);
    }
    ~Readable() {
        notifier.reset();
        ::close(ends[0]);
        ::close(ends[1]);
    }
    void send() { EXPECT_EQ(::write(ends[1], "x", 1), 1); }
    void take() {
        char c;
        EXPECT_EQ(::read(ends[0], &c, 1), 1);
    }
    int ends[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
};

// Socket data and timers are handled after the loop has said it is about to block. What their
// handlers append is in the pane at the end of that pass, with no call posted for it, in its
// place among the other work of the pass end (the clock's zero-time single shots), and so is
// what that work appends in turn. A loop spun by hand still takes appends in.
TEST_F(LogPaneTest, WhatSocketDataAppendsIsInAtTheEndOfItsPassWithNothingPosted) {
    LogPane hidden;  // paints nothing, so nothing else wakes the loop
    platform::qt::QtClock clock;
    Readable socket;
    QEventLoop loop;
    QTimer::singleShot(10000, &loop, [&] { loop.quit(); });
    std::vector<std::vector<QString>> seen;
    std::optional<PostedCalls> calls;
    auto see = [&] { seen.push_back(Texts(hidden)); };
    std::unique_ptr<platform::Timer> before, after, last;
    before = platform::CreateSingleShotTimer(clock, 0, see);
    last = platform::CreateSingleShotTimer(clock, 0, [&] {
        see();
        loop.quit();
    });
    after = platform::CreateSingleShotTimer(clock, 0, [&] {
        see();
        hidden.appendPiece("from the pass end\r\n", kWhite);
        last->start();
    });
    QObject::connect(socket.notifier.get(), &QSocketNotifier::activated, &loop, [&] {
        socket.take();
        before->start();
        hidden.appendPiece("from the socket\r\n", kWhite);
        after->start();
    });
    QTimer::singleShot(0, &loop, [&] {
        calls.emplace();
        socket.send();
    });
    loop.exec();
    ASSERT_EQ(seen.size(), 3u) << "the loop did not get to the end";
    EXPECT_EQ(seen[0], std::vector<QString>{});
    EXPECT_EQ(seen[1], std::vector<QString>{"from the socket"});
    EXPECT_EQ(seen[2], (std::vector<QString>{"from the socket", "from the pass end"}));
    QCoreApplication::processEvents();  // a call posted in the loop comes in at the latest here
    EXPECT_EQ(calls->count, 0);

    calls.reset();
    hidden.appendPiece("by hand\r\n", kWhite);
    QCoreApplication::processEvents();
    EXPECT_EQ(Texts(hidden), (std::vector<QString>{"from the socket", "from the pass end", "by hand"}));
}

// A pane destroyed while its appends wait for the end of the pass is not flushed after it is
// gone, whether an earlier task of the batch destroys it or it goes before the pass ends.
TEST_F(LogPaneTest, APaneDestroyedWhileItsAppendsWaitIsLeftOut) {
    platform::qt::QtClock clock;
    for (bool byEarlierTask : {true, false}) {
        auto doomed = std::make_unique<LogPane>();
        QEventLoop loop;
        QTimer::singleShot(10000, &loop, [&] { loop.quit(); });
        bool ended = false;
        auto destroyer = platform::CreateSingleShotTimer(clock, 0, [&] { doomed.reset(); });
        auto end = platform::CreateSingleShotTimer(clock, 0, [&] {
            ended = true;
            loop.quit();
        });
        QTimer::singleShot(0, &loop, [&] {
            if (byEarlierTask) destroyer->start();
            doomed->appendPiece("never shown\r\n", kWhite);
            if (!byEarlierTask) doomed.reset();
            end->start();
        });
        loop.exec();
        EXPECT_TRUE(ended) << (byEarlierTask ? "destroyed by an earlier task" : "destroyed before the pass end");
        EXPECT_EQ(doomed, nullptr);
    }
}

TEST_F(LogPaneTest, TheScrollBarAndTheWheelBringThatLineToTheTop) {
    for (int n = 0; n < 1000; ++n) TalkLine(pane, n);
    QCoreApplication::processEvents();
    auto topRow = [&] {
        QTest::mousePress(pane.viewport(), Qt::LeftButton, {}, row(0, 1));
        QTest::mouseMove(pane.viewport(), row(0, 390));
        QTest::mouseRelease(pane.viewport(), Qt::LeftButton, {}, row(0, 390));
        return pane.selectedText();
    };
    pane.verticalScrollBar()->setValue(500);
    EXPECT_EQ(topRow(), "<user500> line 500");
    QWheelEvent down(QPointF(20, 20), pane.viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pane.viewport(), &down);
    EXPECT_EQ(topRow(), "<user503> line 503");
    EXPECT_EQ(pane.verticalScrollBar()->value(), 503);
}

TEST_F(LogPaneTest, ASelectionAcrossLinesCopiesExactlyItsText) {
    pane.appendPiece("first line\r\nsecond ", kWhite);
    pane.appendPiece("line\r\n", kRed);
    pane.appendPiece("third line\r\nfourth", kWhite);
    QCoreApplication::processEvents();
    // From before the start of the first row to past the end of the third, by mouse.
    QTest::mousePress(pane.viewport(), Qt::LeftButton, {}, row(0, 1));
    QTest::mouseMove(pane.viewport(), row(2, 390));
    QTest::mouseRelease(pane.viewport(), Qt::LeftButton, {}, row(2, 390));
    EXPECT_EQ(pane.selectedText(), "first line\nsecond line\nthird line");
    // The keyboard moves the end of it: three characters back, then one row down.
    for (int i = 0; i < 3; ++i) QTest::keyClick(&pane, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(pane.selectedText(), "first line\nsecond line\nthird l");
    QTest::keyClick(&pane, Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(pane.selectedText(), "first line\nsecond line\nthird line\nfourth");
    QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "first line\nsecond line\nthird line\nfourth");
    // A click without moving leaves nothing selected.
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, row(1, 20));
    EXPECT_FALSE(pane.hasSelection());
}

TEST_F(LogPaneTest, ALineLongerThanThePaneIsWrappedNotCut) {
    std::string words;
    for (int i = 0; i < 40; ++i) words += "word" + std::to_string(i) + " ";
    const std::string unbroken(300, 'x');
    pane.appendPiece(words + "\r\n" + unbroken, kWhite);
    QCoreApplication::processEvents();
    ASSERT_EQ(pane.lineCount(), 2u);
    EXPECT_GT(pane.lineRows(0), 1);
    EXPECT_GT(pane.lineRows(1), 1);
    // Every row of it is painted, and all of the text is there to copy.
    int rows = pane.lineRows(0) + pane.lineRows(1);
    ASSERT_LT(rows * rowHeight(), pane.viewport()->height());
    EXPECT_GT(inkInRows(rows - 1, rows - 1), 0);
    pane.selectAll();
    EXPECT_EQ(pane.selectedText().toStdString(), words + "\n" + unbroken);
}

TEST_F(LogPaneTest, ALargerFontSizeLaysTheOldTextOutAgain) {
    pane.appendPiece("twenty characters ok", kWhite);
    QCoreApplication::processEvents();
    EXPECT_EQ(pane.lineRows(0), 1);
    ASSERT_TRUE(pane.setFontSize(40));
    EXPECT_GT(pane.lineRows(0), 1);
}

TEST_F(LogPaneTest, ClearingEmptiesThePaneAndItFillsAgain) {
    for (int n = 0; n < 100; ++n) TalkLine(pane, n);
    QCoreApplication::processEvents();
    pane.selectAll();
    pane.clearAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(pane.lineCount(), 1u);
    EXPECT_TRUE(pane.linePieces(0).empty());
    EXPECT_FALSE(pane.hasSelection());
    EXPECT_EQ(pane.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(inkInRows(0, 5), 0);
    TalkLine(pane, 7);
    QCoreApplication::processEvents();
    EXPECT_EQ(Lines(pane), (std::vector<std::vector<Coloured>>{{{"<user7> ", kYellow}, {"line 7", kWhite}}, {}}));
    EXPECT_GT(inkInRows(0, 0), 0);
}

TEST_F(LogPaneTest, OneAppendIsCappedWithAMarkerAndKeepsItsLineEnd) {
    const std::string huge(1 << 20, 'z');
    pane.appendPiece(huge + "\r\n", kWhite);
    pane.appendPiece("next", kRed);
    QCoreApplication::processEvents();
    ASSERT_EQ(pane.lineCount(), 2u);
    const std::string left = std::to_string(huge.size() - LogPane::kMaxPieceBytes);
    QString expected = QString::fromStdString(std::string(LogPane::kMaxPieceBytes, 'z')) + QChar(0x2026) + " (" +
                       QString::fromStdString(left) + " more bytes)";
    EXPECT_EQ(Lines(pane)[0], (std::vector<Coloured>{{expected, kWhite}}));
    EXPECT_EQ(Lines(pane)[1], (std::vector<Coloured>{{"next", kRed}}));
}

TEST_F(LogPaneTest, AVeryLongLineGoesOnAsRowsOfItsOwnAndCopiesWhole) {
    std::string text;
    for (int i = 0; i < 5; ++i) {
        std::string piece(7000, static_cast<char>('a' + i));
        pane.appendPiece(piece, kWhite);
        text += piece;
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(pane.lineCount(), (text.size() + ui::qt::PaneText::kMaxLineBytes - 1) / ui::qt::PaneText::kMaxLineBytes);
    pane.selectAll();
    EXPECT_EQ(pane.selectedText().toStdString(), text);
}

}  // namespace
