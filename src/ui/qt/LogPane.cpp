#include "ui/qt/LogPane.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "ui/qt/Encoding.h"
#include "ui/qt/FocusRing.h"
#include "ui/qt/PaneAccessible.h"
#include "ui/qt/PaneScrollBar.h"

namespace ui::qt {
namespace {

constexpr int kMaxPoints = 1638;
constexpr std::size_t kPiecesPerBatch = 4096;  // a long burst goes into the store as it comes
constexpr std::size_t kKeptPendingBytes = 65536;
constexpr int kDragScrollMs = 50;

// The text layout looks for a word boundary before it breaks a row anywhere, and in a long
// stretch without one it looks again for every row; such a line is broken anywhere at once.
constexpr std::size_t kLongestWord = 256;

bool HasLongWord(std::string_view bytes) {
    std::size_t stretch = 0;
    for (char c : bytes) {
        stretch = c == ' ' || c == '\t' ? 0 : stretch + 1;
        if (stretch > kLongestWord) return true;
    }
    return false;
}

}  // namespace

LogPane::LogPane(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Text, Qt::white);
    setPalette(p);
    viewport()->setAutoFillBackground(false);
    // The pane paints all of its area itself: nothing under it is drawn first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setVerticalScrollBar(new PaneScrollBar);
    viewport()->setCursor(Qt::ArrowCursor);
    verticalScrollBar()->setSingleStep(1);
    InstallPaneAccessibility();
    buildNewLinesMark();
}

LogPane::~LogPane() { platform::qt::PassEnd::forget(this); }

// ---- Appending ----------------------------------------------------------------------------

void LogPane::appendPiece(std::string_view text, QRgb colour) {
    if (text.empty()) return;
    std::string capped;
    text = ui::CapPiece(text, capped);
    pendingBytes_.append(text);
    pending_.push_back({static_cast<std::uint32_t>(text.size()), text_.styleOf(colour, face_)});
    if (pending_.size() >= kPiecesPerBatch) insertPending();
    if (!armed_) {
        armed_ = true;
        // In a running loop the appends are taken in at the end of the pass, with no event
        // posted for them (which would wake the loop for a pass of its own); a loop spun by
        // hand never says it is about to block, so there they go the posted way.
        if (platform::qt::PassEnd* passEnd = platform::qt::PassEnd::running()) passEnd->queue(this);
        else QTimer::singleShot(0, &flushContext_, [this] { flush(); });
    }
}

void LogPane::insertPending() {
    if (pending_.empty()) return;
    const std::size_t open = text_.lineCount() - 1;
    const Pos oldEnd = endPos();
    std::string_view bytes = pendingBytes_;
    for (const Pending& piece : pending_) {
        text_.append(bytes.substr(0, piece.length), piece.style);
        bytes.remove_prefix(piece.length);
    }
    pending_.clear();
    if (pendingBytes_.capacity() > kKeptPendingBytes) std::string().swap(pendingBytes_);
    else pendingBytes_.clear();
    if (pending_.capacity() > kPiecesPerBatch) std::vector<Pending>().swap(pending_);
    // The line that was open has grown; the lines after it are new.
    forgetLayouts(open, SIZE_MAX);
    endKnown_ = false;
    changedFrom_ = std::min(changedFrom_, open);
    announceInserted(oldEnd);
}

void LogPane::flush() {
    armed_ = false;
    if (pending_.empty()) return;
    insertPending();
    keepPlaceOrFollow();
    requestPresent();
}

void LogPane::clearAll() {
    pending_.clear();
    pendingBytes_.clear();
    announceCleared();
    text_.clear();
    laid_.clear();
    forgetFonts();
    top_ = {};
    anchor_ = caret_ = {};
    endKnown_ = false;
    lineStarts_.clear();
    setFollowing(true);
    syncScrollBar();
    repaintAll();
}

// ---- Fonts --------------------------------------------------------------------------------

void LogPane::setFontFamily(const QString& family) {
    flush();
    // Lines logged before the first pane font was chosen (at start-up, before the settings
    // are read) take it too, so the pane does not start with lines in a face of their own.
    if (!faceChosen_ && !family.isEmpty()) text_.changeFace(0, text_.faceOf(family));
    face_ = text_.faceOf(family);
    faceChosen_ = true;
    relayout();
}

