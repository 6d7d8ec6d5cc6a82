/*
 * Moves the parser's cursor over the XML bytes and passes text on as views into them, copying only
 * to join or unescape pieces. Once run() has classified a start tag, readText collects the
 * element's character data as parts and consumes its end tag. stringBytes turns the parts into
 * bytes for decoded, while numberText gives the number parsers a C string. A false return from
 * readText or stringBytes makes run() fail the document.
 */
#include "Utilities/XmlPlistParser.h"

#include "Utilities/XmlPropertyListText.h"

#include <algorithm>
#include <cstring>

// Scanning the XML text: element names, character data and how it decodes.

namespace larkspire {

// Only containers and plist have end tags here, because readText consumes the others; a stray
// "</key>" arrives as "/key" and is Unknown, which run() rejects.
XmlPlistTag xmlPlistTag(const char *name, qsizetype length)
{
    // By length, then against constant words (compared as whole integers).
    switch (length) {
    case 3:
        return std::memcmp(name, "key", 3) == 0 ? XmlPlistTag::Key : XmlPlistTag::Unknown;
    case 4:
        if (std::memcmp(name, "dict", 4) == 0)
            return XmlPlistTag::Dict;
        if (std::memcmp(name, "true", 4) == 0)
            return XmlPlistTag::True;
        if (std::memcmp(name, "real", 4) == 0)
            return XmlPlistTag::Real;
        if (std::memcmp(name, "data", 4) == 0)
            return XmlPlistTag::Data;
        return std::memcmp(name, "date", 4) == 0 ? XmlPlistTag::Date : XmlPlistTag::Unknown;
    case 5:
        if (std::memcmp(name, "/dict", 5) == 0)
            return XmlPlistTag::DictEnd;
        if (std::memcmp(name, "array", 5) == 0)
            return XmlPlistTag::Array;
        if (std::memcmp(name, "false", 5) == 0)
            return XmlPlistTag::False;
        return std::memcmp(name, "plist", 5) == 0 ? XmlPlistTag::Plist : XmlPlistTag::Unknown;
    case 6:
        if (std::memcmp(name, "string", 6) == 0)
            return XmlPlistTag::String;
        if (std::memcmp(name, "/array", 6) == 0)
            return XmlPlistTag::ArrayEnd;
        return std::memcmp(name, "/plist", 6) == 0 ? XmlPlistTag::PlistEnd : XmlPlistTag::Unknown;
    case 7:
        return std::memcmp(name, "integer", 7) == 0 ? XmlPlistTag::Integer : XmlPlistTag::Unknown;
    default:
        return XmlPlistTag::Unknown;
    }
}

// Slots keep views, not copies, so only bytes of the document itself may be cached; unescaped text
// lives in a short-lived buffer of run() and would leave a slot dangling.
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
    // Texts of equal length that differ only in the middle share a hash, so the bytes decide; an
    // unused slot has size 0 and never matches.
    if (slot.hash == hash && slot.bytes.size() == bytes.size()
        && std::memcmp(slot.bytes.data(), bytes.data(), size_t(bytes.size())) == 0)
        return slot.text;
    slot.hash = hash;
    slot.bytes = bytes;
    slot.text = QString::fromUtf8(bytes);
    return slot.text;
}

void XmlPlistParser::findStr(const char *text, qsizetype length, bool quotes)
{
    // A match in the last `length` bytes is not tested here, so callers must compare once more to
    // tell a match from the end of the input.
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
        // skipQuoted stops on the closing quote, which is then stepped over, so a ">" inside an
        // attribute value does not end the tag.
        if (quotes && *m_pos == '"' && !skipQuoted())
            return;
        if (stops[quint8(*m_pos)])
            return;
        ++m_pos;
    }
}

// Starts just past the start tag and ends just past the end tag. Comments and CDATA cut the text:
// "12<!-- x -->34" gives the parts "12" and "34". A child element fails, and a null `parts` only
// skips the text.
bool XmlPlistParser::readText(QByteArrayView tag, bool skipLeadingBlanks, XmlPlistTextParts *parts)
{
    if (skipLeadingBlanks)
        skipBlanks();
    const char *p = nullptr;
    const char *q = nullptr;
    bool entity = false;
    while (true) {
        p = m_pos;
        findChar('<');
        if (m_pos >= m_end)
            return false;
        entity = std::memchr(p, '&', size_t(m_pos - p)) != nullptr;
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
                parts->append({p, q - p, false, entity});
            m_pos += 2;
            findStr("-->", 3, false);
            if (left() < 3 || std::memcmp(m_pos, "-->", 3) != 0)
                return false;
            m_pos += 3;
        } else if (*m_pos == '[') {
            ++m_pos;
            // At least nine bytes must follow: six for "CDATA[" and three for "]]>".
            if (left() <= 8 || std::memcmp(m_pos, "CDATA[", 6) != 0)
                return false;
            if (parts && q > p)
                parts->append({p, q - p, false, entity});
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
    if (left() <= tag.size())
        return false;
    if (std::memcmp(m_pos, tag.data(), size_t(tag.size())) != 0)
        return false;
    m_pos += tag.size();
    skipBlanks();
    if (m_pos >= m_end || *m_pos != '>')
        return false;
    ++m_pos;
    if (parts && q > p)
        parts->append({p, q - p, false, entity});
    return true;
}

bool XmlPlistParser::stringBytes(const XmlPlistTextParts &parts, QByteArrayView &view, QByteArray &storage) const
{
    if (parts.isEmpty()) {
        view = {};
        return true;
    }
    // CDATA is literal, so "&amp;" in it stays five characters; a lone part without "&" needs no
    // unescaping either.
    if (parts.size() == 1 && (parts[0].cdata || !parts[0].entity)) {
        view = QByteArrayView(parts[0].begin, parts[0].length);
        return true;
    }
    for (const XmlPlistTextPart &part : parts) {
        if (part.cdata)
            storage.append(part.begin, part.length);
        else if (!XmlPropertyListText::appendUnescaped(storage, part.begin, part.length))
            return false;
    }
    // The view points into `storage`, which must outlive it; run() takes a non-empty `storage` to
    // mean the text is not in the document.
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
    // The parts "12" and "34" read as 1234; the returned pointer holds only while the caller keeps
    // `storage` unchanged.
    storage = joined(parts);
    return storage.constData();
}

} // namespace larkspire
