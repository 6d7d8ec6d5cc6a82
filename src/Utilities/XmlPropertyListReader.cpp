#include "Utilities/XmlPropertyListReader.h"

#include "Utilities/XmlPropertyListText.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>
#include <QVarLengthArray>
#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <locale.h>
#include <map>
#include <utility>
#include <vector>

// The reading rules below follow libplist 2.2's XML reader step by step (its
// scanning, its errors and its odd acceptances), since tools' answers were
// read with it and callers rely on what it gave; the header lists where the
// results part.

namespace larkspire {
namespace {

using XmlPlistFailure = XmlPropertyListReader::Failure;
using XmlPlistOutcome = XmlPropertyListReader::Outcome;

// Seconds between 1970-01-01 and the property-list epoch 2001-01-01.
constexpr qint64 kXmlPlistAppleEpoch = 978307200;

struct XmlPlistTextPart {
    const char *begin;
    qsizetype length;
    bool cdata;
};
using XmlPlistTextParts = QVarLengthArray<XmlPlistTextPart, 2>;

enum class XmlPlistPathItem : quint8 { Plist, Dict, Array };

enum class XmlPlistTag : quint8 {
    Plist, PlistEnd, Dict, DictEnd, Array, ArrayEnd, Key, String, Integer, Real, True, False, Data, Date, Unknown
};

/// An element name as one of the known ones (exact, case-sensitive).
XmlPlistTag xmlPlistTag(const char *name, qsizetype length)
{
    const auto is = [&](const char *word, qsizetype n) { return length == n && std::memcmp(name, word, size_t(n)) == 0; };
    if (length == 0)
        return XmlPlistTag::Unknown;
    switch (name[0]) {
    case 'k':
        return is("key", 3) ? XmlPlistTag::Key : XmlPlistTag::Unknown;
    case 's':
        return is("string", 6) ? XmlPlistTag::String : XmlPlistTag::Unknown;
    case 'i':
        return is("integer", 7) ? XmlPlistTag::Integer : XmlPlistTag::Unknown;
    case 'r':
        return is("real", 4) ? XmlPlistTag::Real : XmlPlistTag::Unknown;
    case 't':
        return is("true", 4) ? XmlPlistTag::True : XmlPlistTag::Unknown;
    case 'f':
        return is("false", 5) ? XmlPlistTag::False : XmlPlistTag::Unknown;
    case 'a':
        return is("array", 5) ? XmlPlistTag::Array : XmlPlistTag::Unknown;
    case 'p':
        return is("plist", 5) ? XmlPlistTag::Plist : XmlPlistTag::Unknown;
    case 'd':
        if (is("dict", 4))
            return XmlPlistTag::Dict;
        if (is("data", 4))
            return XmlPlistTag::Data;
        return is("date", 4) ? XmlPlistTag::Date : XmlPlistTag::Unknown;
    case '/':
        if (is("/dict", 5))
            return XmlPlistTag::DictEnd;
        if (is("/array", 6))
            return XmlPlistTag::ArrayEnd;
        return is("/plist", 6) ? XmlPlistTag::PlistEnd : XmlPlistTag::Unknown;
    default:
        return XmlPlistTag::Unknown;
    }
}

/// A dictionary key as read: its text, and for a key that holds U+FFFD its
/// bytes too, since different bytes (invalid UTF-8) can decode to the same text.
struct XmlPlistKey {
    QString text;
    QByteArray bytes;
    bool ambiguous = false;
};

/// An open dictionary or array.
struct XmlPlistFrame {
    bool isDict = false;
    std::map<QString, QVariant> map; // moved into a QVariantMap when done: no copy of a key or value
    qsizetype firstItem = 0; // an array's items so far lie in XmlPlistParser::m_items from here
    XmlPlistKey keyInParent;
    // Keys holding U+FFFD, by their bytes in first-insertion order: libplist
    // keeps such keys apart and the later one in that order wins when both
    // become the same QString.
    std::vector<std::pair<XmlPlistKey, QVariant>> ambiguous;
    QHash<QByteArray, size_t> ambiguousByBytes; // index into `ambiguous`
};

/// A set of characters to stop at, as a table.
struct XmlPlistStops {
    bool table[256] = {};
    constexpr explicit XmlPlistStops(const char *chars)
    {
        for (; *chars; ++chars)
            table[quint8(*chars)] = true;
    }
};
constexpr XmlPlistStops kXmlPlistNameEnd(" \r\n\t<>");
constexpr XmlPlistStops kXmlPlistTagEnd("<>");
constexpr XmlPlistStops kXmlPlistDoctypeStop(" \t\r\n[>");

locale_t xmlPlistCLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

class XmlPlistParser
{
public:
    explicit XmlPlistParser(QByteArrayView xml)
        : m_pos(xml.data())
        , m_end(xml.data() + xml.size())
    {
    }

