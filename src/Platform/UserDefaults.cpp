#include "Platform/UserDefaults.h"

#include "Platform/Platform.h"
#include "Utilities/Log.h"
#include "Utilities/PropertyList.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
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
    {
        std::lock_guard lock(m_mutex);
        loadLocked();
    }
    // Followed only where an event loop can deliver the file's changes (a
    // program without one reads the settings once).
    if (m_filePath.isEmpty() || !QAbstractEventDispatcher::instance())
        return;
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &UserDefaults::reload);
    m_watcher = std::make_unique<QFileSystemWatcher>();
    connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, this, &UserDefaults::fileTouched);
    connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, this, &UserDefaults::fileTouched);
    watchFile();
}

UserDefaults::~UserDefaults() = default;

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

UserDefaults::FileContents UserDefaults::readFile() const
{
    FileContents contents;
    QFile file(m_filePath);
    if (!file.exists())
        return contents;
    if (!file.open(QIODevice::ReadOnly)) {
        contents.state = FileContents::State::unreadable;
        contents.error = file.errorString();
        return contents;
    }
    contents.bytes = file.readAll();
    file.close();
    const auto parsed = PropertyList::parse(contents.bytes, &contents.error);
    if (!parsed || parsed->typeId() != QMetaType::QVariantMap) {
        contents.state = FileContents::State::damaged;
        if (contents.error.isEmpty())
            contents.error = QStringLiteral("not a dictionary");
        return contents;
    }
    contents.state = FileContents::State::sound;
    contents.values = parsed->toMap();
    return contents;
}

