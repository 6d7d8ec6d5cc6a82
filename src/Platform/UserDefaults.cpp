#include "Platform/UserDefaults.h"

#include "Platform/Platform.h"
#include "Utilities/Log.h"
#include "Utilities/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QSaveFile>
#include <algorithm>
#include <limits>

namespace larkspire {
namespace {

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

UserDefaults::UserDefaults() = default;

UserDefaults::UserDefaults(QString filePath, std::function<QDateTime()> now)
    : m_filePath(std::move(filePath)), m_now(std::move(now))
{
    std::lock_guard lock(m_mutex);
    loadLocked();
}

UserDefaults &UserDefaults::standard()
{
    return *Platform::current().defaults;
}

QVariant UserDefaults::readValueOnly(const QString &filePath, const QString &key)
{
    if (filePath.isEmpty())
        return {};
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto parsed = PropertyList::parse(file.readAll());
    if (!parsed || parsed->typeId() != QMetaType::QVariantMap)
        return {};
    return parsed->toMap().value(key);
}

void UserDefaults::loadLocked()
{
    m_values.clear();
    m_damagedCopy.reset();
    if (m_filePath.isEmpty())
        return;
    QFile file(m_filePath);
    if (!file.exists())
        return;
    // A file an earlier version wrote readable by others is made private now,
    // not only at the next save.
    if ((file.permissions() & ~(ownerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)).toInt() != 0)
        file.setPermissions(ownerOnly);
    if (!file.open(QIODevice::ReadOnly)) {
        Log::persistence().error("Could not read the settings file: %{public}s", {file.errorString()});
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QString error;
    const auto parsed = PropertyList::parse(bytes, &error);
    if (!parsed || parsed->typeId() != QMetaType::QVariantMap) {
        setAsideDamagedLocked(error.isEmpty() ? QStringLiteral("not a dictionary") : error);
        return;
    }
    m_values = parsed->toMap();
}

void UserDefaults::setAsideDamagedLocked(const QString &why)
{
    // The damaged bytes move aside under their own time stamp, so a later damage
    // never replaces an earlier copy, and the next start finds no damaged file.
    const QFileInfo settings(m_filePath);
    const QDateTime now = m_now ? m_now() : QDateTime::currentDateTimeUtc();
    const QString stem = settings.fileName() + QStringLiteral(".damaged-")
                         + now.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString aside = settings.dir().filePath(stem);
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = settings.dir().filePath(stem + u'-' + QString::number(n));
    if (!QFile::rename(m_filePath, aside)) {
        Log::persistence().error("The settings file could not be read (%{public}s) nor set aside", {why});
        return;
    }
    m_damagedCopy = aside;
    Log::persistence().error("The settings file could not be read (%{public}s); it was kept as %{public}s",
                             {why, aside});

    // Only the newest copies stay; the time stamps sort by name.
    QStringList copies = settings.dir().entryList({settings.fileName() + QStringLiteral(".damaged-*")}, QDir::Files,
                                                  QDir::Name);
    std::sort(copies.begin(), copies.end(), [](const QString &a, const QString &b) {
        // "...Z" before "...Z-2": a suffixed copy came later in the same second.
        const auto key = [](const QString &name) {
            const qsizetype z = name.lastIndexOf(u'Z');
            const qsizetype dash = name.indexOf(u'-', z);
            return std::pair{name.left(z + 1), dash < 0 ? 1 : name.mid(dash + 1).toInt()};
        };
        return key(a) < key(b);
    });
    while (copies.size() > kKeptDamagedCopies)
        QFile::remove(settings.dir().filePath(copies.takeFirst()));
}

std::optional<QString> UserDefaults::damagedCopy() const
{
    std::lock_guard lock(m_mutex);
    return m_damagedCopy;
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
    // Owner-only, whatever the umask or an older file allowed: the settings
    // name servers, user names and volumes.
    if (!file.setPermissions(ownerOnly))
        Log::persistence().error("Could not make the settings file private: %{public}s", {file.errorString()});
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
        return v.toLongLong();
    case QMetaType::ULongLong:
        // Above the signed range is out of range: read as absent.
        return v.toULongLong() > quint64(std::numeric_limits<qint64>::max()) ? fallback : v.toLongLong();
    case QMetaType::Double: {
        // A real the integer range cannot hold (1e300, NaN) reads as absent.
        const double d = v.toDouble();
        if (!(d >= -9.2e18 && d <= 9.2e18))
            return fallback;
        return qint64(d);
    }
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
