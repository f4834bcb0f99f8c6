// The end-of-pass queue of a running event loop, and the Qt clock's single shots of 0 ms in it:
// they wait for the end of the pass instead of a timer each, and behave as timers all the same.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/PassEnd.h"
#include "platform/qt/QtClock.h"

namespace {

using platform::CreateSingleShotTimer;
using platform::qt::PassEnd;

// A task that calls back, as a pane's flush does.
struct Task final : platform::qt::PassEndTask {
    explicit Task(std::function<void()> f) : run(std::move(f)) {}
    ~Task() { PassEnd::forget(this); }
    void runAtPassEnd() override { run(); }
    std::function<void()> run;
};

// Runs `body` inside a running event loop, which ends when `done` is called (or after 10 s,
// which fails the test).
void InRunningLoop(const std::function<void(std::function<void()> done)>& body) {
    QEventLoop loop;
    bool finished = false;
    QTimer::singleShot(0, &loop, [&] { body([&] { finished = true; loop.quit(); }); });
    QTimer::singleShot(10000, &loop, [&] { loop.quit(); });
    loop.exec();
    EXPECT_TRUE(finished) << "the loop did not get to the end";
}

TEST(PassEndTest, SingleShotsOfTheEndOfThePassRunOnceEachInTheOrderStarted) {
    platform::qt::QtClock clock;
    std::string ran;
    auto a = CreateSingleShotTimer(clock, 0, [&] { ran += 'a'; });
    auto b = CreateSingleShotTimer(clock, 0, [&] { ran += 'b'; });
    auto stopped = CreateSingleShotTimer(clock, 0, [&] { ran += 'x'; });
    auto later = CreateSingleShotTimer(clock, 0, [&] { ran += 'x'; });
    std::unique_ptr<platform::Timer> gone = CreateSingleShotTimer(clock, 0, [&] { ran += 'x'; });
    std::unique_ptr<platform::Timer> check;
    // The first to run stops one further on in the same batch and destroys another.
    auto first = CreateSingleShotTimer(clock, 0, [&] {
        ran += '1';
        later->stop();
        gone.reset();
    });
    InRunningLoop([&](std::function<void()> done) {
        first->start();
        b->start();
        a->start();
        b->start();  // started again before it ran: once, after a
        stopped->start();
        later->start();
        gone->start();
        stopped->stop();
        EXPECT_TRUE(a->isActive());
        EXPECT_FALSE(stopped->isActive());
        check = CreateSingleShotTimer(clock, 0, [&, done] {
            EXPECT_EQ(ran, "1ab");
            EXPECT_FALSE(a->isActive());
            done();
        });
        check->start();
    });
    EXPECT_EQ(ran, "1ab");
}

// What a task queues while the batch runs runs in the same pass, before the loop wakes again,
// after what was queued before it, timers and other tasks alike.
TEST(PassEndTest, WhatATaskQueuesRunsInTheSamePassInTheOrderQueued) {
    platform::qt::QtClock clock;
    std::string ran;
    std::unique_ptr<platform::Timer> timer;
    Task second([&] { ran += '2'; });
    Task third([&] { ran += '3'; });
    Task first([&] {
        ran += '1';
        PassEnd::running()->queue(&second);
        timer->start();
        PassEnd::running()->queue(&third);
    });
    timer = CreateSingleShotTimer(clock, 0, [&] { ran += 't'; });
    QObject wakes;  // marks each time the loop wakes
    InRunningLoop([&](std::function<void()> done) {
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &wakes,
                         [&] { ran += '.'; });
        ASSERT_NE(PassEnd::running(), nullptr);
        PassEnd::running()->queue(&first);
        EXPECT_TRUE(PassEnd::holds(&first));
        auto check = std::make_shared<Task>([&, done] {
            ran += '|';
            done();
        });
        // Queued by the last of them, after the others of its round.
        third.run = [&, check] {
            ran += '3';
            PassEnd::running()->queue(check.get());
        };
    });
    ASSERT_NE(ran.find('1'), std::string::npos);
    EXPECT_EQ(ran.substr(ran.find('1'), ran.find('|') + 1 - ran.find('1')), "12t3|");
}

TEST(PassEndTest, ASingleShotThatStartsItselfAgainLetsTheLoopGoOn) {
    platform::qt::QtClock clock;
    int runs = 0;
    std::unique_ptr<platform::Timer> again;
    again = CreateSingleShotTimer(clock, 0, [&] {
        ++runs;
        again->start();
    });
    InRunningLoop([&](std::function<void()> done) {
        again->start();
        // An ordinary timer still gets its turn while the other one keeps going.
        QTimer::singleShot(20, [&, done] {
            again->stop();
            EXPECT_GT(runs, 1);
            done();
        });
    });
}

TEST(PassEndTest, OutsideARunningLoopASingleShotIsAnOrdinaryTimer) {
    platform::qt::QtClock clock;
    int runs = 0;
    auto t = CreateSingleShotTimer(clock, 0, [&] { ++runs; });
    t->start();
    EXPECT_TRUE(t->isActive());
    for (int i = 0; i < 100 && runs == 0; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(t->isActive());
}

}  // namespace
