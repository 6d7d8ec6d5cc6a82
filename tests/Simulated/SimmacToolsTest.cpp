// The simulated Mac's tools, run as real processes against a fresh folder each.

#include "support/SimulatedMac.h"

#include "Utilities/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace larkspire;

namespace {

// These are the absolute paths of a real Mac. mac.path() turns them into places inside the
// simulated folder, where init puts links of the same names.
const QString kDiskutil = QStringLiteral("/usr/sbin/diskutil");
const QString kTmutil = QStringLiteral("/usr/bin/tmutil");
const QString kUmount = QStringLiteral("/sbin/umount");
const QString kMountNfs = QStringLiteral("/sbin/mount_nfs");
const QString kOsascript = QStringLiteral("/usr/bin/osascript");
const QString kSudo = QStringLiteral("/usr/bin/sudo");
// Given to set-busy as the program that holds a volume. The same text has to come back in
// diskutil's dissent message.
const QString kBusyPath = QStringLiteral(
    "/System/Library/Frameworks/CoreServices.framework/Frameworks/Metadata.framework/Support/mds_stores");

// A capture that cannot be opened or parsed becomes an empty map. Tests that loop over its keys
// therefore assert first that it is not empty, because a loop over no keys would pass without
// comparing anything.
QVariantMap capture(const QString &name)
{
    QFile file(QStringLiteral(LARKSPIRE_CAPTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PropertyList::parse(file.readAll()).value_or(QVariant()).toMap();
}

// Returns the raw bytes, so that output can be compared with a capture down to spaces and line
// ends.
QByteArray captureText(const QString &name)
{
    QFile file(QStringLiteral(LARKSPIRE_CAPTURES_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QSet<QString> keys(const QVariantMap &m)
{
    const QStringList k = m.keys();
    return QSet<QString>(k.begin(), k.end());
}

// QVariantMap keeps its keys sorted, so two maps with the same keys give the same text whatever
// order they were filled in, and a failed comparison prints both lists in full.
std::string keyText(const QVariantMap &m) { return m.keys().join(", ").toStdString(); }

// Every entry of "AllDisksAndPartitions", and every partition and APFS volume in them.
QVariantMap entryOf(const QVariantMap &list, const QString &device)
{
    // The device names are unique, so the first match is the answer. An unknown device gives an
    // empty map rather than an error.
    for (const QVariant &e : list.value("AllDisksAndPartitions").toList()) {
        const QVariantMap entry = e.toMap();
        if (entry.value("DeviceIdentifier") == device)
            return entry;
        // One level down is enough: an APFS container is a top-level entry of its own, not nested
        // below the partition that stores it.
        for (const char *key : {"Partitions", "APFSVolumes"})
            for (const QVariant &inner : entry.value(key).toList())
                if (inner.toMap().value("DeviceIdentifier") == device)
                    return inner.toMap();
    }
    return {};
}

// GoogleTest builds a new fixture object for each test, and with it a new simulated Mac. A test
// may eject, rename or damage what it likes without another test seeing it. If SetUp's assertion
// fails, the test body is not run.
class SimmacTools : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mac.isValid()) << mac.error().toStdString(); }

    // `extra` goes after "-plist", for example "external". A failed call is recorded as a test
    // failure but still returns an empty map, so the test goes on to its other checks.
    QVariantMap list(const QStringList &extra = {})
    {
        const auto r = mac.run(kDiskutil, QStringList{"list", "-plist"} + extra);
        EXPECT_TRUE(r.succeeded()) << r.err().toStdString();
        return SimulatedMac::plist(r).value_or(QVariantMap{});
    }

    // `id` may be a device name, a /dev path, a mount point or a volume UUID. Success is expected
    // here, so tests of unknown disks call mac.run themselves.
    QVariantMap info(const QString &id)
    {
        const auto r = mac.run(kDiskutil, {"info", "-plist", id});
        EXPECT_TRUE(r.succeeded()) << r.err().toStdString();
        return SimulatedMac::plist(r).value_or(QVariantMap{});
    }

    SimulatedMac mac;
};

// A DiskArbitration session played by the test: it listens where apps listen and
// answers simmac's questions with `decide` (true: dissent).
class TestSession {
public:
    TestSession(const SimulatedMac &mac, std::function<bool(const QString &)> decide, bool answers = true)
        : m_decide(std::move(decide)), m_answers(answers)
    {
        const QString path = mac.path(QStringLiteral("/run/da-test.sock"));
        // The test's own thread serves this socket. The handlers run only while an event loop
        // spins, which happens inside the calls on `mac`; that is how a session can answer a
        // question while the test waits for the command that asked it.
        QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] {
            while (QLocalSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                    // readyRead may arrive with part of a message. The bytes stay in the socket's
                    // buffer until the newline is there, and the next signal tries again.
                    if (!socket->canReadLine())
                        return;
                    const QJsonObject msg = QJsonDocument::fromJson(socket->readLine()).object();
                    const QString event = msg.value("event").toString();
                    const QString disk = msg.value("disk").toString();
                    // Recorded before the check of m_answers, so that a silent session still shows
                    // which questions reached it.
                    events << event + u' ' + disk;
                    if (!m_answers)
                        return;
                    QJsonObject reply{{"ok", true}};
                    // Only "approve" asks m_decide; "appeared", "disappeared" and other events get
                    // the plain ok. The pid and path given with a dissent are the ones that
                    // diskutil's error text must name afterwards.
                    if (event == QLatin1String("approve") && m_decide(disk))
                        reply = QJsonObject{{"ok", true}, {"dissent", true}, {"status", -119930871}, {"pid", 4242},
                                            {"path", "/Applications/Larkspire.app/Contents/MacOS/Larkspire"}};
                    socket->write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
                    socket->flush();
                });
                // The socket is deleted through the event loop, because this runs inside one of
                // its own signals and deleting it at once would pull it away from under Qt.
                QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        listening = m_server.listen(path);
    }

    // False when the socket could not be opened. Tests assert it first, since without a listener
    // there is nobody to ask and a test of dissent would fail for the wrong reason.
    bool listening = false;
    // One text per message in order of arrival: the event, a space and the device, such as
    // "appeared disk2".
    QStringList events;

private:
    // Its destructor stops the listening, so a later TestSession in the same test can open the
    // same path once the first has gone out of scope.
    QLocalServer m_server;
    std::function<bool(const QString &)> m_decide;
    bool m_answers;
};

// The control calls spin an event loop of their own, in which a process
// started earlier may already have been seen to end.
bool finishes(QProcess &process, int boundMs)
{
    // waitForFinished returns false for a process that has already ended, so its result alone
    // would report a finished process as stuck. The state is therefore asked before the wait, and
    // once more after it.
    return process.state() == QProcess::NotRunning || process.waitForFinished(boundMs) ||
           process.state() == QProcess::NotRunning;
}

} // namespace

TEST_F(SimmacTools, InitCreatesTheFolderWithStateFstabAndToolLinks)
{
    EXPECT_TRUE(QFileInfo::exists(mac.path("/state.json")));
    EXPECT_TRUE(QFileInfo::exists(mac.path("/etc/fstab")));
    for (const char *tool : {"/usr/sbin/diskutil", "/usr/bin/tmutil", "/sbin/umount", "/sbin/mount_nfs",
                             "/usr/bin/osascript", "/usr/bin/sudo"}) {
        // All six names lead to the one simmac binary. The expected target is made canonical
        // because the configured path may itself pass through links.
        const QFileInfo link(mac.path(tool));
        EXPECT_TRUE(link.isSymLink()) << tool;
        EXPECT_EQ(link.symLinkTarget(), QFileInfo(SimulatedMac::simmacPath()).canonicalFilePath()) << tool;
    }
    // Mounted volumes have real folders at their mount points.
    EXPECT_TRUE(QFileInfo(mac.path("/Volumes/Data")).isDir());
    EXPECT_TRUE(QFileInfo(mac.path("/Volumes/Time Machine/.com.apple.timemachine.supported")).isFile());
    // Vault is locked and so not mounted, which means it must not have a folder either.
    EXPECT_FALSE(QFileInfo::exists(mac.path("/Volumes/Vault")));
    // Passwords are not stored in the clear.
    QFile state(mac.path("/state.json"));
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    const QByteArray text = state.readAll();
    // Other tests here unlock Vault with the first of these texts and satisfy sudo with the last.
    // They have to stay equal to the secrets of the test machine, or their absence from the state
    // would prove nothing.
    EXPECT_FALSE(text.contains("open sesame"));
    EXPECT_FALSE(text.contains("wonderland"));
    EXPECT_FALSE(text.contains("larkspire-admin"));
}

TEST_F(SimmacTools, InitRefusesAFolderThatIsNotEmptyAndAnUnknownMachine)
{
    QTemporaryDir dir;
    // The temporary QFile closes at the end of the statement and leaves an empty hidden file
    // behind. Such a file alone must be enough for init to treat the folder as not empty.
    QFile(dir.filePath(".keep")).open(QIODevice::WriteOnly);
    QProcess p;
    p.start(SimulatedMac::simmacPath(), {"init", dir.path(), "--machine", "test"});
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(".keep")));
    // A refusal must come before anything is written: the old file is still there and no state has
    // been added.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("state.json")));

    // The target does not exist this time, so the folder cannot be the cause of the refusal. The
    // error has to name the machine that was not found.
    p.start(SimulatedMac::simmacPath(), {"init", dir.filePath("fresh"), "--machine", "no-such-machine",
                                         "--machines-dir", SimulatedMac::machinesDirectory()});
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardError().contains("no-such-machine"));
}

