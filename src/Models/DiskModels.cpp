/*
 * Derives keys, RAID and Time Machine classifications and hash values from the plain disk
 * structures, keeping no state between calls. The volume keys all start from the stable volume
 * UUID and differ in how they treat duplicates and volumes without one. The tests on dictionaries
 * pull out the values they need and hand them to overloads working on the values alone, so both
 * ways in follow the same rules. The hashes take in the same fields that the defaulted equality
 * compares, so equal values hash alike.
 */
#include "Models/DiskModels.h"

#include "Utilities/PropertyList.h"
#include "Utilities/UUIDText.h"

#include <QHashFunctions>

namespace larkspire {

namespace {

// Becomes part of the keys in the user's saved lists, so a different text would no longer match
// keys saved before.
const QString kNoDiskUUID = QStringLiteral("NONE");

// The whole text must match: "YES" counts, while "1" or "yes " with a trailing space does not.
bool isTrueText(const QString &text)
{
    const QString lower = text.toLower();
    return lower == u"yes" || lower == u"true";
}

// Swift's notion of horizontal white space: tabs and the Unicode space separators.
bool isHorizontalSpace(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// The shifts of the seed make the order of the values count. A plain exclusive-or would let two
// equal values cancel each other out.
size_t combine(size_t seed, size_t value) noexcept
{
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// Mixes in 0 for an absent value and 1 before a present one, which keeps an absent text apart from
// an empty one. The using-declaration is needed for built-in types such as qint64: the qHash
// overloads of this namespace would otherwise hide Qt's global ones.
template <typename T>
size_t hashOptional(const std::optional<T> &value, size_t seed) noexcept
{
    using ::qHash;
    if (!value)
        return combine(seed, 0);
    return combine(combine(seed, 1), qHash(*value, seed));
}

size_t hashDouble(double value, size_t seed) noexcept
{
    // 0.0 and -0.0 compare equal, so they must hash alike.
    return ::qHash(value == 0.0 ? 0.0 : value, seed);
}

// Like hashOptional, but sends the number through hashDouble for its treatment of zero.
size_t hashOptionalDouble(const std::optional<double> &value, size_t seed) noexcept
{
    if (!value)
        return combine(seed, 0);
    return combine(combine(seed, 1), hashDouble(*value, seed));
}

// The length goes in first, then the elements in order, so the same elements in another order
// normally hash differently. The elements' qHash is found through their own namespace when the
// template is instantiated.
template <typename T>
size_t hashList(const QList<T> &list, size_t seed) noexcept
{
    size_t h = combine(seed, size_t(list.size()));
    for (const T &item : list)
        h = combine(h, qHash(item, seed));
    return h;
}

} // namespace

// SMARTStatus --------------------------------------------------------------

QString SMARTStatus::rawValue() const
{
    // There is no default branch, so a compiler can warn about a case that is added but not
    // handled.
    switch (m_value) {
    case verified:
        return QStringLiteral("verified");
    case failing:
        return QStringLiteral("failing");
    case notSupported:
        return QStringLiteral("notSupported");
    case unknown:
        break;
    }
    return QStringLiteral("unknown");
}

std::optional<SMARTStatus> SMARTStatus::fromRawValue(const QString &rawValue)
{
    // Compares against rawValue, so the texts are spelled in one place; a new case must be added
    // to this list by hand.
    for (Value v : {verified, failing, notSupported, unknown}) {
        if (SMARTStatus(v).rawValue() == rawValue)
            return SMARTStatus(v);
    }
    return std::nullopt;
}

SMARTStatus SMARTStatus::fromDiskutilValue(const std::optional<QString> &value)
{
    if (!value)
        return unknown;
    // Trims by index: for " Verified" followed by a tab, begin becomes 1 and end 9, which leaves
    // "Verified". In a text of white space only, begin reaches end, the rest is empty and the
    // result is unknown. A trailing line break is kept and also leads to unknown.
    qsizetype begin = 0;
    qsizetype end = value->size();
    while (begin < end && isHorizontalSpace(value->at(begin)))
        ++begin;
    while (end > begin && isHorizontalSpace(value->at(end - 1)))
        --end;
    const QString text = value->mid(begin, end - begin).toLower();
    if (text == u"verified")
        return verified;
    if (text == u"failing")
        return failing;
    if (text == u"not supported")
        return notSupported;
    return unknown;
}

// Volume identity ----------------------------------------------------------

std::optional<QString> Volume::stableVolumeUUID() const
{
    if (hasStableVolumeUUID())
        return id;
    return std::nullopt;
}

bool Volume::hasStableVolumeUUID() const
{
    // The first test rules out ids that merely repeat the device identifier. An id in the
    // duplicate form has a device name after the UUID and so fails the second.
    return id != deviceIdentifier && UUIDText::isUUID(id);
}

std::optional<QString> Volume::compositeId() const
{
    const std::optional<QString> uuid = stableVolumeUUID();
    // The flag is tested on its own, so a flagged volume gets no key even while its id is still
    // the plain UUID.
    if (!uuid || isDuplicateUUID)
        return std::nullopt;
    // Disk UUID D and volume UUID V give "D-V"; without a disk UUID the key is "NONE-V".
    return diskUUID.value_or(kNoDiskUUID) + u'-' + *uuid;
}

std::optional<QString> Volume::ignoreIdentifier() const
{
    if (const std::optional<QString> uuid = stableVolumeUUID())
        return diskUUID.value_or(kNoDiskUUID) + u'-' + *uuid;
    // The placeholder is not used on this path, as all volumes lacking both UUIDs would then share
    // one key and be ignored together. They get no key instead.
    const std::optional<QString> diskKey = partitionIgnoreUUID(diskUUID);
    if (!diskKey)
        return std::nullopt;
    return *diskKey + u'-' + *diskKey;
}

std::optional<QString> Volume::partitionIgnoreUUID(const std::optional<QString> &diskUUID)
{
    if (diskUUID && UUIDText::isUUID(*diskUUID))
        return diskUUID;
    return std::nullopt;
}

bool Volume::isUUID(const QString &uuid, const std::optional<QString> &sharedByOtherThan,
                    const QList<Volume> &volumes)
{
    const QString wanted = uuid.toUpper();
    // The "#" ends the UUID, so a longer id that merely begins with the same characters does not
    // match.
    const QString duplicatePrefix = wanted + u'#';
    for (const Volume &volume : volumes) {
        // Skips the volume being asked about, which would otherwise find itself. This comparison
        // is case-sensitive, unlike that of the UUIDs.
        if (sharedByOtherThan && volume.deviceIdentifier == *sharedByOtherThan)
            continue;
        const QString candidate = volume.id.toUpper();
        if (candidate == wanted || candidate.startsWith(duplicatePrefix))
            return true;
    }
    return false;
}

// PhysicalDisk -------------------------------------------------------------

QList<Volume> PhysicalDisk::allVolumes() const
{
    // Keep this order in step with VolumeRange, which promises to visit the same volumes in the
    // same sequence.
    QList<Volume> result = partitions;
    for (const APFSContainer &container : containers)
        result += container.volumes;
    return result;
}

// DiskTopology -------------------------------------------------------------

bool DiskTopology::isRAIDMaster(const QVariantMap *dict)
{
    if (!dict)
        return false;
    const auto master = dict->constFind(QStringLiteral("RAIDMaster"));
    // Passes a pointer into the dictionary, or null for a missing key, so the value is not copied.
    return isRAIDMasterValue(master == dict->cend() ? nullptr : &*master);
}

bool DiskTopology::isRAIDMasterValue(const QVariant *raidMaster)
{
    // A Boolean settles the question even when it is false; text is looked at only if there is
    // none. A text such as "disk5" is not a yes, so it does not make the disk a master.
    if (const auto flag = PlistRead::boolean(raidMaster))
        return *flag;
    if (const auto text = PlistRead::string(raidMaster))
        return isTrueText(*text);
    return false;
}

bool DiskTopology::isRAIDMember(const QVariantMap *dict, const QVariantList *partitions)
{
    // Comes before the dictionary is looked at, so a RAID partition makes the disk a member even
    // if its "RAIDMaster" value is true or the dictionary is null.
    if (partitions) {
        for (const QVariant &entry : *partitions) {
            if (entry.typeId() != QMetaType::QVariantMap)
                continue;
            const auto content = PlistRead::string(entry.toMap(), QStringLiteral("Content"));
            if (content && (*content == u"Apple_RAID" || *content == u"Apple_RAID_Offline"))
                return true;
        }
    }
    if (!dict)
        return false;
    const auto member = dict->constFind(QStringLiteral("RAIDMember"));
    const auto master = dict->constFind(QStringLiteral("RAIDMaster"));
    return isRAIDMemberValues(member == dict->cend() ? nullptr : &*member,
                              master == dict->cend() ? nullptr : &*master);
}

bool DiskTopology::isRAIDMemberValues(const QVariant *raidMember, const QVariant *raidMaster)
{
    // A master is ruled out first, whatever its "RAIDMember" value says.
    if (isRAIDMasterValue(raidMaster))
        return false;
    if (const auto flag = PlistRead::boolean(raidMember))
        return *flag;
    if (const auto text = PlistRead::string(raidMember))
        return isTrueText(*text);
    // Reached only when "RAIDMember" is neither Boolean nor text. A "RAIDMaster" of "disk5" then
    // makes the disk a member, but beside a "RAIDMember" of false or "no" it has already been
    // decided as none.
    if (const auto master = PlistRead::string(raidMaster))
        return master->startsWith(u"disk");
    return false;
}

bool DiskTopology::isTimeMachineVolume(const QVariantMap &dict)
{
    return isTimeMachineVolume(PlistRead::string(dict, QStringLiteral("APFSVolumeRole")),
                               PlistRead::string(dict, QStringLiteral("VolumeName")),
                               PlistRead::string(dict, QStringLiteral("MountPoint")));
}

bool DiskTopology::isTimeMachineVolume(const std::optional<QString> &role, const std::optional<QString> &name,
                                       const std::optional<QString> &mountPoint)
{
    if (role && role->contains(u"backup", Qt::CaseInsensitive))
        return true;
    if (name && *name == u"Backups.backupdb")
        return true;
    // The search is a cheap filter that spares most paths the split. "/Volumes/.timemachine/X" has
    // the exact component and matches; "/Volumes/my.timemachine" passes the filter but fails the
    // component test.
    if (mountPoint && mountPoint->contains(u".timemachine")) {
        const QStringList components = mountPoint->split(u'/', Qt::SkipEmptyParts);
        if (components.contains(QStringLiteral(".timemachine")))
            return true;
    }
    return false;
}

bool DiskTopology::hasWholeDiskVolume(const QVariantMap &dict)
{
    // The key alone is enough here, even with an empty value, whereas a volume name must have
    // text.
    if (dict.contains(QStringLiteral("MountPoint")))
        return true;
    const auto name = PlistRead::string(dict, QStringLiteral("VolumeName"));
    return name && !name->isEmpty();
}

// Hashing ------------------------------------------------------------------

size_t qHash(SMARTStatus status, size_t seed) noexcept
{
    return ::qHash(int(SMARTStatus::Value(status)), seed);
}

size_t qHash(DriveCategory category, size_t seed) noexcept
{
    return ::qHash(int(category), seed);
}

size_t qHash(PhysicalDiskType type, size_t seed) noexcept
{
    return ::qHash(int(type), seed);
}

size_t qHash(const APFSSnapshot &snapshot, size_t seed) noexcept
{
    // Both texts use the same seed; the order-sensitive mixing still tells an id and name from the
    // same two texts swapped.
    return combine(::qHash(snapshot.id, seed), ::qHash(snapshot.name, seed));
}

size_t qHash(const Volume &v, size_t seed) noexcept
{
    // Plain fields are hashed with the original seed and then mixed into h, while the optional and
    // list helpers take h as their seed and return it already mixed. Display texts count as well,
    // so a volume whose free-space text has changed is a different key in a set.
    size_t h = ::qHash(v.id, seed);
    h = combine(h, ::qHash(v.deviceIdentifier, seed));
    h = hashOptional(v.diskUUID, h);
    h = combine(h, ::qHash(v.name, seed));
    h = combine(h, ::qHash(v.isMounted, seed));
    h = hashOptional(v.mountPoint, h);
    h = hashOptional(v.freeSpace, h);
    h = hashOptional(v.totalSize, h);
    h = hashOptional(v.usedSpace, h);
    h = hashOptional(v.usedBytes, h);
    h = hashOptional(v.fileSystemType, h);
    // Needs the helper for doubles, since 0.0 and -0.0 make two volumes equal.
    h = hashOptionalDouble(v.usagePercentage, h);
    h = combine(h, qHash(v.category, seed));
    h = combine(h, ::qHash(v.isProtected, seed));
    h = hashList(v.snapshots, h);
    h = hashOptional(v.storageError, h);
    h = combine(h, ::qHash(v.isReadOnly, seed));
    h = combine(h, ::qHash(v.isTimeMachine, seed));
    h = hashOptional(v.totalBytes, h);
    h = combine(h, ::qHash(v.isLowSpaceMuted, seed));
    h = combine(h, ::qHash(v.isDuplicateUUID, seed));
    h = hashOptional(v.mountedFileSystemType, h);
    return h;
}

size_t qHash(const APFSContainer &container, size_t seed) noexcept
{
    size_t h = ::qHash(container.id, seed);
    // Hashes each volume in full, snapshots included, so the cost grows with the container's
    // contents.
    h = hashList(container.volumes, h);
    return combine(h, ::qHash(container.hiddenUsedBytes, seed));
}

} // namespace larkspire
