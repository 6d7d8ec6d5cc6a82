#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

namespace larkspire {

/// Converts between property lists (XML or binary) and QVariant trees:
/// dictionary = QVariantMap, array = QVariantList, string = QString,
/// Boolean = bool, integer = qint64 (qulonglong above the signed range),
/// real = double, data = QByteArray, date = QDateTime.
namespace PropertyList {

struct ParseError {
    QString message;
};

/// Parses XML or binary property-list bytes; `error` receives why it failed.
std::optional<QVariant> parse(const QByteArray &bytes, QString *error = nullptr);
QByteArray toXml(const QVariant &value);
QByteArray toBinary(const QVariant &value);

} // namespace PropertyList

/// Typed reads of property-list dictionaries: a key whose value has another
/// type counts as missing.
namespace PlistRead {
std::optional<QString> string(const QVariantMap &dict, const QString &key);
std::optional<bool> boolean(const QVariantMap &dict, const QString &key);
/// Integers only (a real does not count).
std::optional<qint64> integer(const QVariantMap &dict, const QString &key);
std::optional<QVariantMap> dictionary(const QVariantMap &dict, const QString &key);
std::optional<QVariantList> array(const QVariantMap &dict, const QString &key);
} // namespace PlistRead

} // namespace larkspire
