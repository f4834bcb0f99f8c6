#include "ui/qt/dialogs/DialogBody.h"

#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/qt/WindowHints.h"

namespace ui::qt {

namespace {

// The frame the window manager puts around a window: as around the dialog's main window when
// that is known, otherwise a generous guess (a title bar and thin borders).
QMargins FrameAllowance(const QDialog* dialog) {
    if (const QWidget* parent = dialog->parentWidget()) {
        const QWidget* top = parent->window();
        QRect outer = top->frameGeometry(), inner = top->geometry();
        QMargins m(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
        if (m.top() > 0) return m;
    }
    return QMargins(8, 32, 8, 8);
}

// Room for the title in the title bar, next to the window's icon and buttons.
int TitleWidth(const QDialog* dialog) {
    QFont bold = dialog->font();
    bold.setBold(true);
    QFontMetrics fm(bold);
    return fm.horizontalAdvance(dialog->windowTitle()) + 8 * fm.height();
}

class BodyFitter : public QObject {
public:
    BodyFitter(QDialog* dialog, QScrollArea* area, QWidget* body)
        : QObject(dialog), dialog_(dialog), area_(area), body_(body) {
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Before the dialog's own show handling, which would place it by a guess of the frame.
        if (watched == dialog_ && event->type() == QEvent::Show && !event->spontaneous()) {
            fit();
            place();
            KeepFromMinimising(dialog_);
        }
        return false;
    }

private:
    // The screen of the main window the dialog belongs to.
    QScreen* screen() const {
        const QWidget* parent = dialog_->parentWidget();
        return parent ? parent->window()->screen() : dialog_->screen();
    }

    void fit() {
        QSize want = body_->sizeHint().expandedTo(body_->minimumSizeHint());
        want.setWidth(std::max(want.width(), TitleWidth(dialog_)));
        QMargins frame = FrameAllowance(dialog_);
        QRect free = screen()->availableGeometry();
        QSize room(free.width() - frame.left() - frame.right(), free.height() - frame.top() - frame.bottom());
        QSize size = want;
        // A scroll bar takes room across the other direction.
        int bar = dialog_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area_);
        if (want.width() > room.width()) size.rheight() += bar;
        if (want.height() > room.height()) size.rwidth() += bar;
        dialog_->setFixedSize(size.boundedTo(room));
    }

    // Over the middle of the main window, with the whole frame, title bar included, inside the
    // free area of its screen. Before the window manager has framed the dialog, Qt places the
    // dialog's inside, so the frame is allowed for here.
    void place() {
        const QMargins frame = FrameAllowance(dialog_);
        const QRect free = screen()->availableGeometry();
        const QWidget* parent = dialog_->parentWidget();
        const QWidget* over = parent ? parent->window() : nullptr;
        QRect outer(QPoint(), dialog_->size().grownBy(frame));
        outer.moveCenter(over && over->isVisible() ? over->frameGeometry().center() : free.center());
        outer.moveLeft(std::clamp(outer.left(), free.left(), std::max(free.left(), free.right() + 1 - outer.width())));
        outer.moveTop(std::clamp(outer.top(), free.top(), std::max(free.top(), free.bottom() + 1 - outer.height())));
        dialog_->move(outer.topLeft() + QPoint(frame.left(), frame.top()));
    }

    QDialog* dialog_;
    QScrollArea* area_;
    QWidget* body_;
};

}  // namespace

void SetDialogBody(QDialog* dialog, QWidget* body) {
    auto* area = new QScrollArea(dialog);
    area->setObjectName(QStringLiteral("bodyArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(body);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    new BodyFitter(dialog, area, body);
}

}  // namespace ui::qt
