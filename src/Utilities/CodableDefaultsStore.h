#pragma once

#include "Platform/UserDefaults.h"
#include "Utilities/OrderedJsonObject.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <concepts>
#include <optional>

namespace larkspire {

/// A record kept in a JSON list of the settings.
template <typename T>
concept JsonRecord = requires(const T &record, const QJsonValue &value) {
    { record.toJson() } -> std::convertible_to<OrderedJsonObject>;
    { T::fromJson(value) } -> std::same_as<std::optional<T>>;
};

/// One list of records kept as JSON data under one key of the user defaults. A
/// list is read so that one damaged element costs only that element; data that
/// could not be read completely is set aside under a backup key once per key and
/// application version, before the owner writes the list again.
namespace CodableDefaultsStore {

template <typename T>
struct DecodeResult {
    QList<T> values;
    /// The data was not a JSON array, or at least one element was dropped.
    bool hadFailures = false;
};

/// The readable elements of a JSON array, in stored order.
template <JsonRecord T>
DecodeResult<T> decodeLossyArray(const QByteArray &data)
{
    DecodeResult<T> result;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) {
        result.hadFailures = true;
        return result;
    }
    const QJsonArray array = doc.array();
    for (const QJsonValue &element : array) {
        if (auto value = T::fromJson(element))
            result.values.append(std::move(*value));
    }
    result.hadFailures = result.values.size() != array.size();
    return result;
}

/// "short (build)", with "?" for a missing part.
QString currentAppVersion();

/// Stores `data` under "<key>_backup_<Unix seconds>" and the version under
/// "<key>_backupVersion", unless this key was already backed up for `appVersion`.
void backUpUndecodableData(const QByteArray &data, const QString &key, UserDefaults &defaults,
                           const QString &appVersion, const QDateTime &now);

/// Logs the skipped elements and backs the stored bytes up (once per version).
void reportUnreadableList(const QByteArray &data, const QString &key, qsizetype kept, UserDefaults &defaults);

/// Encodes records as the compact JSON array the settings keep, each
/// record's keys in the order of its fields.
QByteArray encodeArray(const QList<OrderedJsonObject> &objects);

/// The list stored under `key`; empty when there is none or the value is not
/// data. Never writes the list key; damaged data stays there until the next save.
template <JsonRecord T>
QList<T> load(const QString &key, UserDefaults &defaults)
{
    const std::optional<QByteArray> data = defaults.dataValue(key);
    if (!data)
        return {};
    DecodeResult<T> result = decodeLossyArray<T>(*data);
    if (result.hadFailures)
        reportUnreadableList(*data, key, result.values.size(), defaults);
    return result.values;
}

/// Replaces the list stored under `key`. Returns true when it was written.
template <JsonRecord T>
bool save(const QList<T> &values, const QString &key, UserDefaults &defaults)
{
    QList<OrderedJsonObject> objects;
    objects.reserve(values.size());
    for (const T &value : values)
        objects.append(value.toJson());
    defaults.setValue(key, encodeArray(objects));
    return true;
}

} // namespace CodableDefaultsStore
} // namespace larkspire
