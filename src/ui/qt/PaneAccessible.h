#pragma once

#include <QAccessibleWidget>

#include "ui/qt/LogPane.h"

namespace ui::qt {

// Makes every output pane readable by a screen reader (AT-SPI through Qt): once per program.
void InstallPaneAccessibility();

// What a screen reader sees of an output pane: read-only multi-line text with its name ("Log",
// "Whisper"), its characters and lines, the selection and the caret. Offsets count the pane's
// characters with one line end between lines, as its copied text has them.
class PaneAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PaneAccessible(LogPane* pane);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    using QAccessibleWidget::text;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // The character offset of a place in the pane, and the place at an offset.
    static int offsetOf(const LogPane& pane, LogPane::Pos at);
    static LogPane::Pos posAt(const LogPane& pane, int offset);

private:
    LogPane* pane() const { return static_cast<LogPane*>(widget()); }
    static std::size_t lineStart(const LogPane& pane, std::size_t line);
    // The span [start, end) of the unit of text that holds the offset.
    void unitAt(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const;
};

}  // namespace ui::qt
