#pragma once

#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <functional>

class QPainter;

// The program's own pictures, painted at run time at whatever pixel size is asked, so they
// stay crisp at any device pixel ratio.
namespace ui::qt {

enum class ButtonPicture {
    Connect, Disconnect, Options, WhisperOptions, AccessList,
    User1, User2, User3, User4, User5, User6,
};

// Paints a picture into a rectangle of any size.
using PaintFn = std::function<void(QPainter&, const QRectF&)>;
// An icon that paints itself afresh for each size, mode and pixel ratio it is asked for.
QIcon PaintedIcon(PaintFn paint);

// A button face; the picture is drawn to the requested size.
QIcon ButtonIcon(ButtonPicture which);
// The window and tray icon.
QIcon WindowIcon();
// The built-in background of the main window at a logical size and device pixel ratio.
QPixmap BuiltInBackground(QSize logical, qreal devicePixelRatio);

}  // namespace ui::qt
