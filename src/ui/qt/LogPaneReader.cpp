// What the pane does for the one reading it: keeping the reader's place while lines come in,
// the "new lines below" mark, paging, selecting by words and lines, the primary selection,
// and showing the focus and the caret.
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include "ui/qt/Encoding.h"
#include "ui/qt/FocusRing.h"
#include "ui/qt/LogPane.h"

namespace ui::qt {
namespace {

constexpr int kMarkGap = 6;  // pixels between the mark and the view's edges

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The mark at the bottom of the view; it keeps to the view's corner, and a click on it goes to
// the end.
class NewLinesMark : public QLabel {
public:
    NewLinesMark(LogPane* pane, QWidget* view)
        : QLabel(QString::fromUtf8("new lines below \u25BC"), view), pane_(pane) {
        setObjectName(QStringLiteral("newLinesMark"));
        setAccessibleName(text());
        setStyleSheet(QStringLiteral("QLabel { color: black; background: rgb(255, 255, 160); padding: 1px 6px; }"));
        setCursor(Qt::PointingHandCursor);
        adjustSize();
        view->installEventFilter(this);
        hide();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) place();
        return false;
    }
    void place() {
        const QWidget* view = parentWidget();
        move(view->width() - width() - kMarkGap, view->height() - height() - kMarkGap);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        pane_->scrollToEnd();
    }

private:
    LogPane* pane_;
};

}  // namespace

void LogPane::buildNewLinesMark() { mark_ = new NewLinesMark(this, viewport()); }

bool LogPane::showsNewLinesMark() const { return !mark_->isHidden(); }

bool LogPane::atEnd() { return top_ == endPlace(); }

// After new lines went in: to the end while following; otherwise the view stays where the reader
// has it, and the mark says that there is more below.
void LogPane::keepPlaceOrFollow() {
    if (following_ && !selecting_) {
        scrollToEnd();
        return;
    }
    setTop(top_);
    if (!atEnd()) unseen_ = true;
    setFollowing(false);
}

// The reader moved the view: at the end it follows new lines again, elsewhere it keeps its place.
// While a selection is being dragged the view never follows.
void LogPane::viewMovedByReader() {
    if (!selecting_) setFollowing(atEnd());
}

void LogPane::setFollowing(bool following) {
    following_ = following;
    if (following) unseen_ = false;
    const bool show = unseen_ && !following;
    if (show == mark_->isHidden()) {
        static_cast<NewLinesMark*>(mark_)->place();
        mark_->setVisible(show);
    }
}

// The top of the caret's row in the viewport, or -1 when the row is not on screen.
int LogPane::rowTopOnScreen(Pos at) {
    if (at.line < top_.line) return -1;
    int y = -top_.offset;
    for (std::size_t line = top_.line; line < at.line; ++line) {
        y += heightOf(line);
        if (y > viewHeight()) return -1;
    }
    QTextLine row = laid(at.line).layout->lineForTextPosition(at.column);
    y += row.isValid() ? static_cast<int>(row.y()) : 0;
    return y >= 0 && y < viewHeight() ? y : -1;
}

// PageUp and PageDown move the view by a page at once (one row stays in view), and the caret
// with it, at the same place on the screen. Where the view can go no further, the caret goes
// to the start or the end.
void LogPane::pageBy(int direction, bool extend) {
    const int page = std::max(rowHeight(), viewHeight() - rowHeight());
    int caretTop = rowTopOnScreen(caret_);
    if (caretTop < 0) caretTop = direction < 0 ? 0 : std::max(0, viewHeight() - rowHeight());
    const Place before = top_;
    scrollByPixels(direction * page);
    Pos at;
    if (top_ == before) {
        at = direction < 0 ? Pos{} : endPos();
    } else {
        if (caretX_ < 0) {
            QTextLine row = laid(caret_.line).layout->lineForTextPosition(caret_.column);
            caretX_ = row.isValid() ? static_cast<int>(row.cursorToX(caret_.column)) : 0;
        }
        at = posAt({kMargin + caretX_, kMargin + caretTop + rowHeight() / 2});
    }
    caret_ = at;
    if (!extend) anchor_ = at;
    viewport()->update();
    caretMoved();
    viewMovedByReader();
    if (extend) selectionChanged();
}

// ---- Selecting by words and lines ---------------------------------------------------------

// A line cut for its length and the lines that go on from it are one line to select.
LogPane::Pos LogPane::unitStart(Pos at, Unit unit) const {
    if (unit == Unit::Line) {
        std::size_t line = at.line;
        while (line > 0 && text_.continues(line)) --line;
        return {line, 0};
    }
    if (unit == Unit::Word) {
        const QString text = FromCp1252(text_.bytes(at.line));
        int c = std::min(at.column, static_cast<int>(text.size()));
        while (c > 0 && IsWordChar(text[c - 1])) --c;
        return {at.line, c};
    }
    return at;
}

LogPane::Pos LogPane::unitEnd(Pos at, Unit unit) const {
    if (unit == Unit::Line) {
        std::size_t line = at.line;
        while (line + 1 < text_.lineCount() && text_.continues(line + 1)) ++line;
        return {line, lineLength(line)};
    }
    if (unit == Unit::Word) {
        const QString text = FromCp1252(text_.bytes(at.line));
        int c = std::min(at.column, static_cast<int>(text.size()));
        const int start = c;
        while (c < text.size() && IsWordChar(text[c])) ++c;
        // Between words the one character under the pointer is the "word".
        if (c == start && c < text.size() && unitStart(at, unit).column == start) ++c;
        return {at.line, c};
    }
    return at;
}

void LogPane::selectUnitAt(Pos at, Unit unit) {
    unit_ = unit;
    unitFrom_ = unitStart(at, unit);
    unitTo_ = unitEnd(at, unit);
    anchor_ = unitFrom_;
    caret_ = unitTo_;
    caretX_ = -1;
    viewport()->update();
    selectionChanged();
}

// A drag that started on a word or a line takes whole words or lines on either side of it.
void LogPane::dragTo(Pos at) {
    if (unit_ == Unit::Character) {
        caret_ = at;
    } else if (at < unitFrom_) {
        anchor_ = unitTo_;
        caret_ = unitStart(at, unit_);
    } else {
        anchor_ = unitFrom_;
        caret_ = std::max(unitTo_, unitEnd(at, unit_));
    }
    viewport()->update();
}

// Every selection, by mouse or keys, is also the primary selection (a middle click pastes it).
void LogPane::selectionChanged() {
    if (hasSelection()) copyToClipboard(true);
    announceSelection();
}

void LogPane::caretMoved() { announceCaret(); }

// ---- The focus and the caret --------------------------------------------------------------

void LogPane::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void LogPane::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void LogPane::paintFocus(QPainter& painter) {
    if (hasFocus()) PaintFocusRing(painter, viewport()->rect());
}

void LogPane::paintCaret(QPainter& painter, QPointF origin, const Laid& laid) {
    painter.save();
    painter.setPen(palette().color(QPalette::Text));
    laid.layout->drawCursor(&painter, origin, caret_.column, 2);
    painter.restore();
}

}  // namespace ui::qt