TEST_F(SimmacTools, ListHasTheTopLevelKeysOfTheRealTool)
{
    const QVariantMap l = list();
    // Only the names of the keys are compared, since the capture comes from a machine with other
    // disks.
    EXPECT_EQ(keyText(l), keyText(capture("diskutil-list-corestorage-internal-plus-usb-ntfs.plist")));
    // disk1 is the APFS container stored on the internal disk0, disk3 is the container on the USB
    // disk2, and disk4 is a disk image. Many tests below rely on these numbers.
    EXPECT_EQ(l.value("WholeDisks").toStringList(), (QStringList{"disk0", "disk1", "disk2", "disk3", "disk4"}));
    const QStringList all = l.value("AllDisks").toStringList();
    EXPECT_TRUE(all.contains("disk1s1s1"));
    EXPECT_EQ(all.first(), "disk0");
    // Only mounted volumes are named in "VolumesFromDisks".
    const QStringList names = l.value("VolumesFromDisks").toStringList();
    EXPECT_TRUE(names.contains("Photos"));
    EXPECT_FALSE(names.contains("Vault"));
    EXPECT_FALSE(names.contains("Recovery"));
}

TEST_F(SimmacTools, ListEntriesHaveTheKeysAndTypesOfRealEntries)
{
    // The stick provides the MBR case. It has to be attached before the list is taken, and its
    // device is looked up by volume name because its number is assigned on attaching.
    ASSERT_TRUE(mac.control("attach", {"stick"}).succeeded());
    const QVariantMap l = list();
    const QString corestorage = "diskutil-list-corestorage-internal-plus-usb-ntfs.plist";
    const QString stick = "diskutil-list-external-usb-fat32-stick.plist";
    // Pairs a simulated device with a captured device of the same kind. The two numbers need not
    // agree: our disk2s1 is measured against the disk0s1 of the capture.
    struct Case {
        QString ours;
        QString captureFile;
        QString theirs;
    } cases[] = {
        {"disk2s1", corestorage, "disk0s1"},               // GPT partition with a file system, not mounted
        {"disk0s2", corestorage, "disk0s2"},               // GPT partition without one
        {mac.deviceOf("UNTITLED"), stick, "disk2s1"},      // MBR partition, mounted
        {"disk2", stick, "disk2"},                         // partitioned whole disk
    };
    for (const Case &c : cases) {
        const QVariantMap ours = entryOf(l, c.ours);
        const QVariantMap real = entryOf(capture(c.captureFile), c.theirs);
        ASSERT_FALSE(real.isEmpty());
        // The key sets must be equal, so a key too many fails as well as one too few. Types are
        // compared after that, key by key, and values not at all.
        EXPECT_EQ(keyText(ours), keyText(real)) << c.ours.toStdString();
        for (const QString &k : keys(real))
            EXPECT_EQ(ours.value(k).typeId(), real.value(k).typeId()) << c.ours.toStdString() << " " << k.toStdString();
    }
    // Only APFS volumes say how much is in use.
    EXPECT_FALSE(entryOf(l, mac.deviceOf("Photos")).contains("CapacityInUse"));
}

