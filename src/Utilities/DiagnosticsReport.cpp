/*
 * Composes a plain-text support report from counts the caller has gathered, the stored settings
 * and the recent log. shareSummary(), diskSummary() and customMountPoints() reduce the models to
 * values that fit Inputs; build() reads platform, settings and log itself and joins everything
 * line by line. Log entries pass through collectLogLines(), logLines() and newest() before build()
 * sends each message through sanitize(). copyToPasteboard() runs build() on a background queue and
 * goes back to the main queue for the pasteboard, so the inputs travel as a copy.
 */
#include "Utilities/DiagnosticsReport.h"

#include "Platform/Pasteboard.h"
#include "Platform/Platform.h"
#include "Platform/SystemInfo.h"
#include "Platform/SystemPaths.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Dispatch.h"
#include "Utilities/LogExport.h"
#include "Utilities/MainQueue.h"

#include <QDir>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace larkspire::DiagnosticsReport {
namespace {

QString levelText(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug:
        return QStringLiteral("debug");
    case LogLevel::Info:
        return QStringLiteral("info");
    case LogLevel::Default:
        return QStringLiteral("notice");
    case LogLevel::Error:
        return QStringLiteral("error");
    case LogLevel::Fault:
        return QStringLiteral("fault");
    case LogLevel::Warning:
        break;
    }
    return QStringLiteral("log");
}

QString orUnknown(const QString &text) { return text.isEmpty() ? QStringLiteral("?") : text; }

QString onOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

QString homeDirectory()
{
    if (Platform::isInstalled() && Platform::current().paths)
        return Platform::current().paths->homeDirectory();
    return QDir::homePath();
}

/// The Finder's order of names: letter case aside, runs of digits by their
/// value ("disk9" before "disk10"). Not every collator offers a numeric mode,
/// so the runs are compared here.
int finderCompare(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        // Numbers are compared when both sides are at a digit. If just one is, the text branch
        // below takes an empty run for it and compares that with the other side's text.
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype ei = i;
            qsizetype ej = j;
            while (ei < a.size() && a.at(ei).isDigit())
                ++ei;
            while (ej < b.size() && b.at(ej).isDigit())
                ++ej;
            // Leading zeros aside, a longer run is the larger number.
            const QString da = a.mid(i, ei - i).remove(QRegularExpression(QStringLiteral("^0+(?=\\d)")));
            const QString db = b.mid(j, ej - j).remove(QRegularExpression(QStringLiteral("^0+(?=\\d)")));
            // The lookahead above keeps the last digit, so "000" becomes "0" and not an empty run.
            // For "disk9" and "disk10" the runs have 1 and 2 digits, which settles the order
            // without converting to an integer that could overflow.
            if (da.size() != db.size())
                return da.size() < db.size() ? -1 : 1;
            if (const int c = da.compare(db); c != 0)
                return c < 0 ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        qsizetype ei = i;
        qsizetype ej = j;
        while (ei < a.size() && !a.at(ei).isDigit())
            ++ei;
        while (ej < b.size() && !b.at(ej).isDigit())
            ++ej;
        const QString ta = a.mid(i, ei - i);
        const QString tb = b.mid(j, ej - j);
        if (const int c = QString::localeAwareCompare(ta.toCaseFolded(), tb.toCaseFolded()); c != 0)
            return c < 0 ? -1 : 1;
        i = ei;
        j = ej;
    }
    // One name is used up with everything equal so far; it goes first, "disk" before "disk2".
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Names such as "disk1" and "disk01", or two that differ in case, are equal up to here. Plain
    // string order breaks the tie, so 0 comes back only for identical names.
    return QString::compare(a, b);
}

void replaceAll(QString &text, const QRegularExpression &pattern, const QString &replacement)
{
    text.replace(pattern, replacement);
}

} // namespace

