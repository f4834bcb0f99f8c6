#pragma once

#include <QRect>
#include <QScrollBar>

namespace ui::qt {

// A pane's vertical scroll bar. A pane that grows line by line moves the bar's range and value
// with every line, but its picture changes only when the handle moves by a pixel or an end is
// reached; only then is it repainted, and a handle that moved only where it was and is now.
class PaneScrollBar : public QScrollBar {
public:
    explicit PaneScrollBar(QWidget* parent = nullptr) : QScrollBar(Qt::Vertical, parent) {}

    // Sets the range 0..last, the page step and the value together; the bar is repainted once
    // if its picture changed, not for each step on the way.
    void setState(int last, int page, int value);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the style draws from the bar's state: the handle's place and which ends it is at.
    struct Look {
        QRect handle;
        bool atStart = false, atEnd = false, empty = false;
        friend bool operator==(const Look&, const Look&) = default;
    };
    Look look() const;

    Look painted_;
    bool setting_ = false;
    bool paintedOnce_ = false;
};

}  // namespace ui::qt