bool LogPane::setFontSize(int points) {
    if (points < 1 || points > kMaxPoints) return false;
    flush();
    points_ = points;
    laid_.clear();
    forgetFonts();
    endKnown_ = false;
    repaintAll();
    scrollToEnd();
    return true;
}

QString LogPane::fontFamily() const { return text_.face(face_); }

QFont LogPane::faceFont(std::uint16_t face) const {
    QFont f = font();
    if (const QString& family = text_.face(face); !family.isEmpty()) f.setFamily(family);
    f.setPointSize(points_);
    return f;
}

std::vector<LogPane::Piece> LogPane::linePieces(std::size_t line) const {
    std::vector<Piece> out;
    std::string_view bytes = text_.bytes(line);
    auto runs = text_.runs(line);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        std::size_t end = i + 1 < runs.size() ? runs[i + 1].start : bytes.size();
        const PaneText::Style& s = text_.style(runs[i].style);
        out.push_back({FromCp1252(bytes.substr(runs[i].start, end - runs[i].start)), QColor::fromRgb(s.colour),
                       faceFont(s.face)});
    }
    return out;
}

// ---- Layout of the lines on screen --------------------------------------------------------

int LogPane::textWidth() const { return std::max(1, viewport()->width() - 2 * kMargin); }

int LogPane::viewHeight() const { return std::max(0, viewport()->height() - 2 * kMargin); }

int LogPane::rowHeight() const {
    if (rowHeight_ == 0) rowHeight_ = std::max(1, QFontMetrics(faceFont(face_)).height());
    return rowHeight_;
}

LogPane::Laid& LogPane::laid(std::size_t line) {
    auto [it, added] = laid_.try_emplace(line);
    Laid& l = it->second;
    if (!added) return l;
    std::string_view bytes = text_.bytes(line);
    auto runs = text_.runs(line);
    std::uint16_t face = runs.empty() ? face_ : text_.style(runs.front().style).face;
    // A line in one face (the usual one) takes its font from the layout, and its runs only
    // their colours: the text engine looks up no font for each run.
    const bool oneFace = std::all_of(runs.begin(), runs.end(),
                                     [&](const PaneText::Run& r) { return text_.style(r.style).face == face; });
    QList<QTextLayout::FormatRange> formats;
    formats.reserve(static_cast<qsizetype>(runs.size()));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        std::size_t end = i + 1 < runs.size() ? runs[i + 1].start : bytes.size();
        QTextLayout::FormatRange range;
        range.start = runs[i].start;
        range.length = static_cast<int>(end - runs[i].start);
        range.format = oneFace ? colourFormat(runs[i].style) : laidFormat(runs[i].style);
        formats.push_back(range);
    }
    l.layout = std::make_unique<QTextLayout>(FromCp1252(bytes), laidFont(face));
    QTextOption option;
    option.setWrapMode(HasLongWord(bytes) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    l.layout->setTextOption(option);
    l.layout->setFormats(formats);
    l.layout->setCacheEnabled(true);
    l.layout->beginLayout();
    qreal y = 0;
    for (QTextLine row = l.layout->createLine(); row.isValid(); row = l.layout->createLine()) {
        row.setLineWidth(textWidth());
        row.setPosition(QPointF(0, y));
        y += row.height();
    }
    l.layout->endLayout();
    l.height = std::max(1, static_cast<int>(std::ceil(y)));
    return l;
}

const QFont& LogPane::laidFont(std::uint16_t face) {
    auto [it, added] = laidFonts_.try_emplace(face);
    if (added) it->second = faceFont(face);
    return it->second;
}

const QTextCharFormat& LogPane::laidFormat(std::uint16_t style) {
    auto [it, added] = laidFormats_.try_emplace(style);
    if (added) {
        const PaneText::Style& s = text_.style(style);
        it->second.setFont(laidFont(s.face));
        it->second.setForeground(QColor::fromRgb(s.colour));
    }
    return it->second;
}

const QTextCharFormat& LogPane::colourFormat(std::uint16_t style) {
    auto [it, added] = colourFormats_.try_emplace(style);
    if (added) it->second.setForeground(QColor::fromRgb(text_.style(style).colour));
    return it->second;
}

