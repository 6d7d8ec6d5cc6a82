/*
 * Drives the mount-all, unmount-all and eject-all calls of DriveManager against the fixture's
 * controllable disk setup, and checks what they leave behind. A test first shapes the outcome with
 * faults, busy marks, blocked volumes or a clock value, then starts the bulk call and either waits
 * for its callback or asserts that the callback has already run. Afterwards it compares the
 * reported failures with the side effects: alerts, mount events, busy marks, keep-alive
 * suppression and wake plan edits. Changes made behind the manager's back, such as a direct
 * diskutil unmount, need a refresh() before the bulk call so that the manager's list shows them.
 */
#include "Managers/DriveManager.h"

#include "Platform/UserDefaults.h"
#include "Utilities/KeychainManager.h"
#include "support/VolumeOperationsFixture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {

class DriveManagerBulkActionsTest : public VolumeOperationsFixture {
protected:
    // ASSERT_TRUE returns from the function it stands in, so this helper must return void. A
    // failure here marks the test as failed but does not stop its body.
    void unmount(const QString &device) { ASSERT_TRUE(diskutil({QStringLiteral("unmount"), device})); }

    bool isSuppressed(const QString &volumeName) const
    {
        // Both optionals are dereferenced unchecked, so the named volume must be in the current
        // list and must have a composite id.
        return keepAlive->isSuppressed(*volume(volumeName)->compositeId());
    }

    bool setBusy(const QString &device, const QString &pid, const QString &path) const
    {
        return mac.control(QStringLiteral("set-busy"),
                           {device, QStringLiteral("--pid"), pid, QStringLiteral("--path"), path})
            .succeeded();
    }

    QStringList eventsFor(const QString &key) const
    {
        // Events have the form "will:disk3s1". Key "disk3s1" matches through the suffix ":disk3s1"
        // and adds "will". The colon in the suffix stops a key from matching the tail of a longer
        // one, and the order of events is kept.
        QStringList events;
        for (const QString &event : manualMountEvents()) {
            if (event.endsWith(u':' + key))
                events.append(event.section(u':', 0, 0));
        }
        return events;
    }

    // Tells two outcomes apart: nullopt means the callback did not arrive before the wait gave up,
    // while an empty list means the run ended with no failure to name. Callers therefore assert
    // has_value() before they look at the names.
    std::optional<QStringList> mountAllAndWait(bool reportFailures, MountTrigger trigger = MountTrigger::mountAll)
    {
        std::optional<QStringList> failed;
        drives().mountAllVolumes(reportFailures, trigger, [&](const QStringList &names) { failed = names; });
        if (!waitUntil([&] { return failed.has_value(); }))
            return std::nullopt;
        return failed;
    }
};

// Mount all ----------------------------------------------------------------------------

TEST_F(DriveManagerBulkActionsTest, MountAllWhileOneRunsAnswersAnEmptyListAtOnce)
{
    unmount(QStringLiteral("disk2s3"));
    ASSERT_TRUE(refresh());
    // The hang keeps the first run open until the faults are cleared further down, so the second
    // call is sure to overlap it.
    ASSERT_TRUE(fault(QStringLiteral("mount"), {QStringLiteral("--hang"), QStringLiteral("--times"), QStringLiteral("0")}));
    std::optional<QStringList> first;
    drives().mountAllVolumes(true, MountTrigger::mountAll, [&](const QStringList &names) { first = names; });
    ASSERT_TRUE(drives().isMountingAll());
    const QString photos = volume(QStringLiteral("Photos"))->id;
    EXPECT_TRUE(drives().busyVolumeIDs().contains(photos));

    std::optional<QStringList> second;
    drives().mountAllVolumes(true, MountTrigger::mountAll, [&](const QStringList &names) { second = names; });
    // There is no wait before this check: the refused call has to answer from inside
    // mountAllVolumes. The first callback must still be silent, which shows that the second call
    // neither ended nor took over the running one.
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(second->isEmpty());
    EXPECT_FALSE(first.has_value());

    // Clearing the fault lets the held mount go through, so the first run ends with an empty list:
    // a slow mount is not a failed one.
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--clear")}).succeeded());
    ASSERT_TRUE(waitUntil([&] { return first.has_value(); }));
    EXPECT_TRUE(first->isEmpty());
    EXPECT_FALSE(drives().isMountingAll());
}

