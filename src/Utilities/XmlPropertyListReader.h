#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <optional>

namespace larkspire {

class XmlPlistParser;

/// Reads an XML property list in one pass over the bytes, either straight into
/// the QVariant tree that `PropertyList::parse` hands out (`read`), or as a
/// sequence of what it holds for a reader that keeps only what it needs
/// (`scan` with a `Handler`): the disk list is decoded so, without a tree.
///
/// It reads what libplist 2.2 reads and gives the same values, so that a tool's
/// answer means the same whichever reader saw it: the same tolerance for
/// attributes, comments, CDATA, processing instructions and a DOCTYPE anywhere
/// between elements, the same entity rules, a second `<key>` read as a string
/// value, the last of duplicate keys kept, integers read as C reads them
/// (hexadecimal "0x…" and octal "0…" too) and kept in 64 bits two's complement.
/// It parts from libplist where libplist's answer is wrong:
/// - an integer beyond 64 bits (or a negative one below the signed range) is an
///   error, not a wrapped number with its sign turned;
/// - a real is read with "." as its decimal point whatever the locale;
/// - a date beyond 2069 or before 1932 keeps its year (libplist's 32-bit
///   seconds make it 1932-12-13);
/// - a document nested deeper than `kMaxDepth` containers is an error (before,
///   the deeper values were left out silently).
/// The caller checks for NUL bytes first (`PropertyList::unreadableReason`).
namespace XmlPropertyListReader {

/// Deepest nesting of dictionaries and arrays that is read.
inline constexpr int kMaxDepth = 256;

enum class Failure {
    Malformed,          ///< not a readable XML property list
    TooDeep,            ///< nested deeper than kMaxDepth
    IntegerOutOfRange,  ///< an integer that needs more than 64 bits
};

struct Outcome {
    std::optional<QVariant> value;
    Failure failure = Failure::Malformed; ///< why, when `value` is absent
};

Outcome read(QByteArrayView xml);

/// A key's or a string's text as the document holds it; valid during the call
/// it is handed to.
class Text {
public:
    /// The text's UTF-8 bytes with its entities replaced, as written
    /// (possibly invalid UTF-8).
    QByteArrayView bytes() const { return m_bytes; }
    /// The text, invalid UTF-8 read as U+FFFD; a short text met again is
    /// shared with its first reading.
    QString toString() const;

private:
    friend class larkspire::XmlPlistParser;
    Text(XmlPlistParser *parser, QByteArrayView bytes, bool inInput)
        : m_parser(parser), m_bytes(bytes), m_inInput(inInput)
    {
    }
    XmlPlistParser *m_parser;
    QByteArrayView m_bytes;
    bool m_inInput; ///< `m_bytes` lie in the document (no entity replaced)
};

/// What a document holds, in document order. The reader checks the shape
/// before it tells: a value inside a dictionary follows its key, nesting stays
/// within `kMaxDepth`. A key is followed by its value, or by the end of its
/// dictionary (the key then has none). After a failure the handler's state
/// means nothing.
class Handler {
public:
    virtual ~Handler() = default;
    /// A dictionary's key; its value comes next.
    virtual void key(const Text &text) = 0;
    virtual void beginDictionary() = 0;
    virtual void beginArray() = 0;
    /// The innermost open dictionary or array ends.
    virtual void end() = 0;
    virtual void string(const Text &text) = 0;
    virtual void integer(qint64 value) = 0;
    virtual void real(double value) = 0;
    virtual void boolean(bool value) = 0;
    /// `base64` as written (only its first text part, as libplist read it);
    /// `XmlPropertyListText::base64` decodes it.
    virtual void data(QByteArrayView base64) = 0;
    /// Seconds since 1970-01-01 UTC.
    virtual void date(qint64 seconds) = 0;
};

/// Reads `xml` and tells `handler` what it holds; absent when the whole
/// document was read, else why not (the same answer `read` gives).
std::optional<Failure> scan(QByteArrayView xml, Handler &handler);

} // namespace XmlPropertyListReader

} // namespace larkspire
