/*
 * Turns property-list bytes into QVariant trees and back, and checks the bytes before libplist
 * sees them. Parsing first refuses empty data and NUL characters, then sends data starting with
 * `bplist00` to libplist and the rest to XmlPropertyListReader; a libplist tree is copied by
 * fromNode and then freed. Writing goes the other way: toNode builds a node tree, which is
 * serialized and freed. For checking the XML reader, both XML paths can be run on the same bytes
 * and their results compared. The PlistRead getters return a value only when its stored type is
 * one they accept.
 */
#include "Utilities/PropertyList.h"

#include "Utilities/XmlPropertyListReader.h"

#include <QDateTime>
#include <QDebug>
#include <QTimeZone>
#include <cstdlib>
#include <limits>
#include <plist/plist.h>

namespace larkspire {
namespace {

// Seconds between 1970-01-01 and the property-list epoch 2001-01-01.
constexpr qint64 kAppleEpochOffset = 978307200;

// Both parse functions give this same text. xmlReadersDiffer compares error texts, so a wording
// changed on one path alone would be reported as a difference.
constexpr const char *kMalformedMessage = "The data couldn't be read because it isn't in the correct format.";

// Copies a node and its children into a QVariant tree that owns its data, so the caller may free
// the root afterwards. The root has depth 0; a null node, or one at depth 257, becomes an invalid
// QVariant while its siblings are still read.
QVariant fromNode(plist_t node, int depth)
{
    if (!node || depth > 256)
        return {};
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return QVariant(bool(b));
    }
    case PLIST_UINT: {
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        // libplist keeps negative integers in two's complement.
        return QVariant(qint64(v));
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return QVariant(d);
    }
    case PLIST_STRING: {
        // By pointer and length: the copying getter asserts on an inner NUL.
        uint64_t length = 0;
        const char *s = plist_get_string_ptr(node, &length);
        // A null pointer still gives a QVariant of type QString, so PlistRead::string finds a
        // string there and not a missing value.
        return QVariant(s ? QString::fromUtf8(s, qsizetype(length)) : QString());
    }
    case PLIST_DATA: {
        char *d = nullptr;
        uint64_t len = 0;
        // libplist allocates this buffer for the caller. QByteArray copies it, so it has to be
        // freed here, after the copy.
        plist_get_data_val(node, &d, &len);
        QByteArray out(d, qsizetype(len));
        free(d);
        return QVariant(out);
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        // `sec` is widened before the offset is added and multiplied, as the result does not fit
        // 32 bits: sec 0 with usec 500000 gives 978307200500 ms. Anything finer than a millisecond
        // is dropped.
        return QVariant(QDateTime::fromMSecsSinceEpoch((qint64(sec) + kAppleEpochOffset) * 1000 + usec / 1000, QTimeZone::utc()));
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t n = plist_array_get_size(node);
        for (uint32_t i = 0; i < n; ++i)
            list.append(fromNode(plist_array_get_item(node, i), depth + 1));
        return QVariant(list);
    }
    case PLIST_DICT: {
        // QVariantMap sorts by key, so the order of the entries in the document is not kept.
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        // The iterator is passed by value and stays non-null, so the loop ends at the null key
        // that follows the last entry. The condition only covers an iterator that was never
        // created.
        while (it) {
            char *key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, it, &key, &value);
            if (!key)
                break;
            map.insert(QString::fromUtf8(key), fromNode(value, depth + 1));
            // The key is a copy made for the caller, while `value` still belongs to the dictionary
            // and must not be freed here.
            free(key);
        }
        free(it);
        return QVariant(map);
    }
    // Node types without a QVariant counterpart here, such as UID, become an invalid QVariant and
    // do not fail the parse.
    default:
        return {};
    }
}

// Builds a new node tree that the caller owns. Arrays and dictionaries take over the child nodes
// given to them, so a single plist_free on the root releases everything.
plist_t toNode(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return plist_new_uint(uint64_t(v.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return plist_new_uint(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return plist_new_data(b.constData(), uint64_t(b.size()));
    }
    case QMetaType::QDateTime: {
        // Reverses the shift made in fromNode: one second and 250 ms after the start of 2001 gives
        // ms = 1250, stored as 1 second and 250000 microseconds.
        const qint64 ms = v.toDateTime().toMSecsSinceEpoch() - kAppleEpochOffset * 1000;
        return plist_new_date(int32_t(ms / 1000), int32_t((ms % 1000) * 1000));
    }
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        plist_t arr = plist_new_array();
        for (const QVariant &item : v.toList())
            plist_array_append_item(arr, toNode(item));
        return arr;
    }
    case QMetaType::QVariantMap: {
        plist_t dict = plist_new_dict();
        // toMap() returns a new value on each call, and both loop iterators must come from the
        // same living map.
        const QVariantMap map = v.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            plist_dict_set_item(dict, it.key().toUtf8().constData(), toNode(it.value()));
        return dict;
    }
    // Any other type is written as its text. An invalid QVariant, which fromNode gives for nodes
    // it cannot represent, therefore turns into an empty string.
    default:
        return plist_new_string(v.toString().toUtf8().constData());
    }
}