TEST_F(DriveManagerBulkActionsTest, MountAllWithNothingToMountAnswersAtOnce)
{
    // Vault is the only unmounted user volume; keep it out by blocking it.
    ASSERT_TRUE(store->block(*volume(QStringLiteral("Vault"))));
    std::optional<QStringList> failed;
    drives().mountAllVolumes(true, MountTrigger::mountAll, [&](const QStringList &names) { failed = names; });
    // Asserted without waiting, since an empty run must call back before mountAllVolumes returns.
    // It must also post no mount events, as nothing was attempted.
    ASSERT_TRUE(failed.has_value());
    EXPECT_TRUE(failed->isEmpty());
    EXPECT_FALSE(drives().isMountingAll());
    EXPECT_TRUE(manualMountEvents().isEmpty());
}

TEST_F(DriveManagerBulkActionsTest, FailuresAreNamedOnceAndALockedVolumeWithoutPasswordIsNot)
{
    setClock(60); // long after the volumes appeared: no early retries
    unmount(QStringLiteral("disk2s3"));
    unmount(QStringLiteral("disk3s1"));
    ASSERT_TRUE(refresh());
    // Each device gets its own fault. One failure per device is enough because at clock 60 a
    // failed mount is not repeated, which the empty pauses() at the end confirms.
    for (const QString &device : {QStringLiteral("disk2s3"), QStringLiteral("disk3s1")})
        ASSERT_TRUE(fault(QStringLiteral("mount"), {QStringLiteral("--target"), device, QStringLiteral("--fail"),
                                                     QStringLiteral("Volume on %1 failed to mount").arg(device)}));

    const auto failed = mountAllAndWait(true);
    ASSERT_TRUE(failed.has_value());
    // Names follow the volume order, Photos before Data, and both share one alert instead of
    // raising one each.
    EXPECT_EQ(*failed, (QStringList{QStringLiteral("Photos"), QStringLiteral("Data")}));
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().first().title, QStringLiteral("Mount Failed"));
    EXPECT_EQ(alerts().first().message, QStringLiteral("Could not mount: Photos, Data"));
    // Vault was tried, stays locked, and is nobody's failure.
    EXPECT_EQ(launcher.count({QStringLiteral("mount"), QStringLiteral("disk3s3")}), 1);
    EXPECT_FALSE(volume(QStringLiteral("Vault"))->isMounted);
    EXPECT_TRUE(drives().busyVolumeIDs().isEmpty());
    EXPECT_FALSE(drives().isMountingAll());
    EXPECT_TRUE(pauses().isEmpty());
}

