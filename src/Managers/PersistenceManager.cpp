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

PersistenceManager *g_sharedPersistenceManager = nullptr;

QList<ManagedVolumeInfo> withUUIDVolumes(const QList<ManagedVolumeInfo> &list)
{
    QList<ManagedVolumeInfo> out;
    for (const ManagedVolumeInfo &info : list) {
        if (UUIDText::isUUID(info.volumeUUID))
            out.append(info);
    }
    return out;
}

/// Older versions stored partitions without a volume UUID under their device
/// name; those become the partition form of the ignore key, or are dropped.
QList<ManagedVolumeInfo> migratedIgnoredVolumes(const QList<ManagedVolumeInfo> &stored)
{
    QList<ManagedVolumeInfo> out;
    QSet<QString> seen;
    for (const ManagedVolumeInfo &info : stored) {
        ManagedVolumeInfo kept;
        if (UUIDText::isUUID(info.volumeUUID))
            kept = info;
        else if (UUIDText::isUUID(info.diskUUID))
            kept = {info.diskUUID, info.diskUUID, info.name};
        else
            continue;
        if (seen.contains(kept.id()))
            continue;
        seen.insert(kept.id());
        out.append(kept);
    }
    return out;
}

bool endsInUUID(const QString &key)
{
    return UUIDText::isUUID(QStringView(key).right(36));
}

} // namespace

PersistenceManager::PersistenceManager(UserDefaults &defaults, std::shared_ptr<StartupBlockFstabAccess> fstabAccess,
                                       QObject *parent)
    : QObject(parent), m_defaults(defaults),
      m_fstabAccess(fstabAccess ? std::move(fstabAccess) : std::make_shared<SystemFstabAccess>())
{
    m_blockAtStartup = m_defaults.boolValue(blockAtStartupKey, false);
    m_protectedVolumes =
        withUUIDVolumes(CodableDefaultsStore::load<ManagedVolumeInfo>(protectedVolumesKey, m_defaults));
    m_ignoredVolumes =
        migratedIgnoredVolumes(CodableDefaultsStore::load<ManagedVolumeInfo>(ignoredVolumesKey, m_defaults));
    m_blockedVolumes = withUUIDVolumes(CodableDefaultsStore::load<ManagedVolumeInfo>(blockedVolumesKey, m_defaults));
    m_keepAliveVolumes =
        withUUIDVolumes(CodableDefaultsStore::load<ManagedVolumeInfo>(keepAliveVolumesKey, m_defaults));
    // A password typed into a server field by an earlier version is dropped
    // here and the cleaned list saved at once: the password must not wait in
    // the settings file for some unrelated save.
    bool droppedPassword = false;
    for (const NetworkShare &share : CodableDefaultsStore::load<NetworkShare>(networkSharesKey, m_defaults)) {
        const NetworkShare cleaned = share.withoutServerPassword();
        droppedPassword = droppedPassword || !(cleaned == share);
        m_networkShares.append(cleaned);
    }
    if (droppedPassword)
        CodableDefaultsStore::save(m_networkShares, networkSharesKey, m_defaults);
    m_customMountPoints = CodableDefaultsStore::load<VolumeCustomMountPoint>(customMountPointsKey, m_defaults);
    for (const IdleUnmountVolume &v : CodableDefaultsStore::load<IdleUnmountVolume>(idleUnmountVolumesKey, m_defaults)) {
        if (v.minutes > 0 && UUIDText::isUUID(v.volumeUUID))
            m_idleUnmountVolumes.append(v);
    }

    // The record is checked against the file only while no install runs: one
    // that a killed run left going could still land the pairs it recorded.
    std::optional<FstabWriter::InstallsAtRest> atRest = FstabWriter::InstallsAtRest::atStart();
    const std::optional<QString> fstabText = FstabWriter::readSystemFstabText();
    const bool readAtRest = atRest.has_value();
    atRest.reset();
    const QString fstab = fstabText.value_or(QString());
    m_fstabBlockedVolumeUUIDs = FstabRules::managedFstabVolumeUUIDs({FstabRules::blockMarker}, fstab);
    m_fstabCustomMountRules = FstabRules::customMountRules(fstab);
    loadFstabRecord(fstab, fstabText.has_value(), readAtRest);

    for (const QString &id : m_defaults.stringListValue(pinnedVolumeIDsKey).value_or(QStringList())) {
        if (endsInUUID(id))
            m_pinnedVolumeIDs.append(id);
    }
    m_lowSpaceMutedVolumeIDs = m_defaults.stringListValue(lowSpaceMutedVolumeIDsKey).value_or(QStringList());
}

