/*
 * Presents a LogPane to screen readers as read-only text of several lines. Qt speaks in flat
 * character offsets while the pane keeps line and column, so queries pass through offsetOf() and
 * posAt(), which share the table of line starts kept in the pane. unitAt() finds the character,
 * word, sentence or line around an offset, and the text queries before, at and after an offset
 * build on it. In the other direction, the pane's announce methods send its changes as
 * accessibility events in the same offsets.
 */
#include "ui/qt/PaneAccessible.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>

namespace ui::qt {
namespace {

// Returning null for other objects lets Qt go on to its other factories.
QAccessibleInterface* PaneFactory(const QString&, QObject* object) {
    if (auto* pane = qobject_cast<LogPane*>(object)) return new PaneAccessible(pane);
    return nullptr;
}

// Qt's offsets are int, so a larger value stops at INT_MAX instead of wrapping to a negative one.
int Clamp(std::size_t value) { return static_cast<int>(std::min<std::size_t>(value, INT_MAX)); }

}  // namespace

void InstallPaneAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(&PaneFactory);
}

PaneAccessible::PaneAccessible(LogPane* pane) : QAccessibleWidget(pane, QAccessible::EditableText) {}

void* PaneAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast matters because the result is a void pointer: it must hold the address of the text
    // interface part, which can differ from that of the whole object.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State PaneAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

// ---- Offsets ------------------------------------------------------------------------------

// Lines before the open last one never change, so each start is worked out once.
std::size_t PaneAccessible::lineStart(const LogPane& pane, std::size_t line) {
    // The table lives in the pane and grows only as far as the line asked for. A line adds its
    // size plus one for its line end, unless the next line continues it. With "abc" and "de" the
    // starts are 0 and 4, or 0 and 3 if "de" continues "abc".
    std::vector<std::size_t>& starts = pane.lineStarts_;
    if (starts.empty()) starts.push_back(0);
    while (starts.size() <= line) {
        const std::size_t before = starts.size() - 1;
        starts.push_back(starts[before] + pane.text_.bytes(before).size() + (pane.text_.continues(before + 1) ? 0 : 1));
    }
    return starts[line];
}

int PaneAccessible::offsetOf(const LogPane& pane, LogPane::Pos at) {
    return Clamp(lineStart(pane, at.line) + static_cast<std::size_t>(at.column));
}

LogPane::Pos PaneAccessible::posAt(const LogPane& pane, int offset) {
    const std::size_t last = pane.text_.lineCount() - 1;
    // Called for its effect: it fills the table up to the last line, which the search below needs.
    lineStart(pane, last);
    const auto& starts = pane.lineStarts_;
    const std::size_t wanted = static_cast<std::size_t>(std::max(offset, 0));
    const auto after = std::upper_bound(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(last) + 1, wanted);
    const std::size_t line = static_cast<std::size_t>(after - starts.begin()) - 1;
    return {line, static_cast<int>(std::min<std::size_t>(wanted - starts[line], pane.text_.bytes(line).size()))};
}

int PaneAccessible::characterCount() const {
    const LogPane& p = *pane();
    // The last line has no line end to count: "abc" and "de" make 4 + 2 = 6.
    return offsetOf(p, p.endPos());
}

QString PaneAccessible::text(int startOffset, int endOffset) const {
    const LogPane& p = *pane();
    if (endOffset <= startOffset) return {};
    return p.textBetween(posAt(p, startOffset), posAt(p, endOffset));
}

// ---- Units of text ------------------------------------------------------------------------

void PaneAccessible::unitAt(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const {
    const LogPane& p = *pane();
    const int count = characterCount();
    // The count itself stays a valid offset, the place after the last character; a character unit
    // there is empty.
    offset = std::clamp(offset, 0, count);
    if (boundary == QAccessible::NoBoundary) {
        *start = 0;
        *end = count;
        return;
    }
    if (boundary == QAccessible::CharBoundary) {
        *start = offset;
        *end = std::min(offset + 1, count);
        return;
    }
    // A line (and a paragraph: each line is one) with its line end; words and sentences within it.
    const LogPane::Pos at = posAt(p, offset);
    const int lineFrom = offsetOf(p, {at.line, 0});
    const int lineTo = offsetOf(p, {at.line, p.lineLength(at.line)});
    // Must follow the same rule as lineStart(), or line units would overlap or leave gaps. For
    // "abc" and "de" the units are 0 to 4 and 4 to 6.
    const bool hasEnd = at.line + 1 < p.text_.lineCount() && !p.text_.continues(at.line + 1);
    if (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary) {
        *start = lineFrom;
        *end = lineTo + (hasEnd ? 1 : 0);
        return;
    }
    const QString line = text(lineFrom, lineTo);
    QTextBoundaryFinder finder(boundary == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                      : QTextBoundaryFinder::Sentence,
                               line);
    const int local = std::min(offset - lineFrom, static_cast<int>(line.size()));
    finder.setPosition(local);
    // An offset on a boundary starts its unit there; otherwise the unit starts at the boundary
    // before. In "ab cd", offset 4 gives 3 to 5, the word "cd". The position is set again
    // afterwards because looking backwards has moved the finder.
    int from = finder.isAtBoundary() ? local : finder.toPreviousBoundary();
    finder.setPosition(local);
    int to = finder.toNextBoundary();
    // The finder returns -1 when there is no further boundary, so the line's own ends take over.
    if (from < 0) from = 0;
    if (to < 0 || local == line.size()) to = static_cast<int>(line.size());
    *start = lineFrom + from;
    *end = lineFrom + to;
}

QString PaneAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                     int* endOffset) const {
    unitAt(offset, boundary, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QString PaneAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                         int* endOffset) const {
    int start = 0, end = 0;
    unitAt(offset, boundary, &start, &end);
    if (start == 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    // The offset just before this unit belongs to the one before it. For lines "abc" and "de",
    // offset 5 lies in 4 to 6, so offset 3 is looked up and gives 0 to 4.
    return textAtOffset(start - 1, boundary, startOffset, endOffset);
}

QString PaneAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                        int* endOffset) const {
    int start = 0, end = 0;
    unitAt(offset, boundary, &start, &end);
    const int count = characterCount();
    // A unit that reaches the end of the text has nothing after it, which is reported as an empty
    // range at the end.
    if (end >= count) {
        *startOffset = *endOffset = count;
        return {};
    }
    return textAtOffset(end, boundary, startOffset, endOffset);
}

// ---- Selection and caret ------------------------------------------------------------------

int PaneAccessible::selectionCount() const { return pane()->hasSelection() ? 1 : 0; }

void PaneAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const LogPane& p = *pane();
    // The pane has at most one selection, so 0 is the only valid index. The caret may stand before
    // the anchor, hence the ordering of the two below.
    if (selectionIndex != 0 || !p.hasSelection()) {
        *startOffset = *endOffset = 0;
        return;
    }
    *startOffset = offsetOf(p, std::min(p.anchor_, p.caret_));
    *endOffset = offsetOf(p, std::max(p.anchor_, p.caret_));
}

void PaneAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    LogPane& p = *pane();
    // The anchor takes the start and the caret the end, both brought into the text by posAt().
    p.anchor_ = posAt(p, startOffset);
    p.caret_ = posAt(p, endOffset);
    p.viewport()->update();
    p.selectionChanged();
}

// With room for one selection only, adding one replaces the one before.
void PaneAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void PaneAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    LogPane& p = *pane();
    // The selection collapses onto the caret, which stays where it is.
    p.anchor_ = p.caret_;
    p.viewport()->update();
}

int PaneAccessible::cursorPosition() const { return offsetOf(*pane(), pane()->caret_); }

void PaneAccessible::setCursorPosition(int position) { pane()->moveCaret(posAt(*pane(), position), false); }

// Works through the caret, so only the start of the substring counts.
void PaneAccessible::scrollToSubstring(int startIndex, int) { setCursorPosition(startIndex); }

// ---- Places on the screen -----------------------------------------------------------------

QRect PaneAccessible::characterRect(int offset) const {
    LogPane& p = *pane();
    const LogPane::Pos at = posAt(p, offset);
    const int top = p.rowTopOnScreen(at);
    // A negative top means there is no row to point at, which gives an empty rectangle.
    if (top < 0) return {};
    QTextLine row = p.laid(at.line).layout->lineForTextPosition(at.column);
    if (!row.isValid()) return {};
    const int x = static_cast<int>(row.cursorToX(at.column));
    // At the line's end there is no next character to measure to, so the width is one pixel. In
    // text that runs right to left the next position lies further left; the minimum of 1 below
    // keeps the width positive.
    const int next = at.column < p.lineLength(at.line) ? static_cast<int>(row.cursorToX(at.column + 1)) : x + 1;
    const QPoint corner = p.viewport()->mapToGlobal(QPoint(LogPane::kMargin + x, LogPane::kMargin + top));
    return QRect(corner, QSize(std::max(1, next - x), static_cast<int>(row.height())));
}

int PaneAccessible::offsetAtPoint(const QPoint& point) const {
    LogPane& p = *pane();
    const QPoint local = p.viewport()->mapFromGlobal(point);
    // Points outside the viewport have no character, and -1 says so.
    if (!p.viewport()->rect().contains(local)) return -1;
    return offsetOf(p, p.posAt(local));
}

QString PaneAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = std::clamp(offset, 0, characterCount());
    return {};
}

// ---- What the pane tells a screen reader --------------------------------------------------

void LogPane::announceInserted(Pos from) {
    if (!QAccessible::isActive()) return;
    // Reads the text from the given position to the end, so it must be called once the new text is
    // in the pane.
    QAccessibleTextInsertEvent event(this, PaneAccessible::offsetOf(*this, from), textBetween(from, endPos()));
    QAccessible::updateAccessibility(&event);
}

void LogPane::announceCleared() {
    if (!QAccessible::isActive()) return;
    // Sends the text being removed, so it must be called while the pane still holds it.
    QAccessibleTextRemoveEvent event(this, 0, toPlainText());
    QAccessible::updateAccessibility(&event);
}

void LogPane::announceCaret() {
    if (!QAccessible::isActive()) return;
    QAccessibleTextCursorEvent event(this, PaneAccessible::offsetOf(*this, caret_));
    QAccessible::updateAccessibility(&event);
}

void LogPane::announceSelection() {
    if (!QAccessible::isActive()) return;
    QAccessibleTextSelectionEvent event(this, PaneAccessible::offsetOf(*this, std::min(anchor_, caret_)),
                                        PaneAccessible::offsetOf(*this, std::max(anchor_, caret_)));
    // The ordered range no longer tells which end the caret is at, so it is set apart: anchor 6
    // and caret 2 give the range 2 to 6 with the cursor at 2.
    event.setCursorPosition(PaneAccessible::offsetOf(*this, caret_));
    QAccessible::updateAccessibility(&event);
}

}  // namespace ui::qt
