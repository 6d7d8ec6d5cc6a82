#include "Managers/NetworkShareBackup.h"

#include "Managers/CustomMountPointValidator.h"
#include "Managers/NetworkShareValidation.h"
#include "Managers/PersistenceManager.h"
#include "Utilities/SymbolicText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>
#include <cmath>

namespace larkspire {
namespace {

const QString formatName = QStringLiteral("larkspire.networkShares");

QString withoutTrailingSlash(const QString &home)
{
    return home.endsWith(u'/') ? home.chopped(1) : home;
}

QJsonObject entryObject(const NetworkShareBackup::Entry &entry)
{
    QJsonObject object;
    object.insert(QStringLiteral("name"), entry.name);
    object.insert(QStringLiteral("protocol"), ShareProtocols::rawValue(entry.shareProtocol));
    object.insert(QStringLiteral("server"), entry.server);
    object.insert(QStringLiteral("sharePath"), entry.sharePath);
    object.insert(QStringLiteral("username"), entry.username);
    object.insert(QStringLiteral("mountAtLogin"), entry.mountAtLogin);
    object.insert(QStringLiteral("keepMounted"), entry.keepMounted);
    if (entry.customMountPoint)
        object.insert(QStringLiteral("customMountPoint"), *entry.customMountPoint);
    object.insert(QStringLiteral("readOnly"), entry.readOnly);
    object.insert(QStringLiteral("softMount"), entry.softMount);
    if (entry.shareProtocol == ShareProtocol::webdav)
        object.insert(QStringLiteral("secure"), entry.secure);
    return object;
}

bool readText(const QJsonObject &object, const QString &key, QString *out)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isString())
        return false;
    *out = value.toString();
    return true;
}

bool readBool(const QJsonObject &object, const QString &key, bool *out)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isBool())
        return false;
    *out = value.toBool();
    return true;
}

bool present(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return !value.isUndefined() && !value.isNull();
}

std::optional<NetworkShareBackup::Entry> readBackupEntry(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue protocol = object.value(QStringLiteral("protocol"));
    const QJsonValue server = object.value(QStringLiteral("server"));
    if (!protocol.isString() || !server.isString())
        return std::nullopt;
    const auto shareProtocol = ShareProtocols::fromRawValue(protocol.toString());
    if (!shareProtocol)
        return std::nullopt;
    NetworkShareBackup::Entry entry;
    entry.shareProtocol = *shareProtocol;
    entry.server = server.toString();
    QString customMountPoint;
    if (!readText(object, QStringLiteral("name"), &entry.name)
        || !readText(object, QStringLiteral("sharePath"), &entry.sharePath)
        || !readText(object, QStringLiteral("username"), &entry.username)
        || !readBool(object, QStringLiteral("mountAtLogin"), &entry.mountAtLogin)
        || !readText(object, QStringLiteral("customMountPoint"), &customMountPoint)
        || !readBool(object, QStringLiteral("readOnly"), &entry.readOnly)
        || !readBool(object, QStringLiteral("softMount"), &entry.softMount)
        || !readBool(object, QStringLiteral("secure"), &entry.secure))
        return std::nullopt;
    entry.keepMounted = entry.mountAtLogin;
    if (!readBool(object, QStringLiteral("keepMounted"), &entry.keepMounted))
        return std::nullopt;
    if (present(object, QStringLiteral("customMountPoint")))
        entry.customMountPoint = customMountPoint;
    return entry;
}

std::optional<qint64> integerValue(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != std::floor(number) || std::abs(number) > 9.0e15)
        return std::nullopt;
    return qint64(number);
}

// Places the desktop reads on its own at login or that hold the app's own
// data: a share mounted there could plant files that get run or trusted.
bool isUnsafeImportedFolder(const QString &path, const QString &home)
{
    const QStringList components = path.split(u'/', Qt::SkipEmptyParts);
    for (const QString &component : components) {
        if (component.startsWith(u'.'))
            return true;
    }
    if (home.isEmpty())
        return false;
    const QString library = home + QStringLiteral("/Library");
    return path.compare(library, Qt::CaseInsensitive) == 0
           || path.startsWith(library + u'/', Qt::CaseInsensitive);
}

