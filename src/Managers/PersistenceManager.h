#pragma once

#include "Managers/FstabRules.h"
#include "Managers/StartupBlockCoordinator.h"
#include "Managers/StartupBlockFstabAccess.h"
#include "Managers/StartupBlockHost.h"
#include "Models/DiskModels.h"
#include "Models/ManagedVolumeInfo.h"
#include "Models/NetworkShare.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class UserDefaults;

/// The store of the user's per-volume choices and saved network shares. Every
/// list lives in the user defaults and is written back as soon as it changes.
/// Volumes are stored by identity (disk UUID, "-", stable volume UUID), never by
/// device name. Main thread only.
class PersistenceManager : public QObject, public StartupBlockHost {
    Q_OBJECT
public:
    static inline const QString protectedVolumesKey = QStringLiteral("larkspire_protectedVolumes_v4");
    static inline const QString ignoredVolumesKey = QStringLiteral("larkspire_ignoredVolumes_v4");
    static inline const QString blockedVolumesKey = QStringLiteral("larkspire_blockedVolumes_v1");
    static inline const QString keepAliveVolumesKey = QStringLiteral("larkspire_keepAliveVolumes_v1");
    static inline const QString networkSharesKey = QStringLiteral("larkspire_networkShares_v1");
    static inline const QString customMountPointsKey = QStringLiteral("larkspire_customMountPoints_v1");
    static inline const QString idleUnmountVolumesKey = QStringLiteral("larkspire_idleUnmountVolumes_v1");
    static inline const QString pinnedVolumeIDsKey = QStringLiteral("pinnedVolumeIDs");
    static inline const QString lowSpaceMutedVolumeIDsKey = QStringLiteral("lowSpaceMutedVolumeIDs");
    static inline const QString blockAtStartupKey = QStringLiteral("blockAtStartup");
    /// The managed /etc/fstab pairs this app wrote ("marker\nentry" each, led
    /// by "\n" when the app wrote the empty line above the pair too; a pair
    /// written twice is there twice) and the notes of the line endings it
    /// added (`FstabRules::FstabRecord`).
    static inline const QString writtenFstabPairsKey = QStringLiteral("larkspire_writtenFstabPairs_v1");

    /// Minutes offered for unmounting when idle; 0 is off.
    static QList<int> idleUnmountChoices() { return {0, 1, 5, 15, 30, 60}; }

    /// Loads every list. Without `fstabAccess`, the /etc/fstab jobs use a
    /// `SystemFstabAccess` with its own volume lookup.
    explicit PersistenceManager(UserDefaults &defaults, std::shared_ptr<StartupBlockFstabAccess> fstabAccess = {},
                                QObject *parent = nullptr);
    ~PersistenceManager() override;

    /// The store of the application: the installed one, else one created on
    /// first use with the standard user defaults.
    static PersistenceManager &shared();
    /// Installs the shared store (the composition root, or a test); returns the previous one.
    static PersistenceManager *setShared(PersistenceManager *store);

    UserDefaults &defaults() const { return m_defaults; }

    const QList<ManagedVolumeInfo> &protectedVolumes() const { return m_protectedVolumes; }
    const QList<ManagedVolumeInfo> &ignoredVolumes() const { return m_ignoredVolumes; }
    const QList<ManagedVolumeInfo> &blockedVolumes() const { return m_blockedVolumes; }
    const QList<ManagedVolumeInfo> &keepAliveVolumes() const { return m_keepAliveVolumes; }
    const QList<NetworkShare> &networkShares() const { return m_networkShares; }
    const QList<VolumeCustomMountPoint> &customMountPoints() const { return m_customMountPoints; }
    const QList<IdleUnmountVolume> &idleUnmountVolumes() const { return m_idleUnmountVolumes; }
    const QStringList &pinnedVolumeIDs() const { return m_pinnedVolumeIDs; }
    const QStringList &lowSpaceMutedVolumeIDs() const { return m_lowSpaceMutedVolumeIDs; }
    bool blockAtStartup() const { return m_blockAtStartup; }
    bool isUpdatingStartupRules() const { return m_isUpdatingStartupRules; }
    int startupRuleCount() const { return m_startupRuleCount; }
    const QSet<QString> &fstabBlockedVolumeUUIDs() const { return m_fstabBlockedVolumeUUIDs; }
    const QList<FstabRules::CustomMountRule> &fstabCustomMountRules() const { return m_fstabCustomMountRules; }
    /// The record of the pairs the app wrote.
    const FstabRules::FstabRecord &fstabRecord() const { return m_fstabRecord; }
    /// Lines of /etc/fstab that look like the app's own but that it did not
    /// write, as last read; the user may remove them from the Management tab.
    const QList<FstabRules::ForeignRule> &foreignFstabRules() const { return m_foreignFstabRules; }
    const std::shared_ptr<StartupBlockFstabAccess> &fstabAccess() const { return m_fstabAccess; }

