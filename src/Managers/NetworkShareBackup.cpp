#include "Managers/NetworkShareBackup.h"

#include "Managers/CustomMountPointValidator.h"
#include "Managers/NetworkShareValidation.h"
#include "Managers/PersistenceManager.h"
#include "Models/SharePasswordText.h"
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

QString backupText(const char *text)
{
    return QCoreApplication::translate("NetworkShareBackup", text);
}

QString noServer()
{
    //: Share import: why an entry was skipped
    return QCoreApplication::translate("NetworkShareBackup", "It names no server.");
}

/// One element of the file: its entry, or why it is none (`problem`).
struct ReadEntry {
    std::optional<NetworkShareBackup::Entry> entry;
    QString problem;
};

QString wrongType(const QString &field)
{
    //: Share import: why an entry was skipped; %1 is a field name of the file (keep it as it is)
    return QCoreApplication::translate("NetworkShareBackup", "Its field “%1” holds a value of the wrong type.")
        .arg(field);
}

ReadEntry readBackupEntry(const QJsonValue &value)
{
    if (!value.isObject())
        //: Share import: why an entry was skipped
        return {std::nullopt, backupText(QT_TRANSLATE_NOOP("NetworkShareBackup", "It is not a share entry."))};
    const QJsonObject object = value.toObject();
    const QJsonValue protocol = object.value(QStringLiteral("protocol"));
    const QJsonValue server = object.value(QStringLiteral("server"));
    if (!protocol.isString())
        //: Share import: why an entry was skipped
        return {std::nullopt, backupText(QT_TRANSLATE_NOOP("NetworkShareBackup", "It names no protocol."))};
    const auto shareProtocol = ShareProtocols::fromRawValue(protocol.toString());
    if (!shareProtocol)
        //: Share import: why an entry was skipped; %1 is the protocol the file names (such as ftp)
        return {std::nullopt, QCoreApplication::translate("NetworkShareBackup",
                                                          "Its protocol “%1” is none Larkspire mounts (SMB, NFS, AFP "
                                                          "or WebDAV).")
                                  .arg(protocol.toString())};
    if (!server.isString())
        return {std::nullopt, noServer()};
    NetworkShareBackup::Entry entry;
    entry.shareProtocol = *shareProtocol;
    entry.server = server.toString();
    QString customMountPoint;
    const std::pair<const char *, QString *> texts[] = {{"name", &entry.name},
                                                        {"sharePath", &entry.sharePath},
                                                        {"username", &entry.username},
                                                        {"customMountPoint", &customMountPoint}};
    for (const auto &[key, out] : texts)
        if (!readText(object, QString::fromLatin1(key), out))
            return {std::nullopt, wrongType(QString::fromLatin1(key))};
    const std::pair<const char *, bool *> flags[] = {{"mountAtLogin", &entry.mountAtLogin},
                                                     {"readOnly", &entry.readOnly},
                                                     {"softMount", &entry.softMount},
                                                     {"secure", &entry.secure}};
    for (const auto &[key, out] : flags)
        if (!readBool(object, QString::fromLatin1(key), out))
            return {std::nullopt, wrongType(QString::fromLatin1(key))};
    entry.keepMounted = entry.mountAtLogin;
    if (!readBool(object, QStringLiteral("keepMounted"), &entry.keepMounted))
        return {std::nullopt, wrongType(QStringLiteral("keepMounted"))};
    if (present(object, QStringLiteral("customMountPoint")))
        entry.customMountPoint = customMountPoint;
    return {entry, {}};
}

/// How a share is named in a message of the import: on one line, and with
/// every piece that may be a password hidden, wherever in a name or path.
QString shownLabel(const QString &text)
{
    return SharePasswordText::shownText(text.simplified());
}

/// How a skipped element of the file is named to the user: its name, else its
/// server and path; empty when it gives neither. A password written into the
/// server ("bob:secret@nas") is never shown: the server is the cleaned one.
QString entryLabel(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const QString name = shownLabel(object.value(QStringLiteral("name")).toString());
    if (!name.isEmpty())
        return name;
    const NetworkShare::CleanedServerInput cleaned =
        NetworkShare::cleanedServerInput(object.value(QStringLiteral("server")).toString());
    const QString server = cleaned.server.simplified();
    const QString path = object.value(QStringLiteral("sharePath")).toString().simplified();
    if (server.isEmpty())
        return shownLabel(path);
    return shownLabel(path.isEmpty() ? server : server + u'/' + path);
}

/// A share the plan weighs, with how the user is told when it is skipped.
struct Candidate {
    std::optional<NetworkShare> share;
    /// Position in the file (from 1); 0: not from a file, skipped in silence
    /// (a share found mounted is only counted).
    int position = 0;
    /// The entry's name or address as the file gives it; empty: none.
    QString label;
    /// Why no share was made of it.
    QString problem;
};