TEST_F(SimmacTools, ListShowsContainersSnapshotsAndUnmountedVolumesAsTheRealToolDoes)
{
    const QVariantMap l = list();
    // The container is its own entry, with its physical store and an empty partition list.
    const QVariantMap container = entryOf(l, "disk1");
    ASSERT_FALSE(container.isEmpty());
    EXPECT_EQ(container.value("Partitions").toList().size(), 0);
    // A missing key would also read as a list of size 0. The type check is what tells an empty
    // list from no list.
    EXPECT_EQ(container.value("Partitions").typeId(), QMetaType::QVariantList);
    const QVariantList stores = container.value("APFSPhysicalStores").toList();
    // An assertion rather than an expectation, because first() on an empty list is undefined and
    // the test must stop before it.
    ASSERT_EQ(stores.size(), 1);
    EXPECT_EQ(stores.first().toMap().value("DeviceIdentifier"), "disk0s2");
    EXPECT_EQ(entryOf(l, "disk0s2").value("Content"), "Apple_APFS");

    // The sealed system volume is not mounted itself; its snapshot device is, at "/".
    const QVariantMap system = entryOf(l, "disk1s1");
    EXPECT_FALSE(system.contains("MountPoint"));
    const QVariantList snapshots = system.value("MountedSnapshots").toList();
    ASSERT_EQ(snapshots.size(), 1);
    EXPECT_EQ(snapshots.first().toMap().value("SnapshotBSD"), "disk1s1s1");
    EXPECT_TRUE(snapshots.first().toMap().value("SnapshotName").toString().startsWith("com.apple.os.update-"));
    const QVariantMap snapshotDevice = entryOf(l, "disk1s1s1");
    EXPECT_EQ(snapshotDevice.value("MountPoint"), "/");

    // APFS volumes carry "CapacityInUse" as an integer; an unmounted one has no "MountPoint".
    const QVariantMap recovery = entryOf(l, mac.deviceOf("Recovery"));
    // An integer in a property list is read as a LongLong; a number written as text or as a real
    // would have another type.
    EXPECT_EQ(recovery.value("CapacityInUse").typeId(), QMetaType::LongLong);
    EXPECT_FALSE(recovery.contains("MountPoint"));
    EXPECT_EQ(recovery.value("OSInternal").typeId(), QMetaType::Bool);
    // An APFS volume reports its volume UUID as its disk UUID.
    EXPECT_EQ(recovery.value("DiskUUID"), recovery.value("VolumeUUID"));
}

TEST_F(SimmacTools, ListFiltersByKindOfDisk)
{
    // The three filters cut differently. disk3 is external but a container, and disk4 is external
    // but an image, so "physical" leaves only disk0 and disk2.
    EXPECT_EQ(list({"external"}).value("WholeDisks").toStringList(), (QStringList{"disk2", "disk3", "disk4"}));
    EXPECT_EQ(list({"internal"}).value("WholeDisks").toStringList(), (QStringList{"disk0", "disk1"}));
    EXPECT_EQ(list({"physical"}).value("WholeDisks").toStringList(), (QStringList{"disk0", "disk2"}));
    const auto bad = mac.run(kDiskutil, {"list", "-plist", "sideways"});
    EXPECT_EQ(bad.exitCode, 1);
}

TEST_F(SimmacTools, InfoHasTheKeysAndTypesOfCapturedAnswers)
{
    // Each simulated disk is held against a capture of a similar one: a whole USB disk, a
    // partition and an APFS volume.
    struct Case {
        QString id;
        QString captureFile;
    } cases[] = {
        {"disk2", "diskutil-info-disk3-builtin-sd-card-reader-usb.plist"},
        {"disk4s1", "diskutil-info-disk11s2-usb-hdd-hfs.plist"},
        {mac.deviceOf("Data"), "diskutil-info-disk7s1-disk-image-simulator-runtime.plist"},
    };
    for (const Case &c : cases) {
        const QVariantMap ours = info(c.id);
        const QVariantMap real = capture(c.captureFile);
        ASSERT_FALSE(real.isEmpty()) << c.captureFile.toStdString();
        // The check runs one way only: our answer may hold more keys than the capture, but apart
        // from the exceptions below it may not lack one. The list test is stricter and wants equal
        // sets.
        for (const QString &k : keys(real)) {
            // Keys of one file system (journal of HFS+) or of old systems may be missing.
            if (k.startsWith("Journal") || k == "OS9DriversInstalled" || k == "LowLevelFormatSupported")
                continue;
            ASSERT_TRUE(ours.contains(k)) << c.id.toStdString() << " lacks " << k.toStdString();
            EXPECT_EQ(ours.value(k).typeId(), real.value(k).typeId()) << c.id.toStdString() << " " << k.toStdString();
        }
    }
}

TEST_F(SimmacTools, WholeDiskInfoAnswersWhatTheInventoryReads)
{
    // A key that is missing gives an invalid QVariant, which equals neither true nor false. The
    // comparisons with false below therefore also require that the key is there.
    const QVariantMap internal = info("disk0");
    EXPECT_EQ(internal.value("Internal"), true);
    EXPECT_EQ(internal.value("BusProtocol"), "Apple Fabric");
    EXPECT_EQ(internal.value("SMARTStatus"), "Verified");
    EXPECT_EQ(internal.value("VirtualOrPhysical"), "Physical");
    // The registry name is the media name with " Media" added, so the two keys must not be mixed
    // up.
    EXPECT_EQ(internal.value("IORegistryEntryName"), "APPLE SSD AP0256Z Media");
    EXPECT_EQ(internal.value("MediaName"), "APPLE SSD AP0256Z");
    EXPECT_EQ(internal.value("RAIDMaster"), false);

    const QVariantMap usb = info("disk2");
    EXPECT_EQ(usb.value("Internal"), false);
    EXPECT_EQ(usb.value("RemovableMedia").typeId(), QMetaType::Bool);
    EXPECT_EQ(usb.value("Ejectable"), true);
    EXPECT_EQ(usb.value("BusProtocol"), "USB");

    const QVariantMap image = info("disk4");
    EXPECT_EQ(image.value("VirtualOrPhysical"), "Virtual");
    EXPECT_EQ(image.value("BusProtocol"), "Disk Image");
}

TEST_F(SimmacTools, InfoFindsVolumesByMountPointAndUUIDAndTheRootBySnapshot)
{
    const QString photos = mac.deviceOf("Photos");
    const QString uuid = info(photos).value("VolumeUUID").toString();
    EXPECT_EQ(info("/Volumes/Photos").value("DeviceIdentifier"), photos);
    // The UUID is asked for in lower case to show that letter case does not matter in the lookup.
    EXPECT_EQ(info(uuid.toLower()).value("DeviceIdentifier"), photos);
    EXPECT_EQ(info("/dev/" + photos).value("DeviceIdentifier"), photos);

    // "/" belongs to the snapshot device disk1s1s1 and not to the system volume disk1s1, which has
    // no mount point of its own.
    const QVariantMap root = info("/");
    EXPECT_EQ(root.value("DeviceIdentifier"), "disk1s1s1");
    EXPECT_EQ(root.value("APFSContainerReference"), "disk1");
    EXPECT_EQ(root.value("APFSSnapshot"), true);
    EXPECT_EQ(root.value("MountPoint"), "/");
}

TEST_F(SimmacTools, InfoOfSomethingThatIsNotADiskIsAnErrorPropertyList)
{
    // Called directly because info() expects success. The command fails with 1 and still prints a
    // property list on standard output, so a caller has to look at "Error" and not only at whether
    // the answer parses.
    const auto r = mac.run(kDiskutil, {"info", "-plist", "disk99"});
    EXPECT_EQ(r.exitCode, 1);
    const auto answer = SimulatedMac::plist(r);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->contains("DeviceIdentifier"));
    EXPECT_EQ(answer->value("Error"), true);
    EXPECT_EQ(answer->value("ErrorMessage"), "Could not find disk: disk99");
}

