/*
 * Reads an answer's bytes into a listing, choosing between two routes. Plain XML is scanned with
 * `ListingDecoder` as the handler, which fills the listing while the document is read and builds
 * no tree. Other input, and XML whose scan fails, goes through the general parser and
 * `Listing::from`. The decoder keeps a stack with one frame per open container, each holding a
 * context and the object to fill, while `m_key` says which field the next value belongs to. Both
 * routes should agree on wrong types, so a change to one usually needs its counterpart in the
 * other.
 */
#include "Managers/DiskListParser.h"

#include "Managers/DiskListParserListingKeys.h"
#include "Utilities/PropertyList.h"
#include "Utilities/XmlPropertyListReader.h"

#include <vector>

// The listing the parser reads, straight from the answer's XML.

namespace larkspire {
namespace {

using namespace DiskListParserListingKeys;

// Straight from the XML -------------------------------------------------------

/// Keeps what the listing holds as the reader tells the document; everything
/// else is passed over without being decoded.
class ListingDecoder final : public XmlPropertyListReader::Handler {
public:
    ListingDecoder() { m_stack.reserve(16); }

    // Moves the members out, so it can be called once, after a scan that succeeded. Entries that
    // are not usable leave `entries` unset.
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
        // A name counts only where it is expected: "DeviceIdentifier" directly in the top
        // dictionary becomes `other`, and its value is ignored. The key is compared as bytes,
        // without making a QString. `back()` needs an open container, which a key in a property
        // list has.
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
        // Only the root meets an empty stack. Its frame has no target because the top level fills
        // `m_listing` and `m_entries` directly.
        if (m_stack.empty()) {
            m_listing.isDictionary = true;
            m_stack.push_back({Context::top, nullptr});
            return;
        }
        // This reference points into `m_stack`, and `push_back` may move the frames, so it is not
        // used after a push.
        Frame &frame = m_stack.back();
        switch (frame.context) {
        case Context::entries: {
            auto *list = static_cast<DictionaryList<ListedEntry> *>(frame.target);
            list->items.emplace_back();
            // The address of the new item stays valid while its frame is open: the list grows only
            // when its own frame is on top again, after `end()` has closed the item.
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
            // The store starts empty and is filled by `scalar()` once its "DeviceIdentifier"
            // arrives; a dictionary without one stays in the list as an empty item.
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
            // A dictionary as the value of a key is of the wrong type. `other()` must run before
            // the push, as it acts on the frame on top, here the parent. The skip frame then
            // swallows the contents and gives `end()` something to pop.
            other();
            m_stack.push_back({Context::skip, nullptr});
            break;
        }
        m_key = Key::other;
    }

    void beginArray() override
    {
        // A root array is skipped as a whole, which leaves `isDictionary` unset.
        if (m_stack.empty()) {
            m_stack.push_back({Context::skip, nullptr});
            return;
        }
        Frame &frame = m_stack.back();
        void *list = nullptr;
        Context context = Context::skip;
        if (frame.context == Context::top && m_key == Key::allDisksAndPartitions) {
            // Starting afresh makes the last of several equal keys win, and also clears an
            // `allDictionaries` that an earlier list had spoiled. The lists below do the same.
            m_entries = {};
            list = &m_entries;
            context = Context::entries;
        } else if (frame.context == Context::entry || frame.context == Context::volume) {
            // A `void *` has to be cast back to the type it was made from. An entry is therefore
            // cast to `ListedEntry` first and only then converted to its volume base.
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
        // Without a list to fill, the array is a wrong value for its parent: it spoils a list
        // being read, or empties the field of a known key. Both calls come before the push because
        // `other()` looks at the parent's frame.
        if (list)
            setPresent(context, list);
        else
            other();
        m_stack.push_back({context, list});
        m_key = Key::other;
    }

    void end() override
    {
        // Relies on each begin call having pushed exactly one frame, skipped containers included.
        // Clearing the key keeps a later value without a key from landing in the parent.
        m_stack.pop_back();
        m_key = Key::other;
    }

    void string(const XmlPropertyListReader::Text &text) override
    {
        // Text is converted only when it will be kept. Inside a list `wanted()` is false, so the
        // string reaches `other()` and marks the list as spoiled.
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
    // No field of the listing takes a real, data or a date. Under a known key each acts as a wrong
    // type and is stored as an empty scalar.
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
        // Has the type that belongs to `context`, which each cast relies on; null for `top` and
        // `skip`.
        void *target; ///< what the context fills
    };

    /// A value here is kept (a known key of a dictionary being read).
    bool wanted() const { return !m_stack.empty() && m_key != Key::other && isDictionary(m_stack.back().context); }
    static bool isDictionary(Context context)
    {
        return context == Context::top || context == Context::entry || context == Context::volume
            || context == Context::store || context == Context::snapshot;
    }

    // The context must match the list's real type, as the pointer carries none. `beginArray` sets
    // the two together.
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
            // The empty item keeps later elements at their positions, as `listOf` does for a
            // decoded tree.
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
            // `other()` and `scalar()` call each other but cannot loop: the four list contexts are
            // handled here, and the remaining ones there.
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
            // A second "AllDisksAndPartitions" that is no list discards the entries of the first,
            // in line with the last key winning.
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
            std::optional<QString> *field = nullptr;
            if (m_key == Key::snapshotName)
                field = &snapshot->name;
            else if (m_key == Key::snapshotUUID)
                field = &snapshot->uuid;
            if (field && value.kind == Scalar::Kind::text)
                *field = std::move(value.text);
            else if (field)
                field->reset();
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
        // The key is used up by its value, so a second value without a key of its own goes
        // nowhere.
        m_key = Key::other;
    }

    DiskListParser::Listing m_listing;
    DictionaryList<ListedEntry> m_entries;
    std::vector<Frame> m_stack;
    // The key waiting for its value; `other` means that the next value in a dictionary is ignored.
    Key m_key = Key::other;
};

} // namespace

std::optional<DiskListParser::Listing> DiskListParser::Listing::decode(const QByteArray &bytes, QString *error)
{
    // An XML answer as tools print it is read straight into the listing.
    // Binary lists, damaged answers and anything the general reader would
    // first mend (a raw NUL) go through it, so that every failure reads the same.
    const bool plainXml = !bytes.isEmpty() && !bytes.startsWith("bplist00") && !bytes.contains('\0')
        && (bytes.contains("<plist") || bytes.trimmed().startsWith("<?xml"));
    // The tests above are rough: a marker anywhere in the bytes is enough, so this branch only
    // tries the quick route, and the scan decides whether it holds.
    if (plainXml) {
        ListingDecoder decoder;
        // A false result means the scan reported no failure. After a failure the partly filled
        // decoder is dropped and the same bytes are parsed again below, which is where `error`
        // gets passed on.
        if (!XmlPropertyListReader::scan(bytes, decoder))
            return decoder.finished();
    }
    const auto value = PropertyList::parseCommandOutput(bytes, error);
    if (!value)
        return std::nullopt;
    return from(*value);
}

} // namespace larkspire

