/*
 * Builds a simulated machine with hundreds of external disks, starts the whole app on it, and
 * checks that its thread count falls back to a small bound once work ends. The machine file is
 * written first, the simulator reads it, and the composition root then runs against the
 * simulator's root. Each phase spins until a condition holds while sampling the process's threads
 * from /proc, so the code relies on Linux. A second refresh with delayed reads must first push the
 * count above the bound, then let it settle again. Thread limits are process-wide settings, so
 * they are set before the app starts and put back at the end.
 */
#include "App/CompositionRoot.h"

#include "Managers/DriveManager.h"
#include "Utilities/Dispatch.h"
#include "support/ConfigHome.h"
#include "support/SimulatedMac.h"
#include "support/TestWaiting.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace larkspire;
using test::ConfigHome;
using test::spinUntil;

namespace {

// Serves both ways: the count at rest must not exceed it, and the peak of the slow refresh must.
// Raising it loosens the first check and tightens the second.
constexpr int kMostThreadsAtRest = 24;
constexpr int kExternalDisks = 256;
// A first refresh of 256 disks runs as many simulated `diskutil info` processes.
constexpr int kRefreshBoundMs = 300'000;

// Every call gives a new value, so no two generated disks, partitions or volumes share an
// identifier.
QString freshDiskUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QJsonObject volume(const QString &name, const QString &fileSystem, qint64 used)
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("uuid"), freshDiskUuid()},
            {QStringLiteral("fileSystem"), fileSystem}, {QStringLiteral("used"), used}};
}

/// The "test" machine with `count` external disks more, each with an APFS
/// container of two mounted volumes (checked for Time Machine markers) and a
/// mounted exFAT partition (its free space read in the second pass).
bool writeMachine(const QString &file, int count)
{
    QFile base(SimulatedMac::machinesDirectory() + QStringLiteral("/test.json"));
    if (!base.open(QIODevice::ReadOnly))
        return false;
    // Only the "disks" key is replaced later, so the rest of the base machine carries over
    // unchanged.
    QJsonObject machine = QJsonDocument::fromJson(base.readAll()).object();
    QJsonArray disks = machine.value(QStringLiteral("disks")).toArray();
    for (int i = 0; i < count; ++i) {
        const QString tag = QString::number(i);
        // The sizes have to fit the disk: 700000000000 + 299995054080 = 999995054080 bytes, which
        // leaves 209831936 of the disk's 1000204886016.
        const QJsonArray partitions{
            QJsonObject{{QStringLiteral("content"), QStringLiteral("Apple_APFS")},
                        {QStringLiteral("size"), qint64(700000000000)},
                        {QStringLiteral("diskUUID"), freshDiskUuid()},
                        {QStringLiteral("container"),
                         QJsonObject{{QStringLiteral("uuid"), freshDiskUuid()},
                                     {QStringLiteral("volumes"),
                                      QJsonArray{volume(QStringLiteral("Data ") + tag, QStringLiteral("apfs"), 120000000000),
                                                 volume(QStringLiteral("Work ") + tag, QStringLiteral("apfs"), 5000000000)}}}}},
            QJsonObject{{QStringLiteral("content"), QStringLiteral("Microsoft Basic Data")},
                        {QStringLiteral("size"), qint64(299995054080)},
                        {QStringLiteral("diskUUID"), freshDiskUuid()},
                        {QStringLiteral("volume"), volume(QStringLiteral("Photos ") + tag, QStringLiteral("exfat"), 100000000000)}},
        };
        // Buses alternate: disk 0 is Thunderbolt, disk 1 USB, so 256 disks give 128 of each.
        disks.append(QJsonObject{{QStringLiteral("label"), QStringLiteral("many-") + tag},
                                 {QStringLiteral("bus"), i % 2 ? QStringLiteral("USB") : QStringLiteral("Thunderbolt")},
                                 {QStringLiteral("mediaName"), QStringLiteral("Drive ") + tag},
                                 {QStringLiteral("vendor"), QStringLiteral("Vendor")},
                                 {QStringLiteral("size"), qint64(1000204886016)},
                                 {QStringLiteral("scheme"), QStringLiteral("GUID_partition_scheme")},
                                 {QStringLiteral("partitions"), partitions}});
    }
    // The array taken out above is a copy; without this insert the appended disks would never
    // reach the machine.
    machine.insert(QStringLiteral("disks"), disks);
    QFile out(file);
    // A failed write returns -1 and so counts as false. Closing on return flushes the buffer, so
    // the file is complete before the simulator opens it.
    return out.open(QIODevice::WriteOnly) && out.write(QJsonDocument(machine).toJson(QJsonDocument::Compact)) > 0;
}

