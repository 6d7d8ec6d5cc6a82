#pragma once

#include "Utilities/XmlPropertyListReader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>
#include <cstring>
#include <locale.h>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// The XML property-list reader's own parts, shared by its two source files (the
// scanning of the text and the building of the tree); nothing else includes this.
// Its rules follow libplist 2.2's XML reader step by step (its scanning, its errors
// and its odd acceptances), since tools' answers were read with it and callers rely
// on what it gave; XmlPropertyListReader.h lists where the results part.

namespace larkspire {

using XmlPlistFailure = XmlPropertyListReader::Failure;
using XmlPlistOutcome = XmlPropertyListReader::Outcome;

// Seconds between 1970-01-01 and the property-list epoch 2001-01-01.
inline constexpr qint64 kXmlPlistAppleEpoch = 978307200;

struct XmlPlistTextPart {
    const char *begin;
    qsizetype length;
    bool cdata;
    bool entity = false; ///< holds a "&" (outside CDATA)
};
using XmlPlistTextParts = QVarLengthArray<XmlPlistTextPart, 2>;

enum class XmlPlistPathItem : quint8 { Plist, Dict, Array };

enum class XmlPlistTag : quint8 {
    Plist, PlistEnd, Dict, DictEnd, Array, ArrayEnd, Key, String, Integer, Real, True, False, Data, Date, Unknown
};

/// An element name as one of the known ones (exact, case-sensitive).
XmlPlistTag xmlPlistTag(const char *name, qsizetype length);

/// An element as tools write them: "<name>" or "<name/>", no blank and no
/// attribute, with one of the names a document is mostly made of.
struct XmlPlistPlainTag {
    XmlPlistTag tag = XmlPlistTag::Unknown;
    qsizetype nameLength = 0;
    bool isEmpty = false;
    qsizetype length = 0; ///< bytes after the "<", up to and with the ">"
};

/// The plain element starting at `at` (just past its "<"), told from its first
/// bytes; absent when it is written any other way, and the caller then reads
/// its name and attributes step by step (with the same outcome for a plain one).
/// `text` (a literal) stands at `at`, with `left` bytes there: compared with a
/// constant length, so as a few whole words.
template <size_t N>
inline bool xmlPlistIsAt(const char *at, qsizetype left, const char (&text)[N])
{
    return left >= qsizetype(N - 1) && std::memcmp(at, text, N - 1) == 0;
}

inline std::optional<XmlPlistPlainTag> xmlPlistPlainTag(const char *at, qsizetype left)
{
    const auto open = [](XmlPlistTag tag, qsizetype nameLength) {
        return XmlPlistPlainTag{tag, nameLength, false, nameLength + 1};
    };
    const auto empty = [](XmlPlistTag tag, qsizetype nameLength) {
        return XmlPlistPlainTag{tag, nameLength, true, nameLength + 2};
    };
    switch (at[0]) {
    case 'k':
        if (xmlPlistIsAt(at, left, "key>"))
            return open(XmlPlistTag::Key, 3);
        break;
    case 's':
        if (xmlPlistIsAt(at, left, "string>"))
            return open(XmlPlistTag::String, 6);
        break;
    case 'i':
        if (xmlPlistIsAt(at, left, "integer>"))
            return open(XmlPlistTag::Integer, 7);
        break;
    case 'd':
        if (xmlPlistIsAt(at, left, "dict>"))
            return open(XmlPlistTag::Dict, 4);
        if (xmlPlistIsAt(at, left, "dict/>"))
            return empty(XmlPlistTag::Dict, 4);
        break;
    case 'a':
        if (xmlPlistIsAt(at, left, "array>"))
            return open(XmlPlistTag::Array, 5);
        if (xmlPlistIsAt(at, left, "array/>"))
            return empty(XmlPlistTag::Array, 5);
        break;
    case 't':
        if (xmlPlistIsAt(at, left, "true/>"))
            return empty(XmlPlistTag::True, 4);
        break;
    case 'f':
        if (xmlPlistIsAt(at, left, "false/>"))
            return empty(XmlPlistTag::False, 5);
        break;
    case '/':
        if (xmlPlistIsAt(at, left, "/dict>"))
            return open(XmlPlistTag::DictEnd, 5);
        if (xmlPlistIsAt(at, left, "/array>"))
            return open(XmlPlistTag::ArrayEnd, 6);
        break;
    default:
        break;
    }
    return std::nullopt;
}

/// A set of characters to stop at, as a table.
struct XmlPlistStops {
    bool table[256] = {};
    constexpr explicit XmlPlistStops(const char *chars)
    {
        for (; *chars; ++chars)
            table[quint8(*chars)] = true;
    }
};
inline constexpr XmlPlistStops kXmlPlistNameEnd(" \r\n\t<>");
inline constexpr XmlPlistStops kXmlPlistTagEnd("<>");
inline constexpr XmlPlistStops kXmlPlistDoctypeStop(" \t\r\n[>");

inline locale_t xmlPlistCLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

class XmlPlistParser
{
public:
    XmlPlistParser(QByteArrayView xml, XmlPropertyListReader::Handler &handler)
        : m_pos(xml.data())
        , m_end(xml.data() + xml.size())
        , m_handler(handler)
    {
    }

    /// Absent when the whole document was read.
    std::optional<XmlPlistFailure> run();

    QString decoded(QByteArrayView bytes, bool inInput);

private:
    qsizetype left() const { return m_end - m_pos; }
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    // The scanning loops step a local pointer: stepping the member would store
    // it at every character, since the text it reads could alias it.
    void skipBlanks()
    {
        const char *p = m_pos;
        while (p < m_end && isBlank(*p))
            ++p;
        m_pos = p;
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
    /// The same without quotes, for an element's name.
    void findNameEnd()
    {
        const char *p = m_pos;
        while (p < m_end && !kXmlPlistNameEnd.table[quint8(*p)])
            ++p;
        m_pos = p;
    }
    bool readText(QByteArrayView tag, bool skipLeadingBlanks, XmlPlistTextParts *parts);

    bool stringBytes(const XmlPlistTextParts &parts, QByteArrayView &view, QByteArray &storage) const;
    static QByteArray joined(const XmlPlistTextParts &parts);
    static const char *numberText(const XmlPlistTextParts &parts, QByteArray &storage);

    /// Whether a value may stand here: false (with `m_failure` set when too
    /// deep) when it may not.
    bool valueMayFollow();
    /// A scalar value was told: a lone root is the whole document.
    void valueTold();
    bool openContainer(bool isDict, bool isEmpty);
    bool closeContainer(XmlPlistPathItem kind);

    const char *m_pos;
    const char *m_end;
    XmlPropertyListReader::Handler &m_handler;
    std::vector<XmlPlistPathItem> m_path;
    // The open dictionaries (true) and arrays, outermost first. An empty root
    // (`<dict/>` first) stays open to what follows it, as it did in libplist,
    // without an entry in `m_path`.
    std::vector<bool> m_open;
    bool m_hasRoot = false; // a root value was begun
    bool m_done = false; // the root is complete; the rest is not read
    bool m_hasKey = false;
    std::optional<XmlPlistFailure> m_failure;
    // Keys and short strings come again and again (every volume has the same
    // keys, every identifier is listed twice): one decoded copy is shared.
    struct CachedText {
        quint64 hash = 0; ///< tells most other texts apart before their bytes are compared
        QByteArrayView bytes;
        QString text;
    };
    static constexpr int kCacheSize = 256;
    static constexpr qsizetype kCachedLength = 48;
    CachedText m_cache[kCacheSize];
};

} // namespace larkspire
