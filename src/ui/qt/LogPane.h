#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QRgb>
#include <QString>
#include <QTextCharFormat>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/qt/PassEnd.h"
#include "ui/PieceCap.h"
#include "ui/qt/PaneText.h"

class QKeyEvent;
class QPainter;
class QPointF;
class QTextLayout;

namespace ui::qt {

// An output pane: read-only coloured text on black, wrapped at the pane's width. The text is
// kept packed (PaneText) and only the lines on screen are laid out, so a pane of a million
// lines costs about its bytes and paints as fast as a short one. Appends are gathered and
// shown at the end of the pass of the event loop, with one scroll to the end and one paint;
// the order of the text is the order of the calls. A paint covers only the rows that changed:
// what is already on screen is moved by the scroll, and at most one paint goes out a frame.
// While the reader has scrolled away from the
// end, or holds a selection made with the mouse, new lines leave the view where it is and a
// "new lines below" mark shows; going back to the end follows the new lines again.
class LogPane : public QAbstractScrollArea, private platform::qt::PassEndTask {
    Q_OBJECT
public:
    // One append puts at most this many bytes into the pane; the rest becomes a short marker.
    static constexpr std::size_t kMaxPieceBytes = ui::kMaxPieceBytes;
    // Pixels between the view's edges and the text, as a text view keeps.
    static constexpr int kMargin = 4;

    explicit LogPane(QWidget* parent = nullptr);
    ~LogPane() override;

    // Queues one piece of Windows-1252 text in the current font; it is in view after this
    // pass of the event loop.
    void appendPiece(std::string_view text, QRgb colour);
    // Puts every queued piece into the pane now (also done by every other operation).
    void flush();
    void clearAll();
    // For the text that follows; the first family chosen also re-fonts what is already there.
    void setFontFamily(const QString& family);
    // Re-sizes the text already in the pane and what follows; false for a size out of range.
    bool setFontSize(int points);
    QString fontFamily() const;
    int fontSize() const { return points_; }
    // The selection, with line ends as "\n".
    QString selectedText() const;
    // All of the text, with line ends as "\n".
    QString toPlainText() const;
    bool hasSelection() const { return anchor_ != caret_; }
    void selectAll();
    // Shows the end and follows new lines from now on.
    void scrollToEnd();
    // At most one repaint for appends and scrolls in this many milliseconds (the screen's
    // frame by default); a repaint held back goes out when the interval ends.
    void setFrameInterval(int ms);
    // True while the view follows new lines; false while the reader's place is kept.
    bool followsNewLines() const { return following_; }
    // The "new lines below" mark: lines came in below the view while its place was kept.
    bool showsNewLinesMark() const;

    // What the pane holds, line by line (a text ending in a line end leaves an empty last line).
    struct Piece {
        QString text;
        QColor colour;
        QFont font;
    };
    std::size_t lineCount() const { return text_.lineCount(); }
    std::vector<Piece> linePieces(std::size_t line) const;
    // How many rows of the pane the line takes at the pane's width.
    int lineRows(std::size_t line);

signals:
    // A character typed while the pane has the focus; the window hands it to the input line.
    void typed(QKeyEvent* event);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class PaneAccessible;
    // A place in the text: a line and a character in it.
    struct Pos {
        std::size_t line = 0;
        int column = 0;
        friend auto operator<=>(const Pos&, const Pos&) = default;
    };
    // A line laid out at the pane's width, kept only while the line is on screen.
    struct Laid {
        std::unique_ptr<QTextLayout> layout;
        int height = 0;
    };
    // The top of the view: a line and how many pixels of it are scrolled past.
    struct Place {
        std::size_t line = 0;
        int offset = 0;
        friend bool operator==(const Place&, const Place&) = default;
    };

    void insertPending();
    void runAtPassEnd() override { flush(); }
    QFont faceFont(std::uint16_t face) const;
    // The font of a face and the format of a style as laid out now, made once each until the
    // fonts change (forgetFonts).
    const QFont& laidFont(std::uint16_t face);
    const QTextCharFormat& laidFormat(std::uint16_t style);
    // The format of a style in a line laid out in the style's face: its colour alone.
    const QTextCharFormat& colourFormat(std::uint16_t style);
    void forgetFonts();
    Laid& laid(std::size_t line);
    int heightOf(std::size_t line) { return laid(line).height; }
    void forgetLayouts(std::size_t first, std::size_t last);
    int textWidth() const;
    int viewHeight() const;
    int rowHeight() const;
    Pos endPos() const;
    int lineLength(std::size_t line) const { return static_cast<int>(text_.bytes(line).size()); }

