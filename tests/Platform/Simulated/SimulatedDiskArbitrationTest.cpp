// DiskArbitration on the simulated Mac: look-ups, and a session that simmac
// tells of disks and asks for mount approval.

#include "Platform/Simulated/SimulatedDASession.h"
#include "Platform/Simulated/SimulatedDiskArbitration.h"
#include "support/SimulatedMac.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUuid>

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// Registrations with this filter concern disks whose description has VolumeMountable true. Whole
// disks such as disk2 and APFS stores therefore stay out of the lists the tests collect.
const QVariantMap kMountable{{DADescriptionKey::VolumeMountable, true}};

class SimulatedDiskArbitrationTest : public ::testing::Test {
protected:
    // Leaves the session unscheduled, so a test can register its callbacks first and then schedule
    // it. A fatal failure here keeps the test body from running with a null session.
    void SetUp() override
    {
        ASSERT_TRUE(mac.isValid()) << mac.error().toStdString();
        session = arbitration.createSession();
        ASSERT_TRUE(session);
    }

    // Asks diskutil rather than the session, so the expected UUID comes by another route than the
    // value under test. Without a plist the result is an empty string.
    QString volumeUUID(const QString &name) const
    {
        const auto r = mac.run("/usr/sbin/diskutil", {"info", "-plist", mac.deviceOf(name)});
        return SimulatedMac::plist(r).value_or(QVariantMap{}).value("VolumeUUID").toString();
    }

    // Judges by diskutil's MountPoint: a missing key and an empty value both count as unmounted,
    // and so does a run that gives no plist.
    bool isMounted(const QString &device) const
    {
        const auto r = mac.run("/usr/sbin/diskutil", {"info", "-plist", device});
        return !SimulatedMac::plist(r).value_or(QVariantMap{}).value("MountPoint").toString().isEmpty();
    }

    // The order of these members matters: arbitration is built from mac.root(), so mac comes
    // first. Destruction runs backwards, which ends the session while the simulated Mac still
    // exists.
    SimulatedMac mac;
    SimulatedDiskArbitration arbitration{mac.root()};
    std::unique_ptr<DASession> session;
};

} // namespace

TEST_F(SimulatedDiskArbitrationTest, NoFolderNoSession)
{
    // The folder exists but holds no simulated Mac, so createSession must give null rather than a
    // session with no disks.
    QTemporaryDir empty;
    EXPECT_FALSE(SimulatedDiskArbitration(empty.path()).createSession());
}

TEST_F(SimulatedDiskArbitrationTest, DisksAreFoundByBareBSDNameOnly)
{
    EXPECT_EQ(session->diskFromBSDName("disk2"), DADisk{"disk2"});
    EXPECT_EQ(session->diskFromBSDName("disk1s1s1"), DADisk{"disk1s1s1"});
    EXPECT_FALSE(session->diskFromBSDName("disk9"));
    EXPECT_FALSE(session->diskFromBSDName("/dev/disk2"));
    EXPECT_FALSE(session->diskFromBSDName(""));
    // A DADisk can be made by hand for a disk that is not there, so copyDescription has to look
    // the name up itself and return nothing.
    EXPECT_FALSE(session->copyDescription(DADisk{"disk9"}));
}

TEST_F(SimulatedDiskArbitrationTest, AVolumesDescriptionCarriesWhatTheBlockingSessionReads)
{
    namespace K = DADescriptionKey;
    // Device names of volumes are looked up by volume name, so the test does not depend on how
    // partitions are numbered.
    const QString photos = mac.deviceOf("Photos");
    const auto d = session->copyDescription(DADisk{photos});
    ASSERT_TRUE(d);
    EXPECT_EQ(d->value(K::MediaBSDName), photos);
    // The type is checked apart from the value because QVariant converts a string to a QUuid on
    // request; the value check on the next line would pass for a UUID stored as text.
    EXPECT_EQ(d->value(K::VolumeUUID).typeId(), QMetaType::QUuid);
    EXPECT_EQ(d->value(K::VolumeUUID).value<QUuid>(), QUuid(volumeUUID("Photos")));
    EXPECT_EQ(d->value(K::MediaUUID).typeId(), QMetaType::QUuid);
    EXPECT_EQ(d->value(K::DeviceProtocol), "USB");
    EXPECT_EQ(d->value(K::DeviceInternal), false);
    EXPECT_EQ(d->value(K::MediaEjectable), true);
    EXPECT_EQ(d->value(K::MediaRemovable), true);
    EXPECT_EQ(d->value(K::VolumeMountable), true);
    EXPECT_EQ(d->value(K::VolumeKind), "exfat");
    // The slash at the end belongs to the expected value: QUrl treats the path with and without it
    // as different.
    EXPECT_EQ(d->value(K::VolumePath).toUrl(), QUrl::fromLocalFile("/Volumes/Photos/"));
    EXPECT_FALSE(d->contains("BusProtocol"));
}

