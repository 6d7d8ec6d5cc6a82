#pragma once

#include "Managers/DiskListParser.h"
#include "Utilities/Dispatch.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace larkspire {

/// Keeps the `diskutil info -plist` answers of whole disks and reuses one for
/// `ttl` seconds as long as the disk looks the same in `diskutil list`. Missing
/// or stale answers are fetched concurrently; a failed fetch falls back to an
/// older answer of the same layout. Lookups may come from any thread; the
/// owner runs one lookup at a time.
class WholeDiskInfoCache {
public:
    using Fetch = std::function<std::optional<QVariantMap>(const QString &identifier)>;
    using Clock = std::function<QDateTime()>;

    /// One whole disk of the current list.
    struct Disk {
        QString identifier;
        /// `listIdentity` of its `diskutil list` entry.
        QString identity;
        friend bool operator==(const Disk &, const Disk &) = default;
    };

    struct Lookup {
        /// Every disk that has an answer: fresh, reused, or an older fallback.
        QHash<QString, QVariantMap> info;
        /// Disks left without any answer.
        QSet<QString> unclassified;
        /// Disks for which `diskutil info` ran in this lookup, successfully or not.
        QSet<QString> fetched;
        /// Disks answered from the cache without a run.
        QSet<QString> reused;
    };

    /// `now` empty: the installed platform's clock. Fetches run on the global
    /// queue of class `qos`.
    WholeDiskInfoCache(double ttl, QoS qos, Clock now, Fetch fetch);
    WholeDiskInfoCache(const WholeDiskInfoCache &) = delete;
    WholeDiskInfoCache &operator=(const WholeDiskInfoCache &) = delete;

    /// Calls `completion` exactly once: before returning, on the caller's
    /// thread, when nothing had to be fetched; otherwise on a background
    /// thread once every fetch has returned.
    void lookup(const QList<Disk> &disks, std::function<void(const Lookup &)> completion);

    /// A text that changes whenever the disk's layout in `diskutil list`
    /// changes: "Size|Content|content:size,content:size…" ("?" for a missing size).
    static QString listIdentity(const QVariantMap &entry);
    /// The same of an entry of a decoded listing.
    static QString listIdentityOfListed(const DiskListParser::ListedEntry &entry);

    double ttl() const { return m_ttl; }

private:
    struct Entry {
        QVariantMap info;
        QString identity;
        QDateTime fetchedAt;
    };

    /// Shared with running fetches, so that a cache dropped meanwhile (a test
    /// ending) is not touched after it is gone.
    struct State {
        Clock now;
        Fetch fetch;
        std::mutex lock;
        QHash<QString, Entry> entries;
        QDateTime currentTime() const;
    };

    const double m_ttl;
    const QoS m_qos;
    std::shared_ptr<State> m_state;
};

} // namespace larkspire
