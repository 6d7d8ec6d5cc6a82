/*
 * Keeps stored lists from being lost when they cannot be read completely, and encodes lists for
 * storage. load() passes damaged bytes to reportUnreadableList(), which logs the loss and hands
 * them to backUpUndecodableData() with the app version and the time. save() gets its bytes from
 * encodeArray(). A version marker in the user defaults is the state that stops repeated backups.
 */
#include "Utilities/CodableDefaultsStore.h"

#include "Platform/Platform.h"
#include "Platform/SystemInfo.h"
#include "Utilities/Log.h"

namespace larkspire {

QString CodableDefaultsStore::currentAppVersion()
{
    QString shortVersion;
    QString build;
    if (Platform::isInstalled() && Platform::current().info) {
        shortVersion = Platform::current().info->shortVersion;
        build = Platform::current().info->buildVersion;
    }
    if (shortVersion.isEmpty())
        shortVersion = QStringLiteral("?");
    if (build.isEmpty())
        build = QStringLiteral("?");
    return QStringLiteral("%1 (%2)").arg(shortVersion, build);
}

void CodableDefaultsStore::backUpUndecodableData(const QByteArray &data, const QString &key, UserDefaults &defaults,
                                                 const QString &appVersion, const QDateTime &now)
{
    const QString versionKey = key + QStringLiteral("_backupVersion");
    // The whole text is compared, so a new build number alone, "1.2 (8)" after "1.2 (7)", allows
    // another backup.
    if (defaults.stringValue(versionKey) == appVersion)
        return;
    const QString backupKey = key + QStringLiteral("_backup_") + QString::number(now.toSecsSinceEpoch());
    defaults.setValue(backupKey, data);
    // Set after the data, since the marker ends later attempts for this version.
    defaults.setValue(versionKey, appVersion);
    Log::persistence().notice("Backed up the unreadable data of %{public}s to %{public}s.", {key, backupKey});
}

void CodableDefaultsStore::reportUnreadableList(const QByteArray &data, const QString &key, qsizetype kept,
                                                UserDefaults &defaults)
{
    Log::persistence().error("Some saved entries for %{public}s could not be read and were skipped (%{public}ld kept).",
                             {key, qlonglong(kept)});
    const QDateTime now = Platform::isInstalled() ? Platform::current().now() : QDateTime::currentDateTimeUtc();
    backUpUndecodableData(data, key, defaults, currentAppVersion(), now);
}

QByteArray CodableDefaultsStore::encodeArray(const QList<OrderedJsonObject> &objects)
{
    // An empty list gives "[]", which decodeLossyArray() reads back as a valid array without
    // failures.
    QByteArray text("[");
    for (qsizetype i = 0; i < objects.size(); ++i) {
        if (i > 0)
            text += ',';
        text += objects[i].toJson();
    }
    text += ']';
    return text;
}

} // namespace larkspire
