#pragma once
#include <QBasicTimer>
#include <QObject>
#include <vector>

class QAbstractEventDispatcher;

namespace platform::qt {

// Work due at the end of the current pass of the event loop. A task takes itself out of the
// queue (PassEnd::forget) before it goes.
class PassEndTask {
public:
    virtual void runAtPassEnd() = 0;

protected:
    ~PassEndTask() = default;
};

// The work due at the end of the current pass of this thread's running event loop: it runs when
// the loop is about to block, in the order it was queued, with no timer registered and no event
// posted for it. Socket data and timers are handled after the loop says it is about to block, so
// what they queue runs at the end of the pass that follows, before the loop blocks again. One
// queue serves the whole thread (the clock's zero-time single shots and the panes alike); it is
// made with the thread's event dispatcher and goes with it. Work for the end of the pass belongs
// here, not in a slot of its own on the loop's aboutToBlock: what such a slot queues after the
// queue has run waits until the loop next wakes.
class PassEnd : public QObject {
public:
    // The queue of the loop running on this thread, or null when none runs that says it is
    // about to block (no loop, or one spun by hand): there the work goes the ordinary way.
    static PassEnd* running();
    // Takes a task out of this thread's queue; a task stopped or destroyed by an earlier one of
    // the same batch does not run.
    static void forget(const PassEndTask* task);
    // True while the task waits in this thread's queue or in the batch that runs.
    static bool holds(const PassEndTask* task);

    // Queued again, a task goes after the others, as a timer started again counts from now.
    void queue(PassEndTask* task);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    explicit PassEnd(QAbstractEventDispatcher* dispatcher);
    ~PassEnd() override;
    void cancel(const PassEndTask* task);
    bool queued(const PassEndTask* task) const;
    void run();

    std::vector<PassEndTask*> queued_;
    std::vector<PassEndTask*> running_;
    QBasicTimer spill_;  // for what is queued again and again within one pass
};

}  // namespace platform::qt