/// Threads of this process now.
int threadsNow()
{
    // The kernel keeps one directory per thread here, named by its id.
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

/// The names of this process's threads, for a failure's message.
std::string threadNames()
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        // A thread may end between the listing and this open; its name is then left out, so the
        // list can be shorter than the count.
        if (comm.open(QIODevice::ReadOnly))
            names.append(QString::fromUtf8(comm.readAll()).trimmed());
    }
    names.sort();
    return names.join(QStringLiteral(", ")).toStdString();
}

/// Spins until `done` holds, noting the most threads seen meanwhile.
template <typename Predicate>
bool spinCounting(Predicate done, int boundMs, int &mostThreads)
{
    return spinUntil(
        [&] {
            // Sampled once per poll, so a short burst between two polls can be missed: the result
            // is a lower bound of the true peak. It also keeps the caller's earlier maximum unless
            // that is reset.
            mostThreads = std::max(mostThreads, threadsNow());
            return done();
        },
        boundMs);
}

qsizetype listedDisks()
{
    // No list yet counts as zero disks, so a caller can poll from the start.
    const auto disks = DriveManager::shared().physicalDisks();
    return disks ? disks->size() : 0;
}

} // namespace

TEST(ThreadsAtRest, WithTwoHundredFiftySixDisksTheAppSettlesWithinTwoDozenThreads)
{
    // Declared first, so it is destroyed last, after the app and the simulator, and it also runs
    // when an ASSERT leaves the test early.
    struct Restore {
        ~Restore()
        {
            Dispatch::setSpareIdleExpiryForTests(std::chrono::milliseconds(0));
            Dispatch::setGlobalLimitForTests(0);
        }
    } restore;
    // Work still running from earlier in this process would otherwise overlap the change of limits
    // and add to the counts.
    ASSERT_TRUE(Dispatch::waitForGlobalIdle());
    // The most slots any machine gets (twice the cores, at most 12), and the
    // few seconds a spare thread waits idle made short for the test.
    Dispatch::setGlobalLimitForTests(12);
    Dispatch::setSpareIdleExpiryForTests(std::chrono::milliseconds(300));

    QTemporaryDir machineDir;
    const QString machineFile = machineDir.filePath(QStringLiteral("many-disks.json"));
    ASSERT_TRUE(writeMachine(machineFile, kExternalDisks));
    SimulatedMac mac(machineFile);
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    QDir().mkpath(mac.path("/Library/Application Support/com.apple.TCC")); // no launch alert
    ConfigHome config;
    LaunchOptions options;
    options.simulatedRoot = mac.root();
    CompositionRoot root(options, SimulatedMac::simmacPath());
    QString error;
    ASSERT_TRUE(root.start(&error)) << qPrintable(error);

    int mostThreads = 0;
    ASSERT_TRUE(spinCounting([&root] { return root.isBuilt(); }, 60'000, mostThreads));
    // Strictly more than 256, because the base machine's own disks are listed beside the added
    // ones.
    ASSERT_TRUE(spinCounting([] { return listedDisks() > kExternalDisks; }, kRefreshBoundMs, mostThreads))
        << listedDisks();
    // The list can be full while free space is still being read, so rest is judged only after the
    // refresh ends.
    ASSERT_TRUE(spinCounting([] { return !DriveManager::shared().isRefreshing(); }, kRefreshBoundMs, mostThreads));
    EXPECT_TRUE(spinUntil([] { return threadsNow() <= kMostThreadsAtRest; }, 30'000))
        << threadsNow() << " threads at rest after the first refresh (" << mostThreads << " at most), "
        << Dispatch::globalThreads() << " of them the pool's: " << threadNames();

    // Slow disks: every free-space read of the next refresh takes a while, so
    // they all run at once, each on a thread of its own.
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("statfs"), QStringLiteral("--delay"),
                                                      QStringLiteral("200"), QStringLiteral("--times"), QStringLiteral("0")})
                    .succeeded());
    bool refreshed = false;
    DriveManager::shared().refreshDrives(QoS::UserInitiated, [&refreshed] { refreshed = true; });
    // Forgets the first refresh's peak, which could otherwise satisfy the check below without any
    // slow read running in parallel.
    mostThreads = 0;
    ASSERT_TRUE(spinCounting([&refreshed] { return refreshed; }, kRefreshBoundMs, mostThreads));
    EXPECT_GT(mostThreads, kMostThreadsAtRest) << "the slow reads ran one beside the other";
    EXPECT_TRUE(spinUntil([] { return threadsNow() <= kMostThreadsAtRest; }, 30'000))
        << threadsNow() << " threads at rest after a refresh of slow disks (" << mostThreads << " at most), "
        << Dispatch::globalThreads() << " of them the pool's: " << threadNames();
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--clear")}).succeeded());
}
