#include "Managers/NetworkMountTable.h"
#include "Managers/NetworkShareBackup.h"
#include "support/ShareRecords.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QUrl>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::NetworkShareBackup;
using test::savedShare;

namespace {

const QString alHome = QStringLiteral("/Users/al");

QString mountPointOf(const NetworkShare &share)
{
    return NetworkMountTable::configuredMountPoint(share, alHome);
}

bool anyFolderExists(const QString &)
{
    return true;
}

QByteArray fileWith(const QJsonArray &shares, int version = 1)
{
    QJsonObject file{{QStringLiteral("format"), QStringLiteral("larkspire.networkShares")},
                     {QStringLiteral("version"), version},
                     {QStringLiteral("shares"), shares}};
    return QJsonDocument(file).toJson();
}

QJsonObject smbEntry(const QString &server, const QString &path)
{
    return {{QStringLiteral("protocol"), QStringLiteral("smb")},
            {QStringLiteral("server"), server},
            {QStringLiteral("sharePath"), path}};
}

ImportPlan plan(const QByteArray &data, const QList<NetworkShare> &existing = {},
                const QList<MountPointClaims::Claim> &claims = {},
                const FolderExists &folderExists = anyFolderExists)
{
    auto result = importPlan(data, existing, mountPointOf, claims, alHome, folderExists);
    EXPECT_TRUE(std::holds_alternative<ImportPlan>(result));
    return std::holds_alternative<ImportPlan>(result) ? std::get<ImportPlan>(result) : ImportPlan{};
}

} // namespace

TEST(NetworkShareBackup, EncodeWritesNoIdOrPasswordAndRewritesHome)
{
    NetworkShare smb = savedShare(QStringLiteral("Media"), QStringLiteral("bob:secret@nas"), QStringLiteral("m"));
    smb.customMountPoint = QStringLiteral("/Users/al/Mounts/Media");
    NetworkShare dav = savedShare(QStringLiteral("Dav"), QStringLiteral("dav"), QStringLiteral("d"), ShareProtocol::webdav);
    NetworkShare other = savedShare(QStringLiteral("O"), QStringLiteral("o"), QStringLiteral("o"));
    other.customMountPoint = QStringLiteral("/Users/alice/x");
    NetworkShare atHome = savedShare(QStringLiteral("H"), QStringLiteral("h"), QStringLiteral("h"));
    atHome.customMountPoint = alHome;

    const QByteArray data = encode({smb, dav, other, atHome}, alHome + u'/');
    EXPECT_FALSE(data.contains(smb.id.toString(QUuid::WithoutBraces).toUtf8()));
    EXPECT_FALSE(data.contains("\"id\""));
    EXPECT_FALSE(data.contains("\\/"));
    const QJsonObject file = QJsonDocument::fromJson(data).object();
    EXPECT_EQ(file.value(QStringLiteral("format")).toString(), QStringLiteral("larkspire.networkShares"));
    EXPECT_EQ(file.value(QStringLiteral("version")).toInt(), 1);
    const QJsonArray shares = file.value(QStringLiteral("shares")).toArray();
    ASSERT_EQ(shares.size(), 4);
    EXPECT_EQ(shares[0].toObject().value(QStringLiteral("customMountPoint")).toString(),
              QStringLiteral("~/Mounts/Media"));
    EXPECT_FALSE(shares[0].toObject().contains(QStringLiteral("secure")));
    EXPECT_TRUE(shares[0].toObject().contains(QStringLiteral("softMount")));
    EXPECT_TRUE(shares[1].toObject().contains(QStringLiteral("secure")));
    EXPECT_FALSE(shares[1].toObject().contains(QStringLiteral("customMountPoint")));
    EXPECT_EQ(shares[2].toObject().value(QStringLiteral("customMountPoint")).toString(), QStringLiteral("/Users/alice/x"));
    EXPECT_EQ(shares[3].toObject().value(QStringLiteral("customMountPoint")).toString(), QStringLiteral("~"));
}

