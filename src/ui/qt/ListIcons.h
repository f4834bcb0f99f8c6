#pragma once

#include <QIcon>
#include <QImage>
#include <QList>

// The channel list's small pictures, numbered 1 to 21 as the list's icon numbers are:
// 1 operator, 2-9 the eight products, 10 squelched, 11-19 other bots, 20 this bot (and bots of
// its kind), 21 a Blizzard representative. All are painted at run time for this program.
namespace ui::qt {

inline constexpr int kListIconCount = 21;
// Where a channel-list item keeps its icon number.
inline constexpr int kListIconRole = Qt::UserRole + 1;

// The picture for an icon number; a null icon for 0 or any number outside 1..21.
QIcon ListIcon(int number);
// All 21, index 0 holding picture 1.
QList<QIcon> ListIcons();
// The 21 pictures side by side at size x size pixels each (an image list strip).
QImage ListIconStrip(int size = 16);

}  // namespace ui::qt