    Place placeWithBottomAt(std::size_t line, int y);
    const Place& endPlace();
    void setTop(Place place);
    void scrollByPixels(int dy);
    void syncScrollBar();
    void relayout();

    // Painting what changed: the text from a line on, the view's top, or everything.
    void requestPresent();
    void present();
    void repaintAll();
    int frameInterval();
    // How far the view's top moved from one place to another, in pixels; none when the lines
    // between have changed or it is a screen or more.
    std::optional<int> pixelsBetween(Place from, Place to);

    Pos posAt(QPoint point);
    Pos movedByRows(Pos from, int rows);
    void moveCaret(Pos to, bool extend);
    void showCaret();
    void startSelection(Pos at, bool extend);
    void copyToClipboard(bool selectionClipboard) const;
    QString textBetween(Pos from, Pos to) const;

    // The reader's place (LogPaneReader.cpp).
    void buildNewLinesMark();
    bool atEnd();
    void keepPlaceOrFollow();
    void viewMovedByReader();
    void setFollowing(bool following);
    void placeNewLinesMark();
    void pageBy(int direction, bool extend);
    // Selection by words and lines, and the primary selection.
    enum class Unit { Character, Word, Line };
    Pos unitStart(Pos at, Unit unit) const;
    Pos unitEnd(Pos at, Unit unit) const;
    void selectUnitAt(Pos at, Unit unit);
    void dragTo(Pos at);
    void selectionChanged();
    void caretMoved();
    void paintFocus(QPainter& painter);
    void paintCaret(QPainter& painter, QPointF origin, const Laid& laid);
    int rowTopOnScreen(Pos at);
    // What a screen reader is told (PaneAccessible.cpp).
    void announceInserted(Pos from);
    void announceCleared();
    void announceCaret();
    void announceSelection();

    PaneText text_;
    // The queued pieces: their bytes back to back, and each piece's length and style.
    struct Pending {
        std::uint32_t length;
        std::uint16_t style;
    };
    std::string pendingBytes_;
    std::vector<Pending> pending_;

    std::unordered_map<std::size_t, Laid> laid_;
    std::unordered_map<std::uint16_t, QFont> laidFonts_;
    std::unordered_map<std::uint16_t, QTextCharFormat> laidFormats_;
    std::unordered_map<std::uint16_t, QTextCharFormat> colourFormats_;
    mutable int rowHeight_ = 0;  // 0: not known since the fonts changed
    Place top_;
    Place end_;
    bool endKnown_ = false;
    bool settingBar_ = false;

    Pos anchor_, caret_;
    int caretX_ = -1;  // the column in pixels kept by moves up and down
    bool selecting_ = false;
    QPoint dragAt_;
    QBasicTimer dragScroll_;

    // What the screen shows: the view's top when it was last painted, and the first line
    // whose text changed since (SIZE_MAX: none); shownValid_ is false when all must be painted.
    Place shown_;
    bool shownValid_ = false;
    std::size_t changedFrom_ = SIZE_MAX;
    QBasicTimer frame_;
    QElapsedTimer sinceFrame_;
    int frameMs_ = -1;  // -1: the screen's frame
    bool following_ = true;
    bool unseen_ = false;  // lines came in below the view while its place was kept
    QWidget* mark_ = nullptr;
    Unit unit_ = Unit::Character;
    Pos unitFrom_, unitTo_;          // the word or line a drag by words or lines started on
    qint64 doubleClickMs_ = -1;      // when the last double click came, for a third click
    QPoint doubleClickAt_;
    // The start of each line in characters, with a line end between lines, for screen readers.
    mutable std::vector<std::size_t> lineStarts_;

    QObject flushContext_;  // the posted flush's target, apart from the pane's own queued calls
    bool armed_ = false;    // a flush is queued for the end of the pass, or posted
    std::uint16_t face_ = 0;
    bool faceChosen_ = false;
    int points_ = 9;
};

}  // namespace ui::qt