TEST_F(DriveManagerBulkActionsTest, MountAllClearsItsMarksOnlyOnceTheRefreshedListShowsTheMounts)
{
    // With this setting on, the opener records the path of each volume the run mounted, which is
    // checked at the end.
    scope->defaults().setValue(QStringLiteral("openFinderAfterMount"), true);
    unmount(QStringLiteral("disk2s3"));
    unmount(QStringLiteral("disk3s1"));
    ASSERT_TRUE(refresh());
    ASSERT_TRUE(store->block(*volume(QStringLiteral("Vault"))));
    const QString data = volume(QStringLiteral("Data"))->id;
    // Holds Data's mounted state at the moment its busy mark first goes away. Reading it after the
    // run would prove nothing about the order of refresh and clearing.
    std::optional<bool> mountedWhenCleared;
    bool marked = false;
    QObject::connect(&drives(), &DriveManager::busyVolumeIDsChanged, &drives(), [&] {
        const bool busy = drives().busyVolumeIDs().contains(data);
        // The marked latch is needed because the signal can fire for Photos before Data is busy.
        // Without it, that early signal would look like a clearing and record Data as unmounted.
        if (marked && !busy && !mountedWhenCleared)
            mountedWhenCleared = volume(QStringLiteral("Data"))->isMounted;
        marked = marked || busy;
    });

    const auto failed = mountAllAndWait(false);
    ASSERT_TRUE(failed.has_value());
    EXPECT_TRUE(failed->isEmpty());
    ASSERT_TRUE(mountedWhenCleared.has_value());
    EXPECT_TRUE(*mountedWhenCleared);
    EXPECT_EQ(eventsFor(QStringLiteral("disk3s1")), (QStringList{QStringLiteral("will"), QStringLiteral("did")}));
    EXPECT_EQ(opener.opened, (QStringList{QStringLiteral("/Volumes/Photos"), QStringLiteral("/Volumes/Data")}));
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(DriveManagerBulkActionsTest, MountAllRetryAnnouncesItselfAgain)
{
    // Shortly after the volumes appeared a failed mount is tried again; compare the tests at 60,
    // where it is not. The fault below fails one attempt: the first mount fails, a pause of 5000
    // follows, and the second mount succeeds.
    setClock(3);
    unmount(QStringLiteral("disk2s3"));
    ASSERT_TRUE(refresh());
    ASSERT_TRUE(store->block(*volume(QStringLiteral("Vault"))));
    ASSERT_TRUE(fault(QStringLiteral("mount"), {QStringLiteral("--target"), QStringLiteral("disk2s3"),
                                                QStringLiteral("--fail"),
                                                QStringLiteral("Volume on disk2s3 failed to mount")}));
    const auto failed = mountAllAndWait(true);
    ASSERT_TRUE(failed.has_value());
    EXPECT_TRUE(failed->isEmpty());
    EXPECT_EQ(pauses(), QList<int>{5000});
    EXPECT_EQ(launcher.count({QStringLiteral("mount"), QStringLiteral("disk2s3")}), 2);
    // The failed attempt posts its "did" as well, so each attempt gives a complete pair and two
    // attempts give four events.
    EXPECT_EQ(eventsFor(QStringLiteral("disk2s3")), (QStringList{QStringLiteral("will"), QStringLiteral("did"),
                                                                 QStringLiteral("will"), QStringLiteral("did")}));
    EXPECT_TRUE(volume(QStringLiteral("Photos"))->isMounted);
}

TEST_F(DriveManagerBulkActionsTest, MountAllUnlocksALockedVolumeWithItsSavedPasswordSilently)
{
    setClock(60);
    const Volume vault = *volume(QStringLiteral("Vault"));
    // save() returns a status code, and 0 means the password was stored. The manager is then told
    // separately which volume ids have a saved password.
    ASSERT_EQ(KeychainManager::shared().save(QStringLiteral("open sesame"), vault.id, vault.name,
                                             UnlockPasswordStore::ItemKind::apfsVolume),
              0);
    drives().setVolumeIDsWithSavedPassword({vault.id});
    const auto failed = mountAllAndWait(true);
    ASSERT_TRUE(failed.has_value());
    EXPECT_TRUE(failed->isEmpty());
    EXPECT_TRUE(volume(QStringLiteral("Vault"))->isMounted);
    EXPECT_EQ(launcher.count({QStringLiteral("apfs"), QStringLiteral("unlockVolume"), QStringLiteral("disk3s3")}), 1);
    // The unlock announces itself under the volume's id.
    EXPECT_EQ(eventsFor(vault.id), (QStringList{QStringLiteral("will"), QStringLiteral("did")}));
    EXPECT_TRUE(alerts().isEmpty());
}

// Unmount all --------------------------------------------------------------------------

TEST_F(DriveManagerBulkActionsTest, UnmountAllReportsFailuresAndKeepsKeepAliveOffOnlyForWhatWentAway)
{
    // A process holding Photos makes its unmount fail while the other candidates go away, so one
    // run covers both outcomes.
    ASSERT_TRUE(setBusy(QStringLiteral("disk2s3"), QStringLiteral("4242"), QStringLiteral("/usr/bin/tail")));
    const QList<Volume> candidates = drives().unmountAllCandidates();
    QStringList candidateNames;
    for (const Volume &v : candidates)
        candidateNames.append(v.name);
    // Vault is absent because it is not mounted. Time Machine and the Installer image do belong to
    // this list, unlike the automatic candidates used for sleep.
    ASSERT_EQ(candidateNames, (QStringList{QStringLiteral("Photos"), QStringLiteral("Data"),
                                           QStringLiteral("Time Machine"), QStringLiteral("Installer")}));

    QStringList order;
    std::optional<QStringList> finished;
    QList<Volume> failedVolumes;
    // Passing nullopt instead of a list makes the run pick the candidates itself. The three
    // callbacks log their calls so that their order can be checked.
    drives().unmountAllDrives(
        std::nullopt, true, true, [&] { order.append(QStringLiteral("completion")); },
        [&](const QStringList &names) {
            order.append(QStringLiteral("finished"));
            finished = names;
        },
        [&](const QList<Volume> &failed) {
            order.append(QStringLiteral("unmountResult"));
            failedVolumes = failed;
        });
    EXPECT_TRUE(drives().isUnmountingAll());
    ASSERT_TRUE(waitUntil([&] { return finished.has_value(); }));
    // The result with the failed volumes comes first, then the plain completion, and the list of
    // names last. Waiting on the last one therefore guarantees that the other two have run.
    EXPECT_EQ(order, (QStringList{QStringLiteral("unmountResult"), QStringLiteral("completion"),
                                  QStringLiteral("finished")}));
    EXPECT_EQ(*finished, QStringList{QStringLiteral("Photos")});
    ASSERT_EQ(failedVolumes.size(), 1);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().first().title, QStringLiteral("Unmount Failed"));
    EXPECT_EQ(alerts().first().message, QStringLiteral("Could not unmount: Photos"));
    EXPECT_FALSE(drives().isUnmountingAll());
    EXPECT_EQ(drives().unmountAllRunCount(), 0);
    EXPECT_TRUE(drives().busyVolumeIDs().isEmpty());

    // Photos stayed mounted, so its keep-alive must work again, while Data went away and stays
    // suppressed. The wake plan gets a single edit naming the three volumes that left, without
    // Photos.
    EXPECT_FALSE(isSuppressed(QStringLiteral("Photos")));
    EXPECT_TRUE(isSuppressed(QStringLiteral("Data")));
    EXPECT_EQ(wakePlan.edits(), (QList<QStringList>{{QStringLiteral("Data"), QStringLiteral("Time Machine"),
                                                     QStringLiteral("Installer")}}));
}

