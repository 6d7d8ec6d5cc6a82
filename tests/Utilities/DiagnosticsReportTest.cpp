#include "Utilities/DiagnosticsReport.h"

#include "Platform/Pasteboard.h"
#include "Platform/Platform.h"
#include "Platform/SystemInfo.h"
#include "Platform/SystemPaths.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Log.h"
#include "Utilities/Shell.h"
#include "support/DiskFixtures.h"
#include "support/TestWaiting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

#include <thread>

using namespace larkspire;
using namespace larkspire::DiagnosticsReport;

namespace {

class RecordingPasteboard : public Pasteboard {
public:
    bool setString(const QString &text) override
    {
        contents = text;
        ++writes;
        return accepts;
    }
    QString contents;
    int writes = 0;
    bool accepts = true;
};

QStringList reportLines(const Inputs &inputs = {})
{
    return build(inputs, QDateTime::currentDateTimeUtc()).split(u'\n');
}

QString lineStartingWith(const QStringList &lines, const QString &prefix)
{
    for (const QString &line : lines)
        if (line.startsWith(prefix))
            return line;
    return QStringLiteral("<absent: %1>").arg(prefix);
}

NetworkShare reportShare(ShareProtocol protocol, const QString &name)
{
    NetworkShare s;
    s.id = QUuid::createUuid();
    s.name = name;
    s.server = QStringLiteral("nas.local");
    s.sharePath = name;
    s.shareProtocol = protocol;
    return s;
}

LogLine logLine(qint64 secs, const QString &message)
{
    return {QDateTime::fromSecsSinceEpoch(1'700'000'000 + secs, Qt::UTC), QStringLiteral("app"),
            QStringLiteral("info"), message};
}

} // namespace

TEST(DiagnosticsReportText, EmptyStateCountsAndDefaults)
{
    PlatformScope scope;
    Log::clearEntries();
    const QStringList lines = reportLines();

    EXPECT_EQ(lines.at(0), QStringLiteral("Larkspire diagnostics"));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Generated: 20")));
    EXPECT_EQ(lines.at(2), QStringLiteral("Larkspire: 1.0.0 (1)"));
    EXPECT_TRUE(lines.at(3).startsWith(QStringLiteral("macOS: ")));
    EXPECT_EQ(lineStartingWith(lines, QStringLiteral("Network shares (saved): ")), QStringLiteral("Network shares (saved): 0"));
    EXPECT_EQ(lineStartingWith(lines, QStringLiteral("  By protocol: ")),
              QStringLiteral("  By protocol: SMB 0, NFS 0, AFP 0, WebDAV 0"));
    EXPECT_EQ(lineStartingWith(lines, QStringLiteral("  Mounted: ")), QStringLiteral("  Mounted: 0"));
    EXPECT_EQ(lineStartingWith(lines, QStringLiteral("  NFS soft mount: ")), QStringLiteral("  NFS soft mount: 0"));
    EXPECT_EQ(lineStartingWith(lines, QStringLiteral("Disks by bus: ")), QStringLiteral("Disks by bus: none"));
    EXPECT_EQ(lineStartingWith(lines, QStringLiteral("Volumes by file system: ")),
              QStringLiteral("Volumes by file system: none"));
    EXPECT_EQ(lineStartingWith(lines, QStringLiteral("  Keep Alive: ")), QStringLiteral("  Keep Alive: on"));
    EXPECT_EQ(lineStartingWith(lines, QStringLiteral("  Keyboard shortcuts: ")), QStringLiteral("  Keyboard shortcuts: off"));
    EXPECT_EQ(lineStartingWith(lines, QStringLiteral("  Low-space warning threshold: ")),
              QStringLiteral("  Low-space warning threshold: off"));
    EXPECT_FALSE(lineStartingWith(lines, QStringLiteral("  Keep Alive interval")).startsWith(u' '));
    EXPECT_EQ(lineStartingWith(lines, QStringLiteral("Log, last hour")), QStringLiteral("Log, last hour (0 lines):"));
    // The text ends with the single empty-log line and one line feed.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(lines.size() - 2), QStringLiteral("  (no log entries)"));
    EXPECT_EQ(lines.last(), QString());
}

TEST(DiagnosticsReportText, NamesTheRunningSystemAndTheSimulatedMacAsWhatTheyAre)
{
    PlatformScope scope;
    scope.info().osMajorVersion = 15;
    // A Mac of its own: the version alone.
    QStringList lines = reportLines();
    EXPECT_EQ(lines.at(3), QStringLiteral("macOS: Version 15"));
    EXPECT_TRUE(lineStartingWith(lines, QStringLiteral("System: ")).startsWith(QLatin1String("<absent")));

    scope.info().simulatedMac = true;
    scope.info().hostSystem = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    scope.info().hostKernel = QStringLiteral("linux 6.1.0-18-amd64");
    lines = reportLines();
    EXPECT_EQ(lines.at(3), QStringLiteral("System: Debian GNU/Linux 12 (bookworm), kernel linux 6.1.0-18-amd64"));
    EXPECT_EQ(lines.at(4),
              QStringLiteral("Mac: simulated, as macOS 15 (its disks, volumes and shares are not this system's)"));
    EXPECT_TRUE(lineStartingWith(lines, QStringLiteral("macOS: ")).startsWith(QLatin1String("<absent")));
}

TEST(DiagnosticsReportText, SettingsLinesFollowStoredValues)
{
    PlatformScope scope;
    scope.defaults().setValue(QStringLiteral("keepAliveEnabled"), false);
    scope.defaults().setValue(QStringLiteral("hotkeysEnabled"), true);
    const std::vector<Flag> all = flags(scope.defaults());
    ASSERT_EQ(all.size(), 17u);
    EXPECT_EQ(all.front(), (Flag{QStringLiteral("Keep Alive"), false}));
    EXPECT_EQ(all.at(15), (Flag{QStringLiteral("Keyboard shortcuts"), true}));
    EXPECT_EQ(all.at(5), (Flag{QStringLiteral("Mount again on wake"), true}));
    EXPECT_EQ(all.back(), (Flag{QStringLiteral("Count in menu bar"), false}));

    const QStringList lines = reportLines();
    const qsizetype settings = lines.indexOf(QStringLiteral("Settings:"));
    ASSERT_GE(settings, 0);
    EXPECT_EQ(lines.at(settings + 1), QStringLiteral("  Keep Alive: off"));
    EXPECT_EQ(lines.at(settings + 17), QStringLiteral("  Count in menu bar: off"));
}

TEST(DiagnosticsReportText, ThresholdIntervalAndCounts)
{
    PlatformScope scope;
    struct Case {
        std::optional<double> threshold;
        const char *expected;
    };
    const Case cases[] = {
        {0.9, "  Low-space warning threshold: 90 %"},
        {0.895, "  Low-space warning threshold: 90 %"},
        {0.8, "  Low-space warning threshold: 80 %"},
        {std::nullopt, "  Low-space warning threshold: off"},
    };
    for (const Case &c : cases) {
        Inputs inputs;
        inputs.lowSpaceThreshold = c.threshold;
        inputs.keepAliveInterval = 30.9;
        const QStringList lines = reportLines(inputs);
        EXPECT_EQ(lineStartingWith(lines, QStringLiteral("  Low-space")), QString::fromUtf8(c.expected));
        EXPECT_EQ(lineStartingWith(lines, QStringLiteral("  Keep Alive interval: ")),
                  QStringLiteral("  Keep Alive interval: 30 s"));
    }

    Inputs inputs;
    inputs.disks.disksByBus = {{QStringLiteral("USB"), 2}, {QStringLiteral("Disk Image"), 1}};
    inputs.failingDiskCount = 1;
    inputs.duplicateUUIDVolumeCount = 2;
    inputs.shares.savedByProtocol = {{ShareProtocol::nfs, 2}, {ShareProtocol::webdav, 1}};
    inputs.shares.staleDetected = 4;
    const QStringList lines = reportLines(inputs);
    EXPECT_EQ(lineStartingWith(lines, QStringLiteral("Disks by bus: ")), QStringLiteral("Disks by bus: Disk Image 1, USB 2"));
    EXPECT_EQ(lineStartingWith(lines, QStringLiteral("Disks reporting")), QStringLiteral("Disks reporting SMART failing: 1"));
    EXPECT_EQ(lineStartingWith(lines, QStringLiteral("Volumes sharing")),
              QStringLiteral("Volumes sharing a UUID with another volume: 2"));
    EXPECT_EQ(lineStartingWith(lines, QStringLiteral("Network shares")), QStringLiteral("Network shares (saved): 3"));
    EXPECT_EQ(lineStartingWith(lines, QStringLiteral("  By protocol")),
              QStringLiteral("  By protocol: SMB 0, NFS 2, AFP 0, WebDAV 1"));
    EXPECT_EQ(lineStartingWith(lines, QStringLiteral("  Stale")), QStringLiteral("  Stale mounts detected: 4"));
}

TEST(DiagnosticsReportText, LogHeadingCountsLines)
{
    PlatformScope scope;
    Log::clearEntries();
    Log::app().info("Only entry %{public}s", {QStringLiteral("here")});
    const QStringList lines = reportLines();
    EXPECT_EQ(lineStartingWith(lines, QStringLiteral("Log, last hour")), QStringLiteral("Log, last hour (1 line):"));
    const QString entry = lines.at(lines.indexOf(QStringLiteral("Log, last hour (1 line):")) + 1);
    EXPECT_TRUE(entry.endsWith(QStringLiteral(" [app] info: Only entry here"))) << entry.toStdString();
    EXPECT_TRUE(entry.startsWith(QStringLiteral("20")));
    Log::clearEntries();
}

TEST(DiagnosticsReportLog, EntriesOlderThanAnHourAreLeftOut)
{
    Log::clearEntries();
    Log::app().info("recent");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    EXPECT_EQ(collectLogLines(now).size(), 1u);
    EXPECT_TRUE(collectLogLines(now.addSecs(3700)).empty());
    Log::clearEntries();
}

TEST(DiagnosticsReportLog, NewestKeepsTheLastLinesOldestFirst)
{
    std::vector<LogLine> lines;
    // Out of order on purpose: the store's order is not trusted.
    for (int i = 2499; i >= 0; --i)
        lines.push_back(logLine(i, QString::number(i)));
    const std::vector<LogLine> kept = newest(lines, 2000);
    ASSERT_EQ(kept.size(), 2000u);
    EXPECT_EQ(kept.front().message, QStringLiteral("500"));
    EXPECT_EQ(kept.back().message, QStringLiteral("2499"));

    // Equal dates keep their order (a stable sort).
    const std::vector<LogLine> same = newest({logLine(5, QStringLiteral("a")), logLine(5, QStringLiteral("b"))}, 2000);
    ASSERT_EQ(same.size(), 2u);
    EXPECT_EQ(same[0].message, QStringLiteral("a"));
    EXPECT_TRUE(newest({logLine(1, QStringLiteral("x"))}, 0).empty());
}

TEST(DiagnosticsReportLog, LevelTexts)
{
    std::vector<LogEntry> entries;
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Default, LogLevel::Warning, LogLevel::Error,
                           LogLevel::Fault})
        entries.push_back({QDateTime::currentDateTimeUtc(), QStringLiteral("s"), QStringLiteral("drive"), level,
                           QStringLiteral("redacted")});
    const std::vector<LogLine> lines = logLines(entries);
    QStringList levels;
    for (const LogLine &line : lines) {
        levels << line.level;
        EXPECT_EQ(line.message, QStringLiteral("redacted"));
    }
    EXPECT_EQ(levels, (QStringList{"debug", "info", "notice", "log", "error", "fault"}));
}