void LogPane::forgetFonts() {
    laidFonts_.clear();
    laidFormats_.clear();
    rowHeight_ = 0;
}

int LogPane::lineRows(std::size_t line) { return laid(line).layout->lineCount(); }

void LogPane::forgetLayouts(std::size_t first, std::size_t last) {
    last = std::min(last, text_.lineCount() - 1);
    if (first > last) return;
    // A few lines (an append's open line) are looked up; many go in one sweep of what is laid out.
    if (last - first < laid_.size()) {
        for (std::size_t line = first; line <= last; ++line) laid_.erase(line);
        return;
    }
    std::erase_if(laid_, [&](const auto& entry) { return entry.first >= first && entry.first <= last; });
}

// Lays everything out again (the width or a face changed), keeping the end in view if it was.
void LogPane::relayout() {
    bool atEnd = top_ == endPlace();
    laid_.clear();
    forgetFonts();
    endKnown_ = false;
    repaintAll();
    if (atEnd) {
        setTop(endPlace());
    } else {
        setTop({top_.line, 0});
    }
}

// ---- Scrolling ----------------------------------------------------------------------------

// Where the view's top must be for the point y pixels into the line to be at its bottom.
LogPane::Place LogPane::placeWithBottomAt(std::size_t line, int y) {
    int need = viewHeight();
    if (y >= need) return {line, y - need};
    need -= y;
    while (line > 0) {
        int h = heightOf(--line);
        if (h >= need) return {line, h - need};
        need -= h;
    }
    return {0, 0};
}

const LogPane::Place& LogPane::endPlace() {
    if (!endKnown_) {
        std::size_t last = text_.lineCount() - 1;
        end_ = placeWithBottomAt(last, heightOf(last));
        endKnown_ = true;
    }
    return end_;
}

// Moves the view's top, kept between the start and the end.
void LogPane::setTop(Place place) {
    while (place.offset < 0 && place.line > 0) place.offset += heightOf(--place.line);
    place.offset = std::max(place.offset, 0);
    while (place.line + 1 < text_.lineCount() && place.offset >= heightOf(place.line))
        place.offset -= heightOf(place.line++);
    const Place& end = endPlace();
    if (place.line > end.line || (place.line == end.line && place.offset > end.offset)) place = end;
    top_ = place;
    syncScrollBar();
    requestPresent();
}

void LogPane::scrollByPixels(int dy) { setTop({top_.line, top_.offset + dy}); }

void LogPane::scrollToEnd() {
    if (!hasSelection()) anchor_ = caret_ = endPos();
    setTop(endPlace());
    setFollowing(true);
}

// The scroll bar counts lines: its value is the top line, its end the top line at the end.
void LogPane::syncScrollBar() {
    // Showing or hiding the bar resizes the viewport, which comes back here: the value the
    // bar takes meanwhile is not a move by the user.
    bool setting = settingBar_;
    settingBar_ = true;
    static_cast<PaneScrollBar*>(verticalScrollBar())
        ->setState(static_cast<int>(endPlace().line), std::max(1, viewHeight() / rowHeight()), static_cast<int>(top_.line));
    settingBar_ = setting;
}

void LogPane::scrollContentsBy(int, int) {
    if (settingBar_) return;
    auto line = static_cast<std::size_t>(verticalScrollBar()->value());
    setTop(line >= endPlace().line ? endPlace() : Place{line, 0});
    viewMovedByReader();
}

void LogPane::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void LogPane::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) relayout();
}

void LogPane::wheelEvent(QWheelEvent* event) {
    int dy = !event->pixelDelta().isNull() ? -event->pixelDelta().y()
                                           : -event->angleDelta().y() * 3 * rowHeight() / 120;
    scrollByPixels(dy);
    viewMovedByReader();
    event->accept();
}

// ---- Painting -----------------------------------------------------------------------------

void LogPane::setFrameInterval(int ms) {
    frameMs_ = std::max(0, ms);
    if (frame_.isActive()) present();
}

int LogPane::frameInterval() {
    if (frameMs_ >= 0) return frameMs_;
    const QScreen* s = screen();
    const qreal hz = s && s->refreshRate() > 1 ? s->refreshRate() : 60;
    return static_cast<int>(1000 / hz);
}