// Reads `width` bytes, most significant first: 01 2C with width 2 gives 300. It checks no bounds,
// so the caller must have made sure that the bytes exist; more than 8 would push the first ones
// out of the result. The quint8 cast keeps bytes from 0x80 up from being sign-extended.
quint64 bigEndian(const char *p, int width)
{
    quint64 v = 0;
    for (int i = 0; i < width; ++i)
        v = (v << 8) | quint8(p[i]);
    return v;
}

/// Whether any string object of a binary property list holds a NUL character
/// (or the object table cannot be walked at all). libplist reads such a key only
/// through a getter that asserts, so these documents never reach it.
bool binaryHoldsNul(const QByteArray &bytes)
{
    const qsizetype size = bytes.size();
    if (size < 8 + 32)
        return false; // too short for libplist as well
    const char *data = bytes.constData();
    // The last 32 bytes say where the offset table is and how wide its entries are. The number of
    // the top object is not needed, because each listed object is examined whether or not the tree
    // reaches it.
    const char *trailer = data + size - 32;
    const int offsetSize = quint8(trailer[6]);
    const quint64 objectCount = bigEndian(trailer + 8, 8);
    const quint64 tableOffset = bigEndian(trailer + 24, 8);
    // The order matters: bounding `tableOffset` keeps the subtraction from going below zero, and
    // bounding `objectCount` keeps the product from wrapping. With 100 bytes, a table at 60 and
    // 1-byte entries, 40 objects pass and 41 are refused.
    if (offsetSize < 1 || offsetSize > 8 || tableOffset >= quint64(size) || objectCount > quint64(size)
        || objectCount * quint64(offsetSize) > quint64(size) - tableOffset)
        return true;
    for (quint64 i = 0; i < objectCount; ++i) {
        const quint64 offset = bigEndian(data + tableOffset + i * quint64(offsetSize), offsetSize);
        if (offset >= quint64(size))
            return true;
        // The high four bits give the kind and the low four the length: 0x53 is an ASCII string of
        // 3 characters.
        const quint8 marker = quint8(data[offset]);
        const int kind = marker >> 4;
        // 0x5 ASCII, 0x6 UTF-16, 0x7 UTF-8 strings.
        if (kind < 0x5 || kind > 0x7)
            continue;
        quint64 length = marker & 0xF;
        quint64 start = offset + 1;
        // A length of 15 means that the real one follows as an integer object, whose low four bits
        // give its width as a power of two. For 5F 10 14 the width is 1, the length 20, and the
        // text starts 3 bytes after the marker.
        if (length == 0xF) {
            if (start >= quint64(size))
                return true;
            const quint8 intMarker = quint8(data[start]);
            const int width = 1 << (intMarker & 0xF);
            if ((intMarker >> 4) != 0x1 || width > 8 || start + 1 + quint64(width) > quint64(size))
                return true;
            length = bigEndian(data + start + 1, width);
            start += 1 + quint64(width);
        }
        // UTF-16 lengths count two-byte units, not bytes.
        const quint64 unit = kind == 0x6 ? 2 : 1;
        // Testing `length` alone first keeps `length * unit` from wrapping around and slipping
        // under the size.
        if (length > quint64(size) || start + length * unit > quint64(size))
            return true;
        for (quint64 j = 0; j < length; ++j) {
            const char *c = data + start + j * unit;
            // In UTF-16 both bytes of a unit must be zero: the letter A is stored as 00 41 and
            // must not count.
            if (c[0] == 0 && (unit == 1 || c[1] == 0))
                return true;
        }
    }
    return false;
}

} // namespace

// An absent result means only that no NUL was found, not that the bytes will parse. Binary data is
// full of ordinary zero bytes in numbers and offsets, so there only the string objects are
// searched.
std::optional<QString> PropertyList::unreadableReason(const QByteArray &bytes)
{
    if (bytes.startsWith("bplist00")) {
        if (binaryHoldsNul(bytes))
            return QStringLiteral("The data couldn't be read because a string in it holds a NUL character.");
        return std::nullopt;
    }
    // XML allows no NUL character, neither as a byte nor as a reference.
    if (bytes.contains('\0'))
        return QStringLiteral("The data couldn't be read because it holds a NUL character.");
    return std::nullopt;
}