TEST_F(SimmacTools, MountAndUnmountAreVisibleInTheNextListAndInfo)
{
    const QString photos = mac.deviceOf("Photos");
    auto r = mac.run(kDiskutil, {"unmount", photos});
    ASSERT_TRUE(r.succeeded()) << r.err().toStdString();
    EXPECT_EQ(r.out(), QStringLiteral("Volume Photos on %1 unmounted\n").arg(photos));
    // The two answers show an unmounted volume differently: the list leaves "MountPoint" out,
    // while info keeps the key with an empty text. Code that reads both has to accept either form.
    EXPECT_FALSE(entryOf(list(), photos).contains("MountPoint"));
    EXPECT_EQ(info(photos).value("MountPoint"), "");
    EXPECT_FALSE(QFileInfo::exists(mac.path("/Volumes/Photos")));

    // Unmounting twice is an error, not a quiet success.
    r = mac.run(kDiskutil, {"unmount", photos});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err().contains("already unmounted"));

    r = mac.run(kDiskutil, {"mount", "readOnly", photos});
    ASSERT_TRUE(r.succeeded()) << r.err().toStdString();
    EXPECT_EQ(r.out(), QStringLiteral("Volume Photos on %1 mounted\n").arg(photos));
    EXPECT_EQ(entryOf(list(), photos).value("MountPoint"), "/Volumes/Photos");
    // The readOnly mount shows here; the list entry only tells where the volume is mounted.
    EXPECT_EQ(info(photos).value("WritableVolume"), false);
    EXPECT_TRUE(QFileInfo(mac.path("/Volumes/Photos")).isDir());
}

TEST_F(SimmacTools, AMountPointThatIsTakenGetsANumber)
{
    const QString data = mac.deviceOf("Data");
    ASSERT_TRUE(mac.run(kDiskutil, {"unmount", data}).succeeded());
    // Unmounting removes the folder, so it is made again by hand to occupy the name. With
    // /Volumes/Data taken, the mount goes to "/Volumes/Data 1" and leaves the existing folder
    // alone.
    QDir().mkpath(mac.path("/Volumes/Data"));
    ASSERT_TRUE(mac.run(kDiskutil, {"mount", data}).succeeded());
    EXPECT_EQ(info(data).value("MountPoint"), "/Volumes/Data 1");
}

TEST_F(SimmacTools, FstabDecidesMountPointsAndAutomaticMounts)
{
    // The stick is not attached yet, so its UUID cannot be asked for and is written out here. It
    // has to match the one in the machine file, or the fstab line would apply to no volume.
    const QString stickUUID = "38F4AF4D-37EF-33DD-AA53-0FFA97FCC8C3";
    const QString photos = mac.deviceOf("Photos");
    const QString photosUUID = info(photos).value("VolumeUUID").toString();
    QTemporaryDir custom;
    QFile fstab(mac.path("/etc/fstab"));
    ASSERT_TRUE(fstab.open(QIODevice::WriteOnly));
    // WriteOnly empties the file first, so these lines replace what init wrote. The first entry
    // keeps the stick from mounting by itself through "noauto"; the second gives Photos a folder
    // of its own. The comment lines between them must be skipped.
    fstab.write("# Larkspire block: NONE-" + stickUUID.toUtf8() + "\nUUID=" + stickUUID.toUtf8()
                + " none msdos rw,noauto\n# Larkspire custom mount: x\nUUID=" + photosUUID.toUtf8() + " "
                + custom.path().toUtf8() + " exfat rw\n");
    // Closed before the next command, because simmac reads the file from another process and would
    // miss what is still in the buffer.
    fstab.close();

    const auto attach = mac.control("attach", {"stick"});
    ASSERT_TRUE(attach.succeeded()) << attach.err().toStdString();
    EXPECT_FALSE(entryOf(list(), mac.deviceOf("UNTITLED")).contains("MountPoint"));
    // A blocked volume still mounts on request.
    EXPECT_TRUE(mac.run(kDiskutil, {"mount", mac.deviceOf("UNTITLED")}).succeeded());

    // Photos was mounted before the fstab changed and stays where it is. Only a new mount takes
    // the mount point from the file, hence the unmount first.
    ASSERT_TRUE(mac.run(kDiskutil, {"unmount", photos}).succeeded());
    ASSERT_TRUE(mac.run(kDiskutil, {"mount", photos}).succeeded());
    EXPECT_EQ(info(photos).value("MountPoint"), custom.path());
}

TEST_F(SimmacTools, EjectTakesTheDiskAwayAndAttachBringsItBackLocked)
{
    auto r = mac.run(kDiskutil, {"eject", "disk2"});
    ASSERT_TRUE(r.succeeded()) << r.err().toStdString();
    EXPECT_EQ(r.out(), "Disk disk2 ejected\n");
    const QVariantMap l = list();
    // disk3 goes along with disk2, because that container is stored on the ejected disk. disk4
    // keeps its number; the remaining disks are not counted anew.
    EXPECT_EQ(l.value("WholeDisks").toStringList(), (QStringList{"disk0", "disk1", "disk4"}));
    EXPECT_FALSE(QFileInfo::exists(mac.path("/Volumes/Data")));
    EXPECT_EQ(mac.run(kDiskutil, {"info", "-plist", "disk2"}).exitCode, 1);

    r = mac.control("attach", {"usb"});
    ASSERT_TRUE(r.succeeded()) << r.err().toStdString();
    // The disk gets its old number back, as disk2 is free again.
    EXPECT_TRUE(r.out().contains("usb attached as disk2"));
    EXPECT_EQ(info(mac.deviceOf("Data")).value("MountPoint"), "/Volumes/Data");
    EXPECT_EQ(info(mac.deviceOf("Vault")).value("Locked"), true);
}

TEST_F(SimmacTools, DetachPullsTheDiskWithoutUnmounting)
{
    // A busy volume would make an unmount fail. Marking one first shows that pulling the disk does
    // not ask whether anything is in use.
    ASSERT_TRUE(mac.control("set-busy", {"/Volumes/Photos", "--pid", "812", "--path", kBusyPath}).succeeded());
    const auto r = mac.control("detach", {"usb"});
    ASSERT_TRUE(r.succeeded()) << r.err().toStdString();
    EXPECT_FALSE(list().value("WholeDisks").toStringList().contains("disk2"));
    EXPECT_FALSE(QFileInfo::exists(mac.path("/Volumes/Photos")));
    // A disk that is already gone cannot be detached again. The control command reports that with
    // a code of its own, not with diskutil's 1.
    EXPECT_EQ(mac.control("detach", {"usb"}).exitCode, 65);
}

