#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <QString>
#include <vector>

class QKeyEvent;

namespace ui::qt {

// An output pane: read-only coloured text on black. Appends are gathered and put into the
// document once per pass of the event loop, in one edit block with one scroll, so a burst of
// lines costs one layout and one paint; the order of the text is the order of the calls.
class LogPane : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LogPane(QWidget* parent = nullptr);

    // Queues one piece in the current font; it reaches the document at the next pass.
    void appendPiece(const QString& text, const QColor& colour);
    // Puts every queued piece into the document now (also done by every other operation).
    void flush();
    void clearAll();
    void setFontFamily(const QString& family);  // for the text that follows
    // Re-sizes the text already in the pane and what follows; false for a size out of range.
    bool setFontSize(int points);
    QString fontFamily() const { return family_; }
    int fontSize() const { return points_; }
    // The selection, with line ends as "\n".
    QString selectedText() const;
    bool hasSelection() const;
    void scrollToEnd();

signals:
    // A character typed while the pane has the focus; the window hands it to the input line.
    void typed(QKeyEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Piece {
        QString text;
        QColor colour;
    };
    std::vector<Piece> pending_;
    bool armed_ = false;
    QString family_;
    int points_ = 9;
};

}  // namespace ui::qt