void LogPane::repaintAll() {
    shownValid_ = false;
    viewport()->update();
}

// Paints what changed now, or when this frame's interval is over.
void LogPane::requestPresent() {
    if (frame_.isActive()) return;
    if (shownValid_ && changedFrom_ == SIZE_MAX && shown_ == top_) return;
    const qint64 wait = sinceFrame_.isValid() ? frameInterval() - sinceFrame_.elapsed() : 0;
    if (wait > 0) frame_.start(static_cast<int>(wait), this);
    else present();
}

// What is on screen moves with the view's top, and only the rows from the first changed line
// down are painted again.
void LogPane::present() {
    frame_.stop();
    sinceFrame_.start();
    const int height = viewport()->height();
    // A widget over the text (the new lines mark) stays where it is: the text is not moved under it.
    const auto children = viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const bool covered = std::any_of(children.begin(), children.end(), [](QWidget* w) { return w->isVisible(); });
    const std::optional<int> moved = shownValid_ && !covered && changedFrom_ >= std::max(shown_.line, top_.line)
                                         ? pixelsBetween(shown_, top_)
                                         : std::nullopt;
    if (!moved) {
        viewport()->update();
    } else {
        if (*moved != 0) {
            viewport()->scroll(0, -*moved, viewport()->rect());
            // The focus ring keeps to the edges while the text moves.
            if (hasFocus()) {
                viewport()->update(0, 0, viewport()->width(), kFocusRingWidth + std::max(0, -*moved));
                const int band = kFocusRingWidth + std::max(0, *moved);
                viewport()->update(0, height - band, viewport()->width(), band);
            }
        }
        // The rows from the first changed line to the end of the text; below it the pane stays black.
        int y = kMargin - top_.offset;
        std::size_t line = top_.line;
        for (; line < changedFrom_ && y < height; ++line) y += heightOf(line);
        int bottom = y;
        for (; line < text_.lineCount() && bottom < height; ++line) bottom += heightOf(line);
        if (changedFrom_ != SIZE_MAX && y < height)
            viewport()->update(0, std::max(y, 0), viewport()->width(), std::min(bottom, height) - std::max(y, 0));
    }
    shown_ = top_;
    shownValid_ = true;
    changedFrom_ = SIZE_MAX;
}

std::optional<int> LogPane::pixelsBetween(Place from, Place to) {
    const bool down = from.line < to.line || (from.line == to.line && from.offset <= to.offset);
    if (!down) std::swap(from, to);
    const int limit = viewport()->height();
    int pixels = to.offset - from.offset;
    for (std::size_t line = from.line; line < to.line; ++line) {
        pixels += heightOf(line);
        if (pixels >= limit + to.offset) return std::nullopt;
    }
    if (pixels >= limit) return std::nullopt;
    return down ? pixels : -pixels;
}

void LogPane::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    const Pos from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
    QTextLayout::FormatRange selected;
    if (from != to) {
        selected.format.setBackground(palette().brush(QPalette::Highlight));
        selected.format.setForeground(palette().brush(QPalette::HighlightedText));
    }

    int y = kMargin - top_.offset;
    std::size_t line = top_.line;
    for (; line < text_.lineCount() && y < viewport()->height(); ++line) {
        Laid& l = laid(line);
        if (y + l.height > area.top()) {
            QList<QTextLayout::FormatRange> selections;
            if (from != to && line >= from.line && line <= to.line) {
                selected.start = line == from.line ? from.column : 0;
                selected.length = (line == to.line ? to.column : lineLength(line)) - selected.start;
                if (selected.length > 0) selections.push_back(selected);
            }
            l.layout->draw(&painter, QPointF(kMargin, y), selections, QRectF(area));
            if (line == caret_.line && hasFocus()) paintCaret(painter, QPointF(kMargin, y), l);
        }
        y += l.height;
    }
    paintFocus(painter);
    // Only the lines on screen keep their layouts (and the end's, for the next append).
    if (laid_.size() > line - top_.line + 64) {
        std::size_t first = top_.line, last = line;
        std::size_t endFirst = endKnown_ ? end_.line : text_.lineCount();
        std::erase_if(laid_, [&](const auto& entry) {
            return (entry.first < first || entry.first > last) && entry.first < endFirst;
        });
    }
}

