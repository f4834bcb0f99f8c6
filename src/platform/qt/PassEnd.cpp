#include "platform/qt/PassEnd.h"

#include <QAbstractEventDispatcher>
#include <QThread>
#include <QTimerEvent>
#include <algorithm>
#include <utility>

namespace platform::qt {

namespace {

// A task that queues itself again at the end of the pass runs again at once this many times,
// then at the next pass, so that it cannot keep the loop from blocking for ever.
constexpr int kRoundsPerPass = 8;

// This thread's queue while its event dispatcher lives.
thread_local PassEnd* current = nullptr;

}  // namespace

PassEnd::PassEnd(QAbstractEventDispatcher* dispatcher) : QObject(dispatcher) {
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &PassEnd::run);
    current = this;
}

PassEnd::~PassEnd() {
    if (current == this) current = nullptr;
}

PassEnd* PassEnd::running() {
    // Only a running event loop says when it is about to block; a loop spun by hand (a test
    // calling processEvents) never does.
    if (QThread::currentThread()->loopLevel() == 0) return nullptr;
    if (current) return current;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher ? new PassEnd(dispatcher) : nullptr;
}

void PassEnd::forget(const PassEndTask* task) {
    if (current) current->cancel(task);
}

bool PassEnd::holds(const PassEndTask* task) { return current && current->queued(task); }

void PassEnd::queue(PassEndTask* task) {
    cancel(task);
    queued_.push_back(task);
}

void PassEnd::cancel(const PassEndTask* task) {
    std::erase(queued_, task);
    std::replace(running_.begin(), running_.end(), const_cast<PassEndTask*>(task), static_cast<PassEndTask*>(nullptr));
}

bool PassEnd::queued(const PassEndTask* task) const {
    return std::find(queued_.begin(), queued_.end(), task) != queued_.end() ||
           std::find(running_.begin(), running_.end(), task) != running_.end();
}

// Runs what was queued in the order it was queued, and what that queues in turn, for a bounded
// number of rounds; the rest waits for the spill, a zero-time timer that wakes the loop again.
void PassEnd::run() {
    for (int round = 0; round < kRoundsPerPass && !queued_.empty(); ++round) {
        running_.swap(queued_);
        for (std::size_t i = 0; i < running_.size(); ++i) {
            PassEndTask* task = std::exchange(running_[i], nullptr);
            if (task) task->runAtPassEnd();
        }
        running_.clear();
    }
    if (!queued_.empty() && !spill_.isActive()) spill_.start(0, this);
}

void PassEnd::timerEvent(QTimerEvent* event) {
    if (event->timerId() != spill_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    spill_.stop();
    run();
}

}  // namespace platform::qt