TEST_F(SimmacTools, RenameIsVisibleInTheNextListAndInfo)
{
    const QString data = mac.deviceOf("Data");
    const auto r = mac.run(kDiskutil, {"rename", data, "Work"});
    ASSERT_TRUE(r.succeeded()) << r.err().toStdString();
    EXPECT_EQ(r.out(), QStringLiteral("Volume on %1 renamed to Work\n").arg(data));
    EXPECT_EQ(entryOf(list(), data).value("VolumeName"), "Work");
    // A mounted volume moves with its name: the mount point changes from /Volumes/Data to
    // /Volumes/Work, and the old folder disappears.
    EXPECT_EQ(info(data).value("MountPoint"), "/Volumes/Work");
    EXPECT_TRUE(QFileInfo(mac.path("/Volumes/Work")).isDir());
    EXPECT_FALSE(QFileInfo::exists(mac.path("/Volumes/Data")));

    // Two refusals: Installer cannot be renamed, and Photos does not accept a name of 16
    // characters.
    EXPECT_EQ(mac.run(kDiskutil, {"rename", mac.deviceOf("Installer"), "Other"}).exitCode, 1);
    EXPECT_EQ(mac.run(kDiskutil, {"rename", mac.deviceOf("Photos"), "ABCDEFGHIJKLMNOP"}).exitCode, 1);
}

TEST_F(SimmacTools, ABusyVolumeRefusesToUnmountNamingTheProcess)
{
    const QString photos = mac.deviceOf("Photos");
    ASSERT_TRUE(mac.control("set-busy", {"/Volumes/Photos", "--pid", "812", "--path", kBusyPath}).succeeded());

    auto r = mac.run(kDiskutil, {"unmount", photos});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err().contains(QStringLiteral("dissented by PID 812 (%1)").arg(kBusyPath))) << r.err().toStdString();

    // Whole-disk verbs report it the way the captured eject does.
    for (const QStringList &args : {QStringList{"eject", "disk2"}, QStringList{"unmountDisk", "disk2"}}) {
        r = mac.run(kDiskutil, args);
        EXPECT_EQ(r.exitCode, 1);
        // The message has its own order: the failure of the whole disk first, the process that
        // caused it on the second line. value() gives an empty text for a missing line, so a short
        // message fails the comparison instead of crashing the test.
        const QStringList lines = r.err().split('\n');
        EXPECT_EQ(lines.value(0), "Unmount of disk2 failed: at least one volume could not be unmounted");
        EXPECT_EQ(lines.value(1), QStringLiteral("Unmount was dissented by PID 812 (%1)").arg(kBusyPath));
    }
    // Data was free to go, yet it must still be mounted: a whole-disk unmount that fails leaves
    // the disk as it was instead of half unmounted.
    EXPECT_TRUE(info(photos).value("MountPoint") == "/Volumes/Photos");
    EXPECT_TRUE(info(mac.deviceOf("Data")).value("MountPoint") == "/Volumes/Data");

    r = mac.run(kDiskutil, {"unmount", "force", photos});
    ASSERT_TRUE(r.succeeded()) << r.err().toStdString();
    EXPECT_TRUE(r.out().contains("force-unmounted"));

    // Cleared by device name, because after the forced unmount Photos has no mount point to name
    // it by.
    ASSERT_TRUE(mac.control("set-busy", {photos, "--clear"}).succeeded());
    EXPECT_TRUE(mac.run(kDiskutil, {"unmountDisk", "disk2"}).succeeded());
}