TEST(NetworkShareBackup, DecodeRefusesForeignFiles)
{
    const ReadError notABackup{};
    for (const QByteArray &data :
         {QByteArray(), QByteArray("hello"), QByteArray("[]"), QByteArray("{\"format\":\"other\",\"version\":1,\"shares\":[]}"),
          QByteArray("{\"format\":\"larkspire.networkShares\",\"version\":1}"),
          QByteArray("{\"format\":\"larkspire.networkShares\",\"shares\":[]}")}) {
        auto result = decode(data);
        ASSERT_TRUE(std::holds_alternative<ReadError>(result)) << data.toStdString();
        EXPECT_EQ(std::get<ReadError>(result), notABackup);
    }
    EXPECT_EQ(notABackup.message(), QStringLiteral("This file is not a Larkspire network share export."));

    auto newer = decode(fileWith({}, 2));
    ASSERT_TRUE(std::holds_alternative<ReadError>(newer));
    EXPECT_EQ(std::get<ReadError>(newer).kind, ReadError::Kind::newerVersion);
    EXPECT_EQ(std::get<ReadError>(newer).message(),
              QStringLiteral("This file was exported by a newer version of Larkspire. Update Larkspire to import it."));
    EXPECT_TRUE(std::holds_alternative<QList<std::optional<Entry>>>(decode(fileWith({}, 0))));
}

TEST(NetworkShareBackup, EntriesReadLossilyWithDefaults)
{
    QJsonObject noServer{{QStringLiteral("protocol"), QStringLiteral("smb")}};
    QJsonObject loginOff = smbEntry(QStringLiteral("b"), QStringLiteral("x"));
    loginOff.insert(QStringLiteral("mountAtLogin"), false);
    const ImportPlan result =
        plan(fileWith({smbEntry(QStringLiteral("a"), QStringLiteral("x")), noServer, 5, loginOff}));
    ASSERT_EQ(result.shares.size(), 2);
    EXPECT_EQ(result.invalid, 2);
    EXPECT_TRUE(result.shares[0].mountAtLogin);
    EXPECT_TRUE(result.shares[0].keepMounted);
    EXPECT_FALSE(result.shares[1].mountAtLogin);
    EXPECT_FALSE(result.shares[1].keepMounted);
}

TEST(NetworkShareBackup, ImportedSharesAreCleaned)
{
    QJsonObject pasted = smbEntry(QStringLiteral("smb://bob@nas.example/Media"), QString());
    QJsonObject nfs{{QStringLiteral("protocol"), QStringLiteral("nfs")}, {QStringLiteral("server"), QStringLiteral("f")},
                    {QStringLiteral("sharePath"), QStringLiteral("/export/")}, {QStringLiteral("username"), QStringLiteral("x")},
                    {QStringLiteral("softMount"), true}};
    QJsonObject smbSoft = smbEntry(QStringLiteral("s"), QStringLiteral("p"));
    smbSoft.insert(QStringLiteral("softMount"), true);
    smbSoft.insert(QStringLiteral("secure"), false);
    QJsonObject dav{{QStringLiteral("protocol"), QStringLiteral("webdav")},
                    {QStringLiteral("server"), QStringLiteral("http://dav/files")}, {QStringLiteral("secure"), true}};
    const ImportPlan result = plan(fileWith({pasted, nfs, smbSoft, dav}));
    ASSERT_EQ(result.shares.size(), 4);
    EXPECT_EQ(result.shares[0].server, QStringLiteral("nas.example"));
    EXPECT_EQ(result.shares[0].sharePath, QStringLiteral("Media"));
    EXPECT_EQ(result.shares[0].username, QStringLiteral("bob"));
    EXPECT_EQ(result.shares[0].name, QStringLiteral("Media"));
    EXPECT_TRUE(result.shares[1].username.isEmpty());
    EXPECT_TRUE(result.shares[1].softMount);
    EXPECT_FALSE(result.shares[2].softMount);
    EXPECT_TRUE(result.shares[2].secure);
    EXPECT_FALSE(result.shares[3].secure);
}

