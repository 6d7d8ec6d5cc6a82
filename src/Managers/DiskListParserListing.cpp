#include "Managers/DiskListParser.h"

#include "Utilities/PropertyList.h"
#include "Utilities/XmlPropertyListReader.h"

#include <cstring>
#include <vector>

// The listing the parser reads, from a decoded property list or straight from
// the answer's XML. Both ways keep the same values: a key of another type than
// the one read counts as missing, and of duplicate keys the last one counts.

namespace larkspire {
namespace {

using ListedEntry = DiskListParser::ListedEntry;
using ListedVolume = DiskListParser::ListedVolume;
using ListedSnapshot = DiskListParser::ListedSnapshot;
template <typename T>
using DictionaryList = DiskListParser::DictionaryList<T>;

enum class Key : quint8 {
    other,
    // A volume's (a partition's, an APFS volume's or a whole disk's own file system)
    deviceIdentifier,
    content,
    volumeUUID,
    diskUUID,
    volumeName,
    mountPoint,
    filesystemName,
    apfsVolumeRole,
    size,
    capacityInUse,
    osInternal,
    mountedSnapshots,
    // An entry's
    partitions,
    apfsVolumes,
    apfsPhysicalStores,
    // A snapshot's
    snapshotName,
    snapshotUUID,
    // The top level's
    allDisksAndPartitions,
};

bool isVolumeKey(Key key) { return key >= Key::deviceIdentifier && key <= Key::mountedSnapshots; }
bool isEntryKey(Key key) { return key >= Key::deviceIdentifier && key <= Key::apfsPhysicalStores; }

bool same(QByteArrayView key, const char *word, qsizetype length)
{
    return std::memcmp(key.data(), word, size_t(length)) == 0;
}
bool same(QStringView key, const char *word, qsizetype length)
{
    return key == QLatin1StringView(word, length);
}

/// The key a dictionary's key names, by its length first.
template <typename View>
Key keyOf(View key)
{
#define LARKSPIRE_KEY(word, name)                                                                                      \
    if (same(key, word, qsizetype(sizeof(word) - 1)))                                                                  \
        return Key::name;
    switch (key.size()) {
    case 4:
        LARKSPIRE_KEY("Size", size)
        break;
    case 7:
        LARKSPIRE_KEY("Content", content)
        break;
    case 8:
        LARKSPIRE_KEY("DiskUUID", diskUUID)
        break;
    case 10:
        LARKSPIRE_KEY("VolumeName", volumeName)
        LARKSPIRE_KEY("VolumeUUID", volumeUUID)
        LARKSPIRE_KEY("MountPoint", mountPoint)
        LARKSPIRE_KEY("OSInternal", osInternal)
        LARKSPIRE_KEY("Partitions", partitions)
        break;
    case 11:
        LARKSPIRE_KEY("APFSVolumes", apfsVolumes)
        break;
    case 12:
        LARKSPIRE_KEY("SnapshotName", snapshotName)
        LARKSPIRE_KEY("SnapshotUUID", snapshotUUID)
        break;
    case 13:
        LARKSPIRE_KEY("CapacityInUse", capacityInUse)
        break;
    case 14:
        LARKSPIRE_KEY("FilesystemName", filesystemName)
        LARKSPIRE_KEY("APFSVolumeRole", apfsVolumeRole)
        break;
    case 16:
        LARKSPIRE_KEY("DeviceIdentifier", deviceIdentifier)
        LARKSPIRE_KEY("MountedSnapshots", mountedSnapshots)
        break;
    case 18:
        LARKSPIRE_KEY("APFSPhysicalStores", apfsPhysicalStores)
        break;
    case 21:
        LARKSPIRE_KEY("AllDisksAndPartitions", allDisksAndPartitions)
        break;
    default:
        break;
    }
#undef LARKSPIRE_KEY
    return Key::other;
}

/// A value other than a list or a dictionary, as the listing keeps it.
struct Scalar {
    enum class Kind : quint8 { text, integer, flag, other };
    Kind kind = Kind::other;
    QString text;
    qint64 integer = 0;
    bool flag = false;
};

/// Sets a volume's field `key` (a volume key other than "MountedSnapshots")
/// from a value that is no list; a value of another type clears it.
void setField(ListedVolume &volume, Key key, Scalar &&value)
{
    const auto text = [&]() {
        return value.kind == Scalar::Kind::text ? std::optional<QString>(std::move(value.text)) : std::nullopt;
    };
    const auto integer = [&]() {
        return value.kind == Scalar::Kind::integer ? std::optional<qint64>(value.integer) : std::nullopt;
    };
    switch (key) {
    case Key::deviceIdentifier:
        volume.deviceIdentifier = text();
        break;
    case Key::content:
        volume.content = text();
        break;
    case Key::volumeUUID:
        volume.volumeUUID = text();
        break;
    case Key::diskUUID:
        volume.diskUUID = text();
        break;
    case Key::volumeName:
        volume.volumeName = text();
        break;
    case Key::mountPoint:
        volume.hasMountPointKey = true;
        volume.mountPoint = text();
        break;
    case Key::filesystemName:
        volume.filesystemName = text();
        break;
    case Key::apfsVolumeRole:
        volume.apfsVolumeRole = text();
        break;
    case Key::size:
        volume.size = integer();
        break;
    case Key::capacityInUse:
        volume.capacityInUse = integer();
        break;
    case Key::osInternal:
        volume.osInternal = value.kind == Scalar::Kind::flag ? std::optional<bool>(value.flag) : std::nullopt;
        break;
    case Key::mountedSnapshots:
        volume.mountedSnapshots = {};
        break;
    default:
        break;
    }
}

/// Sets an entry's field `key` from a value that is no list.
void setField(ListedEntry &entry, Key key, Scalar &&value)
{
    switch (key) {
    case Key::partitions:
        entry.partitions = {};
        break;
    case Key::apfsVolumes:
        entry.apfsVolumes = {};
        break;
    case Key::apfsPhysicalStores:
        entry.hasPhysicalStoresKey = true;
        entry.physicalStores = {};
        break;
    default:
        setField(static_cast<ListedVolume &>(entry), key, std::move(value));
        break;
    }
}

// From a decoded property list ------------------------------------------------

Scalar scalarOf(const QVariant &value)
{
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
    if (value.typeId() != QMetaType::QVariantList)
        return list;
    list.present = true;
    const QVariantList elements = value.toList();
    list.items.reserve(elements.size());
    for (const QVariant &element : elements) {
        if (element.typeId() == QMetaType::QVariantMap) {
            list.items.append(read(*static_cast<const QVariantMap *>(element.constData())));
        } else {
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
    readVolume(volume, dict, [](Key, const QVariant &) {});
    return volume;
}

// Straight from the XML -------------------------------------------------------

/// Keeps what the listing holds as the reader tells the document; everything
/// else is passed over without being decoded.
class ListingDecoder final : public XmlPropertyListReader::Handler {
public:
    ListingDecoder() { m_stack.reserve(16); }

    DiskListParser::Listing finished()
    {
        if (m_entries.usable())
            m_listing.entries = std::move(m_entries.items);
        return std::move(m_listing);
    }

    void key(const XmlPropertyListReader::Text &text) override
    {
        const QByteArrayView bytes = text.bytes();
        Key key = Key::other;
        switch (m_stack.back().context) {
        case Context::top:
            key = keyOf(bytes) == Key::allDisksAndPartitions ? Key::allDisksAndPartitions : Key::other;
            break;
        case Context::entry:
            key = keyOf(bytes);
            if (!isEntryKey(key))
                key = Key::other;
            break;
        case Context::volume:
            key = keyOf(bytes);
            if (!isVolumeKey(key))
                key = Key::other;
            break;
        case Context::store:
            key = keyOf(bytes) == Key::deviceIdentifier ? Key::deviceIdentifier : Key::other;
            break;
        case Context::snapshot:
            key = keyOf(bytes);
            if (key != Key::snapshotName && key != Key::snapshotUUID)
                key = Key::other;
            break;
        default:
            break;
        }
        m_key = key;
    }

    void beginDictionary() override
    {
        if (m_stack.empty()) {
            m_listing.isDictionary = true;
            m_stack.push_back({Context::top, nullptr});
            return;
        }
        Frame &frame = m_stack.back();
        switch (frame.context) {
        case Context::entries: {
            auto *list = static_cast<DictionaryList<ListedEntry> *>(frame.target);
            list->items.emplace_back();
            m_stack.push_back({Context::entry, &list->items.last()});
            break;
        }
        case Context::volumes: {
            auto *list = static_cast<DictionaryList<ListedVolume> *>(frame.target);
            list->items.emplace_back();
            m_stack.push_back({Context::volume, &list->items.last()});
            break;
        }
        case Context::stores: {
            auto *list = static_cast<DictionaryList<std::optional<QString>> *>(frame.target);
            list->items.append(std::nullopt);
            m_stack.push_back({Context::store, &list->items.last()});
            break;
        }
        case Context::snapshots: {
            auto *list = static_cast<DictionaryList<ListedSnapshot> *>(frame.target);
            list->items.emplace_back();
            m_stack.push_back({Context::snapshot, &list->items.last()});
            break;
        }
        default:
            other();
            m_stack.push_back({Context::skip, nullptr});
            break;
        }
        m_key = Key::other;
    }

    void beginArray() override
    {
        if (m_stack.empty()) {
            m_stack.push_back({Context::skip, nullptr});
            return;
        }
        Frame &frame = m_stack.back();
        void *list = nullptr;
        Context context = Context::skip;
        if (frame.context == Context::top && m_key == Key::allDisksAndPartitions) {
            m_entries = {};
            list = &m_entries;
            context = Context::entries;
        } else if (frame.context == Context::entry || frame.context == Context::volume) {
            ListedVolume *volume = frame.context == Context::entry ? static_cast<ListedEntry *>(frame.target)
                                                                   : static_cast<ListedVolume *>(frame.target);
            if (m_key == Key::mountedSnapshots) {
                volume->mountedSnapshots = {};
                list = &volume->mountedSnapshots;
                context = Context::snapshots;
            } else if (frame.context == Context::entry) {
                auto *entry = static_cast<ListedEntry *>(frame.target);
                // A disk's partitions and a container's volumes are a few: one
                // allocation holds them.
                if (m_key == Key::partitions) {
                    entry->partitions = {};
                    entry->partitions.items.reserve(4);
                    list = &entry->partitions;
                    context = Context::volumes;
                } else if (m_key == Key::apfsVolumes) {
                    entry->apfsVolumes = {};
                    entry->apfsVolumes.items.reserve(4);
                    list = &entry->apfsVolumes;
                    context = Context::volumes;
                } else if (m_key == Key::apfsPhysicalStores) {
                    entry->hasPhysicalStoresKey = true;
                    entry->physicalStores = {};
                    list = &entry->physicalStores;
                    context = Context::stores;
                }
            }
        }
        if (list)
            setPresent(context, list);
        else
            other();
        m_stack.push_back({context, list});
        m_key = Key::other;
    }

    void end() override
    {
        m_stack.pop_back();
        m_key = Key::other;
    }

    void string(const XmlPropertyListReader::Text &text) override
    {
        if (wanted()) {
            Scalar value;
            value.kind = Scalar::Kind::text;
            value.text = text.toString();
            scalar(std::move(value));
        } else {
            other();
        }
    }
    void integer(qint64 number) override
    {
        Scalar value;
        value.kind = Scalar::Kind::integer;
        value.integer = number;
        scalar(std::move(value));
    }
    void real(double) override { other(); }
    void boolean(bool flag) override
    {
        Scalar value;
        value.kind = Scalar::Kind::flag;
        value.flag = flag;
        scalar(std::move(value));
    }
    void data(QByteArrayView) override { other(); }
    void date(qint64) override { other(); }

private:
    enum class Context : quint8 { skip, top, entries, entry, volumes, volume, stores, store, snapshots, snapshot };
    struct Frame {
        Context context;
        void *target; ///< what the context fills
    };

    /// A value here is kept (a known key of a dictionary being read).
    bool wanted() const { return !m_stack.empty() && m_key != Key::other && isDictionary(m_stack.back().context); }
    static bool isDictionary(Context context)
    {
        return context == Context::top || context == Context::entry || context == Context::volume
            || context == Context::store || context == Context::snapshot;
    }

    static void setPresent(Context context, void *list)
    {
        switch (context) {
        case Context::entries:
            static_cast<DictionaryList<ListedEntry> *>(list)->present = true;
            break;
        case Context::volumes:
            static_cast<DictionaryList<ListedVolume> *>(list)->present = true;
            break;
        case Context::stores:
            static_cast<DictionaryList<std::optional<QString>> *>(list)->present = true;
            break;
        case Context::snapshots:
            static_cast<DictionaryList<ListedSnapshot> *>(list)->present = true;
            break;
        default:
            break;
        }
    }

    /// A value other than a dictionary: in a list being read it spoils the
    /// list (it stands as an empty item); under a known key it is of the
    /// wrong type.
    void other()
    {
        if (m_stack.empty())
            return; // a root that is no dictionary
        Frame &frame = m_stack.back();
        switch (frame.context) {
        case Context::entries: {
            auto *list = static_cast<DictionaryList<ListedEntry> *>(frame.target);
            list->allDictionaries = false;
            list->items.append(ListedEntry{});
            break;
        }
        case Context::volumes: {
            auto *list = static_cast<DictionaryList<ListedVolume> *>(frame.target);
            list->allDictionaries = false;
            list->items.append(ListedVolume{});
            break;
        }
        case Context::stores: {
            auto *list = static_cast<DictionaryList<std::optional<QString>> *>(frame.target);
            list->allDictionaries = false;
            list->items.append(std::nullopt);
            break;
        }
        case Context::snapshots: {
            auto *list = static_cast<DictionaryList<ListedSnapshot> *>(frame.target);
            list->allDictionaries = false;
            list->items.append(ListedSnapshot{});
            break;
        }
        default:
            scalar(Scalar{});
            break;
        }
    }

    /// A value other than a list or a dictionary.
    void scalar(Scalar &&value)
    {
        if (m_stack.empty())
            return;
        Frame &frame = m_stack.back();
        switch (frame.context) {
        case Context::top:
            if (m_key == Key::allDisksAndPartitions)
                m_entries = {};
            break;
        case Context::entry:
            if (m_key != Key::other)
                setField(*static_cast<ListedEntry *>(frame.target), m_key, std::move(value));
            break;
        case Context::volume:
            if (m_key != Key::other)
                setField(*static_cast<ListedVolume *>(frame.target), m_key, std::move(value));
            break;
        case Context::store:
            if (m_key == Key::deviceIdentifier) {
                *static_cast<std::optional<QString> *>(frame.target) =
                    value.kind == Scalar::Kind::text ? std::optional<QString>(std::move(value.text)) : std::nullopt;
            }
            break;
        case Context::snapshot: {
            auto *snapshot = static_cast<ListedSnapshot *>(frame.target);
            std::optional<QString> text =
                value.kind == Scalar::Kind::text ? std::optional<QString>(std::move(value.text)) : std::nullopt;
            if (m_key == Key::snapshotName)
                snapshot->name = std::move(text);
            else if (m_key == Key::snapshotUUID)
                snapshot->uuid = std::move(text);
            break;
        }
        case Context::entries:
        case Context::volumes:
        case Context::stores:
        case Context::snapshots:
            other(); // an element that is no dictionary
            return;
        case Context::skip:
            break;
        }
        m_key = Key::other;
    }

    DiskListParser::Listing m_listing;
    DictionaryList<ListedEntry> m_entries;
    std::vector<Frame> m_stack;
    Key m_key = Key::other;
};

} // namespace

DiskListParser::ListedEntry DiskListParser::ListedEntry::from(const QVariantMap &dict)
{
    ListedEntry entry;
    readVolume(entry, dict, [&entry](Key key, const QVariant &value) {
        switch (key) {
        case Key::partitions:
            entry.partitions = listOf<ListedVolume>(value, volumeFrom);
            break;
        case Key::apfsVolumes:
            entry.apfsVolumes = listOf<ListedVolume>(value, volumeFrom);
            break;
        case Key::apfsPhysicalStores:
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
    if (all == top.cend() || all->typeId() != QMetaType::QVariantList)
        return listing;
    const QVariantList elements = all->toList();
    QList<ListedEntry> entries;
    entries.reserve(elements.size());
    for (const QVariant &element : elements) {
        if (element.typeId() != QMetaType::QVariantMap)
            return listing;
        entries.append(ListedEntry::from(*static_cast<const QVariantMap *>(element.constData())));
    }
    listing.entries = std::move(entries);
    return listing;
}

std::optional<DiskListParser::Listing> DiskListParser::Listing::decode(const QByteArray &bytes, QString *error)
{
    // An XML answer as tools print it is read straight into the listing.
    // Binary lists, damaged answers and anything the general reader would
    // first mend (a raw NUL) go through it, so that every failure reads the same.
    const bool plainXml = !bytes.isEmpty() && !bytes.startsWith("bplist00") && !bytes.contains('\0')
        && (bytes.contains("<plist") || bytes.trimmed().startsWith("<?xml"));
    if (plainXml) {
        ListingDecoder decoder;
        if (!XmlPropertyListReader::scan(bytes, decoder))
            return decoder.finished();
    }
    const auto value = PropertyList::parseCommandOutput(bytes, error);
    if (!value)
        return std::nullopt;
    return from(*value);
}

} // namespace larkspire