    XmlPlistOutcome run();

private:
    qsizetype left() const { return m_end - m_pos; }
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    void skipBlanks()
    {
        while (m_pos < m_end && isBlank(*m_pos))
            ++m_pos;
    }
    void findChar(char c)
    {
        const void *hit = std::memchr(m_pos, c, size_t(left()));
        m_pos = hit ? static_cast<const char *>(hit) : m_end;
    }
    bool skipQuoted()
    {
        ++m_pos;
        findChar('"');
        return m_pos < m_end;
    }
    void findStr(const char *text, qsizetype length, bool quotes);
    /// Moves to the next character of `stops` (a set from xmlPlistStops), past
    /// quoted text when `quotes`.
    void findNext(const bool *stops, bool quotes);
    bool readText(QByteArrayView tag, bool skipLeadingBlanks, XmlPlistTextParts *parts);

    bool stringBytes(const XmlPlistTextParts &parts, QByteArrayView &view, QByteArray &storage) const;
    static QByteArray joined(const XmlPlistTextParts &parts);
    static const char *numberText(const XmlPlistTextParts &parts, QByteArray &storage);

    bool addValue(QVariant &&value);
    bool openContainer(bool isDict, bool isEmpty);
    bool closeContainer(XmlPlistPathItem kind);
    bool insertInto(XmlPlistFrame &frame, XmlPlistKey &&key, QVariant &&value);
    QVariant finished(XmlPlistFrame &frame);
    QString decoded(QByteArrayView bytes, bool inInput);

    XmlPlistOutcome failed(XmlPlistFailure why)
    {
        return {std::nullopt, why};
    }