// The row order is the line order in the report. build() also uses this table alone, with the
// default of each row, when there are no user defaults. The header declares the same array size,
// so a new row needs the number raised in both places.
const std::array<FlagKey, 17> flagKeys = {{
    {"Keep Alive", "keepAliveEnabled", true},
    {"Keep Alive: remount on network change", "keepAliveRemountOnNetworkChange", true},
    {"Keep Alive: reconnect after sleep", "keepAliveRemountOnWake", true},
    {"Unmount all disks on sleep", "ejectOnSleepEnabled", false},
    {"Unmount all disks when the screen locks", "unmountOnScreenLockEnabled", false},
    {"Mount again on wake", "remountOnWakeEnabled", true},
    {"Block USB auto-mount", "blockUSBAutoMount", false},
    {"Allow other apps to mount blocked disks", "allowRequestedMounts", false},
    {"Block at startup", "blockAtStartup", false},
    {"Notifications", "notificationsEnabled", false},
    {"Notify when a disk is disconnected without ejecting", "unexpectedRemovalWarningEnabled", false},
    {"Open in Finder after mounting", "openFinderAfterMount", false},
    {"Show internal disks", "showInternalDisks", false},
    {"Show only volumes", "showOnlyVolumes", false},
    {"Hide EFI partitions", "hideEFIPartitions", false},
    {"Keyboard shortcuts", "hotkeysEnabled", false},
    {"Count in menu bar", "showCountInMenuBar", false},
}};

int ShareSummary::saved() const
{
    int sum = 0;
    for (const auto &[protocol, count] : savedByProtocol)
        sum += count;
    return sum;
}

// One share can add to several counters. staleDetected is not computed here and stays 0 in the
// result. The almost-full test has to remain last in the loop, because its `continue` skips
// whatever follows for that share.
ShareSummary shareSummary(const QList<NetworkShare> &shares, const QSet<QUuid> &mountedIDs,
                          const QHash<QUuid, ShareUsage> &usage, std::optional<double> threshold,
                          const QSet<QUuid> &passwordRejectedIDs, const QSet<QUuid> &readOnlyIDs)
{
    ShareSummary summary;
    for (const NetworkShare &share : shares) {
        ++summary.savedByProtocol[share.shareProtocol];
        const bool mounted = mountedIDs.contains(share.id);
        if (mounted)
            ++summary.mounted;
        if (share.keepMounted)
            ++summary.keepAlive;
        if (share.mountAtLogin)
            ++summary.mountAtLogin;
        if (passwordRejectedIDs.contains(share.id))
            ++summary.passwordRejected;
        if (share.shareProtocol == ShareProtocol::nfs && share.softMount)
            ++summary.nfsSoftMount;

        const auto found = usage.constFind(share.id);
        // Usage counts just for a mounted, writable share, so a leftover figure for an unmounted
        // one is ignored. Without a threshold nothing is almost full, and a total of 0 or less is
        // kept out of the division below.
        if (!mounted || found == usage.constEnd() || share.readOnly || readOnlyIDs.contains(share.id)
            || !threshold || found->totalBytes <= 0)
            continue;
        const double total = double(found->totalBytes);
        const double used = std::max(0.0, total - double(found->freeBytes));
        // The 0.005 lets a share count once its rounded percentage reaches the threshold: with
        // 0.90, a total of 1000 and 104 free, the used part is 0.896, which passes 0.895 and
        // rounds to 90 %.
        if (std::min(used / total, 1.0) >= *threshold - 0.005)
            ++summary.almostFull;
    }
    return summary;
}

DiskSummary diskSummary(const QList<PhysicalDisk> &disks)
{
    DiskSummary summary;
    for (const PhysicalDisk &disk : disks) {
        QString bus;
        // The order of the tests decides the name: a RAID set is "RAID" whatever its type or
        // connection, and a disk image is "Disk Image" even with a connection type set.
        if (disk.isRAIDSet)
            bus = QStringLiteral("RAID");
        else if (disk.type == PhysicalDiskType::diskImage)
            bus = QStringLiteral("Disk Image");
        else if (disk.connectionType.isEmpty())
            bus = QStringLiteral("Unknown");
        else
            bus = disk.connectionType;
        ++summary.disksByBus[bus];

        for (const Volume &volume : disk.allVolumes()) {
            // mountedFileSystemType wins over fileSystemType. The fallback applies when the first
            // is absent; if it is present but empty, the volume counts as "unknown".
            QString fileSystem = volume.mountedFileSystemType.value_or(QString());
            if (!volume.mountedFileSystemType)
                fileSystem = volume.fileSystemType.value_or(QString());
            if (fileSystem.isEmpty())
                fileSystem = QStringLiteral("unknown");
            ++summary.volumesByFileSystem[fileSystem];
        }
    }
    return summary;
}

