/*
 * Runs the sweep that unmounts blocked volumes against scripted diskutil answers, so no real disk
 * or clock is involved. The sweep fetches one disk listing, picks at most one device for each
 * blocked record, tries to unmount it up to three times with pauses between, and sends a notice
 * when it gives up. Script stands behind the three callbacks and records commands, pauses and
 * notices for the tests to compare. Log entries are shared by the whole process, so they must be
 * cleared before a test reads them.
 */
#include "Managers/BlockedVolumeSweep.h"

#include "Utilities/Log.h"
#include "Utilities/PropertyList.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// The first two values are the defaults of both blocked() and blockedVolume(), so a record and a
// listing entry built without arguments match. The third is for entries that must not match.
const QString kUUID = QStringLiteral("6F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E8");
const QString kDiskUUID = QStringLiteral("11111111-2222-3333-4444-555555555555");
const QString kOtherUUID = QStringLiteral("ABCDEF01-2345-6789-ABCD-EF0123456789");

ManagedVolumeInfo blocked(const QString &uuid = kUUID, const QString &diskUUID = kDiskUUID,
                          const QString &name = QStringLiteral("Stick"))
{
    return {uuid, diskUUID, name};
}

// An invalid QVariant leaves the key out of the entry. That is a different case from a key that is
// present but blank or of the wrong type, and the tests cover each.
QVariantMap blockedVolume(const QString &device, const QVariant &mountPoint, const QString &uuid = kUUID,
                   const QVariant &diskUUID = kDiskUUID)
{
    QVariantMap v{{QStringLiteral("DeviceIdentifier"), device}, {QStringLiteral("VolumeUUID"), uuid}};
    if (mountPoint.isValid())
        v.insert(QStringLiteral("MountPoint"), mountPoint);
    if (diskUUID.isValid())
        v.insert(QStringLiteral("DiskUUID"), diskUUID);
    return v;
}

// Wraps the entries in one disk. The APFS key is added only when there are such volumes, so most
// listings also show that its absence does no harm.
QVariantMap listing(const QVariantList &partitions, const QVariantList &apfsVolumes = {})
{
    QVariantMap disk{{QStringLiteral("DeviceIdentifier"), QStringLiteral("disk4")},
                     {QStringLiteral("Partitions"), partitions}};
    if (!apfsVolumes.isEmpty())
        disk.insert(QStringLiteral("APFSVolumes"), apfsVolumes);
    return {{QStringLiteral("AllDisksAndPartitions"), QVariantList{disk}}};
}

ProcessResult exited(int code, const QString &out = {}, const QString &err = {})
{
    ProcessResult r;
    r.exitCode = code;
    r.stdout = out;
    r.stderr = err;
    return r;
}

// Sets only the flag and leaves the exit code alone, so the sweep must not take this result for a
// finished command.
ProcessResult timedOut()
{
    ProcessResult r;
    r.timedOut = true;
    return r;
}

// Answers the listing with a fixed property list and each unmount with the
// next scripted result (success once the script runs out); records everything.
struct Script {
    ProcessResult listResult;
    // Taken from the front, one for each unmount attempt across all volumes, so the order of the
    // script is the order of the attempts.
    QList<ProcessResult> unmountResults;
    QList<QStringList> commands;
    // Pauses are noted down and not slept, which keeps the retry tests instant.
    QList<double> pauses;
    QList<QPair<QString, QString>> notices;

    // Turns the map into property list XML, so the sweep's own parsing is part of what is tested.
    explicit Script(const QVariantMap &list) : listResult(exited(0, QString::fromUtf8(PropertyList::toXml(list)))) {}
    // For listings that fail or hold text that is no property list, which the map constructor
    // cannot express.
    explicit Script(ProcessResult list) : listResult(std::move(list)) {}

