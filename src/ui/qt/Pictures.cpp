/*
 * Draws button faces, the window icon and the main window's background with QPainter instead of
 * loading image files. Each icon is a paint function inside a PaintedIconEngine, which calls it
 * again for every size and mode Qt asks for. ButtonPainter() picks the function for a button; it
 * calls Face() for the raised body and caption, and Face() calls back a glyph function with the
 * square left for it. Shapes are fractions of the box they are given, so they grow with it.
 */
#include "ui/qt/Pictures.h"

#include <QFontMetricsF>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>
#include <utility>

namespace ui::qt {
namespace {

class PaintedIconEngine : public QIconEngine {
public:
    explicit PaintedIconEngine(PaintFn fn) : fn_(std::move(fn)) {}
    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // The paint function leaves its own pen, brush and font behind; save and restore keep
        // them, and the opacity set here, from reaching whatever the caller paints next.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setRenderHint(QPainter::TextAntialiasing);
        if (mode == QIcon::Disabled) p->setOpacity(0.4);
        fn_(*p, QRectF(rect));
        p->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        // The pixmap is made in real pixels: a size of 32 x 32 at scale 2 gives 64 x 64, and the
        // picture is painted over all 64.
        QPixmap pm(size * scale);
        pm.fill(Qt::transparent);
        {
            QPainter p(&pm);
            paint(&p, QRect(QPoint(0, 0), pm.size()), mode, state);
        }
        // The ratio is set only after painting. Set earlier, it would make the painter count in
        // logical units, and a rectangle of pm.size() would run past the pixmap at any scale above
        // 1.
        pm.setDevicePixelRatio(scale);
        return pm;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    // The copy shares no state with this engine beyond a copy of the paint function.
    QIconEngine* clone() const override { return new PaintedIconEngine(fn_); }

private:
    PaintFn fn_;
};

// A raised face in the given hue, with a glyph on the left and a caption on the right.
void Face(QPainter& p, const QRectF& r, QColor hue, const QString& caption,
          const std::function<void(QPainter&, const QRectF&)>& glyph) {
    // Every margin, corner and font size below is a multiple of u, so a face 66 px high has the
    // same proportions as one of 33, with u at 2.
    qreal u = r.height() / 33.0;  // drawing unit: the design height is 33 px
    QRectF body = r.adjusted(u, u, -u, -u);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, hue.lighter(150));
    g.setColorAt(0.5, hue);
    g.setColorAt(1, hue.darker(180));
    p.setPen(QPen(hue.darker(250), u));
    p.setBrush(g);
    p.drawRoundedRect(body, 5 * u, 5 * u);
    // A gloss over the upper half.
    QRectF gloss = body.adjusted(2 * u, 2 * u, -2 * u, -body.height() / 2);
    // White that fades from partly opaque to fully transparent lets the hue show through, so one
    // gloss serves every colour of button.
    QLinearGradient gg(gloss.topLeft(), gloss.bottomLeft());
    gg.setColorAt(0, QColor(255, 255, 255, 110));
    gg.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gg);
    p.drawRoundedRect(gloss, 4 * u, 4 * u);

    // The glyph, centred; the caption beside it only on a face wide enough to read it.
    QFont f(QStringLiteral("Sans Serif"));
    f.setBold(true);
    // The cast cuts fractions off, so a very low face would give 0, which is not a valid pixel
    // size for QFont; 1 is the least.
    f.setPixelSize(qMax(1, int(9 * u)));
    QFontMetricsF fm(f);
    qreal side = body.height() - 8 * u;
    qreal textWidth = fm.horizontalAdvance(caption);
    // At a height of 33, u is 1, the body is 31 high and the glyph 23 wide. A caption 50 wide then
    // needs a body of 23 + 50 + 12 = 85, that is a face 87 wide. Anything narrower shows the glyph
    // alone, in the middle.
    bool withCaption = body.width() >= side + textWidth + 12 * u;
    qreal left = withCaption ? body.left() + 4 * u : body.center().x() - side / 2;
    QRectF glyphBox(left, body.top() + 4 * u, side, side);
    glyph(p, glyphBox);
    if (!withCaption) return;
    // The box starts 2u after the glyph and ends 2u before the body's right edge. With the 12u
    // asked for above, it is at least 4u wider than the caption.
    QRectF text(glyphBox.right() + 2 * u, body.top(), body.right() - glyphBox.right() - 4 * u, body.height());
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, 140));
    // The same caption goes down twice, first dark and a little lower to the right, so the white
    // one on top stands out from the gradient.
    p.drawText(text.translated(u * 0.7, u * 0.7), Qt::AlignCenter, caption);
    p.setPen(Qt::white);
    p.drawText(text, Qt::AlignCenter, caption);
}