PersistenceManager::~PersistenceManager()
{
    if (g_sharedPersistenceManager == this)
        g_sharedPersistenceManager = nullptr;
}

PersistenceManager &PersistenceManager::shared()
{
    if (!g_sharedPersistenceManager)
        g_sharedPersistenceManager = new PersistenceManager(UserDefaults::standard()); // lives for the rest of the process
    return *g_sharedPersistenceManager;
}

PersistenceManager *PersistenceManager::setShared(PersistenceManager *store)
{
    PersistenceManager *previous = g_sharedPersistenceManager;
    g_sharedPersistenceManager = store;
    return previous;
}

std::optional<QString> PersistenceManager::listKey(const Volume &volume)
{
    const auto stable = volume.stableVolumeUUID();
    if (!stable)
        return std::nullopt;
    return volume.diskUUID.value_or(QStringLiteral("NONE")) + u'-' + *stable;
}

ManagedVolumeInfo PersistenceManager::newInfo(const Volume &volume)
{
    return {volume.stableVolumeUUID().value_or(QString()), volume.diskUUID.value_or(QStringLiteral("NONE")),
            volume.name};
}

bool PersistenceManager::addManaged(QList<ManagedVolumeInfo> &list, const ManagedVolumeInfo &info, const QString &key,
                                    void (PersistenceManager::*changed)())
{
    for (const ManagedVolumeInfo &existing : list) {
        if (existing.id() == info.id())
            return false;
    }
    list.append(info);
    Q_EMIT(this->*changed)();
    CodableDefaultsStore::save(list, key, m_defaults);
    return true;
}

void PersistenceManager::removeManaged(QList<ManagedVolumeInfo> &list, const QString &id, const QString &key,
                                       void (PersistenceManager::*changed)())
{
    list.removeIf([&id](const ManagedVolumeInfo &info) { return info.id() == id; });
    Q_EMIT(this->*changed)();
    CodableDefaultsStore::save(list, key, m_defaults);
}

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
        info = {*partition, *partition, volume.name};
    } else {
        return false;
    }
    addManaged(m_ignoredVolumes, info, ignoredVolumesKey, &PersistenceManager::ignoredVolumesChanged);
    return true;
}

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
    if (!addManaged(m_blockedVolumes, newInfo(volume), blockedVolumesKey, &PersistenceManager::blockedVolumesChanged))
        return true;
    // A blocked volume is no longer kept mounted.
    if (const auto composite = volume.compositeId()) {
        const qsizetype removed = m_keepAliveVolumes.removeIf(
            [&composite](const ManagedVolumeInfo &info) { return info.id() == *composite; });
        if (removed > 0) {
            Q_EMIT keepAliveVolumesChanged();
            CodableDefaultsStore::save(m_keepAliveVolumes, keepAliveVolumesKey, m_defaults);
        }
    }
    if (m_blockAtStartup)
        requestStartupBlockUpdate(true, false, false, nullptr);
    return true;
}

