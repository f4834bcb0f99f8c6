// What a trickle of lines costs the screen: a line at the end repaints only its rows, the
// rest of the pane is moved as it is, the scroll bar and the window behind the pane are left
// alone, repaints keep to the frame interval, and what is on screen is always exactly what a
// full repaint would draw.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <string>

#include "support/TempDir.h"
#include "ui/qt/FocusRing.h"
#include "ui/qt/LogPane.h"
#include "ui/qt/MainWindow.h"

namespace {

using ui::qt::LogPane;

const QRgb kYellow = qRgb(255, 255, 0), kWhite = qRgb(255, 255, 255), kRed = qRgb(255, 0, 0);

void TalkLine(LogPane& pane, int n) {
    pane.appendPiece("<user" + std::to_string(n) + "> ", kYellow);
    // Every seventh line is long enough to wrap, every fifth leaves its end open for the next.
    std::string text = "line " + std::to_string(n);
    if (n % 7 == 0) text += std::string(" and a lot more words") + " to say about it" + " so that it wraps";
    pane.appendPiece(text + (n % 5 == 0 ? " " : "\r\n"), n % 3 ? kWhite : kRed);
}

// Counts the paint events a widget gets and the rows of pixels they cover.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;
    int rows = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) rows += r.height();
        }
        return false;
    }
};

// Runs the passes that one line sets off: the pane takes it in, then paints.
void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

class PanePaintingTest : public ::testing::Test {
protected:
    PanePaintingTest() {
        pane.resize(400, 200);
        pane.setFrameInterval(0);
        pane.show();
        Settle();
    }
    int rowHeight() const {
        QFont f = pane.font();
        f.setPointSize(pane.fontSize());
        return QFontMetrics(f).height();
    }
    // One line a pass, as a quiet channel brings them.
    void trickle(int from, int count) {
        for (int n = from; n < from + count; ++n) {
            TalkLine(pane, n);
            Settle();
        }
    }
    // The viewport as the screen holds it, and as a full repaint draws it now.
    QImage onScreen() {
        QWidget* v = pane.viewport();
        QPoint at = v->mapTo(v->window(), QPoint());
        QImage image = v->screen()->grabWindow(v->window()->winId(), at.x(), at.y(), v->width(), v->height()).toImage();
        EXPECT_FALSE(image.isNull());
        return image.convertToFormat(QImage::Format_RGB32);
    }
    QImage repainted() { return pane.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    LogPane pane;
};

TEST_F(PanePaintingTest, TheScreenHoldsWhatAFullRepaintDraws) {
    trickle(0, 5);  // shorter than the pane
    EXPECT_EQ(onScreen(), repainted());
    trickle(5, 40);  // past its height: what was there moves up
    EXPECT_EQ(onScreen(), repainted());
    // The reader scrolls back, and lines go on coming.
    QWheelEvent up(QPointF(20, 20), pane.viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, 240),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pane.viewport(), &up);
    Settle();
    EXPECT_EQ(onScreen(), repainted());
    trickle(45, 3);
    EXPECT_EQ(onScreen(), repainted());
    // A burst of more than a screen in one pass.
    for (int n = 48; n < 98; ++n) TalkLine(pane, n);
    Settle();
    EXPECT_EQ(onScreen(), repainted());
    trickle(98, 3);
    EXPECT_EQ(onScreen(), repainted());
    // With the focus ring drawn at the pane's edges, at the end and scrolled back.
    pane.scrollToEnd();
    pane.setFocus();
    trickle(101, 3);
    EXPECT_EQ(onScreen(), repainted());
    QCoreApplication::sendEvent(pane.viewport(), &up);
    Settle();
    EXPECT_EQ(onScreen(), repainted());
    // Lines below a kept place bring up the new lines mark; the view moves under it.
    trickle(104, 3);
    QCoreApplication::sendEvent(pane.viewport(), &up);
    Settle();
    EXPECT_TRUE(pane.showsNewLinesMark());
    EXPECT_EQ(onScreen(), repainted());
}

