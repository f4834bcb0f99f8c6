// The Qt clock's single shots of 0 ms inside a running event loop: they wait for the end of
// the pass instead of a timer each, and behave as timers all the same.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/qt/QtClock.h"

namespace {

using platform::CreateSingleShotTimer;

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
