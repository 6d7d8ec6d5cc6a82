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
#include <utility>
#include <vector>

// Building the value tree from the scanned elements, and the reader's entry point.

namespace larkspire {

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

XmlPropertyListReader::Outcome XmlPropertyListReader::read(QByteArrayView xml)
{
    return XmlPlistParser(xml).run();
}

} // namespace larkspire
