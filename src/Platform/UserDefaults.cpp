#include "Platform/UserDefaults.h"

#include "Platform/Platform.h"
#include "Utilities/Log.h"
#include "Utilities/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace larkspire {

UserDefaults::UserDefaults() = default;

UserDefaults::UserDefaults(QString filePath) : m_filePath(std::move(filePath))
{
    std::lock_guard lock(m_mutex);
    loadLocked();
}

UserDefaults &UserDefaults::standard()
{
    return *Platform::current().defaults;
}

void UserDefaults::loadLocked()
{
    m_values.clear();
    if (m_filePath.isEmpty())
        return;
    QFile file(m_filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        Log::persistence().error("Could not read the settings file: %{public}s", {file.errorString()});
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QString error;
    const auto parsed = PropertyList::parse(bytes, &error);
    if (!parsed || parsed->typeId() != QMetaType::QVariantMap) {
        // Keep the damaged bytes for the user instead of overwriting them.
        const QString aside = m_filePath + QStringLiteral(".damaged");
        QFile::remove(aside);
        QFile::copy(m_filePath, aside);
        Log::persistence().error("The settings file could not be read and was set aside: %{public}s", {error});
        return;
    }
    m_values = parsed->toMap();
}

void UserDefaults::saveLocked()
{
    if (m_filePath.isEmpty())
        return;
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        Log::persistence().error("Could not write the settings file: %{public}s", {file.errorString()});
        return;
    }
    file.write(PropertyList::toXml(QVariant(m_values)));
    if (!file.commit())
        Log::persistence().error("Could not write the settings file: %{public}s", {file.errorString()});
}

void UserDefaults::reload()
{
    std::lock_guard lock(m_mutex);
    loadLocked();
}

bool UserDefaults::contains(const QString &key) const
{
    std::lock_guard lock(m_mutex);
    return m_values.contains(key);
}

QVariant UserDefaults::value(const QString &key) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_values.constFind(key);
    if (it != m_values.cend())
        return *it;
    return m_defaults.value(key);
}

void UserDefaults::setValue(const QString &key, const QVariant &value)
{
    if (!value.isValid()) {
        remove(key);
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        QVariant stored = value;
        if (value.typeId() == QMetaType::QStringList) {
            QVariantList list;
            for (const QString &s : value.toStringList())
                list.append(s);
            stored = list;
        } else if (value.typeId() == QMetaType::Int) {
            stored = QVariant(qint64(value.toInt()));
        }
        m_values.insert(key, stored);
        saveLocked();
    }
    Q_EMIT changed(key);
}

void UserDefaults::remove(const QString &key)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_values.remove(key) == 0)
            return;
        saveLocked();
    }
    Q_EMIT changed(key);
}

QStringList UserDefaults::keys() const
{
    std::lock_guard lock(m_mutex);
    return m_values.keys();
}

void UserDefaults::registerDefaults(const QVariantMap &defaults)
{
    std::lock_guard lock(m_mutex);
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        m_defaults.insert(it.key(), it.value());
}

bool UserDefaults::boolValue(const QString &key, bool fallback) const
{
    const QVariant v = value(key);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return v.toDouble() != 0;
    case QMetaType::QString: {
        const QString s = v.toString().toLower();
        return s == QLatin1String("yes") || s == QLatin1String("true") || s.toInt() != 0;
    }
    default:
        return fallback;
    }
}

qint64 UserDefaults::integerValue(const QString &key, qint64 fallback) const
{
    const QVariant v = value(key);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
        return v.toLongLong();
    case QMetaType::Double:
        return qint64(v.toDouble());
    case QMetaType::QString: {
        bool ok = false;
        const qint64 n = v.toString().toLongLong(&ok);
        return ok ? n : fallback;
    }
    default:
        return fallback;
    }
}

double UserDefaults::doubleValue(const QString &key, double fallback) const
{
    const QVariant v = value(key);
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : fallback;
}

std::optional<QString> UserDefaults::stringValue(const QString &key) const
{
    const QVariant v = value(key);
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

std::optional<QStringList> UserDefaults::stringListValue(const QString &key) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList();
    if (v.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList out;
    for (const QVariant &item : v.toList()) {
        if (item.typeId() != QMetaType::QString)
            return std::nullopt;
        out.append(item.toString());
    }
    return out;
}

std::optional<QByteArray> UserDefaults::dataValue(const QString &key) const
{
    const QVariant v = value(key);
    if (v.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return v.toByteArray();
}

} // namespace larkspire
