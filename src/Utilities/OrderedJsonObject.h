#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

namespace larkspire {

/// A JSON object that keeps its members in the order they were put in, for
/// records whose stored form writes the keys in the order of their fields
/// (`QJsonObject` sorts its keys). Readers take the members in any order and
/// keep using `QJsonObject`.
class OrderedJsonObject {
public:
    OrderedJsonObject() = default;
    OrderedJsonObject(std::initializer_list<std::pair<QString, QJsonValue>> members);

    /// Appends `key`, or gives it the new value where it stands.
    void insert(const QString &key, const QJsonValue &value);
    bool contains(QAnyStringView key) const;
    /// Undefined when there is no such member.
    QJsonValue value(QAnyStringView key) const;
    /// The keys in order.
    QStringList keys() const;
    qsizetype size() const { return m_members.size(); }

    QJsonObject toObject() const;
    operator QJsonObject() const { return toObject(); }
    /// Compact JSON text, the members in order (a nested object's keys as
    /// `QJsonObject` writes them).
    QByteArray toJson() const;

    friend bool operator==(const OrderedJsonObject &, const OrderedJsonObject &) = default;

private:
    QList<std::pair<QString, QJsonValue>> m_members;
};

} // namespace larkspire
