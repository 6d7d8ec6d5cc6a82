/*
 * Checks, parses and prints UUID text; the strict check runs before QUuid::fromString, which by
 * itself also takes braced text.
 */
#include "Utilities/UUIDText.h"

namespace larkspire {

bool UUIDText::isUUID(QStringView text)
{
    if (text.size() != 36)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-')
                return false;
            continue;
        }
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!hex)
            return false;
    }
    return true;
}

std::optional<QUuid> UUIDText::parse(QStringView text)
{
    // Bad text would otherwise come back as a null UUID, the same value as a valid all-zero text.
    if (!isUUID(text))
        return std::nullopt;
    return QUuid::fromString(text);
}

QString UUIDText::upper(const QUuid &uuid)
{
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

} // namespace larkspire