QString pluralText(const char *key, int count, const QLocale &locale, const char *english)
{
    const QString translated = QCoreApplication::translate("NetworkShareBackup", key, nullptr, count);
    if (translated != QLatin1String(key))
        return translated;
    return QString::fromUtf8(english).arg(locale.toString(count));
}

} // namespace

QString NetworkShareBackup::ReadError::message() const
{
    //: Network share import error
    if (kind == Kind::newerVersion)
        return QCoreApplication::translate("NetworkShareBackup",
                                           "This file was exported by a newer version of Larkspire. Update Larkspire "
                                           "to import it.");
    //: Network share import error
    return QCoreApplication::translate("NetworkShareBackup", "This file is not a Larkspire network share export.");
}

QByteArray NetworkShareBackup::encode(const QList<NetworkShare> &shares, const QString &homeDirectory)
{
    const QString home = withoutTrailingSlash(homeDirectory);
    QJsonArray entries;
    for (const NetworkShare &share : shares) {
        Entry entry{share.name,         share.shareProtocol, share.server,   share.sharePath,
                    share.username,     share.mountAtLogin,  share.keepMounted, share.customMountPoint,
                    share.readOnly,     share.softMount,     share.secure};
        if (entry.customMountPoint && !home.isEmpty()) {
            const QString &point = *entry.customMountPoint;
            if (point == home)
                entry.customMountPoint = QStringLiteral("~");
            else if (point.startsWith(home + u'/'))
                entry.customMountPoint = u'~' + point.mid(home.size());
        }
        entries.append(entryObject(entry));
    }
    QJsonObject file;
    file.insert(QStringLiteral("format"), formatName);
    file.insert(QStringLiteral("version"), 1);
    file.insert(QStringLiteral("shares"), entries);
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

std::variant<QList<std::optional<NetworkShareBackup::Entry>>, NetworkShareBackup::ReadError>
NetworkShareBackup::decode(const QByteArray &data)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return ReadError{};
    const QJsonObject object = document.object();
    const QJsonValue format = object.value(QStringLiteral("format"));
    const auto version = integerValue(object.value(QStringLiteral("version")));
    if (!format.isString() || !version || format.toString() != formatName)
        return ReadError{};
    if (*version >= 2)
        return ReadError{ReadError::Kind::newerVersion, *version};
    const QJsonValue shares = object.value(QStringLiteral("shares"));
    if (!shares.isArray())
        return ReadError{};
    QList<std::optional<Entry>> entries;
    for (const QJsonValue &element : shares.toArray())
        entries.append(readBackupEntry(element));
    return entries;
}

std::optional<NetworkShare> NetworkShareBackup::Entry::makeShare(const QString &homeDirectory,
                                                                 const FolderExists &folderExists) const
{
    const NetworkShare::CleanedServerInput cleaned = NetworkShare::cleanedServerInput(server);
    QString path = NetworkShare::cleanedSharePathInput(sharePath);
    if (path.isEmpty())
        path = cleaned.sharePath;
    // A password typed into the user name goes, as one in the server does.
    QString user = NetworkShare::cleanedUsernameInput(username);
    if (user.isEmpty())
        user = cleaned.username;
    if (cleaned.server.isEmpty() || path.isEmpty())
        return std::nullopt;
    NetworkShare share;
    share.id = QUuid::createUuid();
    share.name = NetworkShare::resolvedDisplayName(name, path);
    share.server = cleaned.server;
    share.sharePath = path;
    share.username = shareProtocol == ShareProtocol::nfs ? QString() : user;
    share.mountAtLogin = mountAtLogin;
    share.keepMounted = keepMounted;
    share.shareProtocol = shareProtocol;
    if (customMountPoint) {
        const auto local = localMountPoint(*customMountPoint, homeDirectory, folderExists);
        if (local && !local->isEmpty())
            share.customMountPoint = local;
    }
    share.readOnly = readOnly;
    share.softMount = shareProtocol == ShareProtocol::nfs && softMount;
    if (shareProtocol == ShareProtocol::webdav)
        share.secure = NetworkShare::pastedWebDAVSecurity(server).value_or(secure);
    else
        share.secure = true;
    return share;
}