    /// Every assignment writes the whole list (for example a reordering view).
    void setPinnedVolumeIDs(const QStringList &ids);
    void setLowSpaceMutedVolumeIDs(const QStringList &ids);
    /// For the custom-mount-point operations: publish and save the list.
    void setCustomMountPoints(const QList<VolumeCustomMountPoint> &points);
    /// For the custom-mount-point operations: the entries of the resulting file.
    void setFstabCustomMountRules(const QList<FstabRules::CustomMountRule> &rules);

    /// The coordinator of /etc/fstab jobs, created on first use.
    StartupBlockCoordinator &startupBlock();

    // Volume lists. A false result means nothing was stored: the volume has no
    // usable identity.
    bool protect(const Volume &volume);
    void unprotect(const ManagedVolumeInfo &info);
    bool ignore(const Volume &volume);
    void ignore(const PhysicalDisk &disk);
    void unignore(const ManagedVolumeInfo &info);
    bool block(const Volume &volume);
    void unblock(const ManagedVolumeInfo &info);
    bool setKeepAlive(bool on, const Volume &volume);
    void unkeepAlive(const ManagedVolumeInfo &info);
    bool isVolumeKeepAlive(const Volume &volume) const;
    bool isVolumeBlocked(const Volume &volume) const;
    int idleUnmountMinutes(const Volume &volume) const;
    bool setIdleUnmountMinutes(int minutes, const Volume &volume);
    void removeIdleUnmount(const IdleUnmountVolume &info);
    bool isPinned(const Volume &volume) const;
    bool setPinned(bool on, const Volume &volume);
    bool setLowSpaceMuted(bool on, const Volume &volume);
    void unpin(const QString &id);

    // Saved network shares.
    void addNetworkShare(const NetworkShare &share);
    /// Adds the shares not saved yet (by protocol and endpoint), each under a
    /// free display name; returns how many were added.
    int addNetworkSharesIfNeeded(const QList<NetworkShare> &shares);
    void updateNetworkShare(const NetworkShare &share);
    /// Removes the share and its Keychain password.
    void removeNetworkShare(const NetworkShare &share);
    static bool containsNetworkShare(const NetworkShare &share, const QList<NetworkShare> &list);
    static QString uniqueShareName(const QString &name, const QStringList &existing);

    // Startup blocking (the store is the coordinator's host).
    /// The user's switch: saves it and asks for an update; a failed update sets
    /// the switch back unless the user changed it again meanwhile.
    void setBlockAtStartup(bool on);
    /// At launch: a background reconcile when blocking is on or the file still
    /// holds managed block entries the app wrote.
    void reconcileStartupBlockRulesAtLaunch();
    void scheduleStartupBlockReconcile();
    StartupBlockState startupBlockState() const override;
    void startupBlockUpdateInProgress(bool inProgress) override;
    void startupBlockRulesDidChange(const QSet<QString> &volumeUUIDs) override;
    /// Publishes the confirmation as `startupBlockUpdated`.
    void startupBlockDidUpdate(const QString &message) override;
    void startupBlockDidFail(const QString &title, const QString &message) override;
    void fstabContentsDidChange(const QString &text) override;
    void startupBlockPairsWillBeWritten(const QStringList &added, const QString &current) override;
    void startupBlockPairsWritten(const QStringList &removed, const QString &text) override;

    // Custom mount points. Each change of /etc/fstab is one job of the fstab
    // chain; completions run on the main thread.

    /// The outcome of a custom-mount-point change.
    struct CustomMountPointUpdateResult {
        enum class Kind { success, failure, cancelled };
        Kind kind = Kind::success;
        /// The message ready to show (failure only).
        QString message;

        static CustomMountPointUpdateResult success() { return {}; }
        static CustomMountPointUpdateResult failure(QString message) { return {Kind::failure, std::move(message)}; }
        static CustomMountPointUpdateResult cancelled() { return {Kind::cancelled, {}}; }
        friend bool operator==(const CustomMountPointUpdateResult &, const CustomMountPointUpdateResult &) = default;
    };
    using CustomMountPointCompletion = std::function<void(const CustomMountPointUpdateResult &)>;