TEST(DiagnosticsReportCounts, CountListIsInFinderOrder)
{
    EXPECT_EQ(countList({}), QStringLiteral("none"));
    EXPECT_EQ(countList({{QStringLiteral("apfs"), 3}, {QStringLiteral("ExFAT"), 1}, {QStringLiteral("disk10"), 1},
                         {QStringLiteral("disk9"), 2}}),
              QStringLiteral("apfs 3, disk9 2, disk10 1, ExFAT 1"));
}

TEST(DiagnosticsReportCounts, DiskSummaryKeys)
{
    using namespace larkspire::test;
    Volume noType = makeVolume(QStringLiteral("A"), QStringLiteral("11111111-1111-1111-1111-111111111111"), QStringLiteral("disk4s1"));
    noType.fileSystemType.reset();
    noType.mountedFileSystemType.reset();
    Volume mountedType = makeVolume(QStringLiteral("B"), QStringLiteral("22222222-2222-2222-2222-222222222222"), QStringLiteral("disk4s2"));
    mountedType.fileSystemType = QStringLiteral("apfs");
    mountedType.mountedFileSystemType = QStringLiteral("msdos");
    Volume plainType = makeUnmountedVolume(QStringLiteral("C"), QStringLiteral("33333333-3333-3333-3333-333333333333"), QStringLiteral("disk5s1"));
    plainType.fileSystemType = QStringLiteral("apfs");
    plainType.mountedFileSystemType.reset();

    PhysicalDisk unknownBus = makeDisk(QStringLiteral("disk4"), PhysicalDiskType::physical, {noType, mountedType});
    unknownBus.connectionType.clear();
    PhysicalDisk raid = makeDisk(QStringLiteral("disk5"), PhysicalDiskType::diskImage, {},
                                 {APFSContainer{QStringLiteral("disk6"), {plainType}, 0}});
    raid.isRAIDSet = true;
    PhysicalDisk image = makeDisk(QStringLiteral("disk7"), PhysicalDiskType::diskImage, {});
    image.connectionType = QStringLiteral("USB");
    PhysicalDisk usb = makeDisk(QStringLiteral("disk8"), PhysicalDiskType::physical, {});
    usb.connectionType = QStringLiteral("USB");

    const DiskSummary summary = diskSummary({unknownBus, raid, image, usb});
    EXPECT_EQ(summary.disksByBus, (QMap<QString, int>{{QStringLiteral("Unknown"), 1}, {QStringLiteral("RAID"), 1},
                                                     {QStringLiteral("Disk Image"), 1}, {QStringLiteral("USB"), 1}}));
    EXPECT_EQ(summary.volumesByFileSystem, (QMap<QString, int>{{QStringLiteral("unknown"), 1},
                                                              {QStringLiteral("msdos"), 1},
                                                              {QStringLiteral("apfs"), 1}}));
}