TEST(NetworkShareBackup, LocalMountPoints)
{
    const QString bob = QStringLiteral("/Users/bob");
    auto existsOnly = [](const QString &folder) {
        return [folder](const QString &path) { return path == folder; };
    };
    EXPECT_EQ(localMountPoint(QStringLiteral(" ~/Mounts/Media "), bob, existsOnly(QStringLiteral("/Users/bob/Mounts"))),
              QStringLiteral("/Users/bob/Mounts/Media"));
    EXPECT_EQ(localMountPoint(QStringLiteral("~/Mounts/Media"), bob, existsOnly(QStringLiteral("/elsewhere"))),
              std::nullopt);
    EXPECT_EQ(localMountPoint(QStringLiteral("/Users/alice/Media"), bob, anyFolderExists), std::nullopt);
    EXPECT_EQ(localMountPoint(QStringLiteral("/Users/Shared/Media"), bob, anyFolderExists), std::nullopt);
    EXPECT_EQ(localMountPoint(QStringLiteral("Media"), bob, anyFolderExists), std::nullopt);
    EXPECT_EQ(localMountPoint(QStringLiteral("/Volumes/Media"), bob, anyFolderExists), QStringLiteral("/Volumes/Media"));
    // Folders the desktop reads by itself at login never take a share.
    EXPECT_EQ(localMountPoint(QStringLiteral("~/.config/autostart/x"), bob, anyFolderExists), std::nullopt);
    EXPECT_EQ(localMountPoint(QStringLiteral("~/Library/LaunchAgents"), bob, anyFolderExists), std::nullopt);
    EXPECT_EQ(localMountPoint(QStringLiteral("/Volumes/../etc/x"), bob, anyFolderExists), std::nullopt);
}