    // The callbacks capture this object, and the tests read its records as soon as the call
    // returns, so the sweep has to do all its work before returning.
    void run(const QList<ManagedVolumeInfo> &infos)
    {
        BlockedVolumeSweep::run(
            infos,
            [this](const QString &exe, const QStringList &args) {
                // EXPECT and not ASSERT, because ASSERT returns void and cannot be used in a
                // lambda that returns a result.
                EXPECT_EQ(exe, QStringLiteral("/usr/sbin/diskutil"));
                commands.append(args);
                // value(0) gives an empty string for an empty argument list, where indexing would
                // be out of range.
                if (args.value(0) == QLatin1String("list"))
                    return listResult;
                return unmountResults.isEmpty() ? exited(0) : unmountResults.takeFirst();
            },
            [this](double seconds) { pauses.append(seconds); },
            [this](const QString &name, const QString &uuid) { notices.append({name, uuid}); });
    }

    // Leaves the listing command out, so tests can compare only what was done to volumes, in
    // order.
    QList<QStringList> unmounts() const
    {
        QList<QStringList> out;
        for (const QStringList &c : commands)
            if (c.value(0) == QLatin1String("unmount"))
                out.append(c);
        return out;
    }
};

// Other parts of the program may log as well. Filtering by category keeps their lines out of the
// comparisons.
QStringList mounterLines()
{
    QStringList lines;
    for (const LogEntry &e : Log::entries())
        if (e.category == QLatin1String("mounter"))
            lines.append(e.message);
    return lines;
}

class BlockedVolumeSweepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::clearEntries();
        // The expected log lines contain volume names, so private values must be shown in plain
        // text. TearDown turns this off again because the setting outlives the test.
        Log::setRevealPrivate(true);
    }
    void TearDown() override { Log::setRevealPrivate(false); }
};

} // namespace

TEST_F(BlockedVolumeSweepTest, AFailedListingTouchesNothingAndLogsNothing)
{
    // Three ways to have no listing: a time-out, a non-zero exit code, and a result with nothing
    // filled in.
    const QList<ProcessResult> listings = {timedOut(), exited(1), ProcessResult{}};
    for (const ProcessResult &list : listings) {
        Log::clearEntries();
        Script script(list);
        script.run({blocked()});
        // The single command is the listing itself: a failed listing is not retried, unlike a
        // failed unmount.
        EXPECT_EQ(script.commands.size(), 1);
        EXPECT_TRUE(script.unmounts().isEmpty());
        EXPECT_TRUE(mounterLines().isEmpty()) << qPrintable(mounterLines().join(u'\n'));
    }
}

TEST_F(BlockedVolumeSweepTest, UnparsableListingEndsTheSweep)
{
    // The exit code is 0 here, so it is the parsing alone that must stop the sweep.
    Script script(exited(0, QStringLiteral("not a property list")));
    script.run({blocked()});
    EXPECT_TRUE(script.unmounts().isEmpty());
}