TEST_F(DriveManagerBulkActionsTest, UnmountAllForSleepLeavesKeepAliveAndTheWakePlanAlone)
{
    std::optional<QStringList> finished;
    // Both flags are false here, and the completion callback is an empty function, which the call
    // has to accept.
    drives().unmountAllDrives(drives().automaticUnmountCandidates(), false, false, {},
                              [&](const QStringList &names) { finished = names; });
    ASSERT_TRUE(waitUntil([&] { return finished.has_value(); }));
    EXPECT_TRUE(finished->isEmpty());
    EXPECT_FALSE(volume(QStringLiteral("Data"))->isMounted);
    // No disk images and no Time Machine volume in the automatic candidates.
    EXPECT_TRUE(volume(QStringLiteral("Installer"))->isMounted);
    EXPECT_TRUE(volume(QStringLiteral("Time Machine"))->isMounted);
    EXPECT_FALSE(isSuppressed(QStringLiteral("Data")));
    EXPECT_TRUE(wakePlan.edits().isEmpty());
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(DriveManagerBulkActionsTest, UnmountAllWithNothingToDoSkipsTheUnmountResult)
{
    const Volume data = *volume(QStringLiteral("Data"));
    // A volume already marked busy is skipped, so the list of one shrinks to nothing and the run
    // has no work.
    drives().setBusy(data.id, true);
    QStringList calls;
    drives().unmountAllDrives(
        QList<Volume>{data}, true, true, [&] { calls.append(QStringLiteral("completion")); },
        [&](const QStringList &names) { calls.append(QStringLiteral("finished:") + names.join(u',')); },
        [&](const QList<Volume> &) { calls.append(QStringLiteral("unmountResult")); });
    // The entry ends at the colon because joining an empty list gives an empty string. Both
    // callbacks ran before the call returned, and unmountResult was left out.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("completion"), QStringLiteral("finished:")}));
    EXPECT_FALSE(drives().isUnmountingAll());
}

TEST_F(DriveManagerBulkActionsTest, OverlappingUnmountAllRunsKeepTheFlagUntilTheLastEnds)
{
    ASSERT_TRUE(fault(QStringLiteral("unmount"), {QStringLiteral("--target"), QStringLiteral("disk3s1"),
                                                  QStringLiteral("--hang")}));
    // The names follow the order of finishing, not of starting: the Data run starts first but
    // hangs, so it fills second, while the later Photos run fills first.
    std::optional<QStringList> first;
    std::optional<QStringList> second;
    drives().unmountAllDrives(QList<Volume>{*volume(QStringLiteral("Data"))}, true, false, {},
                              [&](const QStringList &names) { second = names; });
    drives().unmountAllDrives(QList<Volume>{*volume(QStringLiteral("Photos"))}, true, false, {},
                              [&](const QStringList &names) { first = names; });
    // Runs are counted, not just flagged. The count goes from 2 to 1 when Photos is done, so
    // isUnmountingAll() stays true until the hung Data run is released and ends.
    EXPECT_EQ(drives().unmountAllRunCount(), 2);
    ASSERT_TRUE(waitUntil([&] { return first.has_value(); }));
    EXPECT_TRUE(drives().isUnmountingAll());
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--release")}).succeeded());
    ASSERT_TRUE(waitUntil([&] { return second.has_value(); }));
    EXPECT_FALSE(drives().isUnmountingAll());
}

// Eject all ----------------------------------------------------------------------------

TEST_F(DriveManagerBulkActionsTest, EjectAllNamesTheFailedDiskWithItsReasonAndOffersForce)
{
    ASSERT_TRUE(mac.control(QStringLiteral("attach"), {QStringLiteral("stick")}).succeeded());
    ASSERT_TRUE(refresh());
    // Data's disk3s1 sits on the same physical disk as Photos, so holding this one volume makes
    // the eject of the whole disk fail. The stick is free and ejects.
    ASSERT_TRUE(setBusy(QStringLiteral("disk3s1"), QStringLiteral("4242"),
                        QStringLiteral("/Applications/Preview.app/Contents/MacOS/Preview")));
    const PhysicalDisk usb = *diskHolding(QStringLiteral("Photos"));
    const PhysicalDisk stick = *diskHolding(QStringLiteral("UNTITLED"));
    QSet<QString> candidates;
    for (const PhysicalDisk &d : drives().ejectAllCandidates())
        candidates.insert(d.id);
    ASSERT_EQ(candidates, (QSet<QString>{usb.id, stick.id}));
    // Data is suppressed beforehand and Photos is not. After the failed eject each must return to
    // its own earlier state, which a blanket resume or a blanket suppression would break.
    keepAlive->suppress(*volume(QStringLiteral("Data")));

    std::optional<QList<BulkVolumeActions::DiskEjectFailure>> failures;
    drives().ejectAllDisks(std::nullopt, true, [&](const auto &list) {
        // These checks sit inside the callback because they concern the state at that very moment,
        // not some time after the wait.
        failures = list;
        // Cleared after the refresh: the list no longer holds the ejected stick.
        EXPECT_FALSE(diskHolding(QStringLiteral("UNTITLED")).has_value());
        EXPECT_TRUE(drives().busyEjectingDiskIDs().isEmpty());
    });
    // The busy marks for both disks are set before ejectAllDisks returns, so there is no gap in
    // which a chosen disk looks idle.
    EXPECT_EQ(drives().busyEjectingDiskIDs(), (QSet<QString>{usb.id, stick.id}));
    ASSERT_TRUE(waitUntil([&] { return failures.has_value(); }));
    ASSERT_EQ(failures->size(), 1);
    EXPECT_EQ(failures->first().disk.id, usb.id);
    EXPECT_TRUE(failures->first().canForce);
    EXPECT_TRUE(pauses().isEmpty()); // a busy disk is not tried again

    const QString name = usb.name.value_or(usb.id);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().first().title, QStringLiteral("Eject Failed"));
    EXPECT_EQ(alerts().first().message,
              QStringLiteral("Could not eject: %1\n\nFailed to eject “%1” because one of its volumes is busy or in use.")
                  .arg(name));
    EXPECT_TRUE(std::holds_alternative<AppAlertKind::ForceEject>(alerts().first().kind.value));

    // Keep-alive stays off for what was ejected and is back as before for what stayed.
    EXPECT_TRUE(isSuppressed(QStringLiteral("Data")));
    EXPECT_FALSE(isSuppressed(QStringLiteral("Photos")));
    EXPECT_EQ(wakePlan.edits(), QList<QStringList>{{QStringLiteral("UNTITLED")}});
}