std::optional<QString> NetworkShareBackup::localMountPoint(const QString &text, const QString &homeDirectory,
                                                           const FolderExists &folderExists)
{
    QString path = text.trimmed();
    if (path.isEmpty())
        return std::nullopt;
    const QString home = withoutTrailingSlash(homeDirectory);
    if (path == u'~' || path.startsWith(QLatin1String("~/")))
        path = home + path.mid(1);
    if (!path.startsWith(u'/'))
        return std::nullopt;
    // "." and ".." resolved first: "~/../alice" is another user's folder.
    QString resolved = QDir::cleanPath(path);
    while (resolved == QLatin1String("/..") || resolved.startsWith(QLatin1String("/../")))
        resolved = resolved.size() == 3 ? QStringLiteral("/") : resolved.mid(3);
    // Another user's home folder is not this user's: drop rather than move.
    // Homes lie where this platform keeps them (the folder holding this
    // user's home), and under "/Users" where the file was written on a Mac.
    const qsizetype homeSlash = home.lastIndexOf(u'/');
    const QString homeRoot = homeSlash > 0 ? home.left(homeSlash) : QString();
    const bool inThisHome = resolved == home || resolved.startsWith(home + u'/');
    for (const QString &root : {QStringLiteral("/Users"), homeRoot}) {
        if (!root.isEmpty() && resolved.startsWith(root + u'/') && !inThisHome)
            return std::nullopt;
    }
    if (isUnsafeImportedFolder(path, home))
        return std::nullopt;
    // The folder rules of every mount folder: a link on the way or a file at
    // the end resets the folder to the default one.
    if (CustomMountPointValidator::folderError(resolved))
        return std::nullopt;
    const int lastSlash = path.lastIndexOf(u'/');
    const QString parent = lastSlash <= 0 ? QStringLiteral("/") : path.left(lastSlash);
    if (!folderExists(parent))
        return std::nullopt;
    return path;
}

bool NetworkShareBackup::defaultFolderExists(const QString &path)
{
    return QFileInfo(path).isDir();
}

std::variant<NetworkShareBackup::ImportPlan, NetworkShareBackup::ReadError>
NetworkShareBackup::importPlan(const QByteArray &data, const QList<NetworkShare> &existing,
                               const MountPointFunction &mountPoint,
                               const QList<MountPointClaims::Claim> &volumeClaims, const QString &homeDirectory,
                               const FolderExists &folderExists)
{
    auto decoded = decode(data);
    if (auto *error = std::get_if<ReadError>(&decoded))
        return *error;
    const auto &entries = std::get<QList<std::optional<Entry>>>(decoded);
    QList<std::optional<NetworkShare>> candidates;
    QHash<QUuid, bool> hadCustomMountPoint;
    for (const auto &entry : entries) {
        if (!entry) {
            candidates.append(std::nullopt);
            continue;
        }
        auto share = entry->makeShare(homeDirectory, folderExists);
        if (share)
            hadCustomMountPoint.insert(share->id, entry->customMountPoint && !entry->customMountPoint->trimmed().isEmpty());
        candidates.append(share);
    }
    ImportPlan plan = importPlan(candidates, existing, mountPoint, volumeClaims, homeDirectory);
    for (const NetworkShare &share : plan.shares) {
        if (hadCustomMountPoint.value(share.id) && !share.customMountPoint)
            ++plan.resetMountPoints;
    }
    return plan;
}

