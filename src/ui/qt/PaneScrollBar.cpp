#include "ui/qt/PaneScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace ui::qt {

PaneScrollBar::Look PaneScrollBar::look() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            value() == minimum(), value() == maximum(), minimum() == maximum()};
}

void PaneScrollBar::setState(int last, int page, int value) {
    setting_ = true;
    setRange(0, last);
    setPageStep(page);
    setValue(value);
    setting_ = false;
    if (!paintedOnce_ || look() != painted_) update();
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