    /// A volume's custom-mount-point entry identifier: its disk UUID (its device
    /// identifier without one), "-", its id. Absent without a stable UUID.
    static std::optional<QString> customMountPointEntryID(const Volume &volume);
    /// The first saved record whose identifier equals the volume's entry
    /// identifier exactly; absent without a stable UUID or a match.
    std::optional<VolumeCustomMountPoint> customMountPoint(const Volume &volume) const;
    /// Writes the volume's managed entry for `path` (validated and normalised by
    /// the caller) and saves its record. A blocked volume or one without a
    /// stable UUID is refused at once, on the caller's thread.
    void applyCustomMountPoint(const QString &path, const Volume &volume, CustomMountPointCompletion completion);
    /// Removes the volume's entries and its record.
    void removeCustomMountPoint(const Volume &volume, CustomMountPointCompletion completion);
    /// Removes a saved record's entries (when its volume UUID is a UUID) and the record.
    void removeCustomMountPoint(const VolumeCustomMountPoint &info, CustomMountPointCompletion completion);
    /// Removes exactly the rule's lines, as the user asked, and any record with
    /// the rule's identifier.
    void removeCustomMountRule(const FstabRules::CustomMountRule &rule, CustomMountPointCompletion completion);
    /// Removes exactly the lines of a rule the app did not write, the user
    /// having seen them; fails when the file no longer holds them.
    void removeForeignFstabRule(const FstabRules::ForeignRule &rule, CustomMountPointCompletion completion);

    /// Entries of /etc/fstab whose file-system type the managed entries may not carry.
    QList<FstabRules::CustomMountRule> unsupportedCustomMountRules() const;
    /// Entries of /etc/fstab that no saved custom mount point accounts for.
    QList<FstabRules::CustomMountRule> untrackedCustomMountRules() const;

    /// After a disk refresh: stored names follow the current names of the same volumes.
    void refreshNames(const QList<Volume> &volumes);
    /// True when some list holds volumes whose names `refreshNames` would follow.
    bool remembersVolumes() const;

    /// A volume's key in the saved lists: disk UUID ("NONE"), "-", stable volume UUID.
    static std::optional<QString> listKey(const Volume &volume);

