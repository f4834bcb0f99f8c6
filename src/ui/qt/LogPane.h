#pragma once

#include <QColor>
#include <QRgb>
#include <QPlainTextEdit>
#include <QString>
#include <vector>

class QKeyEvent;

namespace ui::qt {

// An output pane: read-only coloured text on black. Appends are gathered and put into the
// document at the end of the pass of the event loop (a long burst in edit blocks of a bounded
// size), with one scroll, so a burst of lines costs one layout and one paint; the order of the
// text is the order of the calls.
class LogPane : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LogPane(QWidget* parent = nullptr);

    // Queues one piece in the current font; it is in view after this pass of the event loop.
    void appendPiece(const QString& text, const QColor& colour);
    // Puts every queued piece into the document now (also done by every other operation).
    void flush();
    void clearAll();
    // For the text that follows; the first family chosen also re-fonts what is already there.
    void setFontFamily(const QString& family);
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
    // The queued pieces: their text back to back in one buffer, and each piece's length and
    // colour, so a burst of lines costs two large blocks that are freed as a whole.
    struct Piece {
        qsizetype length;
        QRgb colour;
    };
    QString pendingText_;
    std::vector<Piece> pending_;
    void insertPending();

    QObject flushContext_;  // the zero-time timer's target, apart from the pane's own queued calls
    bool armed_ = false;
    bool inserting_ = false;
    QString family_;  // empty: the pane's own face
    bool familyChosen_ = false;
    int points_ = 9;
};

}  // namespace ui::qt