TEST_F(SimulatedDiskArbitrationTest, DescriptionsTellDisksImagesAndInternalDisksApart)
{
    namespace K = DADescriptionKey;
    const auto image = session->copyDescription(DADisk{mac.deviceOf("Installer")});
    // The USB volume Photos is not internal either, so DeviceModel is what tells an image from an
    // external disk.
    EXPECT_EQ(image->value(K::DeviceModel), "Disk Image");
    EXPECT_EQ(image->value(K::DeviceInternal), false);

    const auto internal = session->copyDescription(DADisk{"disk0"});
    EXPECT_EQ(internal->value(K::DeviceInternal), true);
    EXPECT_EQ(internal->value(K::DeviceProtocol), "Apple Fabric");
    EXPECT_EQ(internal->value(K::MediaWhole), true);
    EXPECT_EQ(internal->value(K::VolumeMountable), false);
    // A whole disk carries no volume of its own, and the key is left out rather than set to an
    // empty value.
    EXPECT_FALSE(internal->contains(K::VolumeUUID));

    // Vault is locked: it can be mounted but is not, so its description has VolumeMountable true
    // and no VolumePath. A reader has to test for the key before using the path.
    const auto locked = session->copyDescription(DADisk{mac.deviceOf("Vault")});
    EXPECT_FALSE(locked->contains(K::VolumePath));
    EXPECT_EQ(locked->value(K::VolumeMountable), true);
}

TEST_F(SimulatedDiskArbitrationTest, TheWholeDiskOfAVolumeIsItsContainerOrItsDisk)
{
    EXPECT_EQ(session->copyWholeDisk(DADisk{mac.deviceOf("Photos")}), DADisk{"disk2"});
    // Data is an APFS volume, so its whole disk is the container's disk3. Photos sits directly in
    // a partition and leads to disk2. The snapshot disk1s1s1 goes up two levels to disk1, and a
    // whole disk answers with itself.
    EXPECT_EQ(session->copyWholeDisk(DADisk{mac.deviceOf("Data")}), DADisk{"disk3"});
    EXPECT_EQ(session->copyWholeDisk(DADisk{"disk1s1s1"}), DADisk{"disk1"});
    EXPECT_EQ(session->copyWholeDisk(DADisk{"disk2"}), DADisk{"disk2"});
    EXPECT_FALSE(session->copyWholeDisk(DADisk{"disk9"}));
}

