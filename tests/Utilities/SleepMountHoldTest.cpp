/*
 * Posts sleep and wake notifications by hand to a hold on mounting, and checks that work handed
 * over in between is kept back until the wake, or until a bound has passed without one. The test
 * moves the scheduler's clock itself, so the bound is reached without real waiting. Released work
 * arrives through the event loop, which is why the tests check the hold's state at once but spin
 * for the results.
 */
#include "Utilities/SleepMountHold.h"

#include "Platform/NotificationCenter.h"
#include "Platform/Workspace.h"
#include "support/ManualScheduler.h"
#include "support/TestWaiting.h"

#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>
#include <thread>

using namespace larkspire;
using test::spinUntil;

TEST(SleepMountHold, WorkAskedForBetweenWillSleepAndWakeRunsAtWakeInOrder)
{
    NotificationCenter workspace;
    ManualScheduler scheduler;
    SleepMountHold hold(&workspace, &scheduler);
    QStringList ran;
    // Awake: the caller goes on itself.
    EXPECT_FALSE(hold.deferUntilWake([&] { ran << "awake"; }, "A volume mount"));

    workspace.post(Workspace::WillSleepNotification);
    EXPECT_TRUE(hold.isHeld());
    EXPECT_TRUE(hold.deferUntilWake([&] { ran << "first"; }, "A volume mount"));
    // Share mounts may be asked for on any thread.
    bool deferred = false;
    // Joining before the flag is read lets a plain bool carry the other thread's answer.
    std::thread([&] { deferred = hold.deferUntilWake([&] { ran << "second"; }, "A share mount"); }).join();
    EXPECT_TRUE(deferred);
    // Work queued to the event loop too early would run here and fill the list.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran.isEmpty());

    workspace.post(Workspace::DidWakeNotification);
    EXPECT_FALSE(hold.isHeld());
    ASSERT_TRUE(spinUntil([&] { return ran.size() == 2; }));
    EXPECT_EQ(ran, QStringList({"first", "second"}));
}

TEST(SleepMountHold, AWakeThatNeverComesLetsGoAfterItsBound)
{
    NotificationCenter workspace;
    ManualScheduler scheduler;
    SleepMountHold hold(&workspace, &scheduler);
    QStringList ran;
    // An earlier sleep and wake: its bound must not end the next hold early.
    workspace.post(Workspace::WillSleepNotification);
    // A bound still running after this wake would end half a bound into the second hold, and the
    // check one millisecond before that hold's own bound would fail.
    scheduler.advance(SleepMountHold::releaseWithoutWakeMs / 2);
    workspace.post(Workspace::DidWakeNotification);

    workspace.post(Workspace::WillSleepNotification);
    ASSERT_TRUE(hold.deferUntilWake([&] { ran << "mount"; }, "Mount All"));
    scheduler.advance(SleepMountHold::releaseWithoutWakeMs - 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(hold.isHeld());
    EXPECT_TRUE(ran.isEmpty());
    scheduler.advance(1);
    EXPECT_FALSE(hold.isHeld());
    ASSERT_TRUE(spinUntil([&] { return !ran.isEmpty(); }));
    EXPECT_EQ(ran, QStringList({"mount"}));
}
