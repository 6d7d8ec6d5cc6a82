// Unmount When Idle on the simulated Mac: the registry's counters of the real
// simulated disk decide, and the inventory's own idle unmount runs diskutil.

#include "Managers/IdleUnmountManager.h"

#include "support/VolumeOperationsFixture.h"

using namespace larkspire;
using namespace larkspire::test;

namespace {

// Connects an IdleUnmountManager to the simulated Mac through callbacks. The inventory comes from
// the real volume manager, the unmount goes back to it, and the results are kept in `outcomes` and
// `feedback` for the tests to read.
class IdleUnmountOnSimulatedMacTest : public VolumeOperationsFixture {
protected:
    void SetUp() override
    {
        VolumeOperationsFixture::SetUp();
        IdleUnmountManager::Operations operations;
        operations.scheduler = &scheduler;
        operations.inventory = [this] {
            // A fresh snapshot is built on each call, so a check sees the disks and busy volumes
            // of that moment. Where no disk list is available, it gets an empty one.
            IdleUnmountManager::Inventory inventory;
            inventory.disks = manager->physicalDisks().value_or(QList<PhysicalDisk>());
            inventory.isStale = manager->isShowingStaleDisks();
            inventory.unverifiedDiskIDs = manager->unverifiedDiskIDs();
            inventory.busyVolumeIDs = manager->busyVolumeIDs();
            return inventory;
        };
        operations.unmountIdleVolume = [this](const Volume &volume, std::function<void(bool)> completion) {
            // The result is recorded before it is passed on, so `outcomes` has one entry for each
            // finished unmount, failed ones included.
            manager->unmountIdleVolume(volume, [this, completion](bool unmounted) {
                outcomes.append(unmounted);
                completion(unmounted);
            });
        };
        // Returning false reports that no notification was shown; the test below expects the text
        // in `feedback` instead.
        operations.notifyUnmounted = [](const QString &, const QString &) { return false; };
        operations.showFeedback = [this](const QString &message, const QString &) { feedback.append(message); };
        idle = std::make_unique<IdleUnmountManager>(*store, operations);
    }

    void TearDown() override
    {
        // The callbacks in `idle` reach into the fixture, so it goes before the base class tears
        // down.
        idle.reset();
        VolumeOperationsFixture::TearDown();
    }

    /// Moves the clock and the timer on by one period and waits for the check.
    void nextCheck()
    {
        // Read before time moves, so a check that finishes during advance() still counts as new.
        const int before = idle->evaluatedChecks();
        // `clockMs` holds milliseconds while setClock() takes seconds: 60000 becomes 60 + 30 = 90.
        // The scheduler moves by the same 30 s, which keeps the two in step.
        setClock(double(clockMs.load()) / 1000 + 30);
        scheduler.advance(30000);
        ASSERT_TRUE(waitUntil([&] { return idle->evaluatedChecks() > before; }));
    }

    bool photosMounted()
    {
        const auto photos = volume(QStringLiteral("Photos"));
        return photos && photos->isMounted;
    }

    std::unique_ptr<IdleUnmountManager> idle;
    QList<bool> outcomes;
    QStringList feedback;
};

} // namespace

TEST_F(IdleUnmountOnSimulatedMacTest, AVolumeWhoseCountersStopIsUnmounted)
{
    const std::optional<Volume> photos = volume(QStringLiteral("Photos"));
    ASSERT_TRUE(photos && photos->isMounted);
    ASSERT_TRUE(store->setIdleUnmountMinutes(1, *photos));
    idle->start();
    EXPECT_EQ(idle->timerInterval(), 30);
    ASSERT_TRUE(waitUntil([&] { return idle->evaluatedChecks() == 1; }));
    ASSERT_TRUE(idle->tracker().isTracking(photos->id)) << "Photos on its USB disk is a candidate";

    // Reads and writes on the disk keep it mounted.
    for (int i = 0; i < 3; ++i) {
        // Activity has to come before each check, so that the counters differ from those of the
        // check before.
        ASSERT_TRUE(mac.control(QStringLiteral("io"), {QStringLiteral("disk2"), QStringLiteral("--reads"),
                                                       QStringLiteral("3"), QStringLiteral("--writes"),
                                                       QStringLiteral("1")})
                        .succeeded());
        nextCheck();
        EXPECT_TRUE(outcomes.isEmpty());
    }

    // The counters stop: a minute later the volume is unmounted.
    nextCheck();
    // One quiet period is only 30 s, half of the one-minute limit.
    EXPECT_TRUE(outcomes.isEmpty());
    nextCheck();
    // The recorded outcome and the refreshed volume list are separate signals, so both are
    // awaited.
    ASSERT_TRUE(waitUntil([&] { return !outcomes.isEmpty() && !photosMounted(); }));
    EXPECT_EQ(outcomes, QList<bool>{true});
    EXPECT_EQ(feedback, QStringList{"Unmounted “Photos” after 1\u00a0minute without disk activity."});
    EXPECT_TRUE(waitUntil([&] { return drives().busyVolumeIDs().isEmpty(); }));
}