TEST_F(SimulatedDiskArbitrationTest, ScheduledSessionsHearOfPresentDisksAndListenInTheFolder)
{
    QStringList appeared;
    // Registering alone reports nothing: the event loop is turned once below and the list stays
    // empty until the session is scheduled.
    session->registerDiskAppearedCallback(kMountable, [&](const DADisk &d) { appeared << d.bsdName; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(appeared.isEmpty());

    session->setScheduledOnMainQueue(true);
    // The cast is valid because the fixture's session comes from SimulatedDiskArbitration; it is
    // needed to reach socketPath.
    auto *simulated = static_cast<SimulatedDASession *>(session.get());
    const QString socket = simulated->socketPath();
    EXPECT_TRUE(socket.startsWith(mac.path("/run/da-")));
    EXPECT_TRUE(QFileInfo::exists(socket));
    EXPECT_TRUE(appeared.isEmpty()); // delivered on the queue, not inside the call
    // qWaitFor turns the event loop, which lets the queued report run. It returns once the list is
    // not empty, so the checks after it count on the whole first report having come by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !appeared.isEmpty(); }, 5000));
    EXPECT_TRUE(appeared.contains(mac.deviceOf("Photos")));
    EXPECT_TRUE(appeared.contains("disk1s1s1"));
    EXPECT_FALSE(appeared.contains("disk2"));   // no file system of its own
    EXPECT_FALSE(appeared.contains("disk0s2")); // an APFS store

    // The socket file must be gone when this call returns; no event loop turns before the check.
    session->setScheduledOnMainQueue(false);
    EXPECT_FALSE(QFileInfo::exists(socket));
}

TEST_F(SimulatedDiskArbitrationTest, AttachAsksTheSessionAndADissentKeepsTheVolumeUnmounted)
{
    QStringList appeared;
    QStringList asked;
    session->registerDiskAppearedCallback(kMountable, [&](const DADisk &d) { appeared << d.bsdName; });
    // Returning a DADissenter refuses the mount, while std::nullopt lets it go on. The dissenter's
    // second field, left empty here, is not needed for the refusal.
    session->registerDiskMountApprovalCallback(kMountable, [&](const DADisk &d) -> std::optional<DADissenter> {
        asked << d.bsdName;
        return DADissenter{kDAReturnNotPermitted, {}};
    });
    session->setScheduledOnMainQueue(true);
    // The disks already present are reported first. Waiting for that report and clearing the list
    // leaves only the stick to be found after the attach.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !appeared.isEmpty(); }, 5000));
    appeared.clear();

    // Both lists are compared without a further wait, so the callbacks must have run before
    // control returns. The attach itself succeeds even though the mount is refused: the disk is
    // there, its volume just stays unmounted.
    const auto attach = mac.control("attach", {"stick"});
    ASSERT_TRUE(attach.succeeded()) << attach.err().toStdString();
    const QString stick = mac.deviceOf("UNTITLED");
    EXPECT_EQ(appeared, QStringList{stick});
    EXPECT_EQ(asked, QStringList{stick});
    EXPECT_FALSE(isMounted(stick));

    // The approval callback sees the volume's description while it is asked.
    const auto r = mac.run("/usr/sbin/diskutil", {"mount", stick});
    // An explicit mount is refused as well. The message names this test's own process, since the
    // session that dissents lives in it.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err().contains(QStringLiteral("dissented by PID %1 (%2)")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(QCoreApplication::applicationFilePath())))
        << r.err().toStdString();
}

TEST_F(SimulatedDiskArbitrationTest, AnApprovingSessionLetsMountsThroughAndHearsDisksGo)
{
    QStringList gone;
    std::optional<QVariantMap> seen;
    session->registerDiskDisappearedCallback(kMountable, [&](const DADisk &d) { gone << d.bsdName; });
    // Calls back into the session while simmac waits for the answer, so copyDescription must work
    // from inside an approval callback. The copy is kept in seen and checked after the attach.
    session->registerDiskMountApprovalCallback(kMountable, [&](const DADisk &d) -> std::optional<DADissenter> {
        seen = session->copyDescription(d);
        return std::nullopt;
    });
    session->setScheduledOnMainQueue(true);

    ASSERT_TRUE(mac.control("attach", {"stick"}).succeeded());
    const QString stick = mac.deviceOf("UNTITLED");
    EXPECT_TRUE(isMounted(stick));
    // Empty if the callback was never asked; a mounted stick alone would not prove that approval
    // was sought.
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->value(DADescriptionKey::VolumeUUID).value<QUuid>(), QUuid("38F4AF4D-37EF-33DD-AA53-0FFA97FCC8C3"));

    // The disappearance, too, has to be delivered before control returns, as the list is compared
    // at once.
    ASSERT_TRUE(mac.control("detach", {"stick"}).succeeded());
    EXPECT_EQ(gone, QStringList{stick});
}

TEST_F(SimulatedDiskArbitrationTest, UnscheduledSessionsAreNotAsked)
{
    int asked = 0;
    // The empty filter sets no condition, so a count of 0 comes from the session being unscheduled
    // and not from a disk that failed to match. Had it been asked, the dissent would also have
    // left the stick unmounted.
    session->registerDiskMountApprovalCallback({}, [&](const DADisk &) -> std::optional<DADissenter> {
        ++asked;
        return DADissenter{kDAReturnNotPermitted, {}};
    });
    session->setScheduledOnMainQueue(true);
    session->setScheduledOnMainQueue(false);
    ASSERT_TRUE(mac.control("attach", {"stick"}).succeeded());
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(isMounted(mac.deviceOf("UNTITLED")));
}

TEST_F(SimulatedDiskArbitrationTest, AnUnlockedVolumesMountIsAskedForToo)
{
    QStringList asked;
    session->registerDiskMountApprovalCallback(kMountable, [&](const DADisk &d) -> std::optional<DADissenter> {
        asked << d.bsdName;
        return std::nullopt;
    });
    session->setScheduledOnMainQueue(true);
    const QString vault = mac.deviceOf("Vault");
    // The passphrase goes in through standard input, as -stdinpassphrase requires. Unlocking
    // mounts the volume in the same step, and that mount must ask the session exactly once, under
    // the device name Vault had while locked.
    const auto r = mac.run("/usr/sbin/diskutil", {"apfs", "unlockVolume", vault, "-stdinpassphrase"}, "open sesame");
    ASSERT_TRUE(r.succeeded()) << r.err().toStdString();
    EXPECT_EQ(asked, QStringList{vault});
    EXPECT_TRUE(isMounted(vault));
}

// A session started and stopped again before the event loop turned (blocking
// switched on and off at once) and then let go: its report of the disks
// present never comes, to it or to anyone.
TEST_F(SimulatedDiskArbitrationTest, ASessionStoppedBeforeItsFirstReportHearsNothingMore)
{
    int appeared = 0;
    session->registerDiskAppearedCallback(kMountable, [&](const DADisk &) { ++appeared; });
    session->setScheduledOnMainQueue(true);
    session->setScheduledOnMainQueue(false);
    // Destroys the session while its first report may still be queued. The callback holds a
    // reference to appeared, so a late delivery would show in the count.
    session.reset();
    // Turns the event loop long enough for a leftover report to arrive; without it the count would
    // be 0 for lack of any chance to change.
    QTest::qWait(50);
    EXPECT_EQ(appeared, 0);

    // A running session still hears of them.
    session = arbitration.createSession();
    // The new session needs its own registration, because callbacks belong to the session they
    // were registered with.
    session->registerDiskAppearedCallback(kMountable, [&](const DADisk &) { ++appeared; });
    session->setScheduledOnMainQueue(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return appeared > 0; }, 5000));
}