QStringList customMountPoints(const QList<NetworkShare> &shares, const QString &homeDirectory)
{
    QStringList result;
    for (const NetworkShare &share : shares) {
        if (!share.customMountPoint || share.customMountPoint->isEmpty())
            continue;
        QString path = *share.customMountPoint;
        // With the home folder /home/me, "~" gives /home/me, "~/nas" gives /home/me/nas and
        // "mnt/nas" gives /home/me/mnt/nas.
        if (path == u'~')
            path = homeDirectory;
        else if (path.startsWith(QStringLiteral("~/")))
            path = homeDirectory + path.mid(1);
        if (!path.startsWith(u'/'))
            path = homeDirectory + u'/' + path;
        result.append(path);
    }
    return result;
}

std::vector<Flag> flags(const UserDefaults &defaults)
{
    std::vector<Flag> result;
    result.reserve(flagKeys.size());
    for (const FlagKey &row : flagKeys) {
        const QString key = QString::fromLatin1(row.key);
        // contains() separates a stored "off" from a key that was never set and takes the row's
        // default: without a stored keepAliveEnabled the line says "on".
        const bool isOn = defaults.contains(key) ? defaults.boolValue(key, row.defaultValue) : row.defaultValue;
        result.push_back({QString::fromUtf8(row.label), isOn});
    }
    return result;
}

QString countList(const QMap<QString, int> &counts)
{
    if (counts.isEmpty())
        return QStringLiteral("none");
    // QMap returns its keys in plain string order, "NTFS" before "apfs"; the sort puts letter case
    // aside, so the text becomes "apfs 3, NTFS 1".
    QStringList keys = counts.keys();
    std::stable_sort(keys.begin(), keys.end(),
                     [](const QString &a, const QString &b) { return finderCompare(a, b) < 0; });
    QStringList parts;
    for (const QString &key : keys)
        parts.append(key + u' ' + QString::number(counts.value(key)));
    return parts.join(QStringLiteral(", "));
}

std::vector<LogLine> logLines(const std::vector<LogEntry> &entries)
{
    std::vector<LogLine> lines;
    lines.reserve(entries.size());
    for (const LogEntry &entry : entries) {
        lines.push_back({entry.time, entry.category, levelText(entry.level), entry.message});
    }
    return lines;
}

std::vector<LogLine> collectLogLines(const QDateTime &now)
{
    const QDateTime since = now.addSecs(-logWindowSeconds);
    std::vector<LogEntry> entries;
    const QString subsystem = Log::subsystem();
    // Always the redacted form: the debug setting reveals private values in the
    // running log, never in text that leaves the machine.
    for (LogEntry &entry : Log::redactedEntries(since)) {
        // The upper bound matters because logging goes on while the report is built: `now` was
        // fixed before the work started, and later entries stay out.
        if (entry.subsystem == subsystem && entry.time <= now)
            entries.push_back(std::move(entry));
    }
    return newest(logLines(entries), logLineLimit);
}

std::vector<LogLine> newest(std::vector<LogLine> lines, int limit)
{
    // The cut below drops lines from the front, which are the oldest only after this sort. Being
    // stable, it leaves lines with equal times in the order they came in.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const LogLine &a, const LogLine &b) { return a.date < b.date; });
    // A negative limit becomes 0 and empties the list. With 5 lines and a limit of 2, the first 3
    // go and the last 2 stay.
    const auto keep = std::size_t(std::max(0, limit));
    if (lines.size() > keep)
        lines.erase(lines.begin(), lines.end() - std::ptrdiff_t(keep));
    return lines;
}