void Plug(QPainter& p, const QRectF& b, bool joined) {
    qreal w = b.width();
    QPen pen(Qt::white, w * 0.09, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::white);
    qreal cy = b.center().y();
    // The gap moves only the socket. With w = 100 and b.left() = 0 the prongs end at 50; the
    // socket starts there when joined and at 66 when apart.
    qreal gap = joined ? 0 : w * 0.16;
    // Left half: a cable and a body with two prongs.
    QRectF left(b.left() + w * 0.18, cy - w * 0.16, w * 0.2, w * 0.32);
    p.drawLine(QPointF(b.left(), cy), left.topLeft() + QPointF(0, w * 0.16));
    p.drawRoundedRect(left, w * 0.04, w * 0.04);
    p.drawLine(QPointF(left.right(), cy - w * 0.08), QPointF(left.right() + w * 0.12, cy - w * 0.08));
    p.drawLine(QPointF(left.right(), cy + w * 0.08), QPointF(left.right() + w * 0.12, cy + w * 0.08));
    // Right half: the socket.
    QRectF right(left.right() + w * 0.12 + gap, cy - w * 0.2, w * 0.22, w * 0.4);
    if (right.right() > b.right()) right.moveRight(b.right());
    p.drawRoundedRect(right, w * 0.05, w * 0.05);
    if (!joined) {
        p.setPen(QPen(QColor(255, 230, 80), w * 0.07, Qt::SolidLine, Qt::RoundCap));
        // The middle of the gap: 58 in the same example. One yellow stroke goes above the prongs
        // and one below, as sparks where the two halves parted.
        qreal x = left.right() + w * 0.12 + gap / 2;
        p.drawLine(QPointF(x - w * 0.05, cy - w * 0.32), QPointF(x + w * 0.03, cy - w * 0.24));
        p.drawLine(QPointF(x - w * 0.05, cy + w * 0.32), QPointF(x + w * 0.03, cy + w * 0.24));
    }
}

void Gear(QPainter& p, const QRectF& b) {
    QPointF c = b.center();
    qreal ro = b.width() * 0.46, ri = b.width() * 0.34;
    QPainterPath path;
    const int teeth = 8;
    // Sixteen steps of 22.5 degrees go once round, even ones at the outer radius and odd ones at
    // the inner. Each step adds its two corners half a step either side of its middle, so step 0
    // runs from -11.25 to 11.25 degrees and makes the first tooth.
    for (int i = 0; i < teeth * 2; ++i) {
        qreal a0 = (i - 0.5) * 3.14159265358979 / teeth, a1 = (i + 0.5) * 3.14159265358979 / teeth;
        qreal r = (i % 2 == 0) ? ro : ri;
        QPointF p0 = c + QPointF(r * std::cos(a0), r * std::sin(a0));
        QPointF p1 = c + QPointF(r * std::cos(a1), r * std::sin(a1));
        if (i == 0) path.moveTo(p0); else path.lineTo(p0);
        path.lineTo(p1);
    }
    path.closeSubpath();
    path.addEllipse(c, b.width() * 0.14, b.width() * 0.14);
    // With odd-even filling the circle inside the outline is a hole, and the button's colour shows
    // through the hub.
    path.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(path);
}

