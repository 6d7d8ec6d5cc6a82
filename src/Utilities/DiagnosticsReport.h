#pragma once

#include "Models/DiskModels.h"
#include "Models/NetworkShare.h"
#include "Models/ShareProtocol.h"
#include "Models/ShareUsage.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace larkspire {

class Pasteboard;
class UserDefaults;
struct LogEntry;

/// The plain-text summary a user pastes into a support request: version,
/// settings, counts of disks, volumes and saved shares, and the app's own log
/// of the last hour with personal data removed. English, never translated.
namespace DiagnosticsReport {

/// One line of the report's Settings section.
struct Flag {
    QString name;
    bool isOn = false;
    friend bool operator==(const Flag &, const Flag &) = default;
};

/// One entry of the application's log.
struct LogLine {
    QDateTime date;
    QString category;
    QString level;
    QString message;
    friend bool operator==(const LogLine &, const LogLine &) = default;
};

struct ShareSummary {
    std::map<ShareProtocol, int> savedByProtocol;
    int mounted = 0;
    int keepAlive = 0;
    int mountAtLogin = 0;
    int almostFull = 0;
    int passwordRejected = 0;
    int staleDetected = 0;
    int nfsSoftMount = 0;

    /// All saved shares: the sum over `savedByProtocol`.
    int saved() const;
    friend bool operator==(const ShareSummary &, const ShareSummary &) = default;
};

struct DiskSummary {
    QMap<QString, int> disksByBus;
    QMap<QString, int> volumesByFileSystem;
    friend bool operator==(const DiskSummary &, const DiskSummary &) = default;
};

struct FlagKey {
    const char *label;
    const char *key;
    bool defaultValue;
};

/// The Settings section: label, settings key and the value an absent key means.
extern const std::array<FlagKey, 17> flagKeys;

/// The live state the caller gathers on the main thread.
struct Inputs {
    std::optional<double> keepAliveInterval;
    std::optional<double> lowSpaceThreshold;
    DiskSummary disks;
    int failingDiskCount = 0;
    int almostFullVolumeCount = 0;
    int lowSpaceMutedVolumeCount = 0;
    int duplicateUUIDVolumeCount = 0;
    ShareSummary shares;
    QStringList mountPoints;
};

/// Newest log lines kept in the report.
inline constexpr int logLineLimit = 2000;
/// How far back the log section reaches, in seconds.
inline constexpr int logWindowSeconds = 3600;

/// The whole text. Reads the installed platform's settings and system
/// information, the log store and the home folder; safe off the main thread.
QString build(const Inputs &inputs, const QDateTime &now);

/// Builds the report off the main thread and puts it on `pasteboard` (which
/// must outlive the call); `completion` runs on the main thread with whether
/// the pasteboard took the text (false without one).
void copyToPasteboard(const Inputs &inputs, Pasteboard *pasteboard, std::function<void(bool)> completion);

ShareSummary shareSummary(const QList<NetworkShare> &shares, const QSet<QUuid> &mountedIDs,
                          const QHash<QUuid, ShareUsage> &usage, std::optional<double> threshold,
                          const QSet<QUuid> &passwordRejectedIDs, const QSet<QUuid> &readOnlyIDs);
DiskSummary diskSummary(const QList<PhysicalDisk> &disks);
/// The custom mount points of the shares, "~" expanded and relative ones
/// placed under the home folder.
QStringList customMountPoints(const QList<NetworkShare> &shares, const QString &homeDirectory);

std::vector<Flag> flags(const UserDefaults &defaults);
/// "none", or "key count" pairs in Finder order of the keys, joined with ", ".
QString countList(const QMap<QString, int> &counts);
/// The redacted log entries of the last hour before `now`, newest `logLineLimit`.
std::vector<LogLine> collectLogLines(const QDateTime &now);
/// Log lines of the store's (redacted) entries.
std::vector<LogLine> logLines(const std::vector<LogEntry> &entries);
/// Stably sorted oldest first; the newest `limit`, still oldest first.
std::vector<LogLine> newest(std::vector<LogLine> lines, int limit);
/// One log message with home folders, volume and share names, custom mount
/// points and the servers and user names of URLs removed.
QString sanitize(const QString &message, const QString &homeDirectory, const QStringList &mountPoints);
/// ISO 8601 in the local time zone, to the second, "Z" for a zero offset.
QString formatDate(const QDateTime &date);

} // namespace DiagnosticsReport
} // namespace larkspire
