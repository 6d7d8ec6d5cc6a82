/*
 * Keeps the saved lists in memory and their values in the settings store in step, in both
 * directions. A commit starts from the list in use, merges in a change made outside, then updates
 * memory, emits the signal and saves. A follow goes the other way: it reads the stored value,
 * filters it through the `keptRecords` overload for its type and replaces the list only if the
 * result differs. Both read through `readStored`, so a value that is no list leaves memory as it
 * was. Unreadable data is reported last, since that writes to the settings.
 */
#include "Managers/PersistenceManager.h"

#include "Platform/UserDefaults.h"
#include "Utilities/CodableDefaultsStore.h"
#include "Utilities/Log.h"
#include "Utilities/SavedListMerge.h"
#include "Utilities/UUIDText.h"

#include <QJsonDocument>
#include <algorithm>
#include <type_traits>

namespace larkspire {
namespace {

// These overloads give the merge one way to ask any record type for its identity. Two records with
// the same identity count as the same entry even if other fields differ; a plain string has
// nothing but its text, so an edited string is a different entry.
QString savedListIdentity(const ManagedVolumeInfo &record) { return record.id(); }
QString savedListIdentity(const IdleUnmountVolume &record) { return record.id(); }
QString savedListIdentity(const VolumeCustomMountPoint &record) { return record.id(); }
QString savedListIdentity(const NetworkShare &record) { return record.id.toString(); }
QString savedListIdentity(const QString &record) { return record; }

// The text form of a UUID is 36 characters long (32 hex digits and 4 hyphens), so looking at the
// tail lets a key carry any prefix before it. A key shorter than that is tested whole.
bool endsInVolumeUUID(const QString &key)
{
    return UUIDText::isUUID(QStringView(key).right(36));
}

/// A stored value read as one saved list, as far as it can be.
template <typename T>
struct StoredList {
    /// Absent when the value cannot be read as the list at all.
    std::optional<QList<T>> records;
    /// Data of which some or all could not be read: logged and kept aside.
    std::optional<QByteArray> unreadable;