void Bubble(QPainter& p, const QRectF& b) {
    qreal w = b.width();
    QRectF body(b.left(), b.top() + w * 0.1, w, w * 0.62);
    QPainterPath path;
    path.addRoundedRect(body, w * 0.2, w * 0.2);
    QPolygonF tail;
    // The tail starts 1 unit above the bottom of the body, so the two shapes overlap and no seam
    // shows between them. Winding fill keeps that overlap filled, where the path's default
    // odd-even rule would cut it out.
    tail << QPointF(b.left() + w * 0.22, body.bottom() - 1) << QPointF(b.left() + w * 0.12, b.bottom())
         << QPointF(b.left() + w * 0.48, body.bottom() - 1);
    path.addPolygon(tail);
    path.setFillRule(Qt::WindingFill);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(path.simplified());
    p.setBrush(QColor(90, 60, 150));
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(body.left() + w * (0.28 + 0.22 * i), body.center().y()), w * 0.06, w * 0.06);
}

void Key(QPainter& p, const QRectF& b) {
    qreal w = b.width();
    QPointF ring(b.left() + w * 0.3, b.center().y());
    QPainterPath path;
    path.addEllipse(ring, w * 0.26, w * 0.26);
    path.addEllipse(ring, w * 0.1, w * 0.1);
    // The shaft starts inside the ring's band and ends at the right edge of the box (0.3 + 0.2 +
    // 0.5 of its width); the two teeth hang down from its middle line.
    path.addRect(QRectF(ring.x() + w * 0.2, ring.y() - w * 0.07, w * 0.5, w * 0.14));
    path.addRect(QRectF(b.left() + w * 0.78, ring.y(), w * 0.1, w * 0.22));
    path.addRect(QRectF(b.left() + w * 0.6, ring.y(), w * 0.1, w * 0.16));
    path.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 215, 70));
    p.drawPath(path);
}

void Person(QPainter& p, const QRectF& b, int n) {
    qreal w = b.width();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(b.left() + w * 0.4, b.top() + w * 0.28), w * 0.2, w * 0.2);
    QPainterPath body;
    body.moveTo(b.left() + w * 0.04, b.bottom());
    body.cubicTo(b.left() + w * 0.04, b.top() + w * 0.5, b.left() + w * 0.76, b.top() + w * 0.5,
                 b.left() + w * 0.76, b.bottom());
    body.closeSubpath();
    p.drawPath(body);
    // Drawn after the body so that it covers the shoulder. It reaches 0.05 of the width past the
    // right of the box, which is less than the 2u that Face() leaves before the caption.
    QRectF badge(b.left() + w * 0.55, b.top() + w * 0.45, w * 0.5, w * 0.5);
    p.setBrush(QColor(230, 60, 40));
    p.drawEllipse(badge);
    QFont f(QStringLiteral("Sans Serif"));
    f.setBold(true);
    f.setPixelSize(qMax(1, int(w * 0.42)));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, QString::number(n));
}

PaintFn ButtonPainter(ButtonPicture which) {
    switch (which) {
    case ButtonPicture::Connect:
        return [](QPainter& p, const QRectF& r) {
            Face(p, r, QColor(30, 140, 50), QStringLiteral("Connect"),
                 [](QPainter& q, const QRectF& b) { Plug(q, b, true); });
        };
    case ButtonPicture::Disconnect:
        return [](QPainter& p, const QRectF& r) {
            Face(p, r, QColor(170, 35, 30), QStringLiteral("Disconnect"),
                 [](QPainter& q, const QRectF& b) { Plug(q, b, false); });
        };
    case ButtonPicture::Options:
        return [](QPainter& p, const QRectF& r) { Face(p, r, QColor(40, 80, 160), QStringLiteral("Options"), Gear); };
    case ButtonPicture::WhisperOptions:
        return [](QPainter& p, const QRectF& r) { Face(p, r, QColor(110, 60, 160), QStringLiteral("Whisper"), Bubble); };
    case ButtonPicture::AccessList:
        return [](QPainter& p, const QRectF& r) { Face(p, r, QColor(150, 100, 20), QStringLiteral("Access"), Key); };
    default: {
        // The number comes from the order of the enum: User1 gives 1 and User6 gives 6. The User
        // values must stay together and in order, and a new picture of another kind needs its own
        // case, or it would land here with a wrong number.
        int n = static_cast<int>(which) - static_cast<int>(ButtonPicture::User1) + 1;
        // n is captured by value because the painter is called long after this function has
        // returned.
        return [n](QPainter& p, const QRectF& r) {
            Face(p, r, QColor(40, 110, 130), QStringLiteral("User %1").arg(n),
                 [n](QPainter& q, const QRectF& b) { Person(q, b, n); });
        };
    }
    }
}