TEST(DiagnosticsReportCounts, ShareSummaryAndAlmostFull)
{
    NetworkShare full = reportShare(ShareProtocol::smb, QStringLiteral("full"));
    full.keepMounted = true;
    NetworkShare justUnder = reportShare(ShareProtocol::smb, QStringLiteral("edge"));
    NetworkShare readOnlyFlag = reportShare(ShareProtocol::afp, QStringLiteral("ro"));
    readOnlyFlag.readOnly = true;
    NetworkShare readOnlyMount = reportShare(ShareProtocol::webdav, QStringLiteral("romount"));
    NetworkShare noUsage = reportShare(ShareProtocol::nfs, QStringLiteral("nousage"));
    noUsage.softMount = true;
    noUsage.mountAtLogin = true;
    NetworkShare zeroTotal = reportShare(ShareProtocol::nfs, QStringLiteral("zero"));
    NetworkShare unmounted = reportShare(ShareProtocol::smb, QStringLiteral("down"));
    unmounted.softMount = true; // not NFS: does not count as a soft mount

    const QList<NetworkShare> shares{full, justUnder, readOnlyFlag, readOnlyMount, noUsage, zeroTotal, unmounted};
    QSet<QUuid> mounted;
    for (const NetworkShare &s : shares)
        if (s.id != unmounted.id)
            mounted.insert(s.id);
    const ShareUsage nearlyFull{1000, 50};
    const QHash<QUuid, ShareUsage> usage{{full.id, {1000, -10}},          // more free than total: still capped at 1
                                         {justUnder.id, {1000, 106}},     // 0.894 < 0.895
                                         {readOnlyFlag.id, nearlyFull},
                                         {readOnlyMount.id, nearlyFull},
                                         {zeroTotal.id, {0, 0}},
                                         {unmounted.id, nearlyFull}};
    ShareSummary summary = shareSummary(shares, mounted, usage, 0.9, {justUnder.id}, {readOnlyMount.id});
    EXPECT_EQ(summary.saved(), 7);
    EXPECT_EQ(summary.savedByProtocol[ShareProtocol::smb], 3);
    EXPECT_EQ(summary.savedByProtocol[ShareProtocol::nfs], 2);
    EXPECT_EQ(summary.mounted, 6);
    EXPECT_EQ(summary.keepAlive, 1);
    EXPECT_EQ(summary.mountAtLogin, 1);
    EXPECT_EQ(summary.passwordRejected, 1);
    EXPECT_EQ(summary.nfsSoftMount, 1);
    EXPECT_EQ(summary.almostFull, 1);
    EXPECT_EQ(summary.staleDetected, 0);

    EXPECT_EQ(shareSummary(shares, mounted, {{justUnder.id, {1000, 105}}}, 0.9, {}, {}).almostFull, 1);
    EXPECT_EQ(shareSummary(shares, mounted, usage, std::nullopt, {}, {}).almostFull, 0);
    EXPECT_EQ(shareSummary({}, {}, {}, 0.9, {}, {}), ShareSummary{});
}