TEST_F(SimmacTools, TheSystemVolumesCannotBeUnmounted)
{
    EXPECT_EQ(mac.run(kDiskutil, {"unmount", "/"}).exitCode, 1);
    // disk0 has no system volume directly on it; its partition disk0s2 stores the container disk1
    // that holds them. The refusal must reach through the container, and "force" must not lift it.
    const auto r = mac.run(kDiskutil, {"unmountDisk", "force", "disk0"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err(), "Forced unmount of disk0 failed: at least one volume could not be unmounted\n");
}

TEST_F(SimmacTools, MountFailuresUseTheTextsTheClassifierMatches)
{
    // Each case lists fragments that have to appear somewhere in standard error, so the wording
    // around them may change while the parts that are matched stay fixed.
    struct Case {
        QStringList args;
        QStringList mustContain;
    } cases[] = {
        {{"mount", mac.deviceOf("Vault")}, {"failed to mount", "encrypted and locked", "unlockVolume"}},
        {{"mount", "disk0s2"}, {"failed to mount", "APFS Physical Store"}},
        {{"mount", "disk0s1"}, {"failed to mount"}},
        {{"mount", "disk2"}, {"failed to mount", "mountDisk"}},
        {{"mount", "disk77s1"}, {"Unable to find disk for disk77s1"}},
        {{"unmount", "disk77s1"}, {"Unable to find disk for disk77s1"}},
    };
    for (const Case &c : cases) {
        const auto r = mac.run(kDiskutil, c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args.join(' ').toStdString();
        for (const QString &text : c.mustContain)
            EXPECT_TRUE(r.err().contains(text)) << c.args.join(' ').toStdString() << ": " << r.err().toStdString();
    }
}

TEST_F(SimmacTools, UnlockTakesThePassphraseFromStandardInputOnly)
{
    const QString vault = mac.deviceOf("Vault");
    // The third argument of mac.run is written to the command's standard input. A wrong passphrase
    // fails with its own error number and leaves the volume locked.
    auto r = mac.run(kDiskutil, {"apfs", "unlockVolume", vault, "-stdinpassphrase"}, "not it");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err().contains("-69749")) << r.err().toStdString();
    EXPECT_EQ(info(vault).value("Locked"), true);

    // The passphrase is the right one here, so it can only be the way of passing it that is
    // refused.
    r = mac.run(kDiskutil, {"apfs", "unlockVolume", vault, "-passphrase", "open sesame"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(info(vault).value("Locked"), true);

    // A successful unlock also mounts the volume, so no separate mount command follows.
    r = mac.run(kDiskutil, {"apfs", "unlockVolume", vault, "-stdinpassphrase"}, "open sesame");
    ASSERT_TRUE(r.succeeded()) << r.err().toStdString();
    EXPECT_TRUE(r.out().contains("Unlocked and mounted APFS Volume"));
    const QVariantMap unlocked = info(vault);
    EXPECT_EQ(unlocked.value("Locked"), false);
    EXPECT_EQ(unlocked.value("MountPoint"), "/Volumes/Vault");
}

TEST_F(SimmacTools, VerifyReportsHealthyAndDamagedVolumes)
{
    const QString data = mac.deviceOf("Data");
    auto r = mac.run(kDiskutil, {"verifyVolume", data});
    ASSERT_TRUE(r.succeeded()) << r.err().toStdString();
    EXPECT_TRUE(r.out().contains("appears to be OK"));

    // Qt's JSON containers hand out copies, so every level taken out must be put back into its
    // parent, from the innermost outwards; one assignment left out and the change is lost. The
    // path leads through the second disk (usb) and its second partition to the first volume of the
    // container, which is Data.
    ASSERT_TRUE(mac.editState([](QJsonObject &s) {
        QJsonArray disks = s["disks"].toArray();
        QJsonObject usb = disks[1].toObject();
        QJsonArray parts = usb["partitions"].toArray();
        QJsonObject store = parts[1].toObject();
        QJsonObject container = store["container"].toObject();
        QJsonArray volumes = container["volumes"].toArray();
        QJsonObject first = volumes[0].toObject();
        first["damaged"] = true;
        volumes[0] = first;
        container["volumes"] = volumes;
        store["container"] = container;
        parts[1] = store;
        usb["partitions"] = parts;
        disks[1] = usb;
        s["disks"] = disks;
    }));
    r = mac.run(kDiskutil, {"verifyVolume", data});
    EXPECT_EQ(r.exitCode, 1);
    // Two numbers are in play: the file system check's 8 is reported on standard output, while
    // diskutil itself exits with 1 and puts its own error on standard error.
    EXPECT_TRUE(r.out().contains("exit code is 8"));
    EXPECT_TRUE(r.err().contains("-69845"));
}

TEST_F(SimmacTools, ApfsListNamesContainersVolumesAndRoles)
{
    auto r = mac.run(kDiskutil, {"apfs", "list", "-plist"});
    ASSERT_TRUE(r.succeeded());
    const QVariantList containers = SimulatedMac::plist(r).value_or(QVariantMap{}).value("Containers").toList();
    // Without an argument both containers are listed, the internal disk1 and the USB disk3. Naming
    // one, as below, narrows the answer to it.
    ASSERT_EQ(containers.size(), 2);

    r = mac.run(kDiskutil, {"apfs", "list", "-plist", "disk3"});
    ASSERT_TRUE(r.succeeded());
    const QVariantList only = SimulatedMac::plist(r).value_or(QVariantMap{}).value("Containers").toList();
    ASSERT_EQ(only.size(), 1);
    const QVariantMap container = only.first().toMap();
    EXPECT_EQ(container.value("ContainerReference"), "disk3");
    // The role is checked inside a condition. Without this flag the test would also pass if the
    // backup volume were missing from the list.
    bool sawBackup = false;
    for (const QVariant &v : container.value("Volumes").toList()) {
        const QVariantMap volume = v.toMap();
        EXPECT_EQ(volume.value("Roles").typeId(), QMetaType::QVariantList);
        if (volume.value("Name") == "Time Machine") {
            sawBackup = true;
            EXPECT_EQ(volume.value("Roles").toStringList(), QStringList{"Backup"});
        }
    }
    EXPECT_TRUE(sawBackup);
    // disk2 holds the container's store but is not a container itself, so it is refused rather
    // than translated to disk3.
    EXPECT_EQ(mac.run(kDiskutil, {"apfs", "list", "-plist", "disk2"}).exitCode, 1);
}

TEST_F(SimmacTools, TmutilStatusPrintsTheOldStyleText)
{
    auto r = mac.run(kTmutil, {"status"});
    ASSERT_TRUE(r.succeeded());
    // Compared as bytes: indentation and the final line end count as well.
    EXPECT_EQ(r.standardOutput, captureText("tmutil-status-idle.txt"));

    // The percentage is a fraction, so 0.25 stands for a quarter done and has to come back
    // unchanged as "_raw_Percent".
    ASSERT_TRUE(mac.control("backup", {"start", "--percent", "0.25"}).succeeded());
    r = mac.run(kTmutil, {"status"});
    ASSERT_TRUE(r.succeeded());
    const QString text = r.out();
    // This text is not XML, so the spacing is part of what is checked. Each level is indented by
    // four spaces, and a nested group repeats the indentation before its opening brace, as in the
    // line for Progress.
    EXPECT_TRUE(text.startsWith("Backup session status:\n{\n"));
    EXPECT_TRUE(text.contains("    BackupPhase = Copying;\n"));
    EXPECT_TRUE(text.contains("    DestinationMountPoint = \"/Volumes/Time Machine\";\n"));
    EXPECT_TRUE(text.contains("    Progress =     {\n"));
    EXPECT_TRUE(text.contains("        \"_raw_Percent\" = \"0.25\";\n"));
    EXPECT_TRUE(text.contains("    Running = 1;\n"));
    EXPECT_TRUE(text.endsWith("    Stopping = 0;\n}\n"));
}

TEST_F(SimmacTools, TmutilDestinationInfoNamesMountedDestinations)
{
    auto r = mac.run(kTmutil, {"destinationinfo", "-X"});
    ASSERT_TRUE(r.succeeded());
    QVariantList destinations = SimulatedMac::plist(r).value_or(QVariantMap{}).value("Destinations").toList();
    ASSERT_EQ(destinations.size(), 1);
    EXPECT_EQ(destinations.first().toMap().value("MountPoint"), "/Volumes/Time Machine");

    ASSERT_TRUE(mac.run(kDiskutil, {"unmount", mac.deviceOf("Time Machine")}).succeeded());
    r = mac.run(kTmutil, {"destinationinfo", "-X"});
    destinations = SimulatedMac::plist(r).value_or(QVariantMap{}).value("Destinations").toList();
    ASSERT_EQ(destinations.size(), 1);
    // An unmounted destination is still a destination: it stays in the list and only loses its
    // "MountPoint". Readers must not take the missing key for a missing destination.
    EXPECT_FALSE(destinations.first().toMap().contains("MountPoint"));
}

TEST_F(SimmacTools, MountNfsAndUmountKeepTheNetworkMounts)
{
    QTemporaryDir home;
    const QString point = home.filePath("media");
    // The folder to mount on is created first and lies in a temporary folder of the test, not
    // below the simulated root.
    QDir().mkpath(point);
    auto r = mac.run(kMountNfs, {"-o", "resvport,rdonly", "files.local:/export/media", point});
    ASSERT_TRUE(r.succeeded()) << r.err().toStdString();
    // Read from the saved state, because this is where the mount has to survive the end of the
    // mount_nfs process. "rdonly" among the options becomes the readOnly flag; "resvport" leaves
    // no trace that is checked.
    const QJsonArray mounts = mac.state().value("networkMounts").toArray();
    ASSERT_EQ(mounts.size(), 1);
    EXPECT_EQ(mounts[0].toObject().value("source"), "files.local:/export/media");
    EXPECT_EQ(mounts[0].toObject().value("fileSystem"), "nfs");
    EXPECT_EQ(mounts[0].toObject().value("readOnly"), true);

    // The local folder exists, so "No such file or directory" speaks of the export, which the
    // server does not offer.
    r = mac.run(kMountNfs, {"-o", "resvport", "files.local:/export/nope", home.path()});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err().contains("No such file or directory"));

    // The same busy mark works for network mounts as for volumes, but umount words its refusal
    // differently. Only -f gets past it.
    ASSERT_TRUE(mac.control("set-busy", {point, "--pid", "77", "--path", "/bin/zsh"}).succeeded());
    r = mac.run(kUmount, {point});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err().contains("Resource busy")) << r.err().toStdString();
    r = mac.run(kUmount, {"-f", point});
    ASSERT_TRUE(r.succeeded()) << r.err().toStdString();
    // The forced call really removed the mount, so a further attempt finds nothing there, even
    // though the folder itself may remain.
    r = mac.run(kUmount, {point});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err(), QStringLiteral("umount: %1: not currently mounted\n").arg(point));
}