void PaintWindowIcon(QPainter& p, const QRectF& r) {
    qreal s = qMin(r.width(), r.height());
    // A square in the middle of the rectangle keeps the icon from being stretched: in 48 x 32 at
    // the origin, s is 32 and the square starts at x = 8.
    QRectF sq(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    QRadialGradient g(sq.center() - QPointF(s * 0.2, s * 0.2), s * 0.9);
    g.setColorAt(0, QColor(60, 110, 220));
    g.setColorAt(1, QColor(10, 20, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(sq.adjusted(s * 0.03, s * 0.03, -s * 0.03, -s * 0.03), s * 0.2, s * 0.2);
    // A speech bubble with the letter F.
    QRectF bubble(sq.left() + s * 0.16, sq.top() + s * 0.16, s * 0.68, s * 0.52);
    QPainterPath path;
    path.addRoundedRect(bubble, s * 0.14, s * 0.14);
    QPolygonF tail;
    tail << QPointF(bubble.left() + s * 0.16, bubble.bottom() - 1) << QPointF(bubble.left() + s * 0.08, sq.bottom() - s * 0.14)
         << QPointF(bubble.left() + s * 0.38, bubble.bottom() - 1);
    path.addPolygon(tail);
    path.setFillRule(Qt::WindingFill);
    p.setBrush(QColor(255, 200, 40));
    // As in Bubble(), the tail overlaps the body, and simplified() turns the two into one outline.
    p.drawPath(path.simplified());
    QFont f(QStringLiteral("Sans Serif"));
    f.setBold(true);
    f.setPixelSize(qMax(1, int(s * 0.42)));
    p.setFont(f);
    p.setPen(QColor(10, 20, 70));
    p.drawText(bubble, Qt::AlignCenter, QStringLiteral("F`"));
}

}  // namespace

// The QIcon takes ownership of the engine and deletes it, so nothing here frees it.
QIcon PaintedIcon(PaintFn paint) { return QIcon(new PaintedIconEngine(std::move(paint))); }

QIcon ButtonIcon(ButtonPicture which) { return PaintedIcon(ButtonPainter(which)); }

QIcon WindowIcon() { return PaintedIcon(PaintWindowIcon); }

QPixmap BuiltInBackground(QSize logical, qreal dpr) {
    // An empty size gives a null pixmap; a painter could not be opened on one.
    if (logical.isEmpty()) return {};
    QPixmap pm(logical * dpr);
    // Here the ratio is set before painting, unlike in scaledPixmap(), so that everything below is
    // laid out in logical units and the lines keep the same spacing and width at any ratio.
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::black);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r(QPointF(0, 0), QSizeF(logical));
    // A dark blue glow from the upper left, fading to black.
    QRadialGradient glow(QPointF(r.width() * 0.15, r.height() * 0.1), qMax(r.width(), r.height()) * 0.9);
    // Past the radius the last colour goes on, so the far corner is plain black. For 1000 x 600
    // the centre is (150, 60) and the radius 900.
    glow.setColorAt(0, QColor(16, 34, 78));
    glow.setColorAt(1, QColor(0, 0, 0));
    p.fillRect(r, glow);
    // Faint diagonal lines.
    p.setPen(QPen(QColor(40, 70, 140, 45), 1));
    // Each line climbs at 45 degrees from the bottom edge to the top. Starting at minus the height
    // covers the upper left as well: at 100 x 60, x runs from -60 to 84 in steps of 18, and the
    // first line only touches the corner (0, 0).
    for (qreal x = -r.height(); x < r.width(); x += 18) p.drawLine(QPointF(x, r.height()), QPointF(x + r.height(), 0));
    return pm;
}

}  // namespace ui::qt
