/*
 * Paints the channel list's small pictures in code, so they can be drawn at any size. ListIcon
 * wraps a number in a painting function that fits the 16 x 16 grid into the wanted rectangle and
 * calls PaintPicture, which picks the drawing helper for that number. ListIcons and ListIconStrip
 * both build on ListIcon, as a list of icons and as one image. The helpers set the pens and
 * brushes they need themselves, so they don't depend on what was drawn before.
 */
#include "ui/qt/ListIcons.h"

#include "ui/qt/Pictures.h"

#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <array>
#include <cmath>

namespace ui::qt {
namespace {

// Every picture is drawn on a 16 x 16 design grid, scaled to the size asked for.
void Badge(QPainter& p, QColor fill, const QString& caption, QColor ink = Qt::white) {
    p.setPen(QPen(fill.darker(220), 1.0));
    p.setBrush(fill);
    // The half-unit inset keeps the one-unit outline inside the grid: it is centred on the edge
    // and covers 0 to 1 and 15 to 16.
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont f;
    f.setBold(true);
    // Two letters need the smaller size to fit the badge.
    f.setPixelSize(caption.size() > 1 ? 8 : 11);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, caption);
}

void Crown(QPainter& p) {
    const QPolygonF crown({{1.5, 13}, {1.5, 5}, {5, 8.5}, {8, 2.5}, {11, 8.5}, {14.5, 5}, {14.5, 13}});
    p.setPen(QPen(QColor(120, 80, 0), 1.0));
    p.setBrush(QColor(255, 200, 40));
    p.drawPolygon(crown);
    p.setBrush(QColor(220, 30, 30));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(8, 10.5), 1.5, 1.5);
}

void Bubble(QPainter& p) {
    QPainterPath path;
    path.addRoundedRect(QRectF(0.5, 1.5, 15, 10), 4, 4);
    path.moveTo(4, 11);
    path.lineTo(3, 15);
    path.lineTo(8, 11);
    p.setPen(QPen(QColor(20, 80, 20), 1.0));
    p.setBrush(QColor(120, 220, 120));
    // Merges the body and the tail into one shape, so that no outline runs across the place where
    // they join.
    p.drawPath(path.simplified());
    p.setBrush(QColor(20, 80, 20));
    p.setPen(Qt::NoPen);
    for (double x : {4.5, 8.0, 11.5}) p.drawEllipse(QPointF(x, 6.5), 1.1, 1.1);
}

void Squelched(QPainter& p) {
    p.setBrush(QColor(110, 110, 110));
    p.setPen(QPen(QColor(230, 230, 230), 1.0));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    // A mouth with a bar across it: this user's talk is not shown.
    p.setPen(QPen(QColor(230, 230, 230), 1.4));
    p.drawLine(QPointF(5, 10), QPointF(11, 10));
    p.setPen(QPen(QColor(255, 60, 60), 2.0));
    p.drawLine(QPointF(3.5, 12.5), QPointF(12.5, 3.5));
}

// A robot head in the kind's colour with the kind's letter on its face.
void Robot(QPainter& p, QColor hue, const QString& letter, bool self) {
    p.setPen(QPen(hue.lighter(170), 1.0));
    p.drawLine(QPointF(8, 3), QPointF(8, 1));
    p.setBrush(hue.lighter(170));
    p.drawEllipse(QPointF(8, 1.3), 1.1, 1.1);
    p.setPen(QPen(hue.darker(200), 1.0));
    p.setBrush(hue);
    p.drawRoundedRect(QRectF(1.5, 3.5, 13, 12), 2.5, 2.5);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(5, 7), 1.4, 1.4);
    p.drawEllipse(QPointF(11, 7), 1.4, 1.4);
    QFont f;
    f.setBold(true);
    f.setPixelSize(7);
    p.setFont(f);
    // The self robot is painted in a light yellow, on which white would be hard to read.
    p.setPen(self ? QColor(40, 20, 0) : Qt::white);
    p.drawText(QRectF(1.5, 8.5, 13, 7), Qt::AlignCenter, letter);
}