void UserDefaults::loadLocked()
{
    m_values.clear();
    m_fileValues.clear();
    m_fileBytes.clear();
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
    const FileContents contents = readFile();
    switch (contents.state) {
    case FileContents::State::missing:
        return;
    case FileContents::State::unreadable:
        Log::persistence().error("Could not read the settings file: %{public}s", {contents.error});
        return;
    case FileContents::State::damaged:
        setAsideDamagedLocked(contents.error);
        return;
    case FileContents::State::sound:
        break;
    }
    m_values = contents.values;
    m_fileValues = contents.values;
    m_fileBytes = contents.bytes;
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

void UserDefaults::takeInLocked(const QVariantMap &current, const QSet<QString> &keep, QStringList *takenIn)
{
    QSet<QString> keys(m_fileValues.keyBegin(), m_fileValues.keyEnd());
    for (auto it = current.keyBegin(); it != current.keyEnd(); ++it)
        keys.insert(*it);
    for (const QString &key : std::as_const(keys)) {
        const auto now = current.constFind(key);
        const auto before = m_fileValues.constFind(key);
        const bool inNow = now != current.cend();
        const bool inBefore = before != m_fileValues.cend();
        if (keep.contains(key) || (inNow == inBefore && (!inNow || *now == *before)))
            continue;
        // Another program changed this key since we last read or wrote the file.
        const auto mine = m_values.constFind(key);
        if (inNow) {
            if (mine != m_values.cend() && *mine == *now)
                continue;
            m_values.insert(key, *now);
        } else {
            if (mine == m_values.cend())
                continue;
            m_values.remove(key);
        }
        takenIn->append(key);
    }
    if (!takenIn->isEmpty())
        Log::persistence().info("Settings changed from outside: %{public}s", {takenIn->join(QStringLiteral(", "))});
}

void UserDefaults::saveLocked(const QSet<QString> &changedKeys, QStringList *takenIn)
{
    if (m_filePath.isEmpty())
        return;
    // Merged into the file as it is now: a key another program wrote since we
    // last looked is kept (and taken in); only the keys changed here are ours.
    const FileContents current = readFile();
    switch (current.state) {
    case FileContents::State::missing:
        break;
    case FileContents::State::unreadable:
    case FileContents::State::damaged:
        // Damaged (or made unreadable) from outside since we read it: it is
        // kept aside, and the settings in use are written whole.
        setAsideDamagedLocked(current.error);
        break;
    case FileContents::State::sound:
        takeInLocked(current.values, changedKeys, takenIn);
        break;
    }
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
    const QByteArray bytes = PropertyList::toXml(QVariant(m_values));
    file.write(bytes);
    if (!file.commit()) {
        Log::persistence().error("Could not write the settings file: %{public}s", {file.errorString()});
        return;
    }
    // The base of the next merge is the file as written, read back the way a
    // change from outside will be read.
    const auto written = PropertyList::parse(bytes);
    m_fileValues = written && written->typeId() == QMetaType::QVariantMap ? written->toMap() : m_values;
    m_fileBytes = bytes;
    // The first write made the file (and maybe its folder): watch it from now
    // on, and look at it then, as another program may have replaced it before.
    if (m_watcher && !m_watchingFile)
        QMetaObject::invokeMethod(this, &UserDefaults::fileTouched, Qt::QueuedConnection);
}

void UserDefaults::watchFile()
{
    if (!m_watcher)
        return;
    // A program that writes a new file and renames it over ours replaces the
    // file watched (the old one may even stay open somewhere): the watch is
    // set again on whatever file the path names now. While there is no file,
    // its folder is watched for one to appear.
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (m_watcher->files().contains(m_filePath))
        m_watcher->removePath(m_filePath);
    const bool watching = QFileInfo::exists(m_filePath) && m_watcher->addPath(m_filePath);
    if (watching && m_watcher->directories().contains(folder))
        m_watcher->removePath(folder);
    if (!watching && QFileInfo::exists(folder) && !m_watcher->directories().contains(folder))
        m_watcher->addPath(folder);
    std::lock_guard lock(m_mutex);
    m_watchingFile = watching;
}

void UserDefaults::fileTouched()
{
    // Watched again first, then read: a change made in between is not missed.
    watchFile();
    // Our own writes, and the folder's other files, leave the file as we last
    // saw it: nothing more to do for them.
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    {
        std::lock_guard lock(m_mutex);
        if (bytes == m_fileBytes)
            return;
    }
    m_settle.start();
}

void UserDefaults::reload()
{
    QStringList takenIn;
    {
        std::lock_guard lock(m_mutex);
        if (m_filePath.isEmpty())
            return;
        const FileContents current = readFile();
        switch (current.state) {
        case FileContents::State::missing:
            return;
        case FileContents::State::unreadable:
            Log::persistence().error("Could not read the settings file after it changed: %{public}s", {current.error});
            return;
        case FileContents::State::damaged:
            if (current.bytes != m_fileBytes)
                Log::persistence().error("The settings file was changed from outside and cannot be read (%{public}s); "
                                         "the settings in use are kept, and the file stays as it is until a "
                                         "setting changes, which keeps it aside",
                                         {current.error});
            m_fileBytes = current.bytes;
            return;
        case FileContents::State::sound:
            break;
        }
        takeInLocked(current.values, {}, &takenIn);
        m_fileValues = current.values;
        m_fileBytes = current.bytes;
    }
    for (const QString &key : std::as_const(takenIn)) {
        Q_EMIT changedFromOutside(key);
        Q_EMIT changed(key);
    }
}

std::optional<QVariant> UserDefaults::changeFromOutside(const QString &key) const
{
    std::lock_guard lock(m_mutex);
    if (m_filePath.isEmpty())
        return std::nullopt;
    const FileContents current = readFile();
    if (current.state != FileContents::State::sound || current.bytes == m_fileBytes)
        return std::nullopt;
    const QVariant now = current.values.value(key);
    const QVariant before = m_fileValues.value(key);
    if (now.isValid() == before.isValid() && (!now.isValid() || now == before))
        return std::nullopt;
    return now;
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
    QStringList takenIn;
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
        saveLocked({key}, &takenIn);
    }
    for (const QString &other : std::as_const(takenIn)) {
        Q_EMIT changedFromOutside(other);
        Q_EMIT changed(other);
    }
    Q_EMIT changed(key);
}

void UserDefaults::remove(const QString &key)
{
    QStringList takenIn;
    {
        std::lock_guard lock(m_mutex);
        if (m_values.remove(key) == 0)
            return;
        saveLocked({key}, &takenIn);
    }
    for (const QString &other : std::as_const(takenIn)) {
        Q_EMIT changedFromOutside(other);
        Q_EMIT changed(other);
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
    return stringList(value(key));
}

std::optional<QStringList> UserDefaults::stringList(const QVariant &v)
{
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
