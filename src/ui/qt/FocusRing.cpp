/*
 * Draws two nested one-pixel outlines and leaves the painter's state as it was.
 */
#include "ui/qt/FocusRing.h"

#include <QPainter>
#include <QPen>

namespace ui::qt {

void PaintFocusRing(QPainter& painter, const QRect& around) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255), 1));
    // A one-pixel outline covers one pixel more than the rectangle's width and height, hence the
    // -1.
    painter.drawRect(around.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(QColor(0, 0, 0), 1));
    painter.drawRect(around.adjusted(1, 1, -2, -2));
    painter.restore();
}

}  // namespace ui::qt
