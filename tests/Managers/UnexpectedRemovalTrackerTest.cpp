/*
 * Compares successive disk lists and decides which vanished volumes count as pulled out. The
 * tracker under test carries its state between calls: the watched volumes, recently requested
 * unmounts, the sleep flag and the end of the quiet time after a wake. A first call only fills the
 * watch list, so the tests make one before they take the volume away. Time and the mount table are
 * passed in, which lets the limits be tested to the second.
 */
#include "Managers/UnexpectedRemovalTracker.h"

#include "support/DiskFixtures.h"

#include <gtest/gtest.h>

using namespace larkspire;
using Removal = UnexpectedRemovalTracker::Removal;

namespace {

// A fixed start in UTC. The tests give their times as seconds from here, so nothing depends on the
// real clock.
const QDateTime kRemovalT0 = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);

// The device name also serves as the volume's id, so expected results can be written with names
// such as disk4s1.
Volume stickVolume(const QString &name = QStringLiteral("Stick"), const QString &device = QStringLiteral("disk4s1"))
{
    return test::makeVolume(name, device, device);
}

PhysicalDisk removalExternalDisk(QList<Volume> volumes, const QString &id = QStringLiteral("disk4"))
{
    return test::makeDisk(id, PhysicalDiskType::physical, std::move(volumes));
}

// A tracker that watches the stick (first comparison reports nothing).
UnexpectedRemovalTracker watchingStick()
{
    UnexpectedRemovalTracker tracker;
    // The expectation sits in the helper, so a tracker that reports something on its first call
    // fails each test that starts from here.
    EXPECT_TRUE(tracker.removals({removalExternalDisk({stickVolume()})}, {}, {}, {}, QSet<QString>{"/Volumes/Stick"}, kRemovalT0)
                    .isEmpty());
    return tracker;
}

} // namespace

TEST(UnexpectedRemovalTracker, Normalized)
{
    // Trailing slashes go, but a lone slash stays because it is the root. So "//" shrinks to "/"
    // and not to nothing, and empty text stays empty.
    EXPECT_EQ(UnexpectedRemovalTracker::normalized("/"), "/");
    EXPECT_EQ(UnexpectedRemovalTracker::normalized("/Volumes/X///"), "/Volumes/X");
    EXPECT_EQ(UnexpectedRemovalTracker::normalized("//"), "/");
    EXPECT_EQ(UnexpectedRemovalTracker::normalized(""), "");
}

// Offers one volume for each reason not to watch, beside two that qualify. Nothing is reported
// although the mount table is empty, because nothing was watched before this call.
TEST(UnexpectedRemovalTracker, FirstComparisonOnlyWatches)
{
    Volume timeMachine = stickVolume("Backups", "disk4s2");
    timeMachine.isTimeMachine = true;
    Volume system = stickVolume("Sys", "disk4s3");
    system.category = DriveCategory::system;
    Volume trailing = stickVolume("Trail", "disk4s4");
    // The only difference from an ordinary volume is the slash at the end, which must be gone from
    // the path the tracker keeps.
    trailing.mountPoint = QStringLiteral("/Volumes/Trail/");
    const QList<PhysicalDisk> disks{
        removalExternalDisk({stickVolume(), timeMachine, system, trailing,
                      test::makeUnmountedVolume("Off", "disk4s5", "disk4s5")}),
        test::makeDisk("disk0", PhysicalDiskType::internalDisk, {stickVolume("Internal", "disk0s1")}),
        test::makeDisk("disk6", PhysicalDiskType::diskImage, {stickVolume("Image", "disk6s1")}),
        removalExternalDisk({stickVolume("Unverified", "disk7s1")}, "disk7"),
    };
    UnexpectedRemovalTracker tracker;
    // The second argument names disk7, which is enough to keep its otherwise ordinary volume off
    // the watch list.
    EXPECT_TRUE(tracker.removals(disks, {"disk7"}, {}, {}, QSet<QString>{}, kRemovalT0).isEmpty());
    // Of the volumes offered only the plain one and the one with the trailing slash remain.
    // Backup, system, unmounted, internal, disk image and disk7 volumes are left out.
    EXPECT_EQ(QSet<QString>(tracker.watched.keyBegin(), tracker.watched.keyEnd()),
              (QSet<QString>{"disk4s1", "disk4s4"}));
    EXPECT_EQ(tracker.watched["disk4s4"],
              (UnexpectedRemovalTracker::Watched{"disk4s4", "Trail", "/Volumes/Trail", "disk4"}));
}

