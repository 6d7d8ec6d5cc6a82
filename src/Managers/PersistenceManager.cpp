/*
 * Holds the user's volume lists, saved shares and startup-block switch in memory and carries
 * changes to the settings and to listeners. A list edit builds an updated copy and hands it to
 * commitList with the list's key and change signal, so the member keeps its old value until then.
 * Blocking, unblocking and the switch may also queue a job for /etc/fstab through
 * requestStartupBlockUpdate. The job reads its input through startupBlockState and reports back
 * through the startupBlock overrides, which update the members or emit signals. State has no lock,
 * so the calls belong on the main thread.
 */
#include "Managers/PersistenceManager.h"

#include "Managers/FstabWriter.h"
#include "Managers/SystemFstabAccess.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/CodableDefaultsStore.h"
#include "Utilities/Dispatch.h"
#include "Utilities/KeychainManager.h"
#include "Utilities/UUIDText.h"

#include <QHash>
#include <QPointer>

namespace larkspire {
namespace {

// Not an owning pointer: it may name a store that somebody else created and will destroy, which is
// why the destructor has to clear it.
PersistenceManager *g_sharedPersistenceManager = nullptr;

} // namespace

// Members are filled directly rather than through commitList, so loading the lists emits none of
// their change signals. A null `fstabAccess` is replaced in the initialiser list, so the code
// below can rely on having one.
PersistenceManager::PersistenceManager(UserDefaults &defaults, std::shared_ptr<StartupBlockFstabAccess> fstabAccess,
                                       QObject *parent)
    : QObject(parent), m_defaults(defaults),
      m_fstabAccess(fstabAccess ? std::move(fstabAccess) : std::make_shared<SystemFstabAccess>())
{
    m_blockAtStartup = m_defaults.boolValue(blockAtStartupKey, false);
    const auto volumes = [this](const QString &key) {
        return keptRecords(key, CodableDefaultsStore::load<ManagedVolumeInfo>(key, m_defaults));
    };
    m_protectedVolumes = volumes(protectedVolumesKey);
    m_ignoredVolumes = volumes(ignoredVolumesKey);
    m_blockedVolumes = volumes(blockedVolumesKey);
    m_keepAliveVolumes = volumes(keepAliveVolumesKey);
    // A password typed into a server field by an earlier version is dropped
    // here and the cleaned list saved at once: the password must not wait in
    // the settings file for some unrelated save.
    const QList<NetworkShare> storedShares = CodableDefaultsStore::load<NetworkShare>(networkSharesKey, m_defaults);
    m_networkShares = keptRecords(networkSharesKey, storedShares);
    // The comparison keeps an ordinary start from writing the settings: the list is saved only
    // when keptRecords changed or dropped something.
    if (m_networkShares != storedShares)
        CodableDefaultsStore::save(m_networkShares, networkSharesKey, m_defaults);
    m_customMountPoints = CodableDefaultsStore::load<VolumeCustomMountPoint>(customMountPointsKey, m_defaults);
    m_idleUnmountVolumes = keptRecords(
        idleUnmountVolumesKey, CodableDefaultsStore::load<IdleUnmountVolume>(idleUnmountVolumesKey, m_defaults));

    // The record is checked against the file only while no install runs: one
    // that a killed run left going could still land the pairs it recorded.
    std::optional<FstabWriter::InstallsAtRest> atRest = FstabWriter::InstallsAtRest::atStart();
    // The file is read while `atRest` is still held. Taking the guard after the read, or releasing
    // it before, would say nothing about whether an install was changing the file during the read.
    const std::optional<QString> fstabText = FstabWriter::readSystemFstabText();
    // The answer is copied out before the guard is released, because after reset() the optional is
    // empty and has_value() would be false in every case.
    const bool readAtRest = atRest.has_value();
    atRest.reset();
    // An unreadable file turns into empty text so that the parsers below have something to work
    // on. Whether it could be read is handed to loadFstabRecord separately, since the empty text
    // alone no longer tells an unreadable file from an empty one.
    const QString fstab = fstabText.value_or(QString());
    m_fstabBlockedVolumeUUIDs = FstabRules::managedFstabVolumeUUIDs({FstabRules::blockMarker}, fstab);
    m_fstabCustomMountRules = FstabRules::customMountRules(fstab);
    loadFstabRecord(fstab, fstabText.has_value(), readAtRest);

    m_pinnedVolumeIDs =
        keptRecords(pinnedVolumeIDsKey, m_defaults.stringListValue(pinnedVolumeIDsKey).value_or(QStringList()));
    m_lowSpaceMutedVolumeIDs = m_defaults.stringListValue(lowSpaceMutedVolumeIDsKey).value_or(QStringList());
}

PersistenceManager::~PersistenceManager()
{
    // Cleared only when this store is the installed one. Destroying a store that setShared has
    // already replaced must leave its successor in place.
    if (g_sharedPersistenceManager == this)
        g_sharedPersistenceManager = nullptr;
}

PersistenceManager &PersistenceManager::shared()
{
    if (!g_sharedPersistenceManager)
        g_sharedPersistenceManager = new PersistenceManager(UserDefaults::standard()); // lives for the rest of the process
    return *g_sharedPersistenceManager;
}

// Ownership does not move in either direction: the previous store is not deleted, so the caller
// can put it back later. After a null is installed, the next call of shared() creates a new store
// with the standard user defaults.
PersistenceManager *PersistenceManager::setShared(PersistenceManager *store)
{
    PersistenceManager *previous = g_sharedPersistenceManager;
    g_sharedPersistenceManager = store;
    return previous;
}

// A volume on disk D1 with stable UUID V1 gets "D1-V1"; the same volume without a disk UUID gets
// "NONE-V1". The fallback has to match the one in newInfo, because callers look for this key among
// the ids of records that newInfo built.
std::optional<QString> PersistenceManager::listKey(const Volume &volume)
{
    const auto stable = volume.stableVolumeUUID();
    if (!stable)
        return std::nullopt;
    return volume.diskUUID.value_or(QStringLiteral("NONE")) + u'-' + *stable;
}

// The callers in this file check for a stable UUID first, directly or through listKey, so the
// empty fallback does not reach a list through them. A new caller has to make the same check.
ManagedVolumeInfo PersistenceManager::newInfo(const Volume &volume)
{
    return {volume.stableVolumeUUID().value_or(QString()), volume.diskUUID.value_or(QStringLiteral("NONE")),
            volume.name};
}

// A record with the same id stays as it is, with its old name and position, and nothing is saved
// or published. False therefore means already listed, which block() uses to stop early. New
// records go to the end.
bool PersistenceManager::addManaged(QList<ManagedVolumeInfo> &list, const ManagedVolumeInfo &info, const QString &key,
                                    void (PersistenceManager::*changed)())
{
    for (const ManagedVolumeInfo &existing : list) {
        if (existing.id() == info.id())
            return false;
    }
    commitList(list, list + QList<ManagedVolumeInfo>{info}, key, changed);
    return true;
}

void PersistenceManager::removeManaged(QList<ManagedVolumeInfo> &list, const QString &id, const QString &key,
                                       void (PersistenceManager::*changed)())
{
    QList<ManagedVolumeInfo> updated = list;
    updated.removeIf([&id](const ManagedVolumeInfo &info) { return info.id() == id; });
    commitList(list, std::move(updated), key, changed);
}

// True says that the volume has an identity to store, not that the list changed: protecting it a
// second time also returns true.
bool PersistenceManager::protect(const Volume &volume)
{
    if (!volume.stableVolumeUUID())
        return false;
    addManaged(m_protectedVolumes, newInfo(volume), protectedVolumesKey, &PersistenceManager::protectedVolumesChanged);
    return true;
}

void PersistenceManager::unprotect(const ManagedVolumeInfo &info)
{
    removeManaged(m_protectedVolumes, info.id(), protectedVolumesKey, &PersistenceManager::protectedVolumesChanged);
}

bool PersistenceManager::ignore(const Volume &volume)
{
    ManagedVolumeInfo info;
    if (volume.stableVolumeUUID()) {
        info = newInfo(volume);
    } else if (const auto partition = Volume::partitionIgnoreUUID(volume.diskUUID)) {
        // A volume without a stable UUID can still be ignored by its partition. The partition's
        // identifier P fills both identity fields, giving {P, P, name}. Such a record has no match
        // under listKey, so refreshNames looks up ignored volumes by ignoreIdentifier.
        info = {*partition, *partition, volume.name};
    } else {
        return false;
    }
    addManaged(m_ignoredVolumes, info, ignoredVolumesKey, &PersistenceManager::ignoredVolumesChanged);
    return true;
}

// Volumes without any usable identity are passed over silently. Each newly ignored volume is
// committed on its own, not as one batch for the disk.
void PersistenceManager::ignore(const PhysicalDisk &disk)
{
    for (const Volume &volume : disk.allVolumes())
        ignore(volume);
}

void PersistenceManager::unignore(const ManagedVolumeInfo &info)
{
    removeManaged(m_ignoredVolumes, info.id(), ignoredVolumesKey, &PersistenceManager::ignoredVolumesChanged);
}

bool PersistenceManager::block(const Volume &volume)
{
    if (!volume.stableVolumeUUID())
        return false;
    // For a volume already on the list the work ends here: the keep-alive list is left alone and
    // no startup update is requested, yet the result is true because the volume is blocked.
    if (!addManaged(m_blockedVolumes, newInfo(volume), blockedVolumesKey, &PersistenceManager::blockedVolumesChanged))
        return true;
    // A blocked volume is no longer kept mounted.
    if (const auto composite = volume.compositeId()) {
        // The removal is tried on a copy and committed only if it took something out, so blocking
        // a volume that was not kept mounted does not touch the keep-alive list.
        QList<ManagedVolumeInfo> kept = m_keepAliveVolumes;
        if (kept.removeIf([&composite](const ManagedVolumeInfo &info) { return info.id() == *composite; }) > 0)
            commitList(m_keepAliveVolumes, std::move(kept), keepAliveVolumesKey,
                       &PersistenceManager::keepAliveVolumesChanged);
    }
    // With the switch off only the list changes. The list is committed before the request, so the
    // job finds the new volume in startupBlockState.
    if (m_blockAtStartup)
        requestStartupBlockUpdate(true, false, false, nullptr);
    return true;
}

void PersistenceManager::unblock(const ManagedVolumeInfo &info)
{
    removeManaged(m_blockedVolumes, info.id(), blockedVolumesKey, &PersistenceManager::blockedVolumesChanged);
    const auto uuid = UUIDText::parse(info.volumeUUID);
    // The set is searched by the upper-case form of the UUID, so a record stored in lower case
    // still finds its rule. Text that is no UUID counts as having no rule. With the switch off, a
    // rule last seen in the file is still reason enough to ask for an update; with neither,
    // /etc/fstab needs no job.
    const bool ruleStillInFile = uuid && m_fstabBlockedVolumeUUIDs.contains(UUIDText::upper(*uuid));
    if (m_blockAtStartup || ruleStillInFile)
        requestStartupBlockUpdate(true, false, false, nullptr);
}

bool PersistenceManager::setKeepAlive(bool on, const Volume &volume)
{
    const auto key = listKey(volume);
    if (!key)
        return false;
    if (on)
        addManaged(m_keepAliveVolumes, newInfo(volume), keepAliveVolumesKey, &PersistenceManager::keepAliveVolumesChanged);
    else
        removeManaged(m_keepAliveVolumes, *key, keepAliveVolumesKey, &PersistenceManager::keepAliveVolumesChanged);
    return true;
}

void PersistenceManager::unkeepAlive(const ManagedVolumeInfo &info)
{
    removeManaged(m_keepAliveVolumes, info.id(), keepAliveVolumesKey, &PersistenceManager::keepAliveVolumesChanged);
}

bool PersistenceManager::isVolumeKeepAlive(const Volume &volume) const
{
    const auto composite = volume.compositeId();
    return composite && std::any_of(m_keepAliveVolumes.cbegin(), m_keepAliveVolumes.cend(),
                                    [&](const ManagedVolumeInfo &info) { return info.id() == *composite; });
}

bool PersistenceManager::isVolumeBlocked(const Volume &volume) const
{
    const auto composite = volume.compositeId();
    return composite && std::any_of(m_blockedVolumes.cbegin(), m_blockedVolumes.cend(),
                                    [&](const ManagedVolumeInfo &info) { return info.id() == *composite; });
}

// Zero covers both a volume without an identity and one without a record; for the caller each
// means that idle unmounting is off.
int PersistenceManager::idleUnmountMinutes(const Volume &volume) const
{
    const auto composite = volume.compositeId();
    if (!composite)
        return 0;
    for (const IdleUnmountVolume &v : m_idleUnmountVolumes) {
        if (v.id() == *composite)
            return v.minutes;
    }
    return 0;
}

// The old record is removed first and a new one appended, so a volume has at most one record,
// carries its current name and moves to the end of the list. Going from 15 to 30 replaces the
// record; 0 or a negative number only removes it. The value is not checked against
// idleUnmountChoices.
bool PersistenceManager::setIdleUnmountMinutes(int minutes, const Volume &volume)
{
    const auto key = listKey(volume);
    if (!key)
        return false;
    QList<IdleUnmountVolume> updated = m_idleUnmountVolumes;
    updated.removeIf([&key](const IdleUnmountVolume &v) { return v.id() == *key; });
    if (minutes >= 1) {
        const ManagedVolumeInfo info = newInfo(volume);
        updated.append({info.volumeUUID, info.diskUUID, info.name, minutes});
    }
    commitList(m_idleUnmountVolumes, std::move(updated), idleUnmountVolumesKey,
               &PersistenceManager::idleUnmountVolumesChanged);
    return true;
}

void PersistenceManager::removeIdleUnmount(const IdleUnmountVolume &info)
{
    const QString id = info.id();
    QList<IdleUnmountVolume> updated = m_idleUnmountVolumes;
    updated.removeIf([&id](const IdleUnmountVolume &v) { return v.id() == id; });
    commitList(m_idleUnmountVolumes, std::move(updated), idleUnmountVolumesKey,
               &PersistenceManager::idleUnmountVolumesChanged);
}

bool PersistenceManager::isPinned(const Volume &volume) const
{
    const auto composite = volume.compositeId();
    return composite && m_pinnedVolumeIDs.contains(*composite);
}

// Pinning a pinned volume returns true without a save and keeps its place in the user's order; a
// new pin goes last. Unpinning uses removeAll, so an id stored twice goes completely.
bool PersistenceManager::setPinned(bool on, const Volume &volume)
{
    const auto composite = volume.compositeId();
    if (!composite)
        return false;
    if (on) {
        if (m_pinnedVolumeIDs.contains(*composite))
            return true;
        setPinnedVolumeIDs(m_pinnedVolumeIDs + QStringList{*composite});
    } else {
        QStringList ids = m_pinnedVolumeIDs;
        ids.removeAll(*composite);
        setPinnedVolumeIDs(ids);
    }
    return true;
}

// Follows the same rules as setPinned, on the list of muted volumes.
bool PersistenceManager::setLowSpaceMuted(bool on, const Volume &volume)
{
    const auto composite = volume.compositeId();
    if (!composite)
        return false;
    if (on) {
        if (m_lowSpaceMutedVolumeIDs.contains(*composite))
            return true;
        setLowSpaceMutedVolumeIDs(m_lowSpaceMutedVolumeIDs + QStringList{*composite});
    } else {
        QStringList ids = m_lowSpaceMutedVolumeIDs;
        ids.removeAll(*composite);
        setLowSpaceMutedVolumeIDs(ids);
    }
    return true;
}

// Takes the stored id instead of a Volume, so a pin can be removed when its volume is not
// connected.
void PersistenceManager::unpin(const QString &id)
{
    QStringList ids = m_pinnedVolumeIDs;
    ids.removeAll(id);
    setPinnedVolumeIDs(ids);
}

void PersistenceManager::setPinnedVolumeIDs(const QStringList &ids)
{
    commitList(m_pinnedVolumeIDs, ids, pinnedVolumeIDsKey, &PersistenceManager::pinnedVolumeIDsChanged);
}

void PersistenceManager::setLowSpaceMutedVolumeIDs(const QStringList &ids)
{
    commitList(m_lowSpaceMutedVolumeIDs, ids, lowSpaceMutedVolumeIDsKey,
               &PersistenceManager::lowSpaceMutedVolumeIDsChanged);
}

void PersistenceManager::setCustomMountPoints(const QList<VolumeCustomMountPoint> &points)
{
    commitList(m_customMountPoints, points, customMountPointsKey, &PersistenceManager::customMountPointsChanged);
}

// These rules mirror the contents of /etc/fstab and are not saved in the settings. The signal goes
// out even when the new list equals the old one.
void PersistenceManager::setFstabCustomMountRules(const QList<FstabRules::CustomMountRule> &rules)
{
    m_fstabCustomMountRules = rules;
    Q_EMIT fstabCustomMountRulesChanged();
}

// Saved network shares

void PersistenceManager::addNetworkShare(const NetworkShare &share)
{
    // The password is stripped before the share enters the list, so neither memory nor the
    // settings file holds it. Unlike addNetworkSharesIfNeeded, this looks for neither an equal
    // endpoint nor a name already in use.
    commitList(m_networkShares, m_networkShares + QList<NetworkShare>{share.withoutServerPassword()},
               networkSharesKey, &PersistenceManager::networkSharesChanged);
}

int PersistenceManager::addNetworkSharesIfNeeded(const QList<NetworkShare> &shares)
{
    int added = 0;
    QList<NetworkShare> updated = m_networkShares;
    // Each share is compared with the growing copy, not with the member, so duplicates within
    // `shares` are caught too: two entries with one endpoint add a single share. Names are
    // collected anew each round for the same reason. With "Media" saved, two new shares called
    // "Media" at other endpoints become "Media (2)" and "Media (3)".
    for (const NetworkShare &given : shares) {
        NetworkShare share = given.withoutServerPassword();
        if (containsNetworkShare(share, updated))
            continue;
        QStringList names;
        for (const NetworkShare &saved : updated)
            names.append(saved.name);
        share.name = uniqueShareName(share.name, names);
        updated.append(share);
        ++added;
    }
    if (added > 0)
        commitList(m_networkShares, std::move(updated), networkSharesKey, &PersistenceManager::networkSharesChanged);
    return added;
}

void PersistenceManager::updateNetworkShare(const NetworkShare &share)
{
    QList<NetworkShare> updated = m_networkShares;
    for (NetworkShare &saved : updated) {
        if (saved.id == share.id) {
            saved = share.withoutServerPassword();
            // `updated` is moved from while the loop still runs over it, so the return has to
            // follow at once; another round would walk a list that has been given away. An id that
            // is not saved changes nothing.
            commitList(m_networkShares, std::move(updated), networkSharesKey,
                       &PersistenceManager::networkSharesChanged);
            return;
        }
    }
}

void PersistenceManager::removeNetworkShare(const NetworkShare &share)
{
    QList<NetworkShare> updated = m_networkShares;
    updated.removeIf([&share](const NetworkShare &saved) { return saved.id == share.id; });
    commitList(m_networkShares, std::move(updated), networkSharesKey, &PersistenceManager::networkSharesChanged);
    // No item, or a failing store, does not keep the share: the outcome is not
    // checked. The Secret Service may wait on an unlock prompt: never here. The
    // store is taken now, so the call meets the platform this removal saw.
    if (PasswordStore *passwords = Platform::isInstalled() ? Platform::current().passwordStore : nullptr) {
        // The password is filed under the share's id in upper case, so a changed name or address
        // does not lose it. The job holds a plain pointer, so the password store has to outlive
        // it.
        Dispatch::global([passwords, account = UUIDText::upper(share.id)] { KeychainManager(passwords).remove(account); },
                         QoS::Utility);
    }
}

// Compares endpoints only: the same share saved under another name or id counts as contained.
bool PersistenceManager::containsNetworkShare(const NetworkShare &share, const QList<NetworkShare> &list)
{
    return std::any_of(list.cbegin(), list.cend(), [&share](const NetworkShare &saved) {
        return saved.hasSameEndpoint(share);
    });
}

// Names that differ only in case count as equal. For "Media" with "media" and "Media (2)" taken, n
// = 2 is refused and the result is "Media (3)". The loop ends because `existing` is finite.
QString PersistenceManager::uniqueShareName(const QString &name, const QStringList &existing)
{
    QSet<QString> taken;
    for (const QString &n : existing)
        taken.insert(n.toLower());
    if (!taken.contains(name.toLower()))
        return name;
    for (int n = 2;; ++n) {
        // Both values go into one arg() call, which replaces the markers in a single pass. With
        // chained calls, a share name that itself contains "%2" would be taken for a marker.
        const QString candidate = QStringLiteral("%1 (%2)").arg(name, QString::number(n));
        if (!taken.contains(candidate.toLower()))
            return candidate;
    }
}

// Names and custom-mount-point state

QList<FstabRules::CustomMountRule> PersistenceManager::unsupportedCustomMountRules() const
{
    return FstabRules::unsupportedCustomMountRules(m_fstabCustomMountRules);
}

QList<FstabRules::CustomMountRule> PersistenceManager::untrackedCustomMountRules() const
{
    return FstabRules::untrackedCustomMountRules(m_fstabCustomMountRules, m_customMountPoints);
}

namespace {

/// Replaces stored names by current ones; true when one changed.
template <typename Record>
bool refreshedNames(QList<Record> &list, const QHash<QString, QString> &names)
{
    bool changed = false;
    for (Record &record : list) {
        // A record whose volume is not among the current ones has no entry here and keeps its last
        // known name.
        const auto it = names.constFind(record.id());
        if (it != names.cend() && *it != record.name) {
            record.name = *it;
            changed = true;
        }
    }
    return changed;
}

} // namespace

// Pinned and muted volumes are left out because those lists hold bare ids without names. A new
// list with names belongs both here and in refreshNames, which returns early when this is false.
bool PersistenceManager::remembersVolumes() const
{
    return !m_protectedVolumes.isEmpty() || !m_blockedVolumes.isEmpty() || !m_keepAliveVolumes.isEmpty() ||
           !m_ignoredVolumes.isEmpty() || !m_idleUnmountVolumes.isEmpty() || !m_customMountPoints.isEmpty();
}

void PersistenceManager::refreshNames(const QList<Volume> &volumes)
{
    if (!remembersVolumes())
        return;
    // Three maps, because the lists build their ids differently. Without a disk UUID, a volume on
    // device sdb1 with stable UUID V1 is "NONE-V1" in the ordinary lists but "sdb1-V1" among the
    // custom mount points, and ignored volumes may go by partition. If two volumes share a key,
    // the later one's name wins.
    QHash<QString, QString> byListKey;
    QHash<QString, QString> byIgnoreKey;
    QHash<QString, QString> byCustomKey;
    for (const Volume &volume : volumes) {
        if (const auto key = listKey(volume))
            byListKey.insert(*key, volume.name);
        if (const auto key = volume.ignoreIdentifier())
            byIgnoreKey.insert(*key, volume.name);
        if (const auto stable = volume.stableVolumeUUID())
            byCustomKey.insert(volume.diskUUID.value_or(volume.deviceIdentifier) + u'-' + *stable, volume.name);
    }
    auto refresh = [this](auto &list, const QHash<QString, QString> &names, const QString &key,
                          void (PersistenceManager::*changed)()) {
        // Names are changed in a copy, so commitList still gets the old list beside the new one,
        // and a list whose names are all current is neither saved nor published.
        auto updated = list;
        if (updated.isEmpty() || !refreshedNames(updated, names))
            return;
        commitList(list, std::move(updated), key, changed);
    };
    refresh(m_protectedVolumes, byListKey, protectedVolumesKey, &PersistenceManager::protectedVolumesChanged);
    refresh(m_blockedVolumes, byListKey, blockedVolumesKey, &PersistenceManager::blockedVolumesChanged);
    refresh(m_keepAliveVolumes, byListKey, keepAliveVolumesKey, &PersistenceManager::keepAliveVolumesChanged);
    refresh(m_ignoredVolumes, byIgnoreKey, ignoredVolumesKey, &PersistenceManager::ignoredVolumesChanged);
    refresh(m_idleUnmountVolumes, byListKey, idleUnmountVolumesKey, &PersistenceManager::idleUnmountVolumesChanged);
    refresh(m_customMountPoints, byCustomKey, customMountPointsKey, &PersistenceManager::customMountPointsChanged);
}

// Startup blocking

StartupBlockCoordinator &PersistenceManager::startupBlock()
{
    // The store passes itself as host, which is how the coordinator's reports reach the
    // startupBlock overrides below.
    if (!m_startupBlock)
        m_startupBlock = std::make_unique<StartupBlockCoordinator>(m_defaults, m_fstabAccess, this, this, 3.0);
    return *m_startupBlock;
}

// The progress flag goes up before the job is queued, so the interface shows activity even while
// earlier jobs run. It is not lowered here: that takes a startupBlockUpdateInProgress(false) from
// the host interface. Background updates leave the flag alone.
void PersistenceManager::requestStartupBlockUpdate(bool userInitiated, bool fromToggle, bool silentOnCancel,
                                                   std::function<void(bool)> completion)
{
    StartupBlockCoordinator &coordinator = startupBlock();
    if (userInitiated)
        startupBlockUpdateInProgress(true);
    // reconcile takes `silentOnCancel` before `fromToggle`, the reverse of this method's own
    // order. Both are bool, so the compiler would not notice a swap.
    coordinator.enqueueFstabJob(coordinator.reconcile(userInitiated, silentOnCancel, fromToggle, std::move(completion)));
}

void PersistenceManager::setBlockAtStartup(bool on)
{
    if (on == m_blockAtStartup)
        return;
    const bool previous = m_blockAtStartup;
    // The new value is set before the update is requested, because the job learns through
    // startupBlockState what the file should hold.
    m_blockAtStartup = on;
    Q_EMIT blockAtStartupChanged();
    m_defaults.setValue(blockAtStartupKey, on);
    // The completion may run after the store has been destroyed; the guarded pointer is then null
    // and the completion does nothing.
    QPointer<PersistenceManager> self(this);
    requestStartupBlockUpdate(true, true, true, [self, on, previous](bool succeeded) {
        // Only the switch's own failed update is undone, and only while the
        // switch still shows what this call set.
        if (!self || succeeded || self->m_blockAtStartup != on)
            return;
        // The old value is restored by hand, since calling setBlockAtStartup would queue another
        // update. Switching from off to on and failing puts the switch, the signal and the saved
        // setting back to off. If the user has turned it off meanwhile, the check above leaves
        // that choice alone.
        self->m_blockAtStartup = previous;
        Q_EMIT self->blockAtStartupChanged();
        self->m_defaults.setValue(blockAtStartupKey, previous);
    });
}

// With the switch off, a job still runs when a block pair the app recorded remains in the file. It
// is not user-initiated, so the progress flag is not raised.
void PersistenceManager::reconcileStartupBlockRulesAtLaunch()
{
    StartupBlockCoordinator &coordinator = startupBlock();
    // Rules the app did not write give it nothing to do: they are the user's.
    // While the record waits for an install a killed run left going, the
    // file may yet hold the app's rules: the job then reads what it left.
    if (m_blockAtStartup || m_fstabHasRecordedBlockPair || m_fstabRecordUnsettled)
        coordinator.enqueueFstabJob(coordinator.reconcile(false, false, false, nullptr));
}

void PersistenceManager::scheduleStartupBlockReconcile()
{
    startupBlock().scheduleReconcile();
}

// Put together from the members at each call, so a job that waited in the queue gets the switch
// and list as they are when it asks, not as they were when it was requested.
StartupBlockState PersistenceManager::startupBlockState() const
{
    return {m_blockAtStartup, m_blockedVolumes, fstabRecord()};
}

// A flag, not a counter: a single false ends the progress display however many requests set it.
// The signal is sent even when the value stays the same.
void PersistenceManager::startupBlockUpdateInProgress(bool inProgress)
{
    m_isUpdatingStartupRules = inProgress;
    Q_EMIT isUpdatingStartupRulesChanged();
}

// The set is replaced on every report, but the signal concerns the number alone: if one volume's
// rule gives way to another's and the count stays at 3, nothing is emitted.
void PersistenceManager::startupBlockRulesDidChange(const QSet<QString> &volumeUUIDs)
{
    m_fstabBlockedVolumeUUIDs = volumeUUIDs;
    if (m_startupRuleCount != volumeUUIDs.size()) {
        m_startupRuleCount = int(volumeUUIDs.size());
        Q_EMIT startupRuleCountChanged();
    }
}

void PersistenceManager::startupBlockDidUpdate(const QString &message)
{
    Q_EMIT startupBlockUpdated(message);
}

// Only passes the failure on for display. Setting the switch back is the task of the completion in
// setBlockAtStartup, so a failed update after block() or unblock() leaves the switch and the lists
// as they are.
void PersistenceManager::startupBlockDidFail(const QString &title, const QString &message)
{
    Q_EMIT startupBlockFailed(title, message);
}

} // namespace larkspire