// ---- Selection ----------------------------------------------------------------------------

LogPane::Pos LogPane::endPos() const {
    std::size_t last = text_.lineCount() - 1;
    return {last, lineLength(last)};
}

void LogPane::selectAll() {
    flush();
    anchor_ = {};
    caret_ = endPos();
    viewport()->update();
    selectionChanged();
}

QString LogPane::selectedText() const { return textBetween(std::min(anchor_, caret_), std::max(anchor_, caret_)); }

QString LogPane::toPlainText() const { return textBetween({}, endPos()); }

// A line cut for its length goes on without a line end.
QString LogPane::textBetween(Pos from, Pos to) const {
    QString out;
    for (std::size_t line = from.line; line <= to.line && from != to; ++line) {
        std::string_view bytes = text_.bytes(line);
        std::size_t start = line == from.line ? static_cast<std::size_t>(from.column) : 0;
        std::size_t end = line == to.line ? static_cast<std::size_t>(to.column) : bytes.size();
        if (line > from.line && !text_.continues(line)) out += QLatin1Char('\n');
        out += FromCp1252(bytes.substr(start, end - start));
    }
    return out;
}

void LogPane::copyToClipboard(bool selectionClipboard) const {
    QClipboard* clip = QGuiApplication::clipboard();
    if (selectionClipboard && !clip->supportsSelection()) return;
    clip->setText(selectedText(), selectionClipboard ? QClipboard::Selection : QClipboard::Clipboard);
}

// The place in the text under a point of the viewport (above the text: its start, below: its end).
LogPane::Pos LogPane::posAt(QPoint point) {
    int y = kMargin - top_.offset;
    const std::size_t last = text_.lineCount() - 1;
    for (std::size_t line = top_.line;; ++line) {
        Laid& l = laid(line);
        if (point.y() < y + l.height || line == last) {
            int inLine = point.y() - y;
            QTextLayout& layout = *l.layout;
            for (int r = 0; r < layout.lineCount(); ++r) {
                QTextLine row = layout.lineAt(r);
                if (inLine < row.y() + row.height() || r + 1 == layout.lineCount())
                    return {line, row.xToCursor(point.x() - kMargin)};
            }
            return {line, 0};
        }
        y += l.height;
    }
}

// The place the given number of rows up (negative) or down, at the column kept in caretX_.
LogPane::Pos LogPane::movedByRows(Pos from, int rows) {
    QTextLine row = laid(from.line).layout->lineForTextPosition(from.column);
    if (caretX_ < 0) caretX_ = static_cast<int>(row.cursorToX(from.column));
    int r = row.isValid() ? row.lineNumber() : 0;
    std::size_t line = from.line;
    for (; rows < 0; ++rows) {
        if (r > 0) --r;
        else if (line > 0) r = laid(--line).layout->lineCount() - 1;
        else return {0, 0};
    }
    for (; rows > 0; --rows) {
        if (r + 1 < laid(line).layout->lineCount()) ++r;
        else if (line + 1 < text_.lineCount()) r = 0, ++line;
        else return endPos();
    }
    return {line, laid(line).layout->lineAt(r).xToCursor(caretX_)};
}

void LogPane::moveCaret(Pos to, bool extend) {
    caret_ = to;
    if (!extend) anchor_ = to;
    showCaret();
    viewport()->update();
    caretMoved();
}

// Scrolls as little as needed for the caret's row to be in view.
void LogPane::showCaret() {
    QTextLine row = laid(caret_.line).layout->lineForTextPosition(caret_.column);
    int rowTop = row.isValid() ? static_cast<int>(row.y()) : 0;
    int rowBottom = row.isValid() ? static_cast<int>(std::ceil(row.y() + row.height())) : heightOf(caret_.line);
    if (caret_.line < top_.line || (caret_.line == top_.line && rowTop < top_.offset)) {
        setTop({caret_.line, rowTop});
        return;
    }
    int y = -top_.offset;
    std::size_t line = top_.line;
    for (; line < caret_.line && y <= viewHeight(); ++line) y += heightOf(line);
    if (line == caret_.line && y + rowBottom <= viewHeight()) return;
    setTop(placeWithBottomAt(caret_.line, rowBottom));
}