void Representative(QPainter& p) {
    QPainterPath shield;
    shield.moveTo(8, 0.5);
    shield.lineTo(15, 3);
    shield.cubicTo(15, 10, 11, 14, 8, 15.5);
    shield.cubicTo(5, 14, 1, 10, 1, 3);
    shield.closeSubpath();
    p.setPen(QPen(QColor(200, 220, 255), 1.0));
    p.setBrush(QColor(20, 70, 200));
    p.drawPath(shield);
    QPolygonF star;
    // Ten corners, 36 degrees apart, alternate between the outer radius 4.6 and the inner 2.0. The
    // angle starts at -90 degrees, which is up because y grows downwards: the first corner is (8,
    // 2.9).
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 2.0 : 4.6, a = -3.14159265 / 2 + i * 3.14159265 / 5;
        star << QPointF(8 + r * std::cos(a), 7.5 + r * std::sin(a));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 90));
    p.drawPolygon(star);
}

// Expects a painter already scaled to the design grid. A number without a case here draws nothing.
void PaintPicture(QPainter& p, int number) {
    switch (number) {
        case 1: Crown(p); break;
        case 2: Badge(p, QColor(170, 20, 20), "D"); break;
        case 3: Bubble(p); break;
        case 4: Badge(p, QColor(120, 0, 60), "D2"); break;
        case 5: Badge(p, QColor(40, 120, 200), "BW"); break;
        case 6: Badge(p, QColor(30, 60, 160), "SC"); break;
        case 7: Badge(p, QColor(200, 120, 20), "W2"); break;
        case 8: Badge(p, QColor(170, 200, 240), "S", QColor(20, 40, 120)); break;
        case 9: Badge(p, QColor(240, 170, 170), "D", QColor(120, 10, 10)); break;
        case 10: Squelched(p); break;
        case 21: Representative(p); break;
        default: {
            static const std::array<QColor, 9> kHues{
                QColor(0, 150, 150), QColor(140, 40, 160), QColor(200, 60, 120), QColor(60, 140, 40),
                QColor(190, 90, 30), QColor(80, 80, 200),  QColor(150, 120, 20), QColor(30, 110, 80),
                QColor(120, 120, 140)};
            static const std::array<const char*, 9> kLetters{"C", "H", "P", "R", "Ra", "S", "Sb", "U", "W"};
            // The range check keeps the index within both nine-entry arrays, which must stay in
            // the same order: number 15 takes entry 4 of each, the letters "Ra".
            if (number >= 11 && number <= 19)
                Robot(p, kHues[number - 11], kLetters[number - 11], false);
            else if (number == 20)
                Robot(p, QColor(255, 190, 40), "F", true);
            break;
        }
    }
}

}  // namespace

// A number out of range gives a null icon; that includes 0, which the View uses for no picture.
QIcon ListIcon(int number) {
    if (number < 1 || number > kListIconCount) return QIcon();
    // Each picture is drawn on a 16 x 16 grid, centred in the square of the size asked.
    return PaintedIcon([number](QPainter& p, const QRectF& rect) {
        const qreal side = qMin(rect.width(), rect.height());
        // The shift comes before the scaling, so it counts in units of the target rectangle: in
        // one of 40 x 32 the side is 32, the picture moves 4 to the right and is drawn at twice
        // the grid size.
        p.translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
        p.scale(side / 16.0, side / 16.0);
        PaintPicture(p, number);
    });
}

// The list is 0-based while the numbers start at 1, so picture n is at index n - 1.
QList<QIcon> ListIcons() {
    QList<QIcon> all;
    for (int n = 1; n <= kListIconCount; ++n) all.append(ListIcon(n));
    return all;
}

// Puts the pictures side by side in number order, each in a square of the given size: at size 16,
// picture 3 starts at x = 32.
QImage ListIconStrip(int size) {
    QImage strip(size * kListIconCount, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before the pictures, which leave parts
    // of their squares unpainted.
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (int n = 1; n <= kListIconCount; ++n)
        ListIcon(n).paint(&p, QRect((n - 1) * size, 0, size, size));
    return strip;
}

}  // namespace ui::qt
