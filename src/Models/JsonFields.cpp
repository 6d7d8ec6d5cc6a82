/*
 * Reads JSON members by checking the type before converting, since Qt's own conversions would turn
 * a wrong type into an empty value.
 */
#include "Models/JsonFields.h"

namespace larkspire {

std::optional<QString> JsonFields::requiredString(const QJsonObject &object, QStringView key)
{
    const QJsonValue v = object.value(key);
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

std::optional<QByteArray> JsonFields::base64Data(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    // One bad character fails the whole text. Characters outside Latin-1 become "?", which Base64
    // lacks, so they fail too.
    auto result = QByteArray::fromBase64Encoding(value.toString().toLatin1(),
                                                 QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

} // namespace larkspire
