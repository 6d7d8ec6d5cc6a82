/*
 * Collects raw bytes first and decodes UTF-8 once at the end, because one character can span
 * several escapes: %C3%A9 gives the bytes C3 A9, a single é.
 */
#include "Utilities/PercentDecoding.h"

#include "Utilities/HexDigits.h"

#include <QStringDecoder>

namespace larkspire {

std::optional<QString> PercentDecoding::decoded(const QString &text)
{
    if (!text.contains(u'%'))
        return text;
    const QByteArray utf8 = text.toUtf8();
    QByteArray bytes;
    bytes.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8.at(i);
        if (c != '%') {
            bytes.append(c);
            continue;
        }
        // Both digits must lie inside the text: in "a%4" the size is 3 and i is 1, so 3 >= 3
        // rejects it.
        if (i + 2 >= utf8.size())
            return std::nullopt;
        const int hi = hexDigitValue(char16_t(uchar(utf8.at(i + 1))));
        const int lo = hexDigitValue(char16_t(uchar(utf8.at(i + 2))));
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes.append(char(hi * 16 + lo));
        i += 2;
    }
    // Stateless makes a sequence cut off at the end count as an error.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString out = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return out;
}

QString PercentDecoding::decodedOrKept(const QString &text)
{
    return decoded(text).value_or(text);
}

} // namespace larkspire
