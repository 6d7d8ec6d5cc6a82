#pragma once

#include "Managers/NetworkShareMounter.h"
#include "Managers/NetworkShareMounterHost.h"
#include "Managers/ShareAdoption.h"
#include "Models/NetworkShare.h"
#include "Models/ShareUsage.h"
#include "Utilities/FileSystemUsage.h"
#include "Utilities/LatestResultGate.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace larkspire {

class BackgroundNotifications;
class PersistenceManager;

namespace NetworkMountTable {
struct Parsed;
}

/// The one account of the network shares mounted right now: which saved shares
/// are mounted (where, read-only, how full) and which other shares the user
/// mounted by hand. Reads the kernel mount table off the main thread after
/// every workspace mount, unmount and wake (debounced) and whenever asked;
/// overlapping refreshes are ordered by tickets, so only a newer result is
/// published. Owns the share mounter and the adoption record.
///
/// Published state changes only on the main thread and only when it differs.
class NetworkMountManager : public QObject, public NetworkShareMounterHost {
    Q_OBJECT
public:
    struct Options {
        /// Null: the shared settings store.
        PersistenceManager *store = nullptr;
        /// Null: the installed notification receiver, looked up on each use.
        BackgroundNotifications *notifications = nullptr;
        /// Reads the network mounts of the kernel table; empty: `MountTable::networkShares()`.
        std::function<std::optional<QList<MountedNetworkShare>>()> readMountTable;
        /// Reads one share's capacity; empty: `FileSystemUsage::read`.
        std::function<FileSystemUsage::Outcome(const QString &path, double timeout)> readUsage;
        /// The clock; empty: the installed platform's.
        std::function<QDateTime()> now;
        /// Length of one second in timer milliseconds (tests shorten it).
        int millisecondsPerSecond = 1000;
        /// Handed to the share mounter when it is created.
        NetworkShareMounter::Options mounterOptions;
    };

    static constexpr double mountEventDebounceSeconds = 0.5;
    static constexpr double usageReadInterval = 60;
    static constexpr double usageReadTimeout = 2;

    NetworkMountManager();
    /// Main thread. Starts the first refresh and follows the workspace's
    /// mount, unmount and wake notifications.
    explicit NetworkMountManager(Options options, QObject *parent = nullptr);
    ~NetworkMountManager() override;

    /// The application's manager: the installed one, else one created on first use.
    static NetworkMountManager &shared();
    /// Installs the shared manager (composition root, tests); returns the previous one.
    static NetworkMountManager *setShared(NetworkMountManager *manager);

    /// Mounts one saved share at a time; created on first use. Every mount of a
    /// saved share goes through it.
    NetworkShareMounter &mounter();

    // Published state (main thread).
    const QSet<QUuid> &mountedShareIDs() const { return m_mountedShareIDs; }
    /// Mount point of every mounted saved share and hand-mounted share.
    const QHash<QUuid, QString> &mountPointsByShareID() const { return m_mountPointsByShareID; }
    const QSet<QUuid> &readOnlyShareIDs() const { return m_readOnlyShareIDs; }
    const QHash<QUuid, ShareUsage> &usageByShareID() const { return m_usageByShareID; }
    const QList<NetworkShare> &manuallyConnectedShares() const { return m_manuallyConnectedShares; }
    bool isUnmountingManualShares() const { return m_isUnmountingManualShares; }
    bool isMountingSavedShares() const { return m_isMountingSavedShares; }
    bool isUnmountingSavedShares() const { return m_isUnmountingSavedShares; }

    /// Reads the table again (and, with `readUsage`, capacity when due); the
    /// completion runs on the main thread once the result was applied or
    /// dropped as stale, or the table was unreadable. Any thread.
    void refreshMountStatus(bool readUsage, std::function<void()> completion) override;
    void refreshMountStatus(std::function<void()> completion = {}) { refreshMountStatus(true, std::move(completion)); }
    /// Refreshes, then hands over the hand-mounted shares (main thread).
    void discoverManuallyMountedShares(std::function<void(const QList<NetworkShare> &)> completion);
    /// The hand-mounted share whose mount point holds the file URL (main thread).
    std::optional<NetworkShare> manuallyMountedShare(const QUrl &fileURL) const;

    bool isMounted(const NetworkShare &share) const;
    /// Where the share is mounted, else where it would be (main thread).
    QString getMountPoint(const NetworkShare &share) const;
    /// The folder the share is mounted at by this system. Any thread.
    QString configuredMountPoint(const NetworkShare &share) const override;
    std::optional<QList<MountedNetworkShare>> currentMountTable() const override;
    QList<MountedNetworkShare> mounts(const NetworkShare &share,
                                      const QList<MountedNetworkShare> &table) const override;
    /// The folder an unmount or forced remount acts on: absent when the
    /// readable table does not list the share; the last known (else configured)
    /// folder when the table cannot be read. Any thread.
    std::optional<QString> liveMountPoint(const NetworkShare &share, const std::optional<QString> &lastKnown) const;
    void adopt(const QString &mountPoint, const NetworkShare &share) override;
    void forgetAdoption(const QUuid &shareID);

Q_SIGNALS:
    void mountedShareIDsChanged();
    void readOnlyShareIDsChanged();
    void usageByShareIDChanged();
    void manuallyConnectedSharesChanged();
    void isUnmountingManualSharesChanged();
    void isMountingSavedSharesChanged();
    void isUnmountingSavedSharesChanged();

private:
    using UsagePairs = QList<QPair<QUuid, QString>>;

    void scheduleMountEventRefresh();
    void apply(std::int64_t ticket, const NetworkMountTable::Parsed &parsed, bool readUsage,
               const std::function<void()> &completion);
    void decideUsageRead(std::int64_t ticket, bool readUsage);
    void applyUsage(std::int64_t ticket, const UsagePairs &pairs,
                    const QList<std::optional<FileSystemUsage::Outcome>> &outcomes);
    QDateTime currentDate() const;
    QString homeDirectory() const;
    PersistenceManager &store() const;
    BackgroundNotifications *notifications() const;

    Options m_options;
    std::shared_ptr<NetworkShareMounter> m_mounter;
    QSet<QUuid> m_mountedShareIDs;
    QHash<QUuid, QString> m_mountPointsByShareID;
    QSet<QUuid> m_readOnlyShareIDs;
    QHash<QUuid, ShareUsage> m_usageByShareID;
    QList<NetworkShare> m_manuallyConnectedShares;
    bool m_isUnmountingManualShares = false;
    bool m_isMountingSavedShares = false;
    bool m_isUnmountingSavedShares = false;
    /// Shared with background refreshes, which may outlive a destroyed manager.
    std::shared_ptr<ShareAdoption> m_shareAdoption;
    QTimer *m_mountEventDebounce = nullptr;
    LatestResultGate m_mountStatusGate;
    LatestResultGate m_shareUsageGate;
    std::optional<QDateTime> m_lastUsageReadAt;
    QSet<QUuid> m_usageReadShareIDs;
};

} // namespace larkspire