namespace {
// The app's escaping for an AppleScript string literal.
QString appleScriptLiteral(QString text)
{
    // Backslashes go first. The text a"b becomes a\"b; in the other order the backslash added for
    // the quote would be doubled to a\\"b, and the quote would end the literal early.
    text.replace("\\", "\\\\");
    text.replace("\"", "\\\"");
    return '"' + text + '"';
}
} // namespace

TEST_F(SimmacTools, OsascriptRunsTheCommandExactlyAsEscaped)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("out.txt");
    // The payload gathers what the shell or AppleScript treats specially: both kinds of quotes,
    // backslashes, a variable and backticks. If one layer of escaping were missing, the text would
    // be changed or a part of it would be run.
    const QString payload = R"(a "quoted" \back\slash\ $HOME `x` 'single')";
    // Inside single quotes the shell takes everything literally except the quote itself, so each
    // one becomes '\'' : close, an escaped quote, open again. arg() with two values fills %1 and
    // %2 in one pass and leaves %s alone. printf adds no newline, so the file can be compared
    // exactly.
    const QString command = QStringLiteral("printf '%s' %1 > %2")
                                .arg(QStringLiteral("'") + QString(payload).replace("'", R"('\'')") + "'", out);
    // The order of the layers matters: the command is quoted for the shell first, and the result
    // is then escaped for AppleScript, which undoes its layer before the shell sees the text. The
    // prompt carries quotes too, to show that it is parsed by the same rules.
    const QString script = "do shell script " + appleScriptLiteral(command) + " with prompt "
                           + appleScriptLiteral("Larkspire \"wants\" to change /etc/fstab")
                           + " with administrator privileges";
    const auto r = mac.run(kOsascript, {"-e", script});
    ASSERT_TRUE(r.succeeded()) << r.err().toStdString();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), payload);
}

TEST_F(SimmacTools, OsascriptRefusesEverythingButTheOneForm)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath("ran");
    const QString touch = "touch " + marker;
    // In turn: a second command joined on after the accepted form, an escape that the literal does
    // not allow, a missing request for administrator privileges, another statement in front, and a
    // literal that is never closed. Apart from the harmless "true" in the first, each would create
    // the marker if it ran.
    const QStringList scripts{
        "do shell script " + appleScriptLiteral("true") + " with administrator privileges & (do shell script "
            + appleScriptLiteral(touch) + ")",
        "do shell script \"tou\\ch " + marker + "\" with administrator privileges",
        "do shell script " + appleScriptLiteral(touch),
        "tell application \"Finder\" to do shell script " + appleScriptLiteral(touch),
        "do shell script \"" + touch + " with administrator privileges",
    };
    for (const QString &script : scripts) {
        const auto r = mac.run(kOsascript, {"-e", script});
        EXPECT_EQ(r.exitCode, 1) << script.toStdString();
        EXPECT_TRUE(r.err().contains("syntax error")) << script.toStdString();
    }
    // One look at the end covers all the scripts, since they share the marker: a single one that
    // ran would have left it.
    EXPECT_FALSE(QFileInfo::exists(marker));
}