TEST_F(BlockedVolumeSweepTest, PicksTheVolumeToUnmount)
{
    // Each case pairs a listing with a record and gives the device to unmount, or nothing when the
    // volume must be left alone. The record UUID "Stick" equals the entry's text exactly and still
    // picks nothing, because a value that is not a UUID never matches.
    const struct {
        const char *name;
        QVariantMap list;
        ManagedVolumeInfo info;
        std::optional<QString> device;
    } cases[] = {
        {"mounted partition", listing({blockedVolume("disk4s1", "/Volumes/Stick")}), blocked(), QStringLiteral("disk4s1")},
        {"mounted APFS volume", listing({}, {blockedVolume("disk5s1", "/Volumes/Stick")}), blocked(), QStringLiteral("disk5s1")},
        {"no mount point", listing({blockedVolume("disk4s1", QVariant())}), blocked(), std::nullopt},
        {"blank mount point", listing({blockedVolume("disk4s1", " \n")}), blocked(), std::nullopt},
        {"\"not mounted\"", listing({blockedVolume("disk4s1", "not mounted")}), blocked(), std::nullopt},
        {"\"NOT MOUNTED\"", listing({blockedVolume("disk4s1", "NOT MOUNTED")}), blocked(), std::nullopt},
        {"mount point of another type", listing({blockedVolume("disk4s1", 7)}), blocked(), std::nullopt},
        {"another disk UUID", listing({blockedVolume("disk4s1", "/Volumes/Stick", kUUID, kOtherUUID)}), blocked(),
         std::nullopt},
        {"NONE matches an entry without disk UUID", listing({blockedVolume("disk4s1", "/Volumes/Stick", kUUID, QVariant())}),
         blocked(kUUID, QStringLiteral("NONE")), QStringLiteral("disk4s1")},
        {"a disk UUID differing only in case", listing({blockedVolume("disk4s1", "/Volumes/Stick")}),
         blocked(kUUID, kDiskUUID.toLower()), QStringLiteral("disk4s1")},
        {"lower-case record UUID", listing({blockedVolume("disk4s1", "/Volumes/Stick")}), blocked(kUUID.toLower()),
         QStringLiteral("disk4s1")},
        {"record UUID not a UUID", listing({blockedVolume("disk4s1", "/Volumes/Stick", QStringLiteral("Stick"))}),
         blocked(QStringLiteral("Stick")), std::nullopt},
        {"no such volume", listing({blockedVolume("disk4s1", "/Volumes/Stick", kOtherUUID)}), blocked(), std::nullopt},
        {"no disks at all", QVariantMap{}, blocked(), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The choice is checked directly on the map first, and then once more through a whole run.
        // If only the second fails, the fault lies in parsing or in the commands and not in the
        // matching.
        EXPECT_EQ(BlockedVolumeSweep::targetDevice(c.list, c.info), c.device);
        Script script(c.list);
        script.run({c.info});
        const QList<QStringList> expected =
            c.device ? QList<QStringList>{{QStringLiteral("unmount"), *c.device}} : QList<QStringList>{};
        EXPECT_EQ(script.unmounts(), expected);
    }
}

TEST_F(BlockedVolumeSweepTest, LeavesVolumesThatShareTheUUID)
{
    // One partition and one APFS volume carry the same volume UUID and disk UUID. The record
    // cannot tell them apart, so neither is unmounted rather than risking the wrong one.
    Script script(listing({blockedVolume("disk4s1", "/Volumes/Stick")}, {blockedVolume("disk5s1", "/Volumes/Stick 1")}));
    script.run({blocked()});
    EXPECT_TRUE(script.unmounts().isEmpty());
    EXPECT_TRUE(mounterLines().contains(QStringLiteral("Skipped blocked volume “Stick”: 2 volumes share its UUID.")))
        << qPrintable(mounterLines().join(u'\n'));
}

TEST_F(BlockedVolumeSweepTest, OutcomesOfTheUnmount)
{
    // Three attempts have two pauses between them, 3.0 and 3.0, with none after the last. The
    // notice comes only when all three have failed. A message that the volume is already unmounted
    // counts as done despite exit code 1, on either output stream and in any case, so it causes no
    // retry.
    const struct {
        const char *name;
        QList<ProcessResult> results;
        int unmounts;
        QList<double> pauses;
        bool notified;
        QString logLine;
    } cases[] = {
        {"success", {exited(0)}, 1, {}, false, QStringLiteral("Unmounted blocked volume “Stick” after startup.")},
        {"already unmounted in capitals", {exited(1, {}, QStringLiteral("Volume ALREADY UNMOUNTED"))}, 1, {}, false,
         QStringLiteral("Blocked volume “Stick” was already unmounted.")},
        {"not mounted on stdout", {exited(1, QStringLiteral("disk4s1 is Not Mounted"))}, 1, {}, false,
         QStringLiteral("Blocked volume “Stick” was already unmounted.")},
        {"second try succeeds", {exited(1, {}, QStringLiteral("busy")), exited(0)}, 2, {3.0}, false,
         QStringLiteral("Could not unmount blocked volume “Stick” (attempt 1/3): busy")},
        {"a timed-out try is a failure", {timedOut(), exited(0)}, 2, {3.0}, false,
         QStringLiteral("Unmounted blocked volume “Stick” after startup.")},
        {"three failures",
         {exited(16, {}, QStringLiteral("in use")), exited(16, {}, QStringLiteral("in use")),
          exited(16, {}, QStringLiteral("still in use"))},
         3, {3.0, 3.0}, true, QStringLiteral("Could not unmount blocked volume “Stick” (attempt 3/3): still in use")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp clears the log only once for each test, so without this a line from an earlier
        // case could satisfy a later one.
        Log::clearEntries();
        Script script(listing({blockedVolume("disk4s1", "/Volumes/Stick")}));
        script.unmountResults = c.results;
        // The record goes in with a lower-case UUID, while the notice is expected with the
        // upper-case one: the sweep normalises it before passing it on.
        script.run({blocked(kUUID.toLower())});
        EXPECT_EQ(script.unmounts().size(), c.unmounts);
        EXPECT_EQ(script.pauses, c.pauses);
        const QList<QPair<QString, QString>> notices =
            c.notified ? QList<QPair<QString, QString>>{{QStringLiteral("Stick"), kUUID}} : QList<QPair<QString, QString>>{};
        EXPECT_EQ(script.notices, notices);
        // Looks for one line among several. The second-try case checks the line of its failed
        // attempt, the time-out case the success that follows.
        EXPECT_TRUE(mounterLines().contains(c.logLine)) << qPrintable(mounterLines().join(u'\n'));
    }
}

TEST_F(BlockedVolumeSweepTest, GoesOnWithTheNextVolumeAfterGivingUp)
{
    const QString second = QStringLiteral("22222222-3333-4444-5555-666666666666");
    Script script(listing({blockedVolume("disk4s1", "/Volumes/Stick"),
                           blockedVolume("disk4s2", "/Volumes/Camera", second)}));
    // Stick uses up all three results. The script is then empty, so Camera's first attempt
    // succeeds.
    script.unmountResults = {exited(1), exited(1), exited(1)};
    // Both records have the same disk UUID, so only the volume UUID tells the two volumes apart.
    script.run({blocked(), blocked(second, kDiskUUID, QStringLiteral("Camera"))});
    const QList<QStringList> expected = {{"unmount", "disk4s1"}, {"unmount", "disk4s1"}, {"unmount", "disk4s1"},
                                         {"unmount", "disk4s2"}};
    EXPECT_EQ(script.unmounts(), expected);
    EXPECT_EQ(script.notices.size(), 1);
    EXPECT_TRUE(mounterLines().contains(QStringLiteral("Unmounted blocked volume “Camera” after startup.")));
}

TEST_F(BlockedVolumeSweepTest, VolumeEntriesReadPartitionsThenAPFSVolumes)
{
    QVariantMap disk1{{QStringLiteral("Partitions"), QVariantList{QVariantMap{{"DeviceIdentifier", "disk0s1"}}}},
                      {QStringLiteral("APFSVolumes"), QVariantList{QVariantMap{{"DeviceIdentifier", "disk1s1"}}}}};
    // The partitions have the wrong type and the APFS list holds a stray number. Both are skipped,
    // but the valid disk2s1 next to them is still read: bad data costs only itself, not the whole
    // disk.
    QVariantMap disk2{{QStringLiteral("Partitions"), QStringLiteral("wrong type")},
                      {QStringLiteral("APFSVolumes"), QVariantList{QVariantMap{{"DeviceIdentifier", "disk2s1"}}, 5}}};
    const auto entries =
        BlockedVolumeSweep::volumeEntries({{QStringLiteral("AllDisksAndPartitions"), QVariantList{disk1, disk2}}});
    QStringList devices;
    for (const QVariantMap &e : entries)
        devices.append(e.value(QStringLiteral("DeviceIdentifier")).toString());
    // Within a disk partitions come before APFS volumes, and the disks keep their listed order.
    EXPECT_EQ(devices, QStringList({"disk0s1", "disk1s1", "disk2s1"}));
    EXPECT_TRUE(BlockedVolumeSweep::volumeEntries({{QStringLiteral("AllDisksAndPartitions"), 3}}).isEmpty());
}