    /// Reports the unreadable data, once the list in use is settled: keeping
    /// it aside is itself a write of the settings.
    void report(const QString &key, UserDefaults &defaults) const
    {
        // Data that was partly read is reported with the number of records that were saved from
        // it, or 0 if it was no list. A value of the wrong type leaves no bytes to keep aside, so
        // it is just logged. A value read in full reports nothing.
        if (unreadable)
            CodableDefaultsStore::reportUnreadableList(*unreadable, key, records ? records->size() : 0, defaults);
        else if (!records)
            Log::persistence().error("The saved list %{public}s was changed from outside into a value that is "
                                     "no list; the list in use stays",
                                     {key});
    }
};

/// The value read as the list: a removed value is an empty list.
template <typename T>
StoredList<T> readStored(const QVariant &value)
{
    StoredList<T> stored;
    if (!value.isValid()) {
        stored.records = QList<T>();
        return stored;
    }
    // String lists are stored as a native settings list, the record types as JSON in a byte array;
    // `saveList` makes the same split, and the two must stay matched.
    if constexpr (std::is_same_v<T, QString>) {
        stored.records = UserDefaults::stringList(value);
    } else {
        // Both fields stay absent here, which callers take as "keep the list in use" and `report`
        // logs.
        if (value.typeId() != QMetaType::QByteArray)
            return stored;
        const QByteArray data = value.toByteArray();
        // Decoding goes on past bad records, so both fields can be set: with one bad record out of
        // three, `records` holds the other two while `unreadable` holds the complete original
        // bytes. An empty JSON array is still a list and empties the one in use, whereas broken
        // JSON leaves `records` absent.
        CodableDefaultsStore::DecodeResult<T> result = CodableDefaultsStore::decodeLossyArray<T>(data);
        if (result.hadFailures)
            stored.unreadable = data;
        // Not a list at all: nothing of it can stand for the list in use.
        if (QJsonDocument::fromJson(data).isArray())
            stored.records = std::move(result.values);
    }
    return stored;
}

template <JsonRecord T>
void saveList(const QList<T> &list, const QString &key, UserDefaults &defaults)
{
    CodableDefaultsStore::save(list, key, defaults);
}

// In Qt 6 a QStringList is a QList<QString>, and this plain overload is preferred to the template
// for it, so strings are written in the form `readStored` expects.
void saveList(const QStringList &list, const QString &key, UserDefaults &defaults)
{
    defaults.setValue(key, list);
}

} // namespace

QList<ManagedVolumeInfo> PersistenceManager::keptRecords(const QString &key, const QList<ManagedVolumeInfo> &stored)
{
    QList<ManagedVolumeInfo> out;
    // For the other volume lists a record without a valid volume UUID is dropped, with no fallback
    // to the disk UUID.
    if (key != ignoredVolumesKey) {
        for (const ManagedVolumeInfo &info : stored) {
            if (UUIDText::isUUID(info.volumeUUID))
                out.append(info);
        }
        return out;
    }
    // Older versions stored partitions without a volume UUID under their
    // device name; those become the partition form of the ignore key, or are
    // dropped.
    QSet<QString> seen;
    for (const ManagedVolumeInfo &info : stored) {
        ManagedVolumeInfo kept;
        if (UUIDText::isUUID(info.volumeUUID))
            kept = info;
        else if (UUIDText::isUUID(info.diskUUID))
            kept = {info.diskUUID, info.diskUUID, info.name};
        else
            continue;
        // The check uses the identity after conversion, because a converted record can coincide
        // with one already stored in that form. The first in stored order wins.
        if (seen.contains(kept.id()))
            continue;
        seen.insert(kept.id());
        out.append(kept);
    }
    return out;
}

QList<IdleUnmountVolume> PersistenceManager::keptRecords(const QString &, const QList<IdleUnmountVolume> &stored)
{
    QList<IdleUnmountVolume> out;
    for (const IdleUnmountVolume &v : stored) {
        // An idle time of zero or less is no usable setting, so the record is dropped rather than
        // corrected.
        if (v.minutes > 0 && UUIDText::isUUID(v.volumeUUID))
            out.append(v);
    }
    return out;
}

// Callers compare the list in use with this cleaned form, so a password found in the stored value
// does not by itself count as a change of the list.
QList<NetworkShare> PersistenceManager::keptRecords(const QString &, const QList<NetworkShare> &stored)
{
    QList<NetworkShare> out;
    for (const NetworkShare &share : stored)
        out.append(share.withoutServerPassword());
    return out;
}

// Nothing is filtered for this type; the overload exists because the list templates call
// `keptRecords` for every record type.
QList<VolumeCustomMountPoint> PersistenceManager::keptRecords(const QString &,
                                                              const QList<VolumeCustomMountPoint> &stored)
{
    return stored;
}

QStringList PersistenceManager::keptRecords(const QString &key, const QStringList &stored)
{
    // Other string lists pass through unchanged; pinned IDs must end in a volume UUID.
    if (key != pinnedVolumeIDsKey)
        return stored;
    QStringList out;
    for (const QString &id : stored) {
        if (endsInVolumeUUID(id))
            out.append(id);
    }
    return out;
}

// The keys named here are the ones `followStoredList` has a branch for. A new list needs both,
// since a key without a branch is passed over silently.
QStringList PersistenceManager::savedListKeys()
{
    return {protectedVolumesKey, ignoredVolumesKey,   blockedVolumesKey,  keepAliveVolumesKey,
            networkSharesKey,    customMountPointsKey, idleUnmountVolumesKey, pinnedVolumeIDsKey,
            lowSpaceMutedVolumeIDsKey};
}

template <typename T>
void PersistenceManager::commitListOf(QList<T> &list, QList<T> updated, const QString &key,
                                      void (PersistenceManager::*changed)())
{
    // Another program may have written this list since we last read the file
    // and the change not have reached us yet: both changes stay.
    const QList<T> base = list;
    std::optional<StoredList<T>> theirs;
    if (const std::optional<QVariant> outside = m_defaults.changeFromOutside(key)) {
        theirs = readStored<T>(*outside);
        if (theirs->records) {
            // Filtering comes before the comparison, so an outside value that differs just by
            // records that would be dropped starts no merge.
            const QList<T> kept = keptRecords(key, *theirs->records);
            if (kept != base) {
                // This is a three-way merge by identity, with `base` showing what each side
                // changed. If `base` is A, B, the outside list A, B, C and `updated` only A, then
                // B is removed and C stays.
                updated = SavedListMerge::merged(base, kept, updated, [](const T &r) { return savedListIdentity(r); });
                Log::persistence().info("%{public}s was changed from outside too; both changes are kept", {key});
            }
        }
    }
    // Memory changes before the signal so that slots read the new list. `list` refers to the
    // member itself, so if a slot changes it again, the save below writes that newer state.
    list = std::move(updated);
    Q_EMIT(this->*changed)();
    saveList(list, key, m_defaults);
    // The save has just replaced the outside value, so the copy of its bytes in `theirs` is what
    // gets kept aside.
    if (theirs)
        theirs->report(key, m_defaults);
}

// The template body lives in this source file, so code elsewhere reaches it through these plain
// overloads, one per list type.
void PersistenceManager::commitList(QList<ManagedVolumeInfo> &list, QList<ManagedVolumeInfo> updated,
                                    const QString &key, void (PersistenceManager::*changed)())
{
    commitListOf(list, std::move(updated), key, changed);
}

void PersistenceManager::commitList(QList<IdleUnmountVolume> &list, QList<IdleUnmountVolume> updated,
                                    const QString &key, void (PersistenceManager::*changed)())
{
    commitListOf(list, std::move(updated), key, changed);
}

void PersistenceManager::commitList(QList<NetworkShare> &list, QList<NetworkShare> updated, const QString &key,
                                    void (PersistenceManager::*changed)())
{
    commitListOf(list, std::move(updated), key, changed);
}

void PersistenceManager::commitList(QList<VolumeCustomMountPoint> &list, QList<VolumeCustomMountPoint> updated,
                                    const QString &key, void (PersistenceManager::*changed)())
{
    commitListOf(list, std::move(updated), key, changed);
}

void PersistenceManager::commitList(QStringList &list, QStringList updated, const QString &key,
                                    void (PersistenceManager::*changed)())
{
    commitListOf(list, std::move(updated), key, changed);
}

// Returns true only if the list was replaced and its signal emitted; an equal list and a value
// that is no list both give false. The list itself is not written back.
template <typename T>
bool PersistenceManager::followListOf(QList<T> &list, const QString &key, void (PersistenceManager::*changed)())
{
    const StoredList<T> stored = readStored<T>(m_defaults.value(key));
    bool followed = false;
    if (stored.records) {
        QList<T> kept = keptRecords(key, *stored.records);
        if (kept != list) {
            list = std::move(kept);
            Q_EMIT(this->*changed)();
            followed = true;
        }
    }
    stored.report(key, m_defaults);
    return followed;
}

void PersistenceManager::followStoredList(const QString &key)
{
    if (key == protectedVolumesKey) {
        followListOf(m_protectedVolumes, key, &PersistenceManager::protectedVolumesChanged);
    } else if (key == ignoredVolumesKey) {
        followListOf(m_ignoredVolumes, key, &PersistenceManager::ignoredVolumesChanged);
    } else if (key == blockedVolumesKey) {
        // The copy is needed because `followListOf` overwrites the member, and the removed volumes
        // can be found only by comparing old with new.
        const QList<ManagedVolumeInfo> before = m_blockedVolumes;
        if (!followListOf(m_blockedVolumes, key, &PersistenceManager::blockedVolumesChanged))
            return;
        // As blocking and unblocking do: the startup rules follow the list while
        // blocking at startup is on, and a volume unblocked loses a rule it still has.
        bool removedWithRule = false;
        // With A and B blocked before and only B now, A counts if its UUID is among the volumes
        // that have a startup rule. An update is then requested even while blocking at startup is
        // off, or A would keep its rule.
        for (const ManagedVolumeInfo &info : before) {
            const bool kept = std::any_of(m_blockedVolumes.cbegin(), m_blockedVolumes.cend(),
                                          [&](const ManagedVolumeInfo &now) { return now.id() == info.id(); });
            // The set is searched with the upper-case form, so the stored spelling must be
            // normalized first. A record whose UUID does not parse cannot match a rule.
            const auto uuid = UUIDText::parse(info.volumeUUID);
            removedWithRule = removedWithRule
                || (!kept && uuid && m_fstabBlockedVolumeUUIDs.contains(UUIDText::upper(*uuid)));
        }
        if (m_blockAtStartup || removedWithRule)
            requestStartupBlockUpdate(true, false, false, nullptr);
    } else if (key == keepAliveVolumesKey) {
        followListOf(m_keepAliveVolumes, key, &PersistenceManager::keepAliveVolumesChanged);
    } else if (key == networkSharesKey) {
        followListOf(m_networkShares, key, &PersistenceManager::networkSharesChanged);
        // As at load: a password written into a server field does not stay in the file.
        const std::optional<QList<NetworkShare>> stored = readStored<NetworkShare>(m_defaults.value(key)).records;
        // Writes only when the file differs from memory and cleaning alone explains the
        // difference. If the value is no list, or its cleaned form is not the list in use, the
        // file is left as it is.
        if (stored && *stored != m_networkShares && keptRecords(key, *stored) == m_networkShares)
            saveList(m_networkShares, key, m_defaults);
    } else if (key == customMountPointsKey) {
        followListOf(m_customMountPoints, key, &PersistenceManager::customMountPointsChanged);
    } else if (key == idleUnmountVolumesKey) {
        followListOf(m_idleUnmountVolumes, key, &PersistenceManager::idleUnmountVolumesChanged);
    } else if (key == pinnedVolumeIDsKey) {
        followListOf(m_pinnedVolumeIDs, key, &PersistenceManager::pinnedVolumeIDsChanged);
    } else if (key == lowSpaceMutedVolumeIDsKey) {
        followListOf(m_lowSpaceMutedVolumeIDs, key, &PersistenceManager::lowSpaceMutedVolumeIDsChanged);
    }
}

} // namespace larkspire
