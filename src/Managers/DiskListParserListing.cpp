/*
 * Builds the listing out of a tree of QVariants, from the top dictionary down to entries, volumes,
 * stores and snapshots. Values of an unexpected type are not errors here: they become empty
 * scalars or empty items, and the lists record whether they were present and held only
 * dictionaries. The exception is the top list, where one wrong element leaves `entries` unset.
 */
#include "Managers/DiskListParser.h"

#include "Managers/DiskListParserListingKeys.h"
#include "Utilities/PropertyList.h"

// The listing the parser reads, from a decoded property list (the tree of a
// binary or damaged answer, and the entries the tests write).

namespace larkspire {
namespace {

using namespace DiskListParserListingKeys;

// From a decoded property list ------------------------------------------------

Scalar scalarOf(const QVariant &value)
{
    // A value that none of the three branches accepts keeps the default `Scalar`, which is also
    // what the XML decoder stores for a value of the wrong type.
    Scalar scalar;
    if (value.typeId() == QMetaType::QString) {
        scalar.kind = Scalar::Kind::text;
        scalar.text = *static_cast<const QString *>(value.constData());
    } else if (const auto integer = PlistRead::integer(&value)) {
        scalar.kind = Scalar::Kind::integer;
        scalar.integer = *integer;
    } else if (const auto flag = PlistRead::boolean(&value)) {
        scalar.kind = Scalar::Kind::flag;
        scalar.flag = *flag;
    }
    return scalar;
}

/// A list under a key; `read` makes an item of each dictionary.
template <typename T, typename Read>
DictionaryList<T> listOf(const QVariant &value, Read read)
{
    DictionaryList<T> list;
    // Anything but a list returns before `present` is set, so a wrong type reads like an absent
    // key, while an empty list counts as present.
    if (value.typeId() != QMetaType::QVariantList)
        return list;
    list.present = true;
    const QVariantList elements = value.toList();
    list.items.reserve(elements.size());
    for (const QVariant &element : elements) {
        if (element.typeId() == QMetaType::QVariantMap) {
            list.items.append(read(*static_cast<const QVariantMap *>(element.constData())));
        } else {
            // An empty item keeps the place of the wrong element: dictionary, string, dictionary
            // gives three items, the middle one empty, and `allDictionaries` is false.
            list.allDictionaries = false;
            list.items.append(T{});
        }
    }
    return list;
}

ListedSnapshot snapshotFrom(const QVariantMap &dict)
{
    ListedSnapshot snapshot;
    snapshot.name = PlistRead::string(dict, QStringLiteral("SnapshotName"));
    snapshot.uuid = PlistRead::string(dict, QStringLiteral("SnapshotUUID"));
    return snapshot;
}

std::optional<QString> storeFrom(const QVariantMap &dict)
{
    return PlistRead::string(dict, QStringLiteral("DeviceIdentifier"));
}

/// Reads the volume keys of `dict` into `volume`; answers the keys it left.
template <typename Other>
void readVolume(ListedVolume &volume, const QVariantMap &dict, Other other)
{
    for (auto it = dict.cbegin(); it != dict.cend(); ++it) {
        const Key key = keyOf(QStringView(it.key()));
        // Snapshots are tested first because they are a list with its own reader; `setField` takes
        // only scalars.
        if (key == Key::mountedSnapshots)
            volume.mountedSnapshots = listOf<ListedSnapshot>(*it, snapshotFrom);
        else if (isVolumeKey(key))
            setField(volume, key, scalarOf(*it));
        else
            other(key, *it);
    }
}

ListedVolume volumeFrom(const QVariantMap &dict)
{
    ListedVolume volume;
    // Keys that are not a volume's are dropped, so partitions and APFS volumes are read one level
    // deep and do not nest further.
    readVolume(volume, dict, [](Key, const QVariant &) {});
    return volume;
}

} // namespace

DiskListParser::ListedEntry DiskListParser::ListedEntry::from(const QVariantMap &dict)
{
    ListedEntry entry;
    // An entry is itself a volume with lists added: the shared keys go to its volume part, and the
    // lambda gets the rest.
    readVolume(entry, dict, [&entry](Key key, const QVariant &value) {
        switch (key) {
        case Key::partitions:
            entry.partitions = listOf<ListedVolume>(value, volumeFrom);
            break;
        case Key::apfsVolumes:
            entry.apfsVolumes = listOf<ListedVolume>(value, volumeFrom);
            break;
        case Key::apfsPhysicalStores:
            // Records that the key exists, whatever the type of its value; `physicalStores` tells
            // whether it was a list.
            entry.hasPhysicalStoresKey = true;
            entry.physicalStores = listOf<std::optional<QString>>(value, storeFrom);
            break;
        default:
            break;
        }
    });
    return entry;
}

DiskListParser::Listing DiskListParser::Listing::from(const QVariant &value)
{
    Listing listing;
    if (value.typeId() != QMetaType::QVariantMap)
        return listing;
    listing.isDictionary = true;
    const QVariantMap top = value.toMap();
    const auto all = top.constFind(QStringLiteral("AllDisksAndPartitions"));
    // The result separates three cases: no dictionary at all, a dictionary without a usable list,
    // and a list of entries, possibly empty.
    if (all == top.cend() || all->typeId() != QMetaType::QVariantList)
        return listing;
    const QVariantList elements = all->toList();
    QList<ListedEntry> entries;
    entries.reserve(elements.size());
    for (const QVariant &element : elements) {
        // Entries are gathered in a local list and moved in at the end, so returning here leaves
        // none of those already read.
        if (element.typeId() != QMetaType::QVariantMap)
            return listing;
        entries.append(ListedEntry::from(*static_cast<const QVariantMap *>(element.constData())));
    }
    listing.entries = std::move(entries);
    return listing;
}

} // namespace larkspire
