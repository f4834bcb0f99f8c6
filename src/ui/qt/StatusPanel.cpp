#include "ui/qt/StatusPanel.h"

#include <QResizeEvent>

namespace ui::qt {

StatusPanel::StatusPanel(QWidget* parent) : QLabel(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);  // panels side by side stay apart
    setMargin(1);
    setIndent(3);
    // The bar decides the width; the text never widens the panel.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(1);
}

void StatusPanel::setFullText(const QString& text) {
    full_ = text;
    fit();
}

void StatusPanel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

// The whole text where it fits. A text of the form "Caption: value" that does not gives up its
// caption first ("Connec…: 127.0.0.1"), so that a value that fits is always shown whole; only
// a value too long for the panel is cut at its end.
QString StatusPanel::shownText(const QString& full, const QFontMetrics& metrics, int room) {
    room = std::max(room, 0);
    if (metrics.horizontalAdvance(full) <= room) return full;
    const qsizetype colon = full.indexOf(QLatin1String(": "));
    if (colon > 0) {
        const QString value = full.mid(colon);  // ": value"
        const int captionRoom = room - metrics.horizontalAdvance(value);
        const QString caption = metrics.elidedText(full.left(colon), Qt::ElideRight, captionRoom);
        if (captionRoom > 0 && !caption.isEmpty()) return caption + value;
    }
    return metrics.elidedText(full, Qt::ElideRight, room);
}

void StatusPanel::fit() {
    const QString shown = shownText(full_, fontMetrics(), contentsRect().width() - 2 * margin() - indent());
    if (shown != text()) setText(shown);
    setToolTip(shown == full_ ? QString() : full_);
}

}  // namespace ui::qt
