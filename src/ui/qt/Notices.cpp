/*
 * Queues message boxes and shows them one after another over the main window. Both add() and
 * windowShown() lead through arm() to next(), which shows the front notice or returns while a
 * visible box, a hidden window or the settle timer holds it back. Closing a box arms the queue
 * again, which brings up the one behind it.
 */
#include "ui/qt/Notices.h"

#include <QWidget>

namespace ui::qt {

namespace {
constexpr int kSettleMs = 150;  // a window manager's moves of a new window come this close together
}

Notices::Notices(QWidget& window) : window_(window) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    QObject::connect(&settle_, &QTimer::timeout, &context_, [this] { next(); });
}

void Notices::windowShown(bool beingPlaced) {
    placed_ = true;
    // Each further call restarts the wait: moves at 0 and 100 ms let the timer fire at 250 ms.
    if (beingPlaced) settle_.start();
    else arm();
}

void Notices::add(Notice notice, bool mergeIntoWaiting) {
    if (mergeIntoWaiting) {
        for (Notice& w : waiting_) {
            if (w.name != notice.name) continue;
            if (!w.text.split(QLatin1Char('\n')).contains(notice.text)) w.text += QLatin1Char('\n') + notice.text;
            return;
        }
    }
    waiting_.push_back(std::move(notice));
    arm();
}

void Notices::arm() {
    // Never in the caller's own call: the next pass of the event loop shows the box.
    if (armed_) return;
    armed_ = true;
    QTimer::singleShot(0, &context_, [this] {
        armed_ = false;
        next();
    });
}

void Notices::next() {
    if (showing_ && showing_->isVisible()) return;
    showing_ = nullptr;
    if (waiting_.empty() || !placed_ || !window_.isVisible() || settle_.isActive()) return;
    Notice n = std::move(waiting_.front());
    waiting_.pop_front();
    auto* box = new QMessageBox(n.icon, n.title, n.text, QMessageBox::Ok, n.over ? n.over.data() : &window_);
    box->setObjectName(n.name);
    box->setInformativeText(n.detail);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // A box deleted along with its parent may never send finished, so destroyed arms the queue
    // too.
    QObject::connect(box, &QDialog::finished, &context_, [this] { arm(); });
    QObject::connect(box, &QObject::destroyed, &context_, [this] { arm(); });
    showing_ = box;
    if (n.windowModal) {
        box->open();
    } else {
        box->setModal(false);
        box->show();
    }
}

}  // namespace ui::qt