TEST(UnexpectedRemovalTracker, VanishedVolumeCases)
{
    struct Case {
        const char *what;
        std::function<void(UnexpectedRemovalTracker &)> prepare;
        QList<PhysicalDisk> disks;
        QSet<QString> ejecting;
        QSet<QString> busy;
        // No value means the mount table could not be read, while an empty set means it was read
        // and holds none of the paths. The first postpones the decision, the second allows a
        // report.
        std::optional<QSet<QString>> mounted;
        qint64 at; // seconds after kRemovalT0
        bool reported;
        // Differs from "not reported": a volume can be dropped silently, or kept so that a later
        // call decides.
        bool stillWatched;
    };
    // Places the request on the same time line as the check. A request at 52 with the check at 60
    // is 8 seconds old and suppresses the report, as does one at 50. One at 49 is 11 seconds old
    // and no longer counts.
    const auto requestAt = [](qint64 seconds, const QString &path) {
        return [=](UnexpectedRemovalTracker &t) { t.requestedUnmounts.insert(path, kRemovalT0.addSecs(seconds)); };
    };
    // The quiet time ends 30 seconds after the wake. A wake at 31 gives an end at 61, so a check
    // at 60 is still quiet. A wake at 30 ends it at 60, and that moment already reports.
    const auto wokeAt = [](qint64 seconds) {
        return [=](UnexpectedRemovalTracker &t) { t.quietUntil = kRemovalT0.addSecs(seconds + 30); };
    };
    const auto nothing = [](UnexpectedRemovalTracker &) {};
    // A named empty set, because an empty pair of braces in that place would give an optional
    // without a value, meaning an unreadable table.
    const QSet<QString> noneMounted;
    const Case cases[] = {
        {"pulled out", nothing, {}, {}, {}, noneMounted, 60, true, false},
        {"user unmounted it (still listed)", nothing,
         {removalExternalDisk({test::makeUnmountedVolume("Stick", "disk4s1", "disk4s1")})}, {}, {}, noneMounted, 60, false,
         false},
        {"disk being ejected", nothing, {}, {"disk4"}, {}, noneMounted, 60, false, false},
        {"operation running", nothing, {}, {}, {"disk4s1"}, noneMounted, 60, false, false},
        {"unmount announced 8 s before, trailing slash", requestAt(52, "/Volumes/Stick"), {}, {}, {}, noneMounted,
         60, false, false},
        {"unmount announced 11 s before", requestAt(49, "/Volumes/Stick"), {}, {}, {}, noneMounted, 60, true, false},
        {"unmount announced exactly 10 s before", requestAt(50, "/Volumes/Stick"), {}, {}, {}, noneMounted, 60,
         false, false},
        {"asleep", [](UnexpectedRemovalTracker &t) { t.isAsleep = true; }, {}, {}, {}, noneMounted, 6000, false,
         false},
        {"29 s after wake: forgotten", wokeAt(31), {}, {}, {}, noneMounted, 60, false, false},
        {"exactly 30 s after wake", wokeAt(30), {}, {}, {}, noneMounted, 60, true, false},
        {"31 s after wake", wokeAt(29), {}, {}, {}, noneMounted, 60, true, false},
        {"mount table unreadable: kept", nothing, {}, {}, {}, std::nullopt, 60, false, true},
        {"kernel still has it: kept", nothing, {}, {}, {}, QSet<QString>{"/Volumes/Stick/"}, 60, false, true},
    };
    for (const Case &c : cases) {
        // Each case gets a new tracker that already watches the stick, so no request, sleep flag
        // or wake time carries over from the case before.
        UnexpectedRemovalTracker tracker = watchingStick();
        c.prepare(tracker);
        const auto found = tracker.removals(c.disks, {}, c.ejecting, c.busy, c.mounted, kRemovalT0.addSecs(c.at));
        const QList<Removal> expected =
            c.reported ? QList<Removal>{{"disk4s1", "Stick", "/Volumes/Stick"}} : QList<Removal>{};
        EXPECT_EQ(found, expected) << c.what;
        // The volume stays watched only when the table can't be read or still lists its path. In
        // the other cases it is forgotten, whether it was reported or not.
        EXPECT_EQ(tracker.watched.contains("disk4s1"), c.stillWatched) << c.what;
    }
}

TEST(UnexpectedRemovalTracker, ReportsOnceAndLaterWhenTheTableCanBeRead)
{
    UnexpectedRemovalTracker tracker = watchingStick();
    // This request belongs to a path nobody watches. At 20 seconds it is past the 10 second limit
    // and is removed, even though the mount table can't be read in that call.
    tracker.requestedUnmounts.insert("/Volumes/Other", kRemovalT0);
    EXPECT_TRUE(tracker.removals({}, {}, {}, {}, std::nullopt, kRemovalT0.addSecs(20)).isEmpty());
    EXPECT_FALSE(tracker.requestedUnmounts.contains("/Volumes/Other")); // aged out
    // The call before kept the volume because it had no table. With a readable one it is reported
    // now and then forgotten, so the call at 60 seconds finds nothing.
    EXPECT_EQ(tracker.removals({}, {}, {}, {}, QSet<QString>{}, kRemovalT0.addSecs(40)).size(), 1);
    EXPECT_TRUE(tracker.removals({}, {}, {}, {}, QSet<QString>{}, kRemovalT0.addSecs(60)).isEmpty());
}

TEST(UnexpectedRemovalTracker, RemovalsSortByPlainName)
{
    UnexpectedRemovalTracker tracker;
    // This call is made only to fill the watch list, so its result is not used.
    tracker.removals({removalExternalDisk({stickVolume("beta", "disk4s1"), stickVolume("Zulu", "disk4s2"),
                                    stickVolume("alpha", "disk4s3")})},
                     {}, {}, {}, QSet<QString>{}, kRemovalT0);
    const auto found = tracker.removals({}, {}, {}, {}, QSet<QString>{}, kRemovalT0.addSecs(1));
    QStringList order;
    for (const Removal &r : found)
        order << r.name;
    // Plain character order puts capitals before small letters, so Zulu comes first. An order that
    // ignores case would give alpha, beta, Zulu.
    EXPECT_EQ(order, (QStringList{"Zulu", "alpha", "beta"}));
}
