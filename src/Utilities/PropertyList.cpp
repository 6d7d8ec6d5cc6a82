#include "Utilities/PropertyList.h"

#include <QDateTime>
#include <QTimeZone>
#include <cstdlib>
#include <plist/plist.h>

namespace larkspire {
namespace {

// Seconds between 1970-01-01 and the property-list epoch 2001-01-01.
constexpr qint64 kAppleEpochOffset = 978307200;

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
        return QVariant(s ? QString::fromUtf8(s, qsizetype(length)) : QString());
    }
    case PLIST_DATA: {
        char *d = nullptr;
        uint64_t len = 0;
        plist_get_data_val(node, &d, &len);
        QByteArray out(d, qsizetype(len));
        free(d);
        return QVariant(out);
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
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
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        while (it) {
            char *key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, it, &key, &value);
            if (!key)
                break;
            map.insert(QString::fromUtf8(key), fromNode(value, depth + 1));
            free(key);
        }
        free(it);
        return QVariant(map);
    }
    default:
        return {};
    }
}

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
        const QVariantMap map = v.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            plist_dict_set_item(dict, it.key().toUtf8().constData(), toNode(it.value()));
        return dict;
    }
    default:
        return plist_new_string(v.toString().toUtf8().constData());
    }
}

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
    const char *trailer = data + size - 32;
    const int offsetSize = quint8(trailer[6]);
    const quint64 objectCount = bigEndian(trailer + 8, 8);
    const quint64 tableOffset = bigEndian(trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || tableOffset >= quint64(size) || objectCount > quint64(size)
        || objectCount * quint64(offsetSize) > quint64(size) - tableOffset)
        return true;
    for (quint64 i = 0; i < objectCount; ++i) {
        const quint64 offset = bigEndian(data + tableOffset + i * quint64(offsetSize), offsetSize);
        if (offset >= quint64(size))
            return true;
        const quint8 marker = quint8(data[offset]);
        const int kind = marker >> 4;
        // 0x5 ASCII, 0x6 UTF-16, 0x7 UTF-8 strings.
        if (kind < 0x5 || kind > 0x7)
            continue;
        quint64 length = marker & 0xF;
        quint64 start = offset + 1;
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
        const quint64 unit = kind == 0x6 ? 2 : 1;
        if (length > quint64(size) || start + length * unit > quint64(size))
            return true;
        for (quint64 j = 0; j < length; ++j) {
            const char *c = data + start + j * unit;
            if (c[0] == 0 && (unit == 1 || c[1] == 0))
                return true;
        }
    }
    return false;
}

} // namespace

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

std::optional<QVariant> PropertyList::parse(const QByteArray &bytes, QString *error)
{
    auto fail = [&](const char *why) -> std::optional<QVariant> {
        if (error)
            *error = QString::fromUtf8(why);
        return std::nullopt;
    };
    if (bytes.isEmpty())
        return fail("The data is empty.");
    if (const auto reason = unreadableReason(bytes)) {
        if (error)
            *error = *reason;
        return std::nullopt;
    }
    plist_t root = nullptr;
    if (bytes.startsWith("bplist00")) {
        plist_from_bin(bytes.constData(), uint32_t(bytes.size()), &root);
    } else {
        // libplist 2.2 crashes on some truncated XML without a root element, so a
        // cheap shape check comes first.
        if (!bytes.contains("<plist") && !bytes.trimmed().startsWith("<?xml"))
            return fail("The data is not in a property-list format.");
        plist_from_xml(bytes.constData(), uint32_t(bytes.size()), &root);
    }
    if (!root)
        return fail("The data couldn't be read because it isn't in the correct format.");
    QVariant value = fromNode(root, 0);
    plist_free(root);
    return value;
}

std::optional<QVariant> PropertyList::parseCommandOutput(const QByteArray &bytes, QString *error)
{
    if (bytes.startsWith("bplist00") || !bytes.contains('\0'))
        return parse(bytes, error);
    // A tool's XML that carries a raw NUL (a name holding one) still lists
    // everything else; the NUL shows as a replacement character.
    QByteArray replaced = bytes;
    replaced.replace(QByteArray(1, '\0'), QByteArrayLiteral("\xEF\xBF\xBD"));
    return parse(replaced, error);
}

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

std::optional<QString> PlistRead::string(const QVariantMap &dict, const QString &key)
{
    const auto it = dict.constFind(key);
    if (it == dict.cend() || it->typeId() != QMetaType::QString)
        return std::nullopt;
    return it->toString();
}

std::optional<bool> PlistRead::boolean(const QVariantMap &dict, const QString &key)
{
    const auto it = dict.constFind(key);
    if (it == dict.cend() || it->typeId() != QMetaType::Bool)
        return std::nullopt;
    return it->toBool();
}

std::optional<qint64> PlistRead::integer(const QVariantMap &dict, const QString &key)
{
    const auto it = dict.constFind(key);
    if (it == dict.cend())
        return std::nullopt;
    switch (it->typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Long:
        return it->toLongLong();
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        return qint64(it->toULongLong());
    default:
        return std::nullopt;
    }
}

std::optional<QVariantMap> PlistRead::dictionary(const QVariantMap &dict, const QString &key)
{
    const auto it = dict.constFind(key);
    if (it == dict.cend() || it->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return it->toMap();
}

std::optional<QVariantList> PlistRead::array(const QVariantMap &dict, const QString &key)
{
    const auto it = dict.constFind(key);
    if (it == dict.cend() || it->typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return it->toList();
}

} // namespace larkspire
