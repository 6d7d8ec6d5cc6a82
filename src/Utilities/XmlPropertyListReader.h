#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <optional>

namespace larkspire {

/// Reads an XML property list straight into the QVariant tree that
/// `PropertyList::parse` hands out, in one pass over the bytes.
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

} // namespace XmlPropertyListReader

} // namespace larkspire