    /// The keys of the saved lists: the seven JSON lists and the two lists of
    /// volume keys.
    static QStringList savedListKeys();
    /// Takes in the list stored under `key` after another program changed it
    /// in the settings file, read by the rules of loading, and publishes it as
    /// the store's own changes are, so that whatever follows the store follows
    /// it. A blocked list changed so asks for the startup-block update that
    /// blocking or unblocking asks for. A value that cannot be read as that
    /// list is reported (its bytes kept aside) and the list in use stays; its
    /// next save writes it again. Nothing for another key.
    void followStoredList(const QString &key);

Q_SIGNALS:
    void protectedVolumesChanged();
    void ignoredVolumesChanged();
    void blockedVolumesChanged();
    void keepAliveVolumesChanged();
    void networkSharesChanged();
    void customMountPointsChanged();
    void idleUnmountVolumesChanged();
    void pinnedVolumeIDsChanged();
    void lowSpaceMutedVolumeIDsChanged();
    void blockAtStartupChanged();
    void isUpdatingStartupRulesChanged();
    void startupRuleCountChanged();
    void fstabCustomMountRulesChanged();
    void foreignFstabRulesChanged();
    /// A startup-block update the user caused failed; the application shows it
    /// as a warning alert.
    void startupBlockFailed(const QString &title, const QString &message);
    /// A startup-block update the user caused succeeded; the interface shows the
    /// message on the feedback panel ("checkmark.circle.fill", success tint).
    void startupBlockUpdated(const QString &message);

private:
    static ManagedVolumeInfo newInfo(const Volume &volume);
    /// The records of a stored list that the store keeps, by that list's
    /// rules of loading.
    static QList<ManagedVolumeInfo> keptRecords(const QString &key, const QList<ManagedVolumeInfo> &stored);
    static QList<IdleUnmountVolume> keptRecords(const QString &key, const QList<IdleUnmountVolume> &stored);
    static QList<NetworkShare> keptRecords(const QString &key, const QList<NetworkShare> &stored);
    static QList<VolumeCustomMountPoint> keptRecords(const QString &key, const QList<VolumeCustomMountPoint> &stored);
    static QStringList keptRecords(const QString &key, const QStringList &stored);
    /// Publishes `updated` as the list under `key` and saves it. Another
    /// program's change to that list in the settings file that is not taken in
    /// yet is merged into it first, never overwritten.
    void commitList(QList<ManagedVolumeInfo> &list, QList<ManagedVolumeInfo> updated, const QString &key,
                    void (PersistenceManager::*changed)());
    void commitList(QList<IdleUnmountVolume> &list, QList<IdleUnmountVolume> updated, const QString &key,
                    void (PersistenceManager::*changed)());
    void commitList(QList<NetworkShare> &list, QList<NetworkShare> updated, const QString &key,
                    void (PersistenceManager::*changed)());
    void commitList(QList<VolumeCustomMountPoint> &list, QList<VolumeCustomMountPoint> updated, const QString &key,
                    void (PersistenceManager::*changed)());
    void commitList(QStringList &list, QStringList updated, const QString &key, void (PersistenceManager::*changed)());
    template <typename T>
    void commitListOf(QList<T> &list, QList<T> updated, const QString &key, void (PersistenceManager::*changed)());
    template <typename T>
    bool followListOf(QList<T> &list, const QString &key, void (PersistenceManager::*changed)());
    bool addManaged(QList<ManagedVolumeInfo> &list, const ManagedVolumeInfo &info, const QString &key,
                    void (PersistenceManager::*changed)());
    void removeManaged(QList<ManagedVolumeInfo> &list, const QString &id, const QString &key,
                       void (PersistenceManager::*changed)());
    void requestStartupBlockUpdate(bool userInitiated, bool fromToggle, bool silentOnCancel,
                                   std::function<void(bool)> completion);
    /// Replaces the record with the same identifier in place, or appends it; saves.
    void saveCustomMountPoint(const QString &path, const Volume &volume);
    /// The removal job shared by the three removals: the volume's pairs the
    /// app wrote (or, given a rule, exactly the rule's lines) and the saved
    /// records of the entry (and, without a rule, of the volume).
    void removeCustomMountPoint(const std::optional<QString> &volumeUUID, const QString &entryID,
                                const std::optional<FstabRules::CustomMountRule> &rule,
                                CustomMountPointCompletion completion);
    static CustomMountPointUpdateResult customMountPointUpdateResult(const FstabError &error);
    /// Loads the record (adopted once from the file when the settings hold
    /// none) and the foreign rules. `readable`: the file could be read (a
    /// missing file can). `atRest`: no install ran while it was read; else the
    /// record is settled by a job once the installs have ended.
    void loadFstabRecord(const QString &fstab, bool readable, bool atRest);
    /// Brings the record in line with the file read at start, or takes it on
    /// from the file once when the settings hold none.
    void settleFstabRecordAtStart(const QString &fstab);
    /// The first job of the chain when an install (of a run that was killed)
    /// still ran at start: reads the file once it has ended, then settles.
    void settleFstabRecordOnceInstallsEnd();
    void saveWrittenFstabPairs();
    /// Puts the pairs an install will write on the record, saved at once,
    /// after the record is brought in line with `current`, the file as the
    /// install's job read it (pairs recorded ahead of an install that failed
    /// go only then).
    void recordFstabPairsAhead(const QStringList &added, const QString &current);
    /// After an install: drops the recorded pairs it removed and those the new
    /// text no longer holds; saves when that changed anything.
    void settleFstabRecord(const QStringList &removed, const QString &text);

    UserDefaults &m_defaults;
    std::shared_ptr<StartupBlockFstabAccess> m_fstabAccess;
    QList<ManagedVolumeInfo> m_protectedVolumes;
    QList<ManagedVolumeInfo> m_ignoredVolumes;
    QList<ManagedVolumeInfo> m_blockedVolumes;
    QList<ManagedVolumeInfo> m_keepAliveVolumes;
    QList<NetworkShare> m_networkShares;
    QList<VolumeCustomMountPoint> m_customMountPoints;
    QList<IdleUnmountVolume> m_idleUnmountVolumes;
    QStringList m_pinnedVolumeIDs;
    QStringList m_lowSpaceMutedVolumeIDs;
    bool m_blockAtStartup = false;
    bool m_isUpdatingStartupRules = false;
    int m_startupRuleCount = 0;
    QSet<QString> m_fstabBlockedVolumeUUIDs;
    QList<FstabRules::CustomMountRule> m_fstabCustomMountRules;
    FstabRules::FstabRecord m_fstabRecord;
    QList<FstabRules::ForeignRule> m_foreignFstabRules;
    QString m_fstabText;
    bool m_fstabHasRecordedBlockPair = false;
    /// The record has not been checked against the file since start.
    bool m_fstabRecordUnsettled = false;
    std::unique_ptr<StartupBlockCoordinator> m_startupBlock;
};

} // namespace larkspire
