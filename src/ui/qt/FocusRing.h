#pragma once

class QPainter;
class QRect;

namespace ui::qt {

// The ring a control of the window draws around itself while it has the keyboard focus: a light
// line with a dark one inside it, so that it shows over a black pane and a bright picture alike.
void PaintFocusRing(QPainter& painter, const QRect& around);
// How far the ring reaches in from the edges, in pixels.
constexpr int kFocusRingWidth = 2;

}  // namespace ui::qt