// Works in stages whose order matters: custom mount points, then the own home folder, then the
// general patterns, some of which match the markers left by earlier ones.
QString sanitize(const QString &message, const QString &homeDirectory, const QStringList &mountPoints)
{
    QString text = message;
    // A home of "" or "/" would match all over the text, so it is not replaced.
    const bool hasHome = homeDirectory.size() >= 2;

    QStringList sorted = mountPoints;
    // Longer paths go first: with /mnt/nas and /mnt/nas/media, replacing the short one first would
    // leave "<mountpoint>/media" and keep part of the longer path visible.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &mountPoint : sorted) {
        QStringList candidates{mountPoint};
        // A message may already show the path in its short form, so /home/me/nas is looked for as
        // "~/nas" too.
        if (hasHome && mountPoint.startsWith(homeDirectory + u'/'))
            candidates.append(u'~' + mountPoint.mid(homeDirectory.size()));
        for (const QString &candidate : candidates) {
            if (candidate.size() >= 2)
                text.replace(candidate, QStringLiteral("<mountpoint>"));
        }
    }
    // Has to come before the general patterns, which would turn the own home into "/home/<user>"
    // and leave nothing to match here.
    if (hasHome)
        text.replace(homeDirectory, QStringLiteral("~"));

    // Static, so the patterns are built once and reused for each log line. A user name ends at a
    // slash, white space or a quote.
    static const QRegularExpression otherUsers(QStringLiteral("/Users/[^/\\s\"']+"));
    // Home folders on this system's own layout count as user names too.
    static const QRegularExpression otherHomes(QStringLiteral("/home/[^/\\s\"']+"));
    // Runs to the end of the line, since a volume name may hold spaces: "at /Volumes/My Disk
    // failed" becomes "at /Volumes/<volume>", without "failed".
    static const QRegularExpression volumes(QStringLiteral("/Volumes/[^\\n]*"));
    // Expects the "~" and "<user>" forms that earlier replacements produce, so it must be applied
    // after them.
    static const QRegularExpression shares(QStringLiteral("(~|/Users/<user>|/home/<user>)/larkspire/[^\\n]*"));
    static const QRegularExpression urls(
        QStringLiteral("\\b(smb|nfs|afp|cifs|ftp|webdav|http|https)://[^\\s\"']+"),
        QRegularExpression::CaseInsensitiveOption);
    // A user name or password in a URL of any other scheme.
    static const QRegularExpression userInfo(QStringLiteral("\\b([A-Za-z][A-Za-z0-9+.-]*)://[^\\s/@\"']*@"));

    replaceAll(text, otherUsers, QStringLiteral("/Users/<user>"));
    replaceAll(text, otherHomes, QStringLiteral("/home/<user>"));
    replaceAll(text, volumes, QStringLiteral("/Volumes/<volume>"));
    replaceAll(text, shares, QStringLiteral("\\1/larkspire/<share>"));
    replaceAll(text, urls, QStringLiteral("\\1://<server>"));
    replaceAll(text, userInfo, QStringLiteral("\\1://"));
    return text;
}