void PersistenceManager::unblock(const ManagedVolumeInfo &info)
{
    removeManaged(m_blockedVolumes, info.id(), blockedVolumesKey, &PersistenceManager::blockedVolumesChanged);
    const auto uuid = UUIDText::parse(info.volumeUUID);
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

bool PersistenceManager::setIdleUnmountMinutes(int minutes, const Volume &volume)
{
    const auto key = listKey(volume);
    if (!key)
        return false;
    m_idleUnmountVolumes.removeIf([&key](const IdleUnmountVolume &v) { return v.id() == *key; });
    if (minutes >= 1) {
        const ManagedVolumeInfo info = newInfo(volume);
        m_idleUnmountVolumes.append({info.volumeUUID, info.diskUUID, info.name, minutes});
    }
    Q_EMIT idleUnmountVolumesChanged();
    CodableDefaultsStore::save(m_idleUnmountVolumes, idleUnmountVolumesKey, m_defaults);
    return true;
}

void PersistenceManager::removeIdleUnmount(const IdleUnmountVolume &info)
{
    const QString id = info.id();
    m_idleUnmountVolumes.removeIf([&id](const IdleUnmountVolume &v) { return v.id() == id; });
    Q_EMIT idleUnmountVolumesChanged();
    CodableDefaultsStore::save(m_idleUnmountVolumes, idleUnmountVolumesKey, m_defaults);
}

bool PersistenceManager::isPinned(const Volume &volume) const
{
    const auto composite = volume.compositeId();
    return composite && m_pinnedVolumeIDs.contains(*composite);
}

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

void PersistenceManager::unpin(const QString &id)
{
    QStringList ids = m_pinnedVolumeIDs;
    ids.removeAll(id);
    setPinnedVolumeIDs(ids);
}

void PersistenceManager::setPinnedVolumeIDs(const QStringList &ids)
{
    m_pinnedVolumeIDs = ids;
    Q_EMIT pinnedVolumeIDsChanged();
    m_defaults.setValue(pinnedVolumeIDsKey, m_pinnedVolumeIDs);
}

void PersistenceManager::setLowSpaceMutedVolumeIDs(const QStringList &ids)
{
    m_lowSpaceMutedVolumeIDs = ids;
    Q_EMIT lowSpaceMutedVolumeIDsChanged();
    m_defaults.setValue(lowSpaceMutedVolumeIDsKey, m_lowSpaceMutedVolumeIDs);
}

void PersistenceManager::setCustomMountPoints(const QList<VolumeCustomMountPoint> &points)
{
    m_customMountPoints = points;
    Q_EMIT customMountPointsChanged();
    CodableDefaultsStore::save(m_customMountPoints, customMountPointsKey, m_defaults);
}

void PersistenceManager::setFstabCustomMountRules(const QList<FstabRules::CustomMountRule> &rules)
{
    m_fstabCustomMountRules = rules;
    Q_EMIT fstabCustomMountRulesChanged();
}

// Saved network shares

void PersistenceManager::addNetworkShare(const NetworkShare &share)
{
    m_networkShares.append(share.withoutServerPassword());
    Q_EMIT networkSharesChanged();
    CodableDefaultsStore::save(m_networkShares, networkSharesKey, m_defaults);
}

int PersistenceManager::addNetworkSharesIfNeeded(const QList<NetworkShare> &shares)
{
    int added = 0;
    for (const NetworkShare &given : shares) {
        NetworkShare share = given.withoutServerPassword();
        if (containsNetworkShare(share, m_networkShares))
            continue;
        QStringList names;
        for (const NetworkShare &saved : m_networkShares)
            names.append(saved.name);
        share.name = uniqueShareName(share.name, names);
        m_networkShares.append(share);
        Q_EMIT networkSharesChanged();
        ++added;
    }
    if (added > 0)
        CodableDefaultsStore::save(m_networkShares, networkSharesKey, m_defaults);
    return added;
}

void PersistenceManager::updateNetworkShare(const NetworkShare &share)
{
    for (NetworkShare &saved : m_networkShares) {
        if (saved.id == share.id) {
            saved = share.withoutServerPassword();
            Q_EMIT networkSharesChanged();
            CodableDefaultsStore::save(m_networkShares, networkSharesKey, m_defaults);
            return;
        }
    }
}

void PersistenceManager::removeNetworkShare(const NetworkShare &share)
{
    m_networkShares.removeIf([&share](const NetworkShare &saved) { return saved.id == share.id; });
    Q_EMIT networkSharesChanged();
    // No item, or a failing store, does not keep the share: the outcome is not
    // checked. The Secret Service may wait on an unlock prompt: never here. The
    // store is taken now, so the call meets the platform this removal saw.
    if (PasswordStore *passwords = Platform::isInstalled() ? Platform::current().passwordStore : nullptr) {
        Dispatch::global([passwords, account = UUIDText::upper(share.id)] { KeychainManager(passwords).remove(account); },
                         QoS::Utility);
    }
    CodableDefaultsStore::save(m_networkShares, networkSharesKey, m_defaults);
}

bool PersistenceManager::containsNetworkShare(const NetworkShare &share, const QList<NetworkShare> &list)
{
    return std::any_of(list.cbegin(), list.cend(), [&share](const NetworkShare &saved) {
        return saved.hasSameEndpoint(share);
    });
}

QString PersistenceManager::uniqueShareName(const QString &name, const QStringList &existing)
{
    QSet<QString> taken;
    for (const QString &n : existing)
        taken.insert(n.toLower());
    if (!taken.contains(name.toLower()))
        return name;
    for (int n = 2;; ++n) {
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
        const auto it = names.constFind(record.id());
        if (it != names.cend() && *it != record.name) {
            record.name = *it;
            changed = true;
        }
    }
    return changed;
}

} // namespace