TEST(DiagnosticsReportCounts, CustomMountPointsExpandAgainstHome)
{
    NetworkShare a = reportShare(ShareProtocol::smb, QStringLiteral("a"));
    a.customMountPoint = QStringLiteral("~/Mounts/A");
    NetworkShare b = reportShare(ShareProtocol::smb, QStringLiteral("b"));
    b.customMountPoint = QStringLiteral("/srv/b");
    NetworkShare c = reportShare(ShareProtocol::smb, QStringLiteral("c"));
    c.customMountPoint = QStringLiteral("Mounts/C");
    NetworkShare none = reportShare(ShareProtocol::smb, QStringLiteral("d"));
    NetworkShare empty = reportShare(ShareProtocol::smb, QStringLiteral("e"));
    empty.customMountPoint = QString();
    EXPECT_EQ(customMountPoints({a, b, none, c, empty}, QStringLiteral("/Users/guest")),
              (QStringList{"/Users/guest/Mounts/A", "/srv/b", "/Users/guest/Mounts/C"}));
}

TEST(DiagnosticsReportSanitize, Table)
{
    const QString home = QStringLiteral("/Users/guest");
    const QStringList mountPoints{QStringLiteral("/Users/guest/Mounts/Media"),
                                  QStringLiteral("/Users/guest/Mounts/Media Archive")};
    struct Case {
        const char *message;
        const char *expected;
    };
    const Case cases[] = {
        {"open /Users/guest/Documents now", "open ~/Documents now"},
        {"open /Users/other/Documents", "open /Users/<user>/Documents"},
        {"path '/Users/other' quoted", "path '/Users/<user>' quoted"},
        {"read /Volumes/Backup/x and more", "read /Volumes/<volume>"},
        {"a /Volumes/One\nb /Volumes/Two", "a /Volumes/<volume>\nb /Volumes/<volume>"},
        {"at /Users/guest/larkspire/Team Share is gone", "at ~/larkspire/<share>"},
        {"at /Users/other/larkspire/Team x", "at /Users/<user>/larkspire/<share>"},
        {"mount /Users/guest/Mounts/Media failed", "mount <mountpoint> failed"},
        {"mount ~/Mounts/Media failed", "mount <mountpoint> failed"},
        {"mount /Users/guest/Mounts/Media Archive failed", "mount <mountpoint> failed"},
        {"mount smb://fileserver.example/Team%20Share ok", "mount smb://<server> ok"},
        {"mount SMB://Server/Share", "mount SMB://<server>"},
        {"see https://host/x?y \"z\"", "see https://<server> \"z\""},
        {"nfs://a/b, afp://c, webdav://d, cifs://e ftp://f", "nfs://<server> afp://<server> webdav://<server> cifs://<server> ftp://<server>"},
        // Safe form: other home layouts and user information of any scheme.
        {"open /home/other/.config/x", "open /home/<user>/.config/x"},
        {"open /home/other/larkspire/Team x", "open /home/<user>/larkspire/<share>"},
        {"sftp://bob:pw@host/x", "sftp://host/x"},
        {"no personal data here", "no personal data here"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sanitize(QString::fromUtf8(c.message), home, mountPoints), QString::fromUtf8(c.expected)) << c.message;

    // A one-character home is left alone, and so are mount points that short.
    EXPECT_EQ(sanitize(QStringLiteral("/a/b"), QStringLiteral("/"), {QStringLiteral("/")}), QStringLiteral("/a/b"));
}

TEST(DiagnosticsReportPasteboard, ReportLandsOnThePasteboard)
{
    PlatformScope scope;
    RecordingPasteboard pasteboard;
    Pasteboard *pb = &pasteboard;
    std::optional<bool> copied;
    copyToPasteboard({}, pb, [&](bool ok) { copied = ok; });
    ASSERT_TRUE(test::spinUntil([&] { return copied.has_value(); }, 30000));
    EXPECT_TRUE(*copied);
    EXPECT_TRUE(pasteboard.contents.startsWith(QStringLiteral("Larkspire diagnostics\n")));

    pasteboard.accepts = false;
    copied.reset();
    copyToPasteboard({}, pb, [&](bool ok) { copied = ok; });
    ASSERT_TRUE(test::spinUntil([&] { return copied.has_value(); }, 30000));
    EXPECT_FALSE(*copied);

    pb = nullptr;
    copied.reset();
    copyToPasteboard({}, pb, [&](bool ok) { copied = ok; });
    ASSERT_TRUE(test::spinUntil([&] { return copied.has_value(); }, 30000));
    EXPECT_FALSE(*copied);
}

TEST(DiagnosticsReportPasteboard, NoSecretReachesTheClipboard)
{
    PlatformScope scope;
    RecordingPasteboard pasteboard;
    Pasteboard *pb = &pasteboard;
    Log::clearEntries();
    Log::setRevealPrivate(true);

    // A share URL with user and password, logged in the clear.
    Log::network().notice("Mounting %{public}s", {QStringLiteral("smb://alice:Tr0ub4dor@nas.example/Team")});
    // A secret argument of a command that ran out of time, with the debug setting on.
    std::thread runner([] {
        runProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 5"), QStringLiteral("-password"),
                                               QStringLiteral("CorrectHorse")},
                   std::nullopt, 0.2);
    });
    runner.join();
    // A private value logged while the debug setting shows private values.
    Log::drive().notice("Unlocking %{private}s", {QStringLiteral("PrivateVolumeName")});
    // Another user's home folder.
    Log::app().notice("Reading %{public}s", {QStringLiteral("/home/mallory/secret-plans.txt")});
    Log::setRevealPrivate(false);

    std::optional<bool> copied;
    copyToPasteboard({}, pb, [&](bool ok) { copied = ok; });
    ASSERT_TRUE(test::spinUntil([&] { return copied.has_value(); }, 30000));
    ASSERT_TRUE(*copied);
    const QString &report = pasteboard.contents;
    EXPECT_TRUE(report.contains(QStringLiteral("Log, last hour ("))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Process timeout"))) << report.toStdString();
    for (const char *secret : {"alice", "Tr0ub4dor", "nas.example", "CorrectHorse", "PrivateVolumeName", "mallory"})
        EXPECT_FALSE(report.contains(QString::fromUtf8(secret))) << secret << "\n" << report.toStdString();
    Log::clearEntries();
}
