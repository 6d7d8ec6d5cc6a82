/*
 * Ejects and force-ejects the disk that holds Photos against a simulated Mac, then judges the
 * outcome by what was left behind: launched commands, alerts, keep-alive suppressions, wake-plan
 * edits and the set of disks marked as ejecting. A test first shapes the state (protection, busy
 * marks, an injected fault, a process holding a volume), then calls `eject` and waits for its
 * completion. `forceEject` is called without a completion, so its tests poll for effects instead.
 * Two plain tests at the end check the rules for choosing an outcome and for editing the wake
 * plan, without the fixture.
 */
#include "Managers/DriveManager.h"

#include "Managers/ForceEjectOutcome.h"
#include "support/VolumeOperationsFixture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {

// The whole-disk identifier that diskutil receives and that marks the disk as ejecting. Volumes of
// this disk can carry another number: Data is disk3s1, yet a busy Data blocks ejecting disk2.
const QString kUSB = QStringLiteral("disk2");

class DriveManagerEjectTest : public VolumeOperationsFixture {
protected:
    // Returns a copy and dereferences without a check, so call it only while Photos is listed. A
    // test that needs the disk after a successful eject has to take its copy first.
    PhysicalDisk usb() const { return *diskHolding(QStringLiteral("Photos")); }

    // Compares whole argument lists, so {"eject", "disk2"} does not match {"unmountDisk", "force",
    // "disk2"}.
    int launches(const QStringList &arguments) const
    {
        int n = 0;
        for (const QStringList &list : launcher.argumentLists())
            n += list == arguments ? 1 : 0;
        return n;
    }
    /// The diskutil runs that change something, in order: the refreshes' reads
    /// ("list", "info") and other tools (tmutil) run concurrently and are left out.
    std::vector<QStringList> diskutilOperations() const
    {
        std::vector<QStringList> operations;
        for (const InputRecordingLauncher::Launch &launch : launcher.launches()) {
            // `value(0)` yields an empty string for a launch without arguments, where `at(0)`
            // would be out of range.
            const QString verb = launch.arguments.value(0);
            if (launch.executable.endsWith(QLatin1String("/diskutil")) && verb != QLatin1String("list") &&
                verb != QLatin1String("info"))
                operations.push_back(launch.arguments);
        }
        return operations;
    }
    int diskutilVerbs() const { return int(diskutilOperations().size()); }

    // Makes the given process hold the device, so that unmounting it is refused. Callers assert
    // the returned flag, because without the holder the eject would succeed and the test would
    // check the wrong path.
    bool setBusy(const QString &device, const QString &pid, const QString &path) const
    {
        return mac.control(QStringLiteral("set-busy"),
                           {device, QStringLiteral("--pid"), pid, QStringLiteral("--path"), path})
            .succeeded();
    }

    // Needs the volume to be listed and to have a composite id, since both optionals are
    // dereferenced. After an eject, ask `keepAlive` with an id saved beforehand instead.
    bool isSuppressed(const QString &volumeName) const
    {
        return keepAlive->isSuppressed(*volume(volumeName)->compositeId());
    }
};

// Refusals ---------------------------------------------------------------------------

TEST_F(DriveManagerEjectTest, ProtectedVolumeIsRefusedBeforeABusyOne)
{
    // The refresh follows the store change, so the disk passed to `eject` is read from an
    // inventory taken after the protection was set.
    ASSERT_TRUE(store->protect(*volume(QStringLiteral("Photos"))));
    ASSERT_TRUE(refresh());
    // Both reasons for refusal now hold at once, so the message shows which check comes first.
    drives().setBusy(volume(QStringLiteral("Data"))->id, true);

    const auto result =
        waitForCompletion([&](OperationCompletion done) { drives().eject(usb(), true, std::move(done)); });
    ASSERT_TRUE(result.has_value());
    const QString text = QStringLiteral("The disk holding “Photos” has a protected volume, so it was not ejected.");
    EXPECT_EQ(result->errorMessage(), text);
    EXPECT_TRUE(std::holds_alternative<DiskOperationError>(*result->error()));
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().first().title, QStringLiteral("Eject Failed"));
    EXPECT_EQ(alerts().first().message, text);
    EXPECT_TRUE(alerts().first().kind.isBasic());
    EXPECT_TRUE(drives().busyEjectingDiskIDs().isEmpty());
    EXPECT_EQ(diskutilVerbs(), 0);
}