bool PersistenceManager::remembersVolumes() const
{
    return !m_protectedVolumes.isEmpty() || !m_blockedVolumes.isEmpty() || !m_keepAliveVolumes.isEmpty() ||
           !m_ignoredVolumes.isEmpty() || !m_idleUnmountVolumes.isEmpty() || !m_customMountPoints.isEmpty();
}

void PersistenceManager::refreshNames(const QList<Volume> &volumes)
{
    if (!remembersVolumes())
        return;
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
        if (list.isEmpty() || !refreshedNames(list, names))
            return;
        Q_EMIT(this->*changed)();
        CodableDefaultsStore::save(list, key, m_defaults);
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
    if (!m_startupBlock)
        m_startupBlock = std::make_unique<StartupBlockCoordinator>(m_defaults, m_fstabAccess, this, this, 3.0);
    return *m_startupBlock;
}

void PersistenceManager::requestStartupBlockUpdate(bool userInitiated, bool fromToggle, bool silentOnCancel,
                                                   std::function<void(bool)> completion)
{
    StartupBlockCoordinator &coordinator = startupBlock();
    if (userInitiated)
        startupBlockUpdateInProgress(true);
    coordinator.enqueueFstabJob(coordinator.reconcile(userInitiated, silentOnCancel, fromToggle, std::move(completion)));
}

void PersistenceManager::setBlockAtStartup(bool on)
{
    if (on == m_blockAtStartup)
        return;
    const bool previous = m_blockAtStartup;
    m_blockAtStartup = on;
    Q_EMIT blockAtStartupChanged();
    m_defaults.setValue(blockAtStartupKey, on);
    QPointer<PersistenceManager> self(this);
    requestStartupBlockUpdate(true, true, true, [self, on, previous](bool succeeded) {
        // Only the switch's own failed update is undone, and only while the
        // switch still shows what this call set.
        if (!self || succeeded || self->m_blockAtStartup != on)
            return;
        self->m_blockAtStartup = previous;
        Q_EMIT self->blockAtStartupChanged();
        self->m_defaults.setValue(blockAtStartupKey, previous);
    });
}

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

StartupBlockState PersistenceManager::startupBlockState() const
{
    return {m_blockAtStartup, m_blockedVolumes, fstabRecord()};
}

void PersistenceManager::startupBlockUpdateInProgress(bool inProgress)
{
    m_isUpdatingStartupRules = inProgress;
    Q_EMIT isUpdatingStartupRulesChanged();
}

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

void PersistenceManager::startupBlockDidFail(const QString &title, const QString &message)
{
    Q_EMIT startupBlockFailed(title, message);
}

} // namespace larkspire
