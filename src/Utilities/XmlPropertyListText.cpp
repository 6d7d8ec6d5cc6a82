/*
 * Turns the raw bytes of one text part into content: base64 into binary, or text with entities
 * into plain bytes. The base64 side classifies each byte through a table and emits up to three
 * bytes per group of four. The unescaping side copies the stretches between ampersands unchanged
 * and hands what lies between "&" and ";" to the entity helper, which passes numeric references on
 * to the UTF-8 encoder. Unescaping appends as it goes, so a false result can leave earlier text in
 * the caller's buffer.
 */
#include "Utilities/XmlPropertyListText.h"

#include <cstdlib>
#include <cstring>

namespace larkspire {
namespace {

// Indexed by unsigned byte value. Entries from 0 up are six-bit digits, -1 makes the decoder skip
// the byte, and -2 fills a place in a group without giving bits, so the two negatives must stay
// distinct.
const signed char kXmlPlistBase64[256] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 62, -1, -1, -1, 63, 52, 53, 54, 55,
    56, 57, 58, 59, 60, 61, -1, -1, -1, -2, -1, -1, -1, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
    13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, -1, -1, -1, -1, -1, -1, 26, 27, 28, 29, 30, 31, 32,
    33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
};

// Expects a code no higher than 0x10FFFF, which the numeric branch below checks first. Each range
// takes the shortest form: U+00E9 gives C3 A9, U+20AC gives E2 82 AC.
void xmlPlistAppendUtf8(QByteArray &out, quint32 code)
{
    // Surrogates are written as they come (three bytes); decoding turns them
    // into replacement characters later, as before.
    if (code >= 0x10000) {
        out.append(char(0xF0 + ((code >> 18) & 0x7)));
        out.append(char(0x80 + ((code >> 12) & 0x3F)));
        out.append(char(0x80 + ((code >> 6) & 0x3F)));
        out.append(char(0x80 + (code & 0x3F)));
    } else if (code >= 0x800) {
        out.append(char(0xE0 + ((code >> 12) & 0xF)));
        out.append(char(0x80 + ((code >> 6) & 0x3F)));
        out.append(char(0x80 + (code & 0x3F)));
    } else if (code >= 0x80) {
        out.append(char(0xC0 + ((code >> 6) & 0x1F)));
        out.append(char(0x80 + (code & 0x3F)));
    } else {
        out.append(char(code));
    }
}

/// One entity's text (between "&" and ";") as bytes; false when it names none.
bool xmlPlistAppendEntity(QByteArray &out, const char *name, qsizetype length)
{
    const auto startsWith = [&](const char *word) {
        const qsizetype n = qsizetype(std::strlen(word));
        return length >= n && std::memcmp(name, word, size_t(n)) == 0;
    };
    // Only the start is compared ("&ltx;" reads as "<"), as before.
    if (startsWith("amp")) {
        out.append('&');
    } else if (startsWith("apos")) {
        out.append('\'');
    } else if (startsWith("quot")) {
        out.append('"');
    } else if (startsWith("lt")) {
        out.append('<');
    } else if (startsWith("gt")) {
        out.append('>');
    } else if (name[0] == '#') {
        // Eight characters are enough for "#x10FFFF", and the limit keeps the copy below inside
        // its nine-byte buffer with a closing NUL for strtoull.
        if (length > 8)
            return false;
        const bool hex = length > 1 && (name[1] == 'x' || name[1] == 'X');
        if (length < (hex ? 3 : 2))
            return false;
        char text[9] = {};
        std::memcpy(text, name, size_t(length));
        char *stop = nullptr;
        // strtoull's own leniency (blanks, a sign, "0x") is what was accepted.
        const unsigned long long code = std::strtoull(text + (hex ? 2 : 1), &stop, hex ? 16 : 10);
        // Zero also covers a reference without digits. The stop test demands that the number reach
        // the end of the name: "#x41" gives 65 and stops at 4 of 4, while "#65z" stops at 3 of 4
        // and is refused.
        if (code == 0 || code > 0x10FFFF || stop - text != length)
            return false;
        xmlPlistAppendUtf8(out, quint32(code));
    } else {
        return false;
    }
    return true;
}

} // namespace

QByteArray XmlPropertyListText::base64(const char *text, qsizetype length)
{
    QByteArray out;
    out.reserve(length / 4 * 3 + 3);
    int group[4];
    int count = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const int value = kXmlPlistBase64[quint8(text[i])];
        if (value == -1)
            continue;
        group[count++] = value;
        if (count < 4)
            continue;
        count = 0;
        // An output byte needs both digits it straddles. "TWFu" is 19, 22, 5, 46 and gives 77, 97,
        // 110 ("Man"); "TQ==" is 19, 16, -2, -2 and gives only 77.
        if (group[0] >= 0 && group[1] >= 0)
            out.append(char(((group[0] << 2) + (group[1] >> 4)) & 0xFF));
        if (group[1] >= 0 && group[2] >= 0)
            out.append(char(((group[1] << 4) + (group[2] >> 2)) & 0xFF));
        if (group[2] >= 0 && group[3] >= 0)
            out.append(char(((group[2] << 6) + group[3]) & 0xFF));
    }
    return out;
}

bool XmlPropertyListText::appendUnescaped(QByteArray &out, const char *text, qsizetype length)
{
    qsizetype i = 0;
    // The last character is never read as the start of an entity: a lone "&"
    // at the end stays.
    while (length > 0 && i < length - 1) {
        const char *amp = static_cast<const char *>(std::memchr(text + i, '&', size_t(length - 1 - i)));
        if (!amp) {
            out.append(text + i, length - 1 - i);
            i = length - 1;
            break;
        }
        out.append(text + i, amp - (text + i));
        i = amp - text;
        const char *semicolon = static_cast<const char *>(std::memchr(amp, ';', size_t(length - i)));
        if (!semicolon || semicolon == amp + 1)
            return false;
        if (!xmlPlistAppendEntity(out, amp + 1, semicolon - amp - 1))
            return false;
        // Resuming after the semicolon means replaced text is not scanned again: "&amp;lt;"
        // becomes "&lt;", not "<".
        i = semicolon - text + 1;
    }
    if (i < length)
        out.append(text + i, length - i);
    return true;
}

} // namespace larkspire