QString notAdded(const Candidate &candidate, const QString &reason)
{
    if (candidate.position == 0)
        return {};
    if (candidate.label.isEmpty())
        //: Share import result: an entry of the file without a name or server; %1 is its position (1 = the first), %2 why it was skipped
        return QCoreApplication::translate("NetworkShareBackup", "Entry %1 was not added: %2")
            .arg(QString::number(candidate.position), reason);
    //: Share import result: the entry's name (or server) as the file gives it, then why it was skipped
    return QCoreApplication::translate("NetworkShareBackup", "“%1” was not added: %2").arg(candidate.label, reason);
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

namespace {

/// The file's array of entries, or why it is no export.
std::variant<QJsonArray, NetworkShareBackup::ReadError> decodeElements(const QByteArray &data)
{
    using NetworkShareBackup::ReadError;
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
    return shares.toArray();
}

NetworkShareBackup::ImportPlan planCandidates(const QList<Candidate> &candidates, const QList<NetworkShare> &existing,
                                              const NetworkShareBackup::MountPointFunction &mountPoint,
                                              const QList<MountPointClaims::Claim> &volumeClaims,
                                              const QString &homeDirectory);

} // namespace

std::variant<QList<std::optional<NetworkShareBackup::Entry>>, NetworkShareBackup::ReadError>
NetworkShareBackup::decode(const QByteArray &data)
{
    auto elements = decodeElements(data);
    if (auto *error = std::get_if<ReadError>(&elements))
        return *error;
    QList<std::optional<Entry>> entries;
    for (const QJsonValue &element : std::get<QJsonArray>(elements))
        entries.append(readBackupEntry(element).entry);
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
    // Planned, compared and named as it will be stored.
    return share.withoutServerPassword();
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
    auto decoded = decodeElements(data);
    if (auto *error = std::get_if<ReadError>(&decoded))
        return *error;
    QList<Candidate> candidates;
    QHash<QUuid, bool> hadCustomMountPoint;
    for (const QJsonValue &element : std::get<QJsonArray>(decoded)) {
        const ReadEntry read = readBackupEntry(element);
        Candidate candidate{std::nullopt, int(candidates.size()) + 1, entryLabel(element), read.problem};
        if (read.entry) {
            const Entry &entry = *read.entry;
            candidate.share = entry.makeShare(homeDirectory, folderExists);
            if (candidate.share)
                hadCustomMountPoint.insert(candidate.share->id,
                                           entry.customMountPoint && !entry.customMountPoint->trimmed().isEmpty());
            else if (NetworkShare::cleanedServerInput(entry.server).server.isEmpty())
                candidate.problem = noServer();
            else
                //: Share import: why an entry was skipped
                candidate.problem = backupText(QT_TRANSLATE_NOOP("NetworkShareBackup", "It names no share path."));
        }
        candidates.append(candidate);
    }
    ImportPlan plan = planCandidates(candidates, existing, mountPoint, volumeClaims, homeDirectory);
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
    QList<Candidate> weighed;
    for (const auto &candidate : candidates)
        weighed.append({candidate, 0, {}, {}});
    return planCandidates(weighed, existing, mountPoint, volumeClaims, homeDirectory);
}

namespace {

NetworkShareBackup::ImportPlan planCandidates(const QList<Candidate> &candidates, const QList<NetworkShare> &existing,
                                              const NetworkShareBackup::MountPointFunction &mountPoint,
                                              const QList<MountPointClaims::Claim> &volumeClaims,
                                              const QString &homeDirectory)
{
    NetworkShareBackup::ImportPlan plan;
    QList<NetworkShare> pool = existing;
    // Every skipped entry of a file is named with its reason, in file order.
    const auto skip = [&plan](const Candidate &candidate, const QString &reason) {
        const QString text = notAdded(candidate, reason);
        if (!text.isEmpty())
            plan.refusals.append(text);
    };
    for (const Candidate &candidate : candidates) {
        if (!candidate.share) {
            ++plan.invalid;
            skip(candidate, candidate.problem);
            continue;
        }
        if (PersistenceManager::containsNetworkShare(*candidate.share, pool)) {
            ++plan.duplicates;
            skip(candidate, PersistenceManager::containsNetworkShare(*candidate.share, existing)
                                //: Share import: why an entry was skipped
                                ? backupText(QT_TRANSLATE_NOOP("NetworkShareBackup",
                                                               "A share with the same server and path is already saved."))
                                //: Share import: why an entry was skipped
                                : backupText(QT_TRANSLATE_NOOP("NetworkShareBackup",
                                                               "An earlier entry of the file names the same share.")));
            continue;
        }
        NetworkShare share = *candidate.share;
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
        const QString name = shownLabel(share.name);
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

} // namespace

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