TEST_F(DriveManagerEjectTest, VolumeWithAnOperationRunningIsRefused)
{
    // One busy volume is enough to refuse the whole disk, even though Photos itself is idle.
    drives().setBusy(volume(QStringLiteral("Data"))->id, true);
    const auto result =
        waitForCompletion([&](OperationCompletion done) { drives().eject(usb(), false, std::move(done)); });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->errorMessage(),
              QStringLiteral("“Data” is still being mounted, unmounted or unlocked. Try again when it is done."));
    EXPECT_TRUE(alerts().isEmpty()); // alerts were not allowed
    EXPECT_FALSE(isSuppressed(QStringLiteral("Photos")));
    EXPECT_EQ(diskutilVerbs(), 0);
}

TEST_F(DriveManagerEjectTest, DiskAlreadyBeingEjectedIsRefusedWithoutAlertAndForceEjectDoesNothing)
{
    // The mark is set by the test and stands for an eject already under way. It must still be
    // there at the end: a refused call may not clear a mark it did not set.
    drives().setEjecting(kUSB, true);
    const auto result =
        waitForCompletion([&](OperationCompletion done) { drives().eject(usb(), true, std::move(done)); });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->errorMessage(), QStringLiteral("This disk is already being ejected."));
    EXPECT_TRUE(alerts().isEmpty());
    drives().forceEject(usb());
    // Gives queued work a turn, so that the zero launches below do not just mean that nothing has
    // started yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(diskutilVerbs(), 0);
    EXPECT_TRUE(drives().busyEjectingDiskIDs().contains(kUSB));
}

// Commands ----------------------------------------------------------------------------

TEST_F(DriveManagerEjectTest, EjectSuppressesKeepAliveAndDropsTheVolumesFromTheWakePlan)
{
    // Copied before the eject, because the loop below needs the volumes after the disk has left
    // the list.
    const PhysicalDisk disk = usb();
    const auto result =
        waitForCompletion([&](OperationCompletion done) { drives().eject(disk, true, std::move(done)); });
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->isSuccess());
    EXPECT_EQ(launches({QStringLiteral("eject"), kUSB}), 1);
    EXPECT_FALSE(diskHolding(QStringLiteral("Photos")).has_value());
    for (const Volume &v : disk.allVolumes()) {
        // A volume without a composite id has no key under which a suppression could be looked up.
        if (v.compositeId()) {
            EXPECT_TRUE(keepAlive->isSuppressed(*v.compositeId())) << qPrintable(v.name);
        }
    }
    // The whole disk leads to a single edit listing its volumes, not to one edit per volume.
    ASSERT_EQ(wakePlan.edits().size(), 1);
    EXPECT_TRUE(wakePlan.edits().first().contains(QStringLiteral("Time Machine")));
    EXPECT_TRUE(drives().busyEjectingDiskIDs().isEmpty());
    EXPECT_TRUE(pauses().isEmpty());
}