void LogPane::startSelection(Pos at, bool extend) {
    caretX_ = -1;
    caret_ = at;
    if (!extend) anchor_ = at;
    viewport()->update();
}

// A press starts a selection by characters; the third click of a triple click selects the line.
// While the button is held the view stays where it is, whatever comes in.
void LogPane::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    flush();
    selecting_ = true;
    setFollowing(false);
    const QPoint at = event->position().toPoint();
    const QStyleHints* hints = QGuiApplication::styleHints();
    const bool third = doubleClickMs_ >= 0 &&
                       static_cast<qint64>(event->timestamp()) - doubleClickMs_ <= hints->mouseDoubleClickInterval() &&
                       (at - doubleClickAt_).manhattanLength() <= hints->startDragDistance();
    doubleClickMs_ = -1;
    if (third) {
        selectUnitAt(posAt(at), Unit::Line);
        return;
    }
    unit_ = Unit::Character;
    startSelection(posAt(at), event->modifiers() & Qt::ShiftModifier);
}

void LogPane::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_) return;
    dragAt_ = event->position().toPoint();
    bool outside = dragAt_.y() < 0 || dragAt_.y() >= viewport()->height();
    if (outside && !dragScroll_.isActive()) dragScroll_.start(kDragScrollMs, this);
    if (!outside) dragScroll_.stop();
    dragTo(posAt({dragAt_.x(), std::clamp(dragAt_.y(), 0, viewport()->height() - 1)}));
}

void LogPane::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !selecting_) return;
    selecting_ = false;
    dragScroll_.stop();
    selectionChanged();
    // A plain click at the end lets the pane follow again; a selection keeps its place.
    setFollowing(!hasSelection() && atEnd());
}

// A double click selects the word under the pointer; dragging on extends by words.
void LogPane::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    doubleClickMs_ = static_cast<qint64>(event->timestamp());
    doubleClickAt_ = event->position().toPoint();
    selecting_ = true;
    setFollowing(false);
    selectUnitAt(posAt(doubleClickAt_), Unit::Word);
}

// While a selection is dragged past the top or the bottom, the pane scrolls that way.
void LogPane::timerEvent(QTimerEvent* event) {
    if (event->timerId() == frame_.timerId()) {
        present();
        return;
    }
    if (event->timerId() != dragScroll_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    int past = dragAt_.y() < 0 ? dragAt_.y() : dragAt_.y() - viewport()->height() + 1;
    scrollByPixels(std::clamp(past, -3 * rowHeight(), 3 * rowHeight()));
    dragTo(posAt({dragAt_.x(), std::clamp(dragAt_.y(), 0, viewport()->height() - 1)}));
}

// ---- Keys ---------------------------------------------------------------------------------

bool LogPane::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void LogPane::keyPressEvent(QKeyEvent* event) {
    bool printable = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                     !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (printable) {
        emit typed(event);
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        if (hasSelection()) copyToClipboard(false);
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    flush();
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    Pos at = caret_;
    switch (event->key()) {
        case Qt::Key_Left:
            caretX_ = -1;
            if (at.column > 0) --at.column;
            else if (at.line > 0) at = {at.line - 1, lineLength(at.line - 1)};
            break;
        case Qt::Key_Right:
            caretX_ = -1;
            if (at.column < lineLength(at.line)) ++at.column;
            else if (at.line + 1 < text_.lineCount()) at = {at.line + 1, 0};
            break;
        case Qt::Key_Up: at = movedByRows(at, -1); break;
        case Qt::Key_Down: at = movedByRows(at, 1); break;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: pageBy(event->key() == Qt::Key_PageUp ? -1 : 1, extend); return;
        // In a log, Home and End go to its start and its end (with Ctrl or without).
        case Qt::Key_Home:
            caretX_ = -1;
            at = {};
            break;
        case Qt::Key_End:
            caretX_ = -1;
            at = endPos();
            break;
        default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    moveCaret(at, extend);
    viewMovedByReader();
    if (extend) selectionChanged();
}

}  // namespace ui::qt