TEST_F(SimmacTools, OsascriptReportsFailuresAndCancelledPrompts)
{
    // The command's standard error becomes the message and its exit status the number in brackets,
    // so "exit 1" gives "(1)". osascript itself also exits with 1.
    auto r = mac.run(kOsascript, {"-e", "do shell script " + appleScriptLiteral("echo LARKSPIRE_FSTAB_CHANGED >&2; exit 1")
                                            + " with administrator privileges"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err().contains("execution error: LARKSPIRE_FSTAB_CHANGED (1)")) << r.err().toStdString();

    QTemporaryDir dir;
    const QString marker = dir.filePath("ran");
    // The fault plays a user who cancels the password prompt. The number in the message tells this
    // apart from a command that failed, and the marker shows that the command was not started.
    ASSERT_TRUE(mac.control("fault", {"osascript", "--cancel"}).succeeded());
    r = mac.run(kOsascript, {"-e", "do shell script " + appleScriptLiteral("touch " + marker) + " with administrator privileges"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err().contains("User canceled. (-128)"));
    EXPECT_FALSE(QFileInfo::exists(marker));
}

TEST_F(SimmacTools, SudoReadsThePasswordFromStandardInput)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath("ran");
    // -S makes sudo read the password from standard input, and -k makes it ignore a remembered
    // one, so each call has to prove itself anew.
    const QStringList args{"-S", "-k", "-p", "", "/bin/sh", "-c", "touch " + marker};
    auto r = mac.run(kSudo, args, "wrong\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err().contains("Sorry, try again."));
    EXPECT_FALSE(QFileInfo::exists(marker));

    // The password is right but -S is missing, so what arrives on standard input must not be
    // accepted.
    r = mac.run(kSudo, QStringList{"/bin/sh", "-c", "touch " + marker}, "larkspire-admin\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(marker));

    r = mac.run(kSudo, args, "larkspire-admin\n");
    ASSERT_TRUE(r.succeeded()) << r.err().toStdString();
    // Nothing of sudo's own, such as a prompt, may reach standard error on success; callers can
    // then read that stream as the command's own.
    EXPECT_TRUE(r.standardError.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(marker));
}

TEST_F(SimmacTools, AFaultFailsTheNextCallOnlyAndAHangLastsUntilReleased)
{
    ASSERT_TRUE(mac.control("fault", {"diskutil", "list", "--fail", "boom", "--exit", "3"}).succeeded());
    // A call of another verb passes untouched and does not use the fault up; it waits for the next
    // "list", which fails with the given text and code. The call after that works again.
    auto r = mac.run(kDiskutil, {"info", "-plist", "disk0"});
    EXPECT_TRUE(r.succeeded());
    r = mac.run(kDiskutil, {"list", "-plist"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err(), "boom\n");
    EXPECT_TRUE(mac.run(kDiskutil, {"list", "-plist"}).succeeded());

    ASSERT_TRUE(mac.control("fault", {"diskutil", "unmount", "--target", "disk2s3", "--hang"}).succeeded());
    // Started as a process of its own instead of through mac.run, so that the test can go on and
    // release the call while it hangs.
    QProcess hung;
    hung.start(mac.path(kDiskutil), {"unmount", "disk2s3"});
    ASSERT_TRUE(hung.waitForStarted());
    // Still running after 300 ms counts as hanging. The release then lets the unmount carry on,
    // and it ends with 0 like an ordinary one.
    EXPECT_FALSE(hung.waitForFinished(300));
    ASSERT_TRUE(mac.control("fault", {"--release"}).succeeded());
    ASSERT_TRUE(finishes(hung, 10000));
    EXPECT_EQ(hung.exitCode(), 0);
}

TEST_F(SimmacTools, AReleaseAlsoEndsTheHangOfACallThatReachesItLater)
{
    // A test cannot tell a hanging call from one still starting up: its release must not get lost.
    ASSERT_TRUE(mac.control("fault", {"diskutil", "unmount", "--target", "disk2s3", "--hang", "--fail", "late",
                                      "--times", "0"}).succeeded());
    ASSERT_TRUE(mac.control("fault", {"--release"}).succeeded());
    // Called twice because "--times 0" keeps the fault in force for every call instead of one. The
    // earlier release lifts only the hang, so both calls return at once and still fail with
    // "late".
    for (int i = 0; i < 2; ++i) {
        const auto r = mac.run(kDiskutil, {"unmount", "disk2s3"});
        EXPECT_EQ(r.exitCode, 1) << "the rest of the fault still holds";
        EXPECT_EQ(r.err(), "late\n");
    }

    // A hang set after the release holds until the next one.
    ASSERT_TRUE(mac.control("fault", {"--clear"}).succeeded());
    // The repeating fault is gone by now, and this one has no "--fail", so the call can end with 0
    // after its release.
    ASSERT_TRUE(mac.control("fault", {"diskutil", "unmount", "--target", "disk2s3", "--hang"}).succeeded());
    QProcess hung;
    hung.start(mac.path(kDiskutil), {"unmount", "disk2s3"});
    ASSERT_TRUE(hung.waitForStarted());
    EXPECT_FALSE(hung.waitForFinished(300));
    ASSERT_TRUE(mac.control("fault", {"--release"}).succeeded());
    ASSERT_TRUE(finishes(hung, 10000));
    EXPECT_EQ(hung.exitCode(), 0);
}

TEST_F(SimmacTools, AttachAsksListeningSessionsAndHonoursADissent)
{
    // This session dissents to every disk. It must be listening before the attach, because the
    // questions are asked during that call.
    TestSession session(mac, [](const QString &) { return true; });
    ASSERT_TRUE(session.listening);
    const auto r = mac.control("attach", {"stick"});
    ASSERT_TRUE(r.succeeded()) << r.err().toStdString();
    const QString stick = mac.deviceOf("UNTITLED");
    // Cuts the partition off to get the whole disk: "disk5s1" becomes "disk5". The last 's' has to
    // be found, as the first one is inside "disk".
    EXPECT_TRUE(session.events.contains("appeared " + stick.left(stick.lastIndexOf('s'))));
    EXPECT_TRUE(session.events.contains("appeared " + stick));
    EXPECT_TRUE(session.events.contains("approve " + stick));
    EXPECT_FALSE(entryOf(list(), stick).contains("MountPoint"));

    // A mount asked for with diskutil is refused as a dissented mount.
    const auto mount = mac.run(kDiskutil, {"mount", stick});
    EXPECT_EQ(mount.exitCode, 1);
    EXPECT_TRUE(mount.err().contains("failed to mount"));
    EXPECT_TRUE(mount.err().contains("dissented by PID 4242 (/Applications/Larkspire.app/Contents/MacOS/Larkspire)"));

    // Emptied so that only events caused by the eject are left to check. The eject names the
    // partition, and its disk goes with it.
    session.events.clear();
    ASSERT_TRUE(mac.run(kDiskutil, {"eject", stick}).succeeded());
    EXPECT_TRUE(session.events.contains("disappeared " + stick));
}

TEST_F(SimmacTools, AttachMountsWhatASessionApprovesAndWhatNobodyAnswersFor)
{
    {
        // The block ends this session before the second one starts, since both listen at the same
        // path. It also means that nobody is listening during the eject in between.
        TestSession approving(mac, [](const QString &) { return false; });
        ASSERT_TRUE(approving.listening);
        ASSERT_TRUE(mac.control("attach", {"stick"}).succeeded());
        EXPECT_EQ(entryOf(list(), mac.deviceOf("UNTITLED")).value("MountPoint"), "/Volumes/UNTITLED");
    }
    ASSERT_TRUE(mac.run(kDiskutil, {"eject", mac.deviceOf("UNTITLED")}).succeeded());
    // Limits how long simmac waits for an answer. It has to be set before the attach below, which
    // runs out this wait.
    ASSERT_TRUE(mac.control("config", {"approval-timeout", "200"}).succeeded());
    // With `answers` false the session logs the question and returns before it gets to the
    // dissenting function. Silence therefore counts as consent, and the stick is mounted in the
    // end.
    TestSession silent(mac, [](const QString &) { return true; }, false);
    ASSERT_TRUE(silent.listening);
    ASSERT_TRUE(mac.control("attach", {"stick"}).succeeded());
    EXPECT_TRUE(silent.events.contains("approve " + mac.deviceOf("UNTITLED")));
    EXPECT_EQ(entryOf(list(), mac.deviceOf("UNTITLED")).value("MountPoint"), "/Volumes/UNTITLED");
}

TEST_F(SimmacTools, AHostileVolumeNameStaysInsideVolumes)
{
    ASSERT_TRUE(mac.run(kDiskutil, {"unmount", mac.deviceOf("Data")}).succeeded());
    // The device is looked up while the volume is still called Data; after the edit that name no
    // longer finds it.
    const QString data = mac.deviceOf("Data");
    // Replacing in the text spares the walk through the nested objects. It relies on toJson's
    // indented form, which puts one space after the colon; the compact form has none and would not
    // match.
    ASSERT_TRUE(mac.editState([&](QJsonObject &s) {
        QByteArray text = QJsonDocument(s).toJson();
        text.replace("\"name\": \"Data\"", "\"name\": \"../../escape\"");
        s = QJsonDocument::fromJson(text).object();
    }));
    ASSERT_TRUE(mac.run(kDiskutil, {"mount", data}).succeeded());
    const QString mountPoint = info(data).value("MountPoint").toString();
    // Each slash in the name becomes a colon, so "../../escape" turns into the single folder name
    // "..:..:escape".
    EXPECT_EQ(mountPoint, "/Volumes/..:..:escape");
    EXPECT_TRUE(QFileInfo(mac.path(mountPoint)).isDir());
    // Taken literally, the name would lead from Volumes up past the simulated root to a folder
    // beside it. That is the place looked at here.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(mac.root()).dir().filePath("escape")));
}