NetworkShareBackup::ImportPlan NetworkShareBackup::importPlan(const QList<std::optional<NetworkShare>> &candidates,
                                                              const QList<NetworkShare> &existing,
                                                              const MountPointFunction &mountPoint,
                                                              const QList<MountPointClaims::Claim> &volumeClaims,
                                                              const QString &homeDirectory)
{
    ImportPlan plan;
    QList<NetworkShare> pool = existing;
    for (const auto &candidate : candidates) {
        if (!candidate) {
            ++plan.invalid;
            continue;
        }
        if (PersistenceManager::containsNetworkShare(*candidate, pool)) {
            ++plan.duplicates;
            continue;
        }
        NetworkShare share = *candidate;
        QStringList names;
        for (const NetworkShare &saved : pool)
            names.append(saved.name);
        share.name = PersistenceManager::uniqueShareName(share.name, names);
        const std::optional<QString> invalid =
            NetworkShareValidation::error(share, std::nullopt, pool, mountPoint, volumeClaims, homeDirectory);
        if (!invalid) {
            plan.shares.append(share);
            pool.append(share);
            continue;
        }
        const QList<MountPointClaims::Claim> claims =
            volumeClaims + MountPointClaims::shareClaims(pool, mountPoint);
        //: Share import result: share name, then why its mount point is taken
        const QString text = SymbolicText::localized("NetworkShareBackup", "Share Not Added Mount Point In Use",
                                                     "“%1” was not added: %2");
        // The name may be what is wrong with it (a line break): shown on one line.
        QString name = share.name;
        name.replace(QRegularExpression(QStringLiteral("[\\r\\n\\t]+")), QStringLiteral(" "));
        if (auto claim = MountPointClaims::claim(mountPoint(share), claims, std::nullopt, homeDirectory)) {
            plan.mountPointConflicts.append(text.arg(name, MountPointClaims::message(*claim)));
        } else {
            // Counted with the entries that make no share, and said why.
            ++plan.invalid;
            plan.refusals.append(text.arg(name, *invalid));
        }
    }
    return plan;
}

QString NetworkShareBackup::resultMessage(const ImportPlan &plan, const QLocale &locale)
{
    QStringList sentences;
    sentences.append(pluralText(QT_TRANSLATE_N_NOOP("NetworkShareBackup", "shares.backup.imported"),
                                int(plan.shares.size()), locale, "Shares imported: %1."));
    const int skipped = plan.duplicates + plan.invalid + int(plan.mountPointConflicts.size());
    if (skipped > 0) {
        sentences.append(pluralText(QT_TRANSLATE_N_NOOP("NetworkShareBackup", "shares.backup.skipped"), skipped, locale,
                                    "Shares skipped: %1."));
        sentences.append(plan.mountPointConflicts);
        sentences.append(plan.refusals);
    }
    if (plan.resetMountPoints > 0)
        sentences.append(pluralText(QT_TRANSLATE_N_NOOP("NetworkShareBackup", "shares.backup.mountPointReset"),
                                    plan.resetMountPoints, locale,
                                    "Custom mount points reset to the default folder: %1."));
    const bool anyWithPassword = std::any_of(plan.shares.cbegin(), plan.shares.cend(), [](const NetworkShare &s) {
        return s.shareProtocol != ShareProtocol::nfs;
    });
    if (anyWithPassword)
        sentences.append(QCoreApplication::translate("NetworkShareBackup",
                                                     "Passwords are not exported. Add them by editing each share."));
    return sentences.join(u' ');
}

QString NetworkShareBackup::mountedImportMessage(const ImportPlan &plan, int discovered, const QLocale &locale)
{
    QStringList sentences;
    if (!plan.shares.isEmpty())
        sentences.append(pluralText(QT_TRANSLATE_N_NOOP("NetworkShareBackup", "shares.imported"),
                                    int(plan.shares.size()), locale, "Shares imported: %1."));
    else if (plan.mountPointConflicts.size() < discovered)
        sentences.append(
            QCoreApplication::translate("NetworkShareBackup", "Those mounted shares are already in Larkspire."));
    else if (discovered == 0)
        sentences.append(
            QCoreApplication::translate("NetworkShareBackup", "No mounted SMB, NFS or AFP shares were found."));
    sentences.append(plan.mountPointConflicts);
    sentences.append(plan.refusals);
    return sentences.join(u' ');
}

} // namespace larkspire