TEST_F(DriveManagerEjectTest, RaidSetIsUnmountedNotEjectedAndItsForceEjectOnlyUnmounts)
{
    // The flag is set on this copy alone, so the command is chosen from the disk passed in, not
    // from the listed one.
    PhysicalDisk raid = usb();
    raid.isRAIDSet = true;
    const auto result =
        waitForCompletion([&](OperationCompletion done) { drives().eject(raid, true, std::move(done)); });
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->isSuccess());
    EXPECT_EQ(launches({QStringLiteral("unmountDisk"), kUSB}), 1);
    EXPECT_EQ(launcher.count({QStringLiteral("eject")}), 0);

    // The first half left the disk unmounted. Mounting Photos again gives the forced unmount
    // something to do, and clearing the launcher starts the counts at zero.
    ASSERT_TRUE(diskutil({QStringLiteral("mount"), QStringLiteral("disk2s3")}));
    ASSERT_TRUE(refresh());
    launcher.clear();
    drives().forceEject(raid);
    // An empty ejecting set alone could also describe the time before any work began; the "list"
    // launch shows that a refresh has run as well.
    ASSERT_TRUE(waitUntil([&] { return drives().busyEjectingDiskIDs().isEmpty() && launcher.count({QStringLiteral("list")}) > 0; }));
    EXPECT_EQ(launches({QStringLiteral("unmountDisk"), QStringLiteral("force"), kUSB}), 1);
    EXPECT_EQ(launcher.count({QStringLiteral("eject")}), 0);
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(DriveManagerEjectTest, FailureNamingNoBusyStateIsRetriedOnceAfterTwoSeconds)
{
    // The fault hits one launch, so the first eject fails and the second succeeds: two launches
    // with one pause of 2000 ms between them. The text must not mention a busy state, or no retry
    // would follow.
    ASSERT_TRUE(fault(QStringLiteral("eject"), {QStringLiteral("--fail"),
                                                QStringLiteral("Disk disk2 could not be ejected: media not ready")}));
    const auto result =
        waitForCompletion([&](OperationCompletion done) { drives().eject(usb(), true, std::move(done)); });
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->isSuccess());
    EXPECT_EQ(launches({QStringLiteral("eject"), kUSB}), 2);
    EXPECT_EQ(pauses(), QList<int>{2000});
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(DriveManagerEjectTest, BusyVolumeIsNotRetriedAndOffersForceEject)
{
    // Kept for its composite id, which is checked after Force Eject has removed the volume from
    // the list.
    const Volume data = *volume(QStringLiteral("Data"));
    // Photos is suppressed beforehand and Data is not, so the checks below can tell restoring the
    // earlier state from simply clearing all suppressions.
    keepAlive->suppress(*volume(QStringLiteral("Photos")));
    ASSERT_TRUE(setBusy(QStringLiteral("disk3s1"), QStringLiteral("4242"),
                        QStringLiteral("/Applications/Preview.app/Contents/MacOS/Preview")));
    const auto result =
        waitForCompletion([&](OperationCompletion done) { drives().eject(usb(), true, std::move(done)); });
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->isSuccess());
    EXPECT_EQ(launches({QStringLiteral("eject"), kUSB}), 1);
    EXPECT_TRUE(pauses().isEmpty());

    ASSERT_EQ(alerts().size(), 1);
    const AppAlert alert = alerts().first();
    EXPECT_EQ(alert.title, QStringLiteral("Eject Failed"));
    EXPECT_FALSE(alert.blocker.has_value());
    ASSERT_TRUE(std::holds_alternative<AppAlertKind::ForceEject>(alert.kind.value));
    // The failed eject put keep-alive back as it was; the wake plan is untouched.
    EXPECT_TRUE(isSuppressed(QStringLiteral("Photos")));
    EXPECT_FALSE(isSuppressed(QStringLiteral("Data")));
    EXPECT_TRUE(wakePlan.edits().isEmpty());
    EXPECT_TRUE(drives().busyEjectingDiskIDs().isEmpty());

    // Force Eject: unmountDisk force, then eject.
    launcher.clear();
    std::get<AppAlertKind::ForceEject>(alert.kind.value).action();
    // The disk leaving the list and the ejecting mark being cleared are separate events, so both
    // are awaited before the commands are compared.
    ASSERT_TRUE(waitUntil([&] { return !diskHolding(QStringLiteral("Photos")).has_value(); }));
    ASSERT_TRUE(waitUntil([&] { return drives().busyEjectingDiskIDs().isEmpty(); }));
    // Comparing the whole vector checks the order as well as the absence of further changing
    // commands.
    EXPECT_EQ(diskutilOperations(),
              (std::vector<QStringList>{{QStringLiteral("unmountDisk"), QStringLiteral("force"), kUSB},
                                        {QStringLiteral("eject"), kUSB}}));
    EXPECT_TRUE(keepAlive->isSuppressed(*data.compositeId()));
    // The failed attempt made no edit, so this one comes from the forced eject.
    EXPECT_EQ(wakePlan.edits().size(), 1);
    EXPECT_EQ(alerts().size(), 1);
}

