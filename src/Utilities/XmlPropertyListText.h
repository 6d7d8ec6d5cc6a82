#pragma once

#include <QByteArray>

namespace larkspire {

/// The text rules of XML property lists as libplist 2.2 read them (see
/// `XmlPropertyListReader`), on the bytes of one text part.
namespace XmlPropertyListText {

/// Base64: blanks and unknown characters are skipped, "=" holds a place, an
/// unfinished group of four is dropped.
QByteArray base64(const char *text, qsizetype length);

/// Appends `text` with its entities ("&lt;", "&#x41;", …) replaced; false on
/// a broken, unknown or NUL one. A lone "&" as the last character stays.
bool appendUnescaped(QByteArray &out, const char *text, qsizetype length);

} // namespace XmlPropertyListText

} // namespace larkspire