QString formatDate(const QDateTime &date)
{
    const QDateTime local = date.toLocalTime();
    QString text = local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    const int offset = local.offsetFromUtc();
    if (offset == 0)
        return text + u'Z';
    // The sign is dropped first so that quotient and remainder are both positive: -12600 seconds
    // give 210 minutes, then 3 and 30, written "-03:30".
    const int minutes = std::abs(offset) / 60;
    return text
        + QStringLiteral("%1%2:%3")
              .arg(offset < 0 ? QStringLiteral("-") : QStringLiteral("+"))
              .arg(minutes / 60, 2, 10, QLatin1Char('0'))
              .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString build(const Inputs &inputs, const QDateTime &now)
{
    // The platform or parts of it may be absent; a default SystemInfo and the defaults of the flag
    // table then stand in.
    const Platform *platform = Platform::isInstalled() ? &Platform::current() : nullptr;
    const SystemInfo info = platform && platform->info ? *platform->info : SystemInfo{};
    std::vector<Flag> settings;
    if (platform && platform->defaults)
        settings = flags(*platform->defaults);
    else
        for (const FlagKey &row : flagKeys)
            settings.push_back({QString::fromUtf8(row.label), row.defaultValue});
    const std::vector<LogLine> log = collectLogLines(now);
    const QString home = homeDirectory();

    QStringList lines;
    lines << QStringLiteral("Larkspire diagnostics");
    lines << QStringLiteral("Generated: ") + formatDate(now);
    lines << QStringLiteral("Larkspire: %1 (%2)").arg(orUnknown(info.shortVersion), orUnknown(info.buildVersion));
    if (info.simulatedMac) {
        // The desktop side runs on this system, the storage side on the
        // simulated Mac: a report names each as what it is.
        lines << QStringLiteral("System: %1, kernel %2").arg(orUnknown(info.hostSystem), orUnknown(info.hostKernel));
        lines << QStringLiteral("Mac: simulated, as macOS %1 (its disks, volumes and shares are not this system's)")
                     .arg(info.osMajorVersion);
    } else {
        lines << QStringLiteral("macOS: Version %1").arg(info.osMajorVersion);
    }
    lines << QString();
    lines << QStringLiteral("Settings:");
    for (const Flag &flag : settings)
        lines << QStringLiteral("  %1: %2").arg(flag.name, onOff(flag.isOn));
    if (inputs.keepAliveInterval)
        lines << QStringLiteral("  Keep Alive interval: %1 s").arg(qint64(std::trunc(*inputs.keepAliveInterval)));
    // Rounded, not truncated: 0.29 * 100 comes out slightly below 29 in floating point, and
    // truncation would show 28 %.
    if (inputs.lowSpaceThreshold)
        lines << QStringLiteral("  Low-space warning threshold: %1 %")
                     .arg(qint64(std::round(*inputs.lowSpaceThreshold * 100)));
    else
        lines << QStringLiteral("  Low-space warning threshold: off");
    lines << QString();
    lines << QStringLiteral("Disks by bus: ") + countList(inputs.disks.disksByBus);
    lines << QStringLiteral("Volumes by file system: ") + countList(inputs.disks.volumesByFileSystem);
    lines << QStringLiteral("Disks reporting SMART failing: %1").arg(inputs.failingDiskCount);
    lines << QStringLiteral("Volumes almost full: %1").arg(inputs.almostFullVolumeCount);
    lines << QStringLiteral("Volumes with the free space warning off: %1").arg(inputs.lowSpaceMutedVolumeCount);
    lines << QStringLiteral("Volumes sharing a UUID with another volume: %1").arg(inputs.duplicateUUIDVolumeCount);
    lines << QStringLiteral("Previous /etc/fstab kept at: /etc/fstab.larkspire.bak");
    lines << QString();

    const ShareSummary &shares = inputs.shares;
    lines << QStringLiteral("Network shares (saved): %1").arg(shares.saved());
    // Uses find() because `shares` is const and a protocol without saved shares has no entry in
    // the map; it must read as 0.
    auto count = [&](ShareProtocol p) {
        const auto found = shares.savedByProtocol.find(p);
        return found == shares.savedByProtocol.end() ? 0 : found->second;
    };
    lines << QStringLiteral("  By protocol: SMB %1, NFS %2, AFP %3, WebDAV %4")
                 .arg(count(ShareProtocol::smb))
                 .arg(count(ShareProtocol::nfs))
                 .arg(count(ShareProtocol::afp))
                 .arg(count(ShareProtocol::webdav));
    lines << QStringLiteral("  Mounted: %1").arg(shares.mounted);
    lines << QStringLiteral("  Keep Alive: %1").arg(shares.keepAlive);
    lines << QStringLiteral("  Mount at login: %1").arg(shares.mountAtLogin);
    lines << QStringLiteral("  Almost full: %1").arg(shares.almostFull);
    lines << QStringLiteral("  Password rejected: %1").arg(shares.passwordRejected);
    lines << QStringLiteral("  Stale mounts detected: %1").arg(shares.staleDetected);
    lines << QStringLiteral("  NFS soft mount: %1").arg(shares.nfsSoftMount);
    lines << QString();

    lines << QStringLiteral("Log, last hour (%1 %2):")
                 .arg(log.size())
                 .arg(log.size() == 1 ? QStringLiteral("line") : QStringLiteral("lines"));
    for (const LogLine &line : log) {
        // The date and the category are ours; only the message carries outside text.
        lines << formatDate(line.date) + QStringLiteral(" [") + line.category + QStringLiteral("] ") + line.level
                + QStringLiteral(": ") + sanitize(line.message, home, inputs.mountPoints);
    }
    if (log.empty())
        lines << QStringLiteral("  (no log entries)");
    return lines.join(u'\n') + u'\n';
}

void copyToPasteboard(const Inputs &inputs, Pasteboard *pasteboard, std::function<void(bool)> completion)
{
    // Taken before the work is queued, so the date and the log window belong to the moment of the
    // request.
    const QDateTime now = Platform::isInstalled() ? Platform::current().now() : QDateTime::currentDateTimeUtc();
    // The lambda holds its own copy of the inputs, so the caller may change or drop them.
    // `mutable` lets the completion be moved on to the second lambda.
    Dispatch::global(
        [inputs, now, pasteboard, completion = std::move(completion)]() mutable {
            QString text = build(inputs, now);
            MainQueue::perform([text = std::move(text), pasteboard, completion = std::move(completion)] {
                const bool copied = pasteboard && pasteboard->setString(text);
                // Calling an empty std::function would throw, so this check lets a caller pass
                // none.
                if (completion)
                    completion(copied);
            });
        },
        QoS::UserInitiated);
}

} // namespace larkspire::DiagnosticsReport
