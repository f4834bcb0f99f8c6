#include "ui/qt/LogPane.h"

#include <QKeyEvent>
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

// The document makes a line of "\n"; a CR of a CR LF pair would make a second one.
QString DocumentText(const QString& text) {
    if (!text.contains(QLatin1Char('\r'))) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) continue;
            c = QLatin1Char('\n');
        }
        out.append(c);
    }
    return out;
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
    family_ = font().family();
}

void LogPane::appendPiece(const QString& text, const QColor& colour) {
    if (text.isEmpty()) return;
    pending_.push_back({DocumentText(text), colour});
    if (!armed_) {
        armed_ = true;
        QTimer::singleShot(0, this, [this] { flush(); });
    }
}

void LogPane::flush() {
    armed_ = false;
    if (pending_.empty()) return;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setFontFamilies({family_});
    format.setFontPointSize(points_);
    cursor.beginEditBlock();
    for (const Piece& piece : pending_) {
        format.setForeground(piece.colour);
        cursor.insertText(piece.text, format);
    }
    cursor.endEditBlock();
    pending_.clear();
    pending_.shrink_to_fit();
    scrollToEnd();
}

void LogPane::scrollToEnd() {
    // Without moving the user's selection: the newest text comes into view.
    if (!textCursor().hasSelection()) moveCursor(QTextCursor::End);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void LogPane::clearAll() {
    pending_.clear();
    clear();
}

void LogPane::setFontFamily(const QString& family) {
    flush();
    family_ = family;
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
