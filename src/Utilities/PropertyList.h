#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

namespace larkspire {

/// Converts between property lists (XML or binary) and QVariant trees:
/// dictionary = QVariantMap, array = QVariantList, string = QString,
/// Boolean = bool, integer = qint64 (above the signed range wrapped, two's complement),
/// real = double, data = QByteArray, date = QDateTime.
namespace PropertyList {

struct ParseError {
    QString message;
};

/// Parses XML or binary property-list bytes; `error` receives why it failed.
/// A document holding a NUL character in any string or key is damaged.
/// XML is read by `XmlPropertyListReader`, binary by libplist.
std::optional<QVariant> parse(const QByteArray &bytes, QString *error = nullptr);
/// As `parse` for XML, read through libplist's own XML reader: the reference
/// that `XmlPropertyListReader` is checked against (tests, fuzzing).
std::optional<QVariant> parseXmlWithLibplist(const QByteArray &bytes, QString *error = nullptr);
/// How `parse` and `parseXmlWithLibplist` part on `bytes`, else absent. Where
/// the own reader knowingly answers otherwise (`XmlPropertyListReader`: an
/// integer beyond 64 bits, nesting past its bound, a date libplist cannot
/// hold) the two count as agreeing.
std::optional<QString> xmlReadersDiffer(const QByteArray &bytes);
/// As `parse`, for a command's XML answer: a raw NUL byte reads as U+FFFD so
/// that one odd name does not void the whole answer.
std::optional<QVariant> parseCommandOutput(const QByteArray &bytes, QString *error = nullptr);
/// Why libplist must not be handed `bytes` (it would assert), else absent.
/// Whoever reads property lists with libplist directly checks this first.
std::optional<QString> unreadableReason(const QByteArray &bytes);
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
/// The same for a value already found (null: missing).
std::optional<QString> string(const QVariant *value);
std::optional<bool> boolean(const QVariant *value);
std::optional<qint64> integer(const QVariant *value);
} // namespace PlistRead

} // namespace larkspire