namespace {

// Lets callers report and return in one statement; a null `error` is allowed.
std::optional<QVariant> failWith(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

/// Why `bytes` cannot be read at all, whichever reader would read them.
std::optional<QString> refusal(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QStringLiteral("The data is empty.");
    return PropertyList::unreadableReason(bytes);
}

} // namespace

// `error` is written only on failure, so after a success it still holds whatever the caller had in
// it.
std::optional<QVariant> PropertyList::parse(const QByteArray &bytes, QString *error)
{
    auto fail = [&](const char *why) { return failWith(error, QString::fromUtf8(why)); };
    if (const auto refused = refusal(bytes))
        return failWith(error, *refused);
    if (!bytes.startsWith("bplist00")) {
        // What has neither a <plist> element nor an XML declaration was never
        // taken for a property list (libplist crashed on some of it).
        if (!bytes.contains("<plist") && !bytes.trimmed().startsWith("<?xml"))
            return fail("The data is not in a property-list format.");
        XmlPropertyListReader::Outcome read = XmlPropertyListReader::read(bytes);
        if (read.value)
            return std::move(read.value);
        // xmlReadersDiffer recognizes the first two failures by the words "nested too deeply" and
        // "too large", so these messages and its search texts must change together.
        switch (read.failure) {
        case XmlPropertyListReader::Failure::TooDeep:
            return fail("The data couldn't be read because it is nested too deeply.");
        case XmlPropertyListReader::Failure::IntegerOutOfRange:
            return fail("The data couldn't be read because a number in it is too large.");
        case XmlPropertyListReader::Failure::Malformed:
            break;
        }
        return fail(kMalformedMessage);
    }
    // Failure is recognized by `root` staying null, so it must start out null.
    plist_t root = nullptr;
    plist_from_bin(bytes.constData(), uint32_t(bytes.size()), &root);
    if (!root)
        return fail(kMalformedMessage);
    QVariant value = fromNode(root, 0);
    plist_free(root);
    return value;
}

// Makes the same checks as parse, in the same order and with the same messages, so that a
// difference between the two comes from the XML readers themselves.
std::optional<QVariant> PropertyList::parseXmlWithLibplist(const QByteArray &bytes, QString *error)
{
    auto fail = [&](const char *why) { return failWith(error, QString::fromUtf8(why)); };
    if (const auto refused = refusal(bytes))
        return failWith(error, *refused);
    // libplist 2.2 crashes on some truncated XML without a root element.
    if (!bytes.contains("<plist") && !bytes.trimmed().startsWith("<?xml"))
        return fail("The data is not in a property-list format.");
    plist_t root = nullptr;
    plist_from_xml(bytes.constData(), uint32_t(bytes.size()), &root);
    if (!root)
        return fail(kMalformedMessage);
    QVariant value = fromNode(root, 0);
    plist_free(root);
    return value;
}

namespace {

/// Dates libplist keeps in 32-bit seconds from 2001; outside that window it
/// cannot answer right (it gives the window's first second), so such dates
/// are left out of the comparison.
QVariant comparableTree(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const qint64 seconds = value.toDateTime().toSecsSinceEpoch() - kAppleEpochOffset;
        // The lowest second is left out as well, since libplist also gives it for dates it cannot
        // hold and the two cases look alike. A date in 2100 is past the upper end; both readers'
        // values become the same placeholder and compare equal.
        if (seconds <= std::numeric_limits<qint32>::min() || seconds > std::numeric_limits<qint32>::max())
            return QStringLiteral("(a date libplist cannot hold)");
        return value;
    }
    case QMetaType::Double:
        // NaN equals nothing, itself included.
        return qIsNaN(value.toDouble()) ? QVariant(QStringLiteral("(NaN)")) : value;
    case QMetaType::QVariantList: {
        QVariantList list = value.toList();
        for (QVariant &item : list)
            item = comparableTree(item);
        return list;
    }
    case QMetaType::QVariantMap: {
        QVariantMap map = value.toMap();
        // Iterating a QVariantMap this way visits its values, so the keys stay as they are.
        for (QVariant &item : map)
            item = comparableTree(item);
        return map;
    }
    default:
        return value;
    }
}

} // namespace