    const char *m_pos;
    const char *m_end;
    std::vector<XmlPlistPathItem> m_path;
    std::vector<XmlPlistFrame> m_frames;
    std::vector<QVariant> m_items; // items of the open arrays, innermost last
    std::optional<QVariant> m_root;
    bool m_done = false; // the root is complete; the rest is not read
    bool m_hasKey = false;
    XmlPlistKey m_key;
    std::optional<XmlPlistFailure> m_failure;
    // Keys and short strings come again and again (every volume has the same
    // keys, every identifier is listed twice): one decoded copy is shared.
    struct CachedText {
        QByteArrayView bytes;
        QString text;
    };
    static constexpr int kCacheSize = 256;
    static constexpr qsizetype kCachedLength = 48;
    CachedText m_cache[kCacheSize];
};

QString XmlPlistParser::decoded(QByteArrayView bytes, bool inInput)
{
    if (!inInput || bytes.size() > kCachedLength || bytes.isEmpty())
        return QString::fromUtf8(bytes);
    // Length, head and tail tell most keys and identifiers apart.
    quint64 head = 0;
    quint64 tail = 0;
    const size_t n = size_t(bytes.size());
    std::memcpy(&head, bytes.data(), std::min<size_t>(n, 8));
    if (n > 8)
        std::memcpy(&tail, bytes.data() + n - 8, 8);
    const quint64 hash = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ n;
    CachedText &slot = m_cache[(hash >> 32 ^ hash) % kCacheSize];
    if (slot.bytes.size() == bytes.size() && std::memcmp(slot.bytes.data(), bytes.data(), size_t(bytes.size())) == 0)
        return slot.text;
    slot.bytes = bytes;
    slot.text = QString::fromUtf8(bytes);
    return slot.text;
}

void XmlPlistParser::findStr(const char *text, qsizetype length, bool quotes)
{
    while (left() > length) {
        if (std::memcmp(m_pos, text, size_t(length)) == 0)
            break;
        if (quotes && *m_pos == '"' && !skipQuoted())
            return;
        ++m_pos;
    }
}

void XmlPlistParser::findNext(const bool *stops, bool quotes)
{
    while (m_pos < m_end) {
        if (quotes && *m_pos == '"' && !skipQuoted())
            return;
        if (stops[quint8(*m_pos)])
            return;
        ++m_pos;
    }
}

bool XmlPlistParser::readText(QByteArrayView tag, bool skipLeadingBlanks, XmlPlistTextParts *parts)
{
    if (skipLeadingBlanks)
        skipBlanks();
    const char *p = nullptr;
    const char *q = nullptr;
    while (true) {
        p = m_pos;
        findChar('<');
        if (m_pos >= m_end)
            return false;
        q = m_pos++;
        if (m_pos >= m_end)
            return false;
        if (*m_pos == '/')
            break;
        if (*m_pos != '!')
            return false;
        ++m_pos;
        if (left() <= 1)
            return false;
        if (m_pos[0] == '-' && m_pos[1] == '-') {
            if (parts)
                parts->append({p, q - p, false});
            m_pos += 2;
            findStr("-->", 3, false);
            if (left() < 3 || std::memcmp(m_pos, "-->", 3) != 0)
                return false;
            m_pos += 3;
        } else if (*m_pos == '[') {
            ++m_pos;
            if (left() <= 8 || std::memcmp(m_pos, "CDATA[", 6) != 0)
                return false;
            if (parts && q > p)
                parts->append({p, q - p, false});
            m_pos += 6;
            const char *start = m_pos;
            findStr("]]>", 3, false);
            if (left() < 3 || std::memcmp(m_pos, "]]>", 3) != 0)
                return false;
            if (parts)
                parts->append({start, m_pos - start, true});
            m_pos += 3;
        } else {
            return false;
        }
    }
    ++m_pos;
    if (left() <= tag.size() || std::memcmp(m_pos, tag.data(), size_t(tag.size())) != 0)
        return false;
    m_pos += tag.size();
    skipBlanks();
    if (m_pos >= m_end || *m_pos != '>')
        return false;
    ++m_pos;
    if (parts && q > p)
        parts->append({p, q - p, false});
    return true;
}

bool XmlPlistParser::stringBytes(const XmlPlistTextParts &parts, QByteArrayView &view, QByteArray &storage) const
{
    if (parts.isEmpty()) {
        view = {};
        return true;
    }
    if (parts.size() == 1
        && (parts[0].cdata || !std::memchr(parts[0].begin, '&', size_t(parts[0].length)))) {
        view = QByteArrayView(parts[0].begin, parts[0].length);
        return true;
    }
    for (const XmlPlistTextPart &part : parts) {
        if (part.cdata)
            storage.append(part.begin, part.length);
        else if (!XmlPropertyListText::appendUnescaped(storage, part.begin, part.length))
            return false;
    }
    view = storage;
    return true;
}

QByteArray XmlPlistParser::joined(const XmlPlistTextParts &parts)
{
    QByteArray out;
    for (const XmlPlistTextPart &part : parts)
        out.append(part.begin, part.length);
    return out;
}

/// A number's text, ending before a character no number reads on: a single
/// part is read in place (it is followed by "<" or "]").
const char *XmlPlistParser::numberText(const XmlPlistTextParts &parts, QByteArray &storage)
{
    if (parts.isEmpty())
        return "";
    if (parts.size() == 1)
        return parts[0].begin;
    storage = joined(parts);
    return storage.constData();
}

QVariant XmlPlistParser::finished(XmlPlistFrame &frame)
{
    if (!frame.isDict) {
        // Gathered on one stack and moved once: no array grows step by step.
        QVariantList list;
        list.reserve(qsizetype(m_items.size()) - frame.firstItem);
        for (auto it = m_items.begin() + frame.firstItem; it != m_items.end(); ++it)
            list.append(std::move(*it));
        m_items.resize(size_t(frame.firstItem));
        return QVariant(std::move(list));
    }
    for (auto &[key, value] : frame.ambiguous)
        frame.map.insert_or_assign(std::move(key.text), std::move(value));
    return QVariant(QVariantMap(std::move(frame.map)));
}

bool XmlPlistParser::insertInto(XmlPlistFrame &frame, XmlPlistKey &&key, QVariant &&value)
{
    if (!frame.isDict) {
        m_items.push_back(std::move(value));
        return true;
    }
    if (key.ambiguous) {
        if (const auto found = frame.ambiguousByBytes.constFind(key.bytes); found != frame.ambiguousByBytes.cend()) {
            frame.ambiguous[*found].second = std::move(value);
            return true;
        }
        frame.ambiguousByBytes.insert(key.bytes, frame.ambiguous.size());
        frame.ambiguous.emplace_back(std::move(key), std::move(value));
        return true;
    }
    // Tools write their keys sorted: the end is the right place to look first.
    frame.map.insert_or_assign(frame.map.cend(), std::move(key.text), std::move(value));
    return true;
}

/// A finished value goes to the open container, or becomes the root.
bool XmlPlistParser::addValue(QVariant &&value)
{
    if (!m_root && m_frames.empty()) {
        m_root = std::move(value);
        m_done = true; // a single value is the whole document
        return true;
    }
    XmlPlistFrame &parent = m_frames.back();
    if (parent.isDict && !m_hasKey)
        return false; // a value without a key
    if (int(m_frames.size()) >= XmlPropertyListReader::kMaxDepth + 1) {
        m_failure = XmlPlistFailure::TooDeep;
        return false;
    }
    return insertInto(parent, std::move(m_key), std::move(value));
}

bool XmlPlistParser::openContainer(bool isDict, bool isEmpty)
{
    const bool first = !m_root && m_frames.empty();
    if (!first) {
        if (m_frames.back().isDict && !m_hasKey)
            return false;
        if (int(m_frames.size()) >= XmlPropertyListReader::kMaxDepth + 1) {
            m_failure = XmlPlistFailure::TooDeep;
            return false;
        }
    }
    if (isEmpty && !first) {
        QVariant empty = isDict ? QVariant(QVariantMap()) : QVariant(QVariantList());
        return insertInto(m_frames.back(), std::move(m_key), std::move(empty));
    }
    XmlPlistFrame frame;
    frame.isDict = isDict;
    frame.firstItem = qsizetype(m_items.size());
    if (!first)
        frame.keyInParent = std::move(m_key);
    m_frames.push_back(std::move(frame));
    // An empty root stays open to what follows it, as it did; it is never
    // closed by a tag of its own.
    if (!isEmpty)
        m_path.push_back(isDict ? XmlPlistPathItem::Dict : XmlPlistPathItem::Array);
    return true;
}

bool XmlPlistParser::closeContainer(XmlPlistPathItem kind)
{
    if (m_path.empty() || m_path.back() != kind)
        return false;
    m_path.pop_back();
    XmlPlistFrame frame = std::move(m_frames.back());
    m_frames.pop_back();
    QVariant value = finished(frame);
    if (m_frames.empty()) {
        m_root = std::move(value);
        m_done = true;
        return true;
    }
    return insertInto(m_frames.back(), std::move(frame.keyInParent), std::move(value));
}

XmlPlistOutcome XmlPlistParser::run()
{
    bool hasContent = false;
    const auto fail = [this]() { return failed(m_failure.value_or(XmlPlistFailure::Malformed)); };
    while (m_pos < m_end && !m_done) {
        skipBlanks();
        if (m_pos >= m_end)
            break;
        if (*m_pos != '<')
            return fail();
        ++m_pos;
        if (m_pos >= m_end)
            return fail();
        if (*m_pos == '?') {
            findStr("?>", 2, true);
            if (left() < 2 || std::memcmp(m_pos, "?>", 2) != 0)
                return fail();
            m_pos += 2;
            continue;
        }
        if (*m_pos == '!') {
            if (left() > 3 && std::memcmp(m_pos, "!--", 3) == 0) {
                m_pos += 3;
                findStr("-->", 3, false);
                if (left() < 3 || std::memcmp(m_pos, "-->", 3) != 0)
                    return fail();
                m_pos += 3;
            } else if (left() > 8 && std::memcmp(m_pos, "!DOCTYPE", 8) == 0) {
                m_pos += 8;
                bool internalSubset = false;
                while (m_pos < m_end) {
                    findNext(kXmlPlistDoctypeStop.table, true);
                    if (m_pos >= m_end)
                        return fail();
                    if (*m_pos == '[') {
                        internalSubset = true;
                        break;
                    }
                    if (*m_pos == '>') {
                        ++m_pos;
                        break;
                    }
                    skipBlanks();
                }
                if (internalSubset) {
                    findStr("]>", 2, true);
                    if (left() < 2 || std::memcmp(m_pos, "]>", 2) != 0)
                        return fail();
                    m_pos += 2;
                }
            } else {
                return fail();
            }
            continue;
        }

        const char *nameStart = m_pos;
        findNext(kXmlPlistNameEnd.table, false);
        if (m_pos >= m_end)
            return fail();
        qsizetype nameLength = m_pos - nameStart;
        if (*m_pos != '>')
            findNext(kXmlPlistTagEnd.table, true); // attributes
        if (m_pos >= m_end || *m_pos != '>')
            return fail();
        bool isEmpty = false;
        if (m_pos[-1] == '/') {
            isEmpty = true;
            if (m_pos - nameStart - 1 < nameLength)
                nameLength = m_pos - nameStart - 1;
        }
        ++m_pos;
        const QByteArrayView name(nameStart, nameLength);
        const XmlPlistTag tag = xmlPlistTag(nameStart, nameLength);

        if (tag == XmlPlistTag::Plist) {
            hasContent = false;
            if (m_path.empty() && (m_root || !m_frames.empty()))
                break; // no second top-level <plist>
            if (isEmpty)
                return fail();
            m_path.push_back(XmlPlistPathItem::Plist);
            continue;
        }
        if (tag == XmlPlistTag::PlistEnd) {
            if (!hasContent || m_path.empty() || m_path.back() != XmlPlistPathItem::Plist)
                return fail();
            m_path.pop_back();
            continue;
        }
        hasContent = true;

        bool ok = true;
        if (tag == XmlPlistTag::Dict || tag == XmlPlistTag::Array) {
            ok = openContainer(tag == XmlPlistTag::Dict, isEmpty);
        } else if (tag == XmlPlistTag::Key || tag == XmlPlistTag::String) {
            QByteArrayView bytes;
            QByteArray storage;
            if (!isEmpty) {
                XmlPlistTextParts parts;
                if (!readText(name, false, &parts) || !stringBytes(parts, bytes, storage))
                    return fail();
            }
            QString text = decoded(bytes, storage.isEmpty());
            // An empty <key/> is an empty string, and a key where no key is
            // wanted (a second one, or outside a dictionary) is a string too.
            if (!isEmpty && tag == XmlPlistTag::Key && !m_hasKey && !m_frames.empty() && m_frames.back().isDict) {
                m_key.text = std::move(text);
                m_key.ambiguous = false;
                for (char c : bytes) {
                    if (quint8(c) >= 0x80) {
                        m_key.ambiguous = m_key.text.contains(QChar::ReplacementCharacter);
                        break;
                    }
                }
                m_key.bytes = m_key.ambiguous ? bytes.toByteArray() : QByteArray();
                m_hasKey = true;
                continue;
            }
            ok = addValue(QVariant(std::move(text)));
        } else if (tag == XmlPlistTag::Integer) {
            qint64 number = 0;
            if (!isEmpty) {
                XmlPlistTextParts parts;
                if (!readText(name, true, &parts))
                    return fail();
                QByteArray storage;
                const char *text = numberText(parts, storage);
                bool negative = false;
                if (text[0] == '-' || text[0] == '+') {
                    negative = text[0] == '-';
                    ++text;
                }
                errno = 0;
                const unsigned long long magnitude = std::strtoull(text, nullptr, 0);
                if (errno == ERANGE || (negative && magnitude > (1ULL << 63)))
                    return failed(XmlPlistFailure::IntegerOutOfRange);
                // Above the signed range it wraps, as the tools' reader kept it.
                number = qint64(negative ? 0 - magnitude : magnitude);
            }
            ok = addValue(QVariant(number));
        } else if (tag == XmlPlistTag::Real) {
            double number = 0;
            if (!isEmpty) {
                XmlPlistTextParts parts;
                if (!readText(name, true, &parts))
                    return fail();
                QByteArray storage;
                number = strtod_l(numberText(parts, storage), nullptr, xmlPlistCLocale());
            }
            ok = addValue(QVariant(number));
        } else if (tag == XmlPlistTag::True || tag == XmlPlistTag::False) {
            if (!isEmpty && !readText(name, true, nullptr))
                return fail();
            ok = addValue(QVariant(tag == XmlPlistTag::True));
        } else if (tag == XmlPlistTag::Data) {
            QByteArray data;
            if (!isEmpty) {
                XmlPlistTextParts parts;
                if (!readText(name, true, &parts))
                    return fail();
                // Only the first part counts (text split by a comment or CDATA
                // lost its rest before too).
                if (!parts.isEmpty() && parts[0].length > 0)
                    data = XmlPropertyListText::base64(parts[0].begin, parts[0].length);
            }
            ok = addValue(QVariant(data));
        } else if (tag == XmlPlistTag::Date) {
            qint64 seconds = kXmlPlistAppleEpoch; // <date/> is the epoch
            if (!isEmpty) {
                XmlPlistTextParts parts;
                if (!readText(name, true, &parts))
                    return fail();
                seconds = 0;
                qsizetype total = 0;
                for (const XmlPlistTextPart &part : parts)
                    total += part.length;
                if (!parts.isEmpty() && total >= 11 && total < 32) {
                    // Up to the first part's end, as before.
                    char text[32] = {};
                    std::memcpy(text, parts[0].begin, size_t(parts[0].length));
                    struct tm fields;
                    std::memset(&fields, 0, sizeof fields);
                    strptime(text, "%Y-%m-%dT%H:%M:%SZ", &fields);
                    seconds = qint64(timegm(&fields));
                }
            }
            ok = addValue(QVariant(QDateTime::fromMSecsSinceEpoch(seconds * 1000, QTimeZone::utc())));
        } else if (tag == XmlPlistTag::DictEnd) {
            ok = closeContainer(XmlPlistPathItem::Dict);
        } else if (tag == XmlPlistTag::ArrayEnd) {
            ok = closeContainer(XmlPlistPathItem::Array);
        } else {
            ok = false; // an unknown element
        }
        if (!ok)
            return fail();
        m_hasKey = false;
        m_key = {};
    }
    if (m_done)
        return {std::move(m_root), XmlPlistFailure::Malformed};
    if (!m_path.empty())
        return fail();
    if (!m_frames.empty()) {
        // The empty root that was left open.
        m_root = finished(m_frames.front());
    }
    return {std::move(m_root), XmlPlistFailure::Malformed};
}

} // namespace

XmlPropertyListReader::Outcome XmlPropertyListReader::read(QByteArrayView xml)
{
    return XmlPlistParser(xml).run();
}

} // namespace larkspire
