#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace larkspire {

/// Typed reads of JSON members for the records kept in the settings: a member of
/// another type counts as a failure, never as a converted value.
namespace JsonFields {

/// The string under `key`; absent when missing, null or not a string.
std::optional<QString> requiredString(const QJsonObject &object, QStringView key);
/// Base64 text decoded strictly; absent when the value is not valid Base64 text.
std::optional<QByteArray> base64Data(const QJsonValue &value);

} // namespace JsonFields
} // namespace larkspire