std::optional<QString> PropertyList::xmlReadersDiffer(const QByteArray &bytes)
{
    if (bytes.startsWith("bplist00"))
        return std::nullopt;
    QString ownError;
    QString libplistError;
    const std::optional<QVariant> own = parse(bytes, &ownError);
    // These two refusals are deliberate limits of the own reader, so libplist is not even asked.
    if (!own && (ownError.contains(QStringLiteral("nested too deeply")) || ownError.contains(QStringLiteral("too large"))))
        return std::nullopt;
    const std::optional<QVariant> reference = parseXmlWithLibplist(bytes, &libplistError);
    if (own.has_value() != reference.has_value()) {
        return own ? QStringLiteral("only the own reader read it (libplist: %1)").arg(libplistError)
                   : QStringLiteral("only libplist read it (own reader: %1)").arg(ownError);
    }
    // When both refuse, they must also give the same reason.
    if (!own)
        return ownError == libplistError ? std::nullopt
                                         : std::optional<QString>(QStringLiteral("errors differ: \"%1\" / \"%2\"").arg(ownError, libplistError));
    const QVariant a = comparableTree(*own);
    const QVariant b = comparableTree(*reference);
    if (a == b)
        return std::nullopt;
    QString ownText;
    QString referenceText;
    // Each temporary QDebug writes out its text when it is destroyed at the end of the statement,
    // so both strings are complete before they are used below.
    QDebug(&ownText) << a;
    QDebug(&referenceText) << b;
    // Only the first 2000 characters of each side are shown, so two long values may look the same
    // here although they differ further on.
    return QStringLiteral("values differ:\n  own:      %1\n  libplist: %2").arg(ownText.left(2000), referenceText.left(2000));
}

std::optional<QVariant> PropertyList::parseCommandOutput(const QByteArray &bytes, QString *error)
{
    // Binary data goes through untouched: zero bytes are normal there, and replacing one byte by
    // three would shift every offset after it.
    if (bytes.startsWith("bplist00") || !bytes.contains('\0'))
        return parse(bytes, error);
    // A tool's XML that carries a raw NUL (a name holding one) still lists
    // everything else; the NUL shows as a replacement character.
    QByteArray replaced = bytes;
    // The NUL is given with an explicit length, because a plain C string would end before it.
    replaced.replace(QByteArray(1, '\0'), QByteArrayLiteral("\xEF\xBF\xBD"));
    return parse(replaced, error);
}

// The text buffer and the node tree are separate allocations, and both are released once the text
// has been copied.
QByteArray PropertyList::toXml(const QVariant &value)
{
    plist_t root = toNode(value);
    char *xml = nullptr;
    uint32_t len = 0;
    plist_to_xml(root, &xml, &len);
    QByteArray out(xml, qsizetype(len));
    free(xml);
    plist_free(root);
    return out;
}

QByteArray PropertyList::toBinary(const QVariant &value)
{
    plist_t root = toNode(value);
    char *bin = nullptr;
    uint32_t len = 0;
    plist_to_bin(root, &bin, &len);
    QByteArray out(bin, qsizetype(len));
    free(bin);
    plist_free(root);
    return out;
}

// Accepts stored strings only; QVariant::toString() would also turn a number or a Boolean into
// text.
std::optional<QString> PlistRead::string(const QVariant *value)
{
    if (!value || value->typeId() != QMetaType::QString)
        return std::nullopt;
    return *static_cast<const QString *>(value->constData()); // the type is checked: no conversion
}

std::optional<bool> PlistRead::boolean(const QVariant *value)
{
    if (!value || value->typeId() != QMetaType::Bool)
        return std::nullopt;
    return value->toBool();
}

// Booleans are refused as well, although QVariant could convert them to 0 or 1. Parsed documents
// hold integers as qint64; the other widths serve dictionaries built in code.
std::optional<qint64> PlistRead::integer(const QVariant *value)
{
    if (!value)
        return std::nullopt;
    switch (value->typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Long:
        return value->toLongLong();
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        // Values above the signed range wrap, in the same way as in fromNode.
        return qint64(value->toULongLong());
    default:
        return std::nullopt;
    }
}

namespace {
// The pointer leads into `dict` and holds only while that map lives unchanged. Null stands for a
// missing key, which the pointer overloads turn into an absent result.
const QVariant *plistReadFound(const QVariantMap &dict, const QString &key)
{
    const auto it = dict.constFind(key);
    return it == dict.cend() ? nullptr : &*it;
}
} // namespace

std::optional<QString> PlistRead::string(const QVariantMap &dict, const QString &key)
{
    return string(plistReadFound(dict, key));
}

std::optional<bool> PlistRead::boolean(const QVariantMap &dict, const QString &key)
{
    return boolean(plistReadFound(dict, key));
}

std::optional<qint64> PlistRead::integer(const QVariantMap &dict, const QString &key)
{
    return integer(plistReadFound(dict, key));
}

// An empty dictionary is returned as an empty map, which a caller can tell from a missing key.
std::optional<QVariantMap> PlistRead::dictionary(const QVariantMap &dict, const QString &key)
{
    const auto it = dict.constFind(key);
    if (it == dict.cend() || it->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return *static_cast<const QVariantMap *>(it->constData());
}

// A QStringList does not count, although toNode writes one as an array; fromNode gives every array
// as a QVariantList.
std::optional<QVariantList> PlistRead::array(const QVariantMap &dict, const QString &key)
{
    const auto it = dict.constFind(key);
    if (it == dict.cend() || it->typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return *static_cast<const QVariantList *>(it->constData());
}

} // namespace larkspire