// An imported folder is held to the folder rules as the disk has it now: a
// symbolic link on the way, or a file where the folder would be, resets it.
TEST(NetworkShareBackup, AnImportedFolderThroughALinkOrAtAFileIsReset)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Mounts")));
    ASSERT_TRUE(QFile::link(elsewhere.path(), home.filePath(QStringLiteral("Link"))));
    QFile file(home.filePath(QStringLiteral("Mounts/file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(localMountPoint(QStringLiteral("~/Link/Media"), home.path(), anyFolderExists), std::nullopt);
    EXPECT_EQ(localMountPoint(QStringLiteral("~/Link"), home.path(), anyFolderExists), std::nullopt);
    EXPECT_EQ(localMountPoint(QStringLiteral("~/Mounts/file"), home.path(), anyFolderExists), std::nullopt);
    EXPECT_EQ(localMountPoint(QStringLiteral("~/Mounts/Media"), home.path(), anyFolderExists),
              home.filePath(QStringLiteral("Mounts/Media")));
}

TEST(NetworkShareBackup, AnotherUsersHomeIsDroppedWhereverThePlatformKeepsHomes)
{
    const QString bob = QStringLiteral("/home/bob");
    for (const char *other : {"/home/alice/Media", "/Users/alice/Media", "~/../alice/Media", "/home/bobby/Media"})
        EXPECT_EQ(localMountPoint(QString::fromUtf8(other), bob, anyFolderExists), std::nullopt) << other;
    EXPECT_EQ(localMountPoint(QStringLiteral("~/Media"), bob, anyFolderExists), QStringLiteral("/home/bob/Media"));
    EXPECT_EQ(localMountPoint(QStringLiteral("/home/bob/Media"), bob, anyFolderExists), QStringLiteral("/home/bob/Media"));
    EXPECT_EQ(localMountPoint(QStringLiteral("/mnt/Media"), bob, anyFolderExists), QStringLiteral("/mnt/Media"));
}

TEST(NetworkShareBackup, DroppedMountPointsAreCountedAsReset)
{
    QJsonObject autostart = smbEntry(QStringLiteral("a"), QStringLiteral("x"));
    autostart.insert(QStringLiteral("customMountPoint"), QStringLiteral("~/.config/autostart/x"));
    QJsonObject kept = smbEntry(QStringLiteral("b"), QStringLiteral("x"));
    kept.insert(QStringLiteral("customMountPoint"), QStringLiteral("/Volumes/B"));
    const ImportPlan result = plan(fileWith({autostart, kept}));
    ASSERT_EQ(result.shares.size(), 2);
    EXPECT_EQ(result.shares[0].customMountPoint, std::nullopt);
    EXPECT_EQ(result.shares[1].customMountPoint, QStringLiteral("/Volumes/B"));
    EXPECT_EQ(result.resetMountPoints, 1);
    EXPECT_EQ(resultMessage(result, QLocale::c()),
              QStringLiteral("Shares imported: 2. Custom mount points reset to the default folder: 1. Passwords are "
                             "not exported. Add them by editing each share."));
}

TEST(NetworkShareBackup, DuplicatesNamesAndConflicts)
{
    QJsonObject first = smbEntry(QStringLiteral("a"), QStringLiteral("x"));
    first.insert(QStringLiteral("name"), QStringLiteral("Same"));
    QJsonObject twin = smbEntry(QStringLiteral("A.local"), QStringLiteral("x"));
    QJsonObject second = smbEntry(QStringLiteral("b"), QStringLiteral("x"));
    second.insert(QStringLiteral("name"), QStringLiteral("same"));
    QJsonObject onVolume = smbEntry(QStringLiteral("c"), QStringLiteral("x"));
    onVolume.insert(QStringLiteral("name"), QStringLiteral("Pics"));
    onVolume.insert(QStringLiteral("customMountPoint"), QStringLiteral("/Volumes/Photos"));
    const QList<MountPointClaims::Claim> claims = {{MountPointClaims::Claim::Owner::volume, QStringLiteral("d-u"),
                                                    QStringLiteral("Photos"), QStringLiteral("/Volumes/Photos")}};
    const QByteArray data = fileWith({first, twin, second, onVolume});
    const ImportPlan result = plan(data, {}, claims);
    ASSERT_EQ(result.shares.size(), 2);
    EXPECT_EQ(result.duplicates, 1);
    EXPECT_EQ(result.shares[1].name, QStringLiteral("same (2)"));
    EXPECT_EQ(result.mountPointConflicts,
              QStringList{QStringLiteral("“Pics” was not added: The volume “Photos” already uses this folder as its "
                                         "custom mount point.")});
    // The duplicate is named too, by its address where it has no name.
    EXPECT_EQ(resultMessage(result, QLocale::c()),
              QStringLiteral("Shares imported: 2. Shares skipped: 2. “Pics” was not added: The volume “Photos” "
                             "already uses this folder as its custom mount point. “A.local/x” was not added: An "
                             "earlier entry of the file names the same share. Passwords are not exported. Add "
                             "them by editing each share."));

    // A second import of the same file adds nothing.
    const ImportPlan again = plan(data, result.shares, claims);
    EXPECT_TRUE(again.shares.isEmpty());
    EXPECT_EQ(again.duplicates, 3);
    const QString saved = QStringLiteral(" was not added: A share with the same server and path is already saved.");
    EXPECT_EQ(resultMessage(again, QLocale::c()),
              QStringLiteral("Shares imported: 0. Shares skipped: 4. “Pics” was not added: The volume “Photos” "
                             "already uses this folder as its custom mount point. “Same”%1 “A.local/x”%1 “same”%1")
                  .arg(saved));
}

TEST(NetworkShareBackup, MountedImportMessages)
{
    const NetworkShare saved = savedShare(QStringLiteral("M"), QStringLiteral("nas"), QStringLiteral("m"));
    const NetworkShare fresh = savedShare(QStringLiteral("N"), QStringLiteral("nas"), QStringLiteral("n"));
    const NetworkShare fresh2 = savedShare(QStringLiteral("O"), QStringLiteral("nas"), QStringLiteral("o"));

    const ImportPlan two = importPlan({fresh, fresh2, std::nullopt}, {saved}, mountPointOf, {}, alHome);
    EXPECT_EQ(two.shares.size(), 2);
    EXPECT_EQ(two.invalid, 1);
    EXPECT_EQ(mountedImportMessage(two, 3, QLocale::c()), QStringLiteral("Shares imported: 2."));

    const ImportPlan known = importPlan({saved}, {saved}, mountPointOf, {}, alHome);
    EXPECT_EQ(mountedImportMessage(known, 1, QLocale::c()), QStringLiteral("Those mounted shares are already in Larkspire."));
    EXPECT_EQ(mountedImportMessage(ImportPlan{}, 0, QLocale::c()),
              QStringLiteral("No mounted SMB, NFS or AFP shares were found."));

    NetworkShare onVolume = fresh;
    onVolume.customMountPoint = QStringLiteral("/Volumes/Photos");
    const QList<MountPointClaims::Claim> claims = {{MountPointClaims::Claim::Owner::volume, QStringLiteral("d-u"),
                                                    QStringLiteral("Photos"), QStringLiteral("/Volumes/Photos")}};
    const ImportPlan refused = importPlan({onVolume}, {}, mountPointOf, claims, alHome);
    EXPECT_EQ(mountedImportMessage(refused, 1, QLocale::c()),
              QStringLiteral("“N” was not added: The volume “Photos” already uses this folder as its custom mount "
                             "point."));
}

// An entry that makes a share the validation refuses is skipped with its
// reason, the share's name shown on one line; so is an entry that makes no
// share at all, by its position when it has no name.
TEST(NetworkShareBackup, ARefusedShareIsReportedWithItsReason)
{
    QJsonObject slash = smbEntry(QStringLiteral("nas"), QStringLiteral("Media"));
    slash.insert(QStringLiteral("name"), QStringLiteral("Music/Video"));
    QJsonObject lines = smbEntry(QStringLiteral("nas"), QStringLiteral("Films"));
    lines.insert(QStringLiteral("name"), QStringLiteral("Two\nLines"));
    const QJsonObject fine = smbEntry(QStringLiteral("nas"), QStringLiteral("Photos"));
    const ImportPlan result = plan(fileWith({slash, lines, fine, QJsonValue(5)}));
    ASSERT_EQ(result.shares.size(), 1);
    EXPECT_EQ(result.invalid, 3);
    ASSERT_EQ(result.refusals.size(), 3);
    const QString refusal = QStringLiteral("“Music/Video” was not added: The display name cannot contain “/”.");
    EXPECT_EQ(result.refusals[0], refusal);
    // Whatever rule the line break breaks, it is named.
    EXPECT_TRUE(result.refusals[1].startsWith(QStringLiteral("“Two Lines” was not added: ")))
        << result.refusals[1].toStdString();
    EXPECT_GT(result.refusals[1].size(), QStringLiteral("“Two Lines” was not added: ").size() + 10);
    EXPECT_EQ(result.refusals[2], QStringLiteral("Entry 4 was not added: It is not a share entry."));
    EXPECT_EQ(resultMessage(result, QLocale::c()),
              QStringLiteral("Shares imported: 1. Shares skipped: 3. %1 %2 %3 Passwords are not exported. Add them by "
                             "editing each share.")
                  .arg(refusal, result.refusals[1], result.refusals[2]));
}

// Each skipped entry of a file is named with its reason, in the file's order:
// the user learns which shares to add by hand and why.
TEST(NetworkShareBackup, AnImportNamesEachSkippedEntryAndItsReason)
{
    QJsonObject ftp = smbEntry(QStringLiteral("files.local"), QStringLiteral("pub"));
    ftp.insert(QStringLiteral("protocol"), QStringLiteral("ftp"));
    ftp.insert(QStringLiteral("name"), QStringLiteral("Old FTP"));
    QJsonObject noServer{{QStringLiteral("protocol"), QStringLiteral("smb")},
                         {QStringLiteral("sharePath"), QStringLiteral("Scans")}};
    QJsonObject blankServer = smbEntry(QStringLiteral("  "), QStringLiteral("Music"));
    QJsonObject noPath = smbEntry(QStringLiteral("nas"), QString());
    noPath.insert(QStringLiteral("name"), QStringLiteral("Pathless"));
    const QJsonObject saved = smbEntry(QStringLiteral("nas"), QStringLiteral("Media"));
    const QJsonObject good = smbEntry(QStringLiteral("nas"), QStringLiteral("Photos"));
    QJsonObject wrongType = smbEntry(QStringLiteral("nas"), QStringLiteral("Films"));
    wrongType.insert(QStringLiteral("readOnly"), QStringLiteral("yes"));
    // A password written into the server is not shown with the entry.
    QJsonObject withPassword = smbEntry(QStringLiteral("bob:secret@nas"), QStringLiteral("Vault"));
    withPassword.insert(QStringLiteral("mountAtLogin"), 1);
    const QList<NetworkShare> existing = {savedShare(QStringLiteral("Media"), QStringLiteral("nas"), QStringLiteral("Media"))};

    const ImportPlan result =
        plan(fileWith({ftp, noServer, saved, wrongType, good, good, blankServer, noPath, QJsonValue(QStringLiteral("x")),
                       withPassword}),
             existing);
    ASSERT_EQ(result.shares.size(), 1);
    EXPECT_EQ(result.shares.first().sharePath, QStringLiteral("Photos"));
    EXPECT_EQ(result.duplicates, 2);
    EXPECT_EQ(result.invalid, 7);
    EXPECT_EQ(result.refusals,
              (QStringList{
                  QStringLiteral("“Old FTP” was not added: Its protocol “ftp” is none Larkspire mounts (SMB, NFS, AFP "
                                 "or WebDAV)."),
                  QStringLiteral("“Scans” was not added: It names no server."),
                  QStringLiteral("“nas/Media” was not added: A share with the same server and path is already saved."),
                  QStringLiteral("“nas/Films” was not added: Its field “readOnly” holds a value of the wrong type."),
                  QStringLiteral("“nas/Photos” was not added: An earlier entry of the file names the same share."),
                  QStringLiteral("“Music” was not added: It names no server."),
                  QStringLiteral("“Pathless” was not added: It names no share path."),
                  QStringLiteral("Entry 9 was not added: It is not a share entry."),
                  QStringLiteral("“nas/Vault” was not added: Its field “mountAtLogin” holds a value of the wrong type."),
              }));
    const QString message = resultMessage(result, QLocale::c());
    EXPECT_FALSE(message.contains(QLatin1String("secret")));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Shares imported: 1. Shares skipped: 9. “Old FTP” was not added:")))
        << message.toStdString();
    for (const QString &refusal : result.refusals)
        EXPECT_TRUE(message.contains(refusal)) << refusal.toStdString();
}

namespace {

/// Runs of three characters of `secret`: none may show in a summary.
bool summaryShowsAPieceOf(const QString &summary, const QString &secret)
{
    const QString decoded = QUrl::fromPercentEncoding(QUrl::fromPercentEncoding(summary.toUtf8()).toUtf8());
    for (qsizetype i = 0; i + 3 <= secret.size(); ++i) {
        const QString piece = secret.mid(i, 3);
        if (summary.contains(piece) || decoded.contains(piece))
            return true;
    }
    return false;
}

} // namespace

// Every label an import's summary shows of a share (its name, its path, its
// server) is read for passwords, wherever the piece stands.
TEST(NetworkShareBackup, TheSummaryShowsNoPieceOfAPassword)
{
    // The issue's three entries.
    QJsonObject ftp = smbEntry(QStringLiteral("files.local"), QStringLiteral("pub"));
    ftp.insert(QStringLiteral("protocol"), QStringLiteral("ftp"));
    ftp.insert(QStringLiteral("name"), QStringLiteral("alex:Qz56pw@x"));
    QJsonObject pathOnly{{QStringLiteral("protocol"), QStringLiteral("ftp")},
                         {QStringLiteral("server"), QString()},
                         {QStringLiteral("sharePath"), QStringLiteral("home/alex:Qz57pw@x")}};
    QJsonObject noServer = smbEntry(QString(), QStringLiteral("Media"));
    noServer.insert(QStringLiteral("name"), QStringLiteral("alex:Qz60pw@x"));
    const ImportPlan issue = plan(fileWith({ftp, pathOnly, noServer}));
    const QString summary = resultMessage(issue, QLocale::c());
    for (const char *secret : {"Qz56pw", "Qz57pw", "Qz60pw"})
        EXPECT_FALSE(summaryShowsAPieceOf(summary, QString::fromUtf8(secret))) << summary.toStdString();
    // The entries are still told apart by what is not secret.
    EXPECT_TRUE(summary.contains(QStringLiteral("“alex:***@x” was not added"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("“home/alex:***@x” was not added"))) << summary.toStdString();

    // Hostile labels: each entry is skipped for some reason (or refused for its
    // folder), and the summary names it without its password.
    struct Label {
        const char *name;
        const char *server;
        const char *sharePath;
        const char *protocol;
        const char *secret;
    };
    const Label labels[] = {
        {"smb://eve:Hx91kq@nas/share", "", "Media", "smb", "Hx91kq"},
        {"", "", "nfs://eve:Hx92kq@nas/export", "nfs", "Hx92kq"},
        {"", "", "alice%3AHx93kq%40nas/x", "smb", "Hx93kq"},
        {"", "", "alice%253AHx94kq%2540nas", "smb", "Hx94kq"},
        {"a:Hx95kq@b:c@d", "", "x", "smb", "Hx95kq"},
        {"Projects/alex:Hx96/kq@x", "", "x", "afp", "Hx96/kq"},
        {"", "", "//eve:Hx97kq@nas", "smb", "Hx97kq"},
        {"", "", "\\\\eve:Hx98kq@nas\\share", "smb", "Hx98kq"},
        {"line\nbreak:Hx99kq@x", "", "x", "smb", "Hx99kq"},
        {"", "", "a/b/eve:Hy10kq@c/d", "gopher", "Hy10kq"},
        {"", "  ", "eve:Hy11kq@nas", "webdav", "Hy11kq"},
        // A server with a password in it: the cleaned server names the entry.
        {"", "eve:Hy12kq@", "x", "smb", "Hy12kq"},
        // Refused for its name after a valid server and path.
        {"bad/na:Hy13kq@me", "nas", "Films", "smb", "Hy13kq"},
    };
    QJsonArray entries;
    for (const Label &l : labels) {
        QJsonObject entry{{QStringLiteral("protocol"), QString::fromUtf8(l.protocol)},
                          {QStringLiteral("server"), QString::fromUtf8(l.server)},
                          {QStringLiteral("sharePath"), QString::fromUtf8(l.sharePath)}};
        if (*l.name)
            entry.insert(QStringLiteral("name"), QString::fromUtf8(l.name));
        entries.append(entry);
    }
    // A valid share whose folder a volume holds: refused naming it.
    QJsonObject taken = smbEntry(QStringLiteral("nas"), QStringLiteral("Taken"));
    taken.insert(QStringLiteral("name"), QStringLiteral("ta:Hy14kq@ken"));
    entries.append(taken);
    const QList<MountPointClaims::Claim> claims = {{MountPointClaims::Claim::Owner::volume,
                                                    QStringLiteral("disk4s1-0E8F2C1A-4C41-4B0A-9D1E-5F5A2B7C9D10"),
                                                    QStringLiteral("Backup"), alHome + QStringLiteral("/larkspire/ken")}};
    const ImportPlan hostile = plan(fileWith(entries), {}, claims);
    EXPECT_TRUE(hostile.shares.isEmpty());
    EXPECT_EQ(hostile.invalid + hostile.duplicates + int(hostile.mountPointConflicts.size()), int(entries.size()));
    EXPECT_EQ(hostile.mountPointConflicts.size(), 1);
    const QString hostileSummary = resultMessage(hostile, QLocale::c());
    for (const Label &l : labels)
        EXPECT_FALSE(summaryShowsAPieceOf(hostileSummary, QString::fromUtf8(l.secret)))
            << l.secret << ": " << hostileSummary.toStdString();
    EXPECT_FALSE(summaryShowsAPieceOf(hostileSummary, QStringLiteral("Hy14kq"))) << hostileSummary.toStdString();
}
