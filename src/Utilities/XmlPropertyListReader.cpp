#include "Utilities/XmlPropertyListReader.h"

#include "Utilities/XmlPlistParser.h"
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
#include <memory>
#include <utility>
#include <vector>

// Building the value tree from the scanned elements, and the reader's entry point.

namespace larkspire {
namespace {

/// A dictionary key as read: its text, and for a key that holds U+FFFD its
/// bytes too, since different bytes (invalid UTF-8) can decode to the same text.
struct TreeKey {
    QString text;
    QByteArray bytes;
    bool ambiguous = false;
};

/// An open dictionary or array.
struct TreeFrame {
    bool isDict = false;
    std::map<QString, QVariant> map; // moved into a QVariantMap when done: no copy of a key or value
    qsizetype firstItem = 0; // an array's items so far lie in TreeBuilder::m_items from here
    TreeKey keyInParent;
    // Keys holding U+FFFD, by their bytes in first-insertion order: libplist
    // keeps such keys apart and the later one in that order wins when both
    // become the same QString.
    std::vector<std::pair<TreeKey, QVariant>> ambiguous;
    QHash<QByteArray, size_t> ambiguousByBytes; // index into `ambiguous`
};

/// The QVariant tree of a document, built as the reader tells it.
class TreeBuilder final : public XmlPropertyListReader::Handler {
public:
    std::optional<QVariant> root;

    void key(const XmlPropertyListReader::Text &text) override
    {
        const QByteArrayView bytes = text.bytes();
        m_key.text = text.toString();
        m_key.ambiguous = false;
        for (char c : bytes) {
            if (quint8(c) >= 0x80) {
                m_key.ambiguous = m_key.text.contains(QChar::ReplacementCharacter);
                break;
            }
        }
        m_key.bytes = m_key.ambiguous ? bytes.toByteArray() : QByteArray();
    }
    void beginDictionary() override { begin(true); }
    void beginArray() override { begin(false); }
    void end() override
    {
        TreeFrame frame = std::move(m_frames.back());
        m_frames.pop_back();
        m_key = {}; // a key without a value is dropped
        add(finished(frame), std::move(frame.keyInParent));
    }
    void string(const XmlPropertyListReader::Text &text) override { add(QVariant(text.toString())); }
    void integer(qint64 value) override { add(QVariant(value)); }
    void real(double value) override { add(QVariant(value)); }
    void boolean(bool value) override { add(QVariant(value)); }
    void data(QByteArrayView base64) override
    {
        QByteArray bytes;
        if (!base64.isEmpty())
            bytes = XmlPropertyListText::base64(base64.data(), base64.size());
        add(QVariant(bytes));
    }
    void date(qint64 seconds) override
    {
        add(QVariant(QDateTime::fromMSecsSinceEpoch(seconds * 1000, QTimeZone::utc())));
    }

private:
    void begin(bool isDict)
    {
        TreeFrame frame;
        frame.isDict = isDict;
        frame.firstItem = qsizetype(m_items.size());
        frame.keyInParent = std::move(m_key);
        m_key = {};
        m_frames.push_back(std::move(frame));
    }
    void add(QVariant &&value) { add(std::move(value), std::exchange(m_key, {})); }
    void add(QVariant &&value, TreeKey &&key)
    {
        if (m_frames.empty())
            root = std::move(value);
        else
            insertInto(m_frames.back(), std::move(key), std::move(value));
    }
    QVariant finished(TreeFrame &frame);
    void insertInto(TreeFrame &frame, TreeKey &&key, QVariant &&value);

