#pragma once
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <deque>

class QWidget;

namespace ui::qt {

// A box that only informs: the settings warning, an error, a note.
struct Notice {
    QMessageBox::Icon icon;
    QString title, text, detail;  // detail: a second, smaller text under the text
    QString name;                 // the box's object name
    bool windowModal;             // blocks the window it is over while it shows
    QPointer<QWidget> over;       // where it opens; the main window when gone
};

// The boxes that only inform never hold up the caller: they come in the order they were
// asked for, one at a time (each after the one before is closed), and only once the main
// window is on the screen, so that they open over it and not in a corner before it.
class Notices {
public:
    explicit Notices(QWidget& window);

    // With mergeIntoWaiting, a box of the same name that is still waiting takes the text as
    // one more line (unless it already says it) instead of a box of its own.
    void add(Notice notice, bool mergeIntoWaiting);
    // The main window is on the screen. While a window manager is still moving it into
    // place (called again on each move), the first waiting box waits until it has stopped.
    void windowShown(bool beingPlaced);

private:
    void arm();
    void next();

    QWidget& window_;
    std::deque<Notice> waiting_;
    QPointer<QMessageBox> showing_;
    bool armed_ = false;
    bool placed_ = false;  // the main window has been shown and placed
    QTimer settle_;
    QObject context_;  // the boxes' and timers' calls back end with this object
};

}  // namespace ui::qt