TEST_F(DriveManagerBulkActionsTest, EjectAllOffersNoForceWhenNoFailureCanBeForced)
{
    // Two failures are needed because this kind of error is tried again: the first eject fails, a
    // pause of 2000 follows, the second fails too, and the disk is reported. With one failure the
    // retry would succeed.
    ASSERT_TRUE(fault(QStringLiteral("eject"), {QStringLiteral("--fail"), QStringLiteral("Disk not ready"),
                                                QStringLiteral("--times"), QStringLiteral("2")}));
    const PhysicalDisk usb = *diskHolding(QStringLiteral("Photos"));
    std::optional<QList<BulkVolumeActions::DiskEjectFailure>> failures;
    drives().ejectAllDisks(std::nullopt, true, [&](const auto &list) { failures = list; });
    ASSERT_TRUE(waitUntil([&] { return failures.has_value(); }));
    ASSERT_EQ(failures->size(), 1);
    EXPECT_FALSE(failures->first().canForce);
    EXPECT_EQ(pauses(), QList<int>{2000});
    const QString name = usb.name.value_or(usb.id);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().first().message,
              QStringLiteral("Could not eject: %1\n\n“%1”: Disk not ready").arg(name));
    // The reason does not allow forcing, so the alert is a basic one that carries the disk's own
    // error text instead of the force-eject offer.
    EXPECT_TRUE(alerts().first().kind.isBasic());
}

TEST_F(DriveManagerBulkActionsTest, EjectAllWithoutDisksAnswersAtOnce)
{
    std::optional<QList<BulkVolumeActions::DiskEjectFailure>> failures;
    // An empty list is not the same as nullopt: it means no disks at all, not the default
    // candidates. The call answers before it returns and launches no process.
    drives().ejectAllDisks(QList<PhysicalDisk>{}, true, [&](const auto &list) { failures = list; });
    ASSERT_TRUE(failures.has_value());
    EXPECT_TRUE(failures->isEmpty());
    EXPECT_TRUE(launcher.launches().empty());
}

} // namespace
