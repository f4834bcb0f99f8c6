#include "ui/qt/PaneScrollBar.h"

#include <QRegion>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>

namespace ui::qt {
namespace {

// The style draws the handle's outline up to this many pixels past its rectangle.
constexpr int kOutline = 2;

// The rows where the handle was or is but not both, with the outline drawn at its ends.
QRegion changedRows(const QRect& was, const QRect& is) {
    QRegion rows;
    for (const QRect& r : QRegion(was) ^ QRegion(is)) rows += r.adjusted(0, -kOutline, 0, kOutline);
    return rows;
}

}  // namespace

PaneScrollBar::Look PaneScrollBar::look() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            value() == minimum(), value() == maximum(), minimum() == maximum()};
}

void PaneScrollBar::setState(int last, int page, int value) {
    setting_ = true;
    {
        // The scroll area hears of a new range to show or hide the bar, and of a value to
        // scroll its view; the pane scrolls itself, so while the bar stays shown the area
        // need not hear of either.
        const QSignalBlocker quiet(maximum() > minimum() && last > 0 ? this : nullptr);
        setRange(0, last);
        setPageStep(page);
        setValue(value);
    }
    setting_ = false;
    if (!paintedOnce_) {
        update();
        return;
    }
    const Look now = look();
    if (now == painted_) return;
    // Only the handle moved or changed its length: the rows of the groove and of the handle
    // are drawn the same all along, so only the rows it left or took are painted again, with
    // the outline at its ends. (A whole-bar paint fills its full height, and the raster engine
    // hands every tall fill to its thread pool, waking each of its threads.)
    if (now.atStart == painted_.atStart && now.atEnd == painted_.atEnd && now.empty == painted_.empty)
        update(changedRows(painted_.handle, now.handle));
    else
        update();
}

void PaneScrollBar::sliderChange(SliderChange change) {
    const bool moved = change == SliderRangeChange || change == SliderValueChange || change == SliderStepsChange;
    if (moved && (setting_ || (paintedOnce_ && look() == painted_))) return;
    QScrollBar::sliderChange(change);
}

void PaneScrollBar::paintEvent(QPaintEvent* event) {
    painted_ = look();
    paintedOnce_ = true;
    QScrollBar::paintEvent(event);
}

}  // namespace ui::qt