TEST_F(PanePaintingTest, ALineAtTheEndRepaintsItsRowsNotThePane) {
    trickle(0, 300);
    PaintCounter viewport(pane.viewport()), bar(pane.verticalScrollBar());
    for (int n = 300; n < 340; ++n) {
        pane.appendPiece("<user> ", kYellow);
        pane.appendPiece("a short line " + std::to_string(n) + "\r\n", kWhite);
        Settle();
    }
    EXPECT_EQ(viewport.paints, 40);
    // The new line and the empty row after it, the margin below them, and the focus ring's
    // edge at the top when the pane has the focus.
    EXPECT_LE(viewport.rows, 40 * (2 * rowHeight() + 4 + ui::qt::kFocusRingWidth));
    // Its handle is at the bottom and at its least length: the bar looks the same.
    EXPECT_EQ(bar.paints, 0);
    EXPECT_EQ(pane.verticalScrollBar()->value(), pane.verticalScrollBar()->maximum());
    EXPECT_EQ(onScreen(), repainted());
}

// The handle shrinks as the first lines come in: each change repaints only the rows the handle
// left, with its outline, and the bar on screen is what a plain scroll bar in the same state
// draws whole.
TEST_F(PanePaintingTest, TheScrollBarRepaintsTheRowsItsHandleMovedOver) {
    trickle(0, 20);
    QScrollBar* bar = pane.verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    auto handle = [bar] {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum(), option.maximum = bar->maximum();
        option.pageStep = bar->pageStep(), option.singleStep = bar->singleStep();
        option.sliderPosition = option.sliderValue = bar->value();
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    };
    PaintCounter paints(bar);
    int changedRows = 0;
    for (int n = 20; n < 60; ++n) {
        const QRect before = handle();
        TalkLine(pane, n);
        Settle();
        for (const QRect& r : QRegion(before) ^ QRegion(handle())) changedRows += r.height();
    }
    EXPECT_GT(paints.paints, 0);
    // The outline: two rows at each end of what changed.
    EXPECT_LE(paints.rows, changedRows + 4 * paints.paints);

    QScrollBar plain(Qt::Vertical);
    plain.setPalette(bar->palette());
    plain.setRange(bar->minimum(), bar->maximum());
    plain.setPageStep(bar->pageStep());
    plain.setValue(bar->value());
    plain.resize(bar->size());
    const QPoint at = bar->mapTo(bar->window(), QPoint());
    const QImage screen = bar->screen()
                              ->grabWindow(bar->window()->winId(), at.x(), at.y(), bar->width(), bar->height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(screen, plain.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(PanePaintingTest, RepaintsKeepToTheFrameInterval) {
    trickle(0, 30);
    PaintCounter viewport(pane.viewport());
    // A repaint has just gone out: the lines of the rest of this interval wait for its end.
    pane.setFrameInterval(60000);
    trickle(30, 5);
    EXPECT_EQ(viewport.paints, 0);
    EXPECT_NE(onScreen(), repainted());  // (a paint of its own, into an image)
    // The held repaint goes out when the interval ends (here: is cut short), once for all.
    pane.setFrameInterval(0);
    Settle();
    EXPECT_EQ(viewport.paints, 2);
    EXPECT_EQ(onScreen(), repainted());
}

TEST(MainWindowPaintingTest, ALineInTheLogPaneRepaintsNothingElseOfTheWindow) {
    fake::TempDir dir;
    ui::qt::MainWindow window(dir.path());
    window.show();
    LogPane* log = window.pane(ui::Pane::Log);
    log->setFrameInterval(0);
    for (int n = 0; n < 300; ++n) {
        TalkLine(*log, n);
        Settle();
    }
    QWidget* surface = window.findChild<QWidget*>(QStringLiteral("surface"));
    ASSERT_NE(surface, nullptr);
    PaintCounter behind(surface), label(window.botNameLabel()), channel(window.channelLabel()), pane(log->viewport());
    for (int n = 300; n < 320; ++n) {
        log->appendPiece("<user> ", kYellow);
        log->appendPiece("a short line\r\n", kWhite);
        Settle();
    }
    EXPECT_EQ(pane.paints, 20);
    EXPECT_EQ(behind.paints, 0);
    EXPECT_EQ(label.paints, 0);
    EXPECT_EQ(channel.paints, 0);
}

}  // namespace