    std::vector<TreeFrame> m_frames;
    std::vector<QVariant> m_items; // items of the open arrays, innermost last
    TreeKey m_key;
};

QVariant TreeBuilder::finished(TreeFrame &frame)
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

void TreeBuilder::insertInto(TreeFrame &frame, TreeKey &&key, QVariant &&value)
{
    if (!frame.isDict) {
        m_items.push_back(std::move(value));
        return;
    }
    if (key.ambiguous) {
        if (const auto found = frame.ambiguousByBytes.constFind(key.bytes); found != frame.ambiguousByBytes.cend()) {
            frame.ambiguous[*found].second = std::move(value);
            return;
        }
        frame.ambiguousByBytes.insert(key.bytes, frame.ambiguous.size());
        frame.ambiguous.emplace_back(std::move(key), std::move(value));
        return;
    }
    // Tools write their keys sorted: the end is the right place to look first.
    frame.map.insert_or_assign(frame.map.cend(), std::move(key.text), std::move(value));
}

} // namespace

QString XmlPropertyListReader::Text::toString() const
{
    return m_parser->decoded(m_bytes, m_inInput);
}

bool XmlPlistParser::valueMayFollow()
{
    if (m_open.empty())
        return true;
    if (m_open.back() && !m_hasKey)
        return false; // a value without a key
    if (int(m_open.size()) >= XmlPropertyListReader::kMaxDepth + 1) {
        m_failure = XmlPlistFailure::TooDeep;
        return false;
    }
    return true;
}

void XmlPlistParser::valueTold()
{
    if (m_open.empty()) {
        m_hasRoot = true;
        m_done = true; // a single value is the whole document
    }
}

bool XmlPlistParser::openContainer(bool isDict, bool isEmpty)
{
    const bool first = m_open.empty();
    if (!valueMayFollow())
        return false;
    if (isDict)
        m_handler.beginDictionary();
    else
        m_handler.beginArray();
    if (isEmpty && !first) {
        m_handler.end();
        return true;
    }
    m_hasRoot = true;
    m_open.push_back(isDict);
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
    m_open.pop_back();
    m_handler.end();
    if (m_open.empty())
        m_done = true;
    return true;
}

std::optional<XmlPlistFailure> XmlPlistParser::run()
{
    bool hasContent = false;
    const auto fail = [this]() { return m_failure.value_or(XmlPlistFailure::Malformed); };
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
        qsizetype nameLength = 0;
        bool isEmpty = false;
        XmlPlistTag tag = XmlPlistTag::Unknown;
        if (const auto plain = xmlPlistPlainTag(m_pos, left())) {
            tag = plain->tag;
            nameLength = plain->nameLength;
            isEmpty = plain->isEmpty;
            m_pos += plain->length;
        } else {
            findNameEnd();
            if (m_pos >= m_end)
                return fail();
            nameLength = m_pos - nameStart;
            if (*m_pos != '>')
                findNext(kXmlPlistTagEnd.table, true); // attributes
            if (m_pos >= m_end || *m_pos != '>')
                return fail();
            if (m_pos[-1] == '/') {
                isEmpty = true;
                if (m_pos - nameStart - 1 < nameLength)
                    nameLength = m_pos - nameStart - 1;
            }
            ++m_pos;
            tag = xmlPlistTag(nameStart, nameLength);
        }
        const QByteArrayView name(nameStart, nameLength);

        if (tag == XmlPlistTag::Plist) {
            hasContent = false;
            if (m_path.empty() && !m_open.empty())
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
            const XmlPropertyListReader::Text text(this, bytes, storage.isEmpty());
            // An empty <key/> is an empty string, and a key where no key is
            // wanted (a second one, or outside a dictionary) is a string too.
            if (!isEmpty && tag == XmlPlistTag::Key && !m_hasKey && !m_open.empty() && m_open.back()) {
                m_handler.key(text);
                m_hasKey = true;
                continue;
            }
            ok = valueMayFollow();
            if (ok) {
                m_handler.string(text);
                valueTold();
            }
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
                unsigned long long magnitude = 0;
                bool overflow = false;
                if (text[0] >= '1' && text[0] <= '9') {
                    // Plain decimal, as tools write their figures: read here, as
                    // strtoull would, while it surely fits.
                    int digits = 0;
                    const char *at = text;
                    for (; *at >= '0' && *at <= '9' && digits < 19; ++at, ++digits)
                        magnitude = magnitude * 10 + unsigned(*at - '0');
                    if (*at >= '0' && *at <= '9') {
                        errno = 0;
                        magnitude = std::strtoull(text, nullptr, 10);
                        overflow = errno == ERANGE;
                    }
                } else {
                    errno = 0;
                    magnitude = std::strtoull(text, nullptr, 0);
                    overflow = errno == ERANGE;
                }
                if (overflow || (negative && magnitude > (1ULL << 63)))
                    return XmlPlistFailure::IntegerOutOfRange;
                // Above the signed range it wraps, as the tools' reader kept it.
                number = qint64(negative ? 0 - magnitude : magnitude);
            }
            ok = valueMayFollow();
            if (ok) {
                m_handler.integer(number);
                valueTold();
            }
        } else if (tag == XmlPlistTag::Real) {
            double number = 0;
            if (!isEmpty) {
                XmlPlistTextParts parts;
                if (!readText(name, true, &parts))
                    return fail();
                QByteArray storage;
                number = strtod_l(numberText(parts, storage), nullptr, xmlPlistCLocale());
            }
            ok = valueMayFollow();
            if (ok) {
                m_handler.real(number);
                valueTold();
            }
        } else if (tag == XmlPlistTag::True || tag == XmlPlistTag::False) {
            if (!isEmpty && !readText(name, true, nullptr))
                return fail();
            ok = valueMayFollow();
            if (ok) {
                m_handler.boolean(tag == XmlPlistTag::True);
                valueTold();
            }
        } else if (tag == XmlPlistTag::Data) {
            QByteArrayView base64;
            if (!isEmpty) {
                XmlPlistTextParts parts;
                if (!readText(name, true, &parts))
                    return fail();
                // Only the first part counts (text split by a comment or CDATA
                // lost its rest before too).
                if (!parts.isEmpty() && parts[0].length > 0)
                    base64 = QByteArrayView(parts[0].begin, parts[0].length);
            }
            ok = valueMayFollow();
            if (ok) {
                m_handler.data(base64);
                valueTold();
            }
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
            ok = valueMayFollow();
            if (ok) {
                m_handler.date(seconds);
                valueTold();
            }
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
    }
    if (m_done)
        return std::nullopt;
    if (!m_path.empty())
        return fail();
    if (!m_open.empty()) {
        // The empty root that was left open.
        m_handler.end();
        return std::nullopt;
    }
    if (!m_hasRoot)
        return XmlPlistFailure::Malformed;
    return std::nullopt;
}

std::optional<XmlPropertyListReader::Failure> XmlPropertyListReader::scan(QByteArrayView xml, Handler &handler)
{
    // The parser is large (its cache of decoded texts): not on the stack.
    const auto parser = std::make_unique<XmlPlistParser>(xml, handler);
    return parser->run();
}

XmlPropertyListReader::Outcome XmlPropertyListReader::read(QByteArrayView xml)
{
    TreeBuilder tree;
    if (const auto failure = scan(xml, tree))
        return {std::nullopt, *failure};
    return {std::move(tree.root), Failure::Malformed};
}

} // namespace larkspire
