/*
 * Keeps members in a list in insertion order, so each lookup scans from the front. The constructor
 * and later additions go through insert, which keeps keys unique; toJson relies on that and writes
 * the list as it stands, while toObject gives up the order.
 */
#include "Utilities/OrderedJsonObject.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace larkspire {
namespace {

/// One value as compact JSON text, escaped exactly as Qt's writer does.
QByteArray compact(const QJsonValue &value)
{
    // A document holds only an array or an object: the value goes in a one-element array.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Drops the array's brackets: ["a"] is 5 bytes, so mid(1, 3) leaves "a" with its quotes.
    return array.mid(1, array.size() - 2);
}

} // namespace

OrderedJsonObject::OrderedJsonObject(std::initializer_list<std::pair<QString, QJsonValue>> members)
{
    // A repeated key keeps its first place and takes its last value: a:1, b:2, a:3 ends as a:3,
    // b:2.
    for (const auto &[key, value] : members)
        insert(key, value);
}

void OrderedJsonObject::insert(const QString &key, const QJsonValue &value)
{
    for (auto &member : m_members) {
        if (QAnyStringView(member.first) == key) {
            member.second = value;
            return;
        }
    }
    m_members.append({key, value});
}

bool OrderedJsonObject::contains(QAnyStringView key) const
{
    for (const auto &member : m_members)
        if (QAnyStringView(member.first) == key)
            return true;
    return false;
}

QJsonValue OrderedJsonObject::value(QAnyStringView key) const
{
    for (const auto &member : m_members)
        if (QAnyStringView(member.first) == key)
            return member.second;
    // Undefined lets a caller tell a missing key from a member stored as JSON null.
    return QJsonValue(QJsonValue::Undefined);
}

QStringList OrderedJsonObject::keys() const
{
    QStringList keys;
    keys.reserve(m_members.size());
    for (const auto &member : m_members)
        keys.append(member.first);
    return keys;
}

QJsonObject OrderedJsonObject::toObject() const
{
    QJsonObject object;
    for (const auto &[key, value] : m_members)
        object.insert(key, value);
    return object;
}

QByteArray OrderedJsonObject::toJson() const
{
    QByteArray text("{");
    for (qsizetype i = 0; i < m_members.size(); ++i) {
        if (i > 0)
            text += ',';
        text += compact(m_members[i].first);
        text += ':';
        text += compact(m_members[i].second);
    }
    text += '}';
    return text;
}

} // namespace larkspire
