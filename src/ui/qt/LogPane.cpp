#include "ui/qt/LogPane.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <algorithm>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace ui::qt {
namespace {

constexpr int kMaxPoints = 1638;
constexpr std::size_t kPiecesPerEditBlock = 2000;

// Appends text to the buffer as the document wants it: the document makes a line of "\n",
// so the CR of a CR LF pair is dropped (it would make a second line) and a lone CR is a line end.
qsizetype AppendDocumentText(QString& buffer, const QString& text) {
    if (!text.contains(QLatin1Char('\r'))) {
        buffer.append(text);
        return text.size();
    }
    qsizetype before = buffer.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) continue;
            c = QLatin1Char('\n');
        }
        buffer.append(c);
    }
    return buffer.size() - before;
}

}  // namespace

LogPane::LogPane(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setContextMenuPolicy(Qt::CustomContextMenu);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Text, Qt::white);
    setPalette(p);
    setBackgroundVisible(false);
    viewport()->setCursor(Qt::ArrowCursor);
}

void LogPane::appendPiece(const QString& text, const QColor& colour) {
    if (text.isEmpty()) return;
    pending_.push_back({AppendDocumentText(pendingText_, text), colour.rgb()});
    // A burst goes into the document in edit blocks of a bounded size as it arrives; the
    // layout, the scroll and the paint still come once, at the end of the pass.
    if (pending_.size() >= kPiecesPerEditBlock) insertPending();
    if (!armed_) {
        armed_ = true;
        QTimer::singleShot(0, &flushContext_, [this] { flush(); });
    }
}

void LogPane::insertPending() {
    if (pending_.empty() || inserting_) return;
    inserting_ = true;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    if (!family_.isEmpty()) format.setFontFamilies({family_});
    format.setFontPointSize(points_);
    qsizetype at = 0;
    QRgb current = 0;
    bool first = true;
    cursor.beginEditBlock();
    for (const Piece& piece : pending_) {
        if (first || piece.colour != current) {
            format.setForeground(QColor::fromRgb(piece.colour));
            current = piece.colour;
            first = false;
        }
        cursor.insertText(pendingText_.mid(at, piece.length), format);
        at += piece.length;
    }
    cursor.endEditBlock();
    pending_.clear();
    pendingText_.resize(0);
    // The pane takes the call it queued for itself after the edit; held back over a whole
    // burst, the text layout keeps about twice the memory per line.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    inserting_ = false;
}

void LogPane::flush() {
    armed_ = false;
    if (pending_.empty()) return;
    insertPending();
    scrollToEnd();
}

void LogPane::scrollToEnd() {
    // Without moving the user's selection: the newest text comes into view.
    if (!textCursor().hasSelection()) moveCursor(QTextCursor::End);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void LogPane::clearAll() {
    pending_.clear();
    pendingText_.resize(0);
    clear();
}

void LogPane::setFontFamily(const QString& family) {
    flush();
    // Lines logged before the first pane font was chosen (at start-up, before the settings
    // are read) take it too, so the pane does not start with lines in a face of their own.
    if (!familyChosen_ && !family.isEmpty()) {
        QTextCursor all(document());
        all.select(QTextCursor::Document);
        QTextCharFormat face;
        face.setFontFamilies({family});
        all.mergeCharFormat(face);
    }
    family_ = family;
    familyChosen_ = true;
}

bool LogPane::setFontSize(int points) {
    if (points < 1 || points > kMaxPoints) return false;
    flush();
    points_ = points;
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextCharFormat size;
    size.setFontPointSize(points);
    all.mergeCharFormat(size);
    scrollToEnd();
    return true;
}

QString LogPane::selectedText() const {
    QString s = textCursor().selectedText();
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    s.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return s;
}

bool LogPane::hasSelection() const { return textCursor().hasSelection(); }

void LogPane::keyPressEvent(QKeyEvent* event) {
    bool printable = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                     !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (printable) {
        emit typed(event);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace ui::qt
