/*
 * Turns one disk's info answer into the verdict "built in or not" and into a connection text with
 * a physical type. The map is first reduced to `DiskInfoValues`, a set of pointers into it, and
 * the map overloads of `isInternalDisk` and `connectionInfo` do only that before calling the
 * overload that decides. `connectionInfo` takes the built-in verdict as an argument instead of
 * working it out. For a disk classified without an answer, `fallbackConnectionInfo` maps its kind
 * to the same pair.
 */
#include "Managers/DiskListParser.h"

#include "Utilities/PropertyList.h"

#include <QCoreApplication>
#include <cstring>

// What a whole disk's `diskutil info` answer tells the disk list: whether the
// disk is built in, its connection and kind.

namespace larkspire {
namespace {

QString unknownConnectionText()
{
    //: Unknown connection type
    return QCoreApplication::translate("DiskListParser", "Unknown");
}

QString raidConnectionText()
{
    //: Apple RAID
    return QCoreApplication::translate("DiskListParser", "Apple RAID");
}

QString diskImageConnectionText()
{
    //: Disk Image
    return QCoreApplication::translate("DiskListParser", "Disk Image");
}

/// `key` is `word` (ASCII), compared as UTF-16 without a call.
template <size_t N>
bool isKey(const QString &key, const char16_t (&word)[N])
{
    // `N` counts the terminating zero: for u"Internal" it is 9, so 8 units or 16 bytes are
    // compared. The size test comes first and keeps `memcmp` within the key.
    return key.size() == qsizetype(N - 1) && std::memcmp(key.utf16(), word, (N - 1) * sizeof(char16_t)) == 0;
}

} // namespace

// The result points into `info`, so the map must outlive it and stay unchanged while it is used.
DiskListParser::DiskInfoValues DiskListParser::DiskInfoValues::of(const QVariantMap &info)
{
    // An answer holds about forty keys and is read for every disk in both
    // passes: one walk finds the dozen values instead of a lookup each.
    DiskInfoValues values;
    for (auto it = info.cbegin(); it != info.cend(); ++it) {
        const QString &key = it.key();
        const QVariant *value = &*it;
        // The length leaves at most two candidates: "DiskUUID" has 8 characters and is compared
        // with "Internal", then "DiskUUID". A new key belongs under the case of its exact length,
        // or it is never matched.
        switch (key.size()) {
        case 8:
            if (isKey(key, u"Internal"))
                values.internal = value;
            else if (isKey(key, u"DiskUUID"))
                values.diskUUID = value;
            break;
        case 9:
            if (isKey(key, u"Ejectable"))
                values.ejectable = value;
            else if (isKey(key, u"MediaName"))
                values.mediaName = value;
            break;
        case 10:
            if (isKey(key, u"RAIDMaster"))
                values.raidMaster = value;
            else if (isKey(key, u"RAIDMember"))
                values.raidMember = value;
            break;
        case 11:
            if (isKey(key, u"BusProtocol"))
                values.busProtocol = value;
            else if (isKey(key, u"SMARTStatus"))
                values.smartStatus = value;
            break;
        case 14:
            if (isKey(key, u"RemovableMedia"))
                values.removableMedia = value;
            break;
        case 17:
            if (isKey(key, u"VirtualOrPhysical"))
                values.virtualOrPhysical = value;
            break;
        case 19:
            if (isKey(key, u"IORegistryEntryName"))
                values.ioRegistryEntryName = value;
            break;
        default:
            break;
        }
    }
    return values;
}

bool DiskListParser::isInternalDisk(const QVariantMap &info)
{
    return isInternalDisk(DiskInfoValues::of(info));
}

bool DiskListParser::isInternalDisk(const DiskInfoValues &info)
{
    // An empty optional is unequal to true, so a disk without a readable "Internal" is not built
    // in. The two tests below need an explicit true, so unreadable values there rule nothing out.
    if (PlistRead::boolean(info.internal) != true)
        return false;
    if (PlistRead::boolean(info.removableMedia) == true)
        return false;
    if (PlistRead::boolean(info.ejectable) == true)
        return false;
    // A card in a built-in reader can pass the tests above, so the bus decides, in any letter
    // case. Without a protocol the text is empty, matches neither name, and the disk stays
    // internal.
    const QString bus = PlistRead::string(info.busProtocol).value_or(QString()).toLower();
    return bus != u"secure digital" && bus != u"sd";
}

DiskListParser::Connection DiskListParser::connectionInfo(const std::optional<QVariantMap> &info, bool isInternal)
{
    if (!info)
        return {unknownConnectionText(), isInternal ? PhysicalDiskType::internalDisk : PhysicalDiskType::physical};
    return connectionInfo(DiskInfoValues::of(*info), isInternal);
}

DiskListParser::Connection DiskListParser::connectionInfo(const DiskInfoValues &info, bool isInternal)
{
    const bool isRAID = DiskTopology::isRAIDMasterValue(info.raidMaster);
    PhysicalDiskType type = PhysicalDiskType::physical;
    // Being built in outranks "Virtual", and a RAID master is kept from passing for a disk image:
    // a virtual, external RAID set stays `physical` and is labelled "Apple RAID" below.
    if (isInternal)
        type = PhysicalDiskType::internalDisk;
    else if (PlistRead::string(info.virtualOrPhysical) == QStringLiteral("Virtual") && !isRAID)
        type = PhysicalDiskType::diskImage;
    if (isRAID)
        return {raidConnectionText(), type};
    if (type == PhysicalDiskType::diskImage)
        return {diskImageConnectionText(), type};
    // The protocol is shown as reported, untranslated.
    if (const auto bus = PlistRead::string(info.busProtocol))
        return {*bus, type};
    return {unknownConnectionText(), type};
}

DiskListParser::Connection DiskListParser::fallbackConnectionInfo(FallbackDiskKind kind)
{
    switch (kind) {
    case FallbackDiskKind::external:
        return {unknownConnectionText(), PhysicalDiskType::physical};
    case FallbackDiskKind::diskImage:
        return {diskImageConnectionText(), PhysicalDiskType::diskImage};
    case FallbackDiskKind::internalDisk:
    // A disk nothing could classify is listed like a built-in one.
    case FallbackDiskKind::unknown:
        break;
    }
    return {unknownConnectionText(), PhysicalDiskType::internalDisk};
}

} // namespace larkspire
