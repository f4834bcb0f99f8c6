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

void StatusPanel::fit() {
    int room = contentsRect().width() - 2 * margin() - indent();
    QString shown = fontMetrics().elidedText(full_, Qt::ElideRight, std::max(room, 0));
    if (shown != text()) setText(shown);
    setToolTip(shown == full_ ? QString() : full_);
}

}  // namespace ui::qt