TEST_F(DriveManagerEjectTest, FailedEjectWithoutAlertsHandsBackTheClassifiedMessage)
{
    ASSERT_TRUE(setBusy(QStringLiteral("disk2s3"), QStringLiteral("4242"),
                        QStringLiteral("/Applications/Preview.app/Contents/MacOS/Preview")));
    // Read before the eject, with the same fallback to the identifier for a disk without a name.
    const QString name = usb().name.value_or(kUSB);
    const auto result =
        waitForCompletion([&](OperationCompletion done) { drives().eject(usb(), false, std::move(done)); });
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->errorMessage().startsWith(
        QStringLiteral("Failed to eject “%1” because one of its volumes is busy or in use.").arg(name)))
        << qPrintable(result->errorMessage());
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(DriveManagerEjectTest, ForceEjectWhoseForcedUnmountFailsReportsAndOffersForceAgain)
{
    // The system itself holds Data: even a forced unmount is refused.
    ASSERT_TRUE(setBusy(QStringLiteral("disk3s1"), QStringLiteral("1"), QStringLiteral("/sbin/launchd")));
    drives().forceEject(usb());
    ASSERT_TRUE(waitUntil([&] { return !alerts().isEmpty(); }));
    // With the forced unmount refused, the eject step is not reached.
    EXPECT_EQ(launcher.count({QStringLiteral("eject")}), 0);
    EXPECT_EQ(alerts().first().title, QStringLiteral("Eject Failed"));
    EXPECT_TRUE(std::holds_alternative<AppAlertKind::ForceEject>(alerts().first().kind.value));
    // The alert may appear before the mark is cleared, so the mark gets its own wait.
    EXPECT_TRUE(waitUntil([&] { return drives().busyEjectingDiskIDs().isEmpty(); }));
    EXPECT_FALSE(isSuppressed(QStringLiteral("Data")));
}

TEST(ForceEjectOutcomeRule, FailedUnmountWinsAndARaidSetNeedsNoEject)
{
    // The fields are output, error text, exit code and timed-out flag. A run that timed out has no
    // exit code.
    const ProcessResult ok{QStringLiteral("done"), {}, 0, false};
    const ProcessResult failed{{}, QStringLiteral("no"), 1, false};
    const ProcessResult timedOut{{}, {}, std::nullopt, true};
    // The unmount result comes first and decides alone when it failed, even beside a good eject. A
    // missing second result means that no eject was needed, so a good unmount is then enough.
    EXPECT_EQ(ForceEjectOutcome::choose(failed, ok), ForceEjectOutcome::unmountFailed(failed));
    EXPECT_EQ(ForceEjectOutcome::choose(timedOut, std::nullopt), ForceEjectOutcome::unmountFailed(timedOut));
    EXPECT_EQ(ForceEjectOutcome::choose(ok, std::nullopt), ForceEjectOutcome::succeeded());
    EXPECT_EQ(ForceEjectOutcome::choose(ok, ok), ForceEjectOutcome::succeeded());
    EXPECT_EQ(ForceEjectOutcome::choose(ok, timedOut), ForceEjectOutcome::ejectFailed(timedOut));
}

TEST(ForgetWakeRemount, DropsOnlyTheVolumesThatDidNotFail)
{
    RecordingWakePlan plan;
    Volume a;
    a.id = QStringLiteral("A");
    a.name = QStringLiteral("A");
    Volume b = a;
    b.id = b.name = QStringLiteral("B");
    // Of A and B, B failed, so A alone is dropped. The next call leaves nothing to drop and makes
    // no edit, and the third accepts a null plan. Three calls therefore record one edit.
    DriveManager::forgetWakeRemount({a, b}, {b}, &plan);
    DriveManager::forgetWakeRemount({a, b}, {a, b}, &plan);
    DriveManager::forgetWakeRemount({a}, {}, nullptr);
    EXPECT_EQ(plan.edits(), QList<QStringList>{{QStringLiteral("A")}});
}

} // namespace
