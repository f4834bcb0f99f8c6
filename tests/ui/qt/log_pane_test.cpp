// The output pane on its own: what it holds after appends however they arrive, what it
// shows, what a selection copies, clearing, and the cap on one append.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
// pass, even one made while the loop prepares to wait after the pane has taken its own in.
TEST_F(LogPaneTest, InARunningLoopEveryAppendIsInBeforeTheLoopWaits) {
    LogPane hidden;  // paints nothing, so nothing else wakes the loop
    QEventLoop loop;
    bool timedOut = false;
    QTimer::singleShot(10000, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    auto texts = [&] {
        std::vector<QString> out;
        for (const auto& line : Lines(hidden))
            for (const auto& piece : line) out.push_back(piece.text);
        return out;
    };
    std::vector<std::vector<QString>> seen;
    int step = 0;
    QTimer::singleShot(0, &loop, [&] {
        hidden.appendPiece("first\r\n", kWhite);
        // Connected after the pane's own: this runs once the pane has taken in what it had.
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
            seen.push_back(texts());
            if (step == 0) hidden.appendPiece("second\r\n", kWhite);
            if (step == 1) QTimer::singleShot(0, &loop, [&] { hidden.appendPiece("third\r\n", kWhite); });
            if (step == 2) loop.quit();
            ++step;
        });
    });
    loop.exec();
    EXPECT_FALSE(timedOut);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::vector<QString>{"first"});
    EXPECT_EQ(seen[1], (std::vector<QString>{"first", "second"}));
    EXPECT_EQ(seen[2], (std::vector<QString>{"first", "second", "third"}));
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
