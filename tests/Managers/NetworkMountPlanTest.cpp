#include "Managers/NetworkMountPlan.h"
#include "Platform/PasswordStore.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

NetworkShare planShare(ShareProtocol protocol, const QString &server, const QString &path, const QString &user = {})
{
    NetworkShare s;
    s.id = QUuid::createUuid();
    s.name = QStringLiteral("Media");
    s.server = server;
    s.sharePath = path;
    s.username = user;
    s.shareProtocol = protocol;
    return s;
}

QString planEnglish(const char *key, const char *) { return QString::fromUtf8(key); }

} // namespace

TEST(NetworkMountPlan, NfsArguments)
{
    NetworkShare s = planShare(ShareProtocol::nfs, "nas:2050", "/export/media/");
    s.readOnly = true;
    s.softMount = true;
    EXPECT_EQ(NetworkMountPlan::nfsArguments(s, "/Users/me/larkspire/Media"),
              (QStringList{"-o", "resvport,port=2050,rdonly,soft,intr,timeo=10,retrans=3,deadtimeout=30",
                           "nas:/export/media", "/Users/me/larkspire/Media"}));
    EXPECT_EQ(NetworkMountPlan::nfsArguments(planShare(ShareProtocol::nfs, "nas", "export"), "/m"),
              (QStringList{"-o", "resvport", "nas:/export", "/m"}));
    EXPECT_EQ(NetworkMountPlan::nfsArguments(planShare(ShareProtocol::nfs, "fe80::1", "x"), "/m").at(2), "[fe80::1]:/x");
    EXPECT_EQ(NetworkMountPlan::nfsArguments(planShare(ShareProtocol::nfs, "[fe80::1]:2050", "x"), "/m").at(1),
              "resvport,port=2050");
}

TEST(NetworkMountPlan, NfsServerIsCheckedBeforeItBecomesAnArgument)
{
    struct Case {
        const char *server;
        bool accepted;
    };
    const Case cases[] = {
        {"nas", true},         {"nas.example.com:2049", true}, {"192.168.1.2", true}, {"[fe80::1]:2049", true},
        {"fe80::1", true},     {"-oexec=/tmp/x", false},       {"-nas", false},       {"", false},
        {"nas/evil", false},   {"nas extra", false},           {"nas:port", false},   {"bob@-x", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.server);
        const auto problem =
            NetworkMountPlan::nfsServerProblem(planShare(ShareProtocol::nfs, QString::fromUtf8(c.server), "x"), planEnglish);
        EXPECT_EQ(!problem.has_value(), c.accepted);
        if (problem) {
            EXPECT_TRUE(problem->contains(QString::fromUtf8(c.server)));
        }
    }
}

TEST(NetworkMountPlan, MountFlagsAndOpenOptions)
{
    struct Case {
        ShareProtocol protocol;
        bool readOnly;
        qint32 flags;
    };
    const Case cases[] = {
        {ShareProtocol::smb, false, 0x200018}, {ShareProtocol::smb, true, 0x200019},
        {ShareProtocol::afp, false, 0x18},     {ShareProtocol::afp, true, 0x19},
        {ShareProtocol::webdav, false, 0x18},  {ShareProtocol::nfs, true, 0x19},
    };
    for (const Case &c : cases) {
        NetworkShare s = planShare(c.protocol, "nas", "media");
        s.readOnly = c.readOnly;
        const QVariantMap options = NetworkMountPlan::netFSMountOptions(s);
        EXPECT_EQ(options.value("MountFlags").toInt(), c.flags);
        EXPECT_EQ(options.value("MountAtMountDir"), QVariant(true));
        EXPECT_EQ(options.value("AllowSubMounts"), QVariant(true));
    }
    EXPECT_EQ(NetworkMountPlan::netFSOpenOptions(false), (QVariantMap{{"UIOption", "NoUI"}}));
    EXPECT_EQ(NetworkMountPlan::netFSOpenOptions(true), (QVariantMap{{"UIOption", "NoUI"}, {"Guest", true}}));
}

TEST(NetworkMountPlan, UserPlacementAndUrls)
{
    using P = NetworkMountPlan::UserPlacement;
    EXPECT_EQ(NetworkMountPlan::netFSUserPlacement(planShare(ShareProtocol::smb, "nas", "m", "DOMAIN\\user")),
              (P{QStringLiteral("DOMAIN;user"), std::nullopt}));
    EXPECT_EQ(NetworkMountPlan::netFSUserPlacement(planShare(ShareProtocol::smb, "nas", "m", "user@corp")),
              (P{std::nullopt, QStringLiteral("user@corp")}));
    EXPECT_EQ(NetworkMountPlan::netFSUserPlacement(planShare(ShareProtocol::afp, "nas", "m", "a\\b")),
              (P{std::nullopt, QStringLiteral("a\\b")}));
    EXPECT_EQ(NetworkMountPlan::netFSUserPlacement(planShare(ShareProtocol::nfs, "nas", "m", "bob")), P{});
    EXPECT_EQ(NetworkMountPlan::netFSUserPlacement(planShare(ShareProtocol::smb, "nas", "m")), P{});

    struct Case {
        NetworkShare share;
        const char *preview;
        const char *list;
    };
    NetworkShare secureDav = planShare(ShareProtocol::webdav, "dav.example.com:8443", "files/me", "me");
    NetworkShare plainDav = secureDav;
    plainDav.secure = false;
    const Case cases[] = {
        {planShare(ShareProtocol::smb, "", ""), "smb://server/share", "smb://server/share"},
        {planShare(ShareProtocol::smb, "nas", "media", "user"), "smb://nas/media", "smb://user@nas/media"},
        {planShare(ShareProtocol::smb, "nas", "media", "DOMAIN\\user"), "smb://DOMAIN;user@nas/media",
         "smb://DOMAIN;user@nas/media"},
        {planShare(ShareProtocol::smb, "fe80::1", "media"), "smb://[fe80::1]/media", "smb://[fe80::1]/media"},
        {planShare(ShareProtocol::smb, "[fe80::1]:445", "media"), "smb://[fe80::1]:445/media", "smb://[fe80::1]:445/media"},
        {planShare(ShareProtocol::smb, "nas", "My Files"), "smb://nas/My%20Files", "smb://nas/My%20Files"},
        {planShare(ShareProtocol::afp, "mac", "Home"), "afp://mac/Home", "afp://mac/Home"},
        {secureDav, "https://dav.example.com:8443/files/me", "https://me@dav.example.com:8443/files/me"},
        {plainDav, "http://dav.example.com:8443/files/me", "http://me@dav.example.com:8443/files/me"},
        {planShare(ShareProtocol::nfs, "nas:2050", "/export/media/"), "nas:/export/media -o port=2050",
         "nas:/export/media -o port=2050"},
        {planShare(ShareProtocol::nfs, "nas", "export/media", "bob"), "nas:/export/media", "nas:/export/media"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.preview);
        EXPECT_EQ(NetworkMountPlan::connectionPreview(c.share), QString::fromUtf8(c.preview));
        EXPECT_EQ(NetworkMountPlan::listAddress(c.share), QString::fromUtf8(c.list));
    }
    EXPECT_EQ(NetworkMountPlan::connectionURL(planShare(ShareProtocol::smb, "nas:70000", "m"), std::nullopt), std::nullopt);
}

TEST(NetworkMountPlan, GuestRetry)
{
    for (qint32 status : {0, 2, 16, 17, 50, 51, 60, 61, 64, 65, -5998})
        EXPECT_FALSE(NetworkMountPlan::shouldRetryAsGuest(status)) << status;
    for (qint32 status : {1, 13, 80, -128, -5999, -6600})
        EXPECT_TRUE(NetworkMountPlan::shouldRetryAsGuest(status)) << status;
}

TEST(NetworkMountPlan, MountOfSameShare)
{
    const NetworkShare media = planShare(ShareProtocol::smb, "nas", "Media");
    const QString own = QStringLiteral("/Users/me/larkspire/Media");
    const MountedNetworkShare elsewhere{"//nas/media", "/Volumes/Media", ShareProtocol::smb, false};
    const MountedNetworkShare atOwnFolder{"//10.0.0.2/Media", own + u'/', ShareProtocol::smb, false};
    const MountedNetworkShare wrongPath{"//10.0.0.2/Other", own, ShareProtocol::smb, false};
    const MountedNetworkShare wrongPort{"//nas:1445/media", "/Volumes/x", ShareProtocol::smb, false};

    EXPECT_EQ(NetworkMountPlan::mountOfSameShare(media, own, QList<MountedNetworkShare>{elsewhere, atOwnFolder}),
              atOwnFolder);
    EXPECT_EQ(NetworkMountPlan::mountOfSameShare(media, own, QList<MountedNetworkShare>{wrongPath, elsewhere}),
              elsewhere);
    EXPECT_EQ(NetworkMountPlan::mountOfSameShare(media, own, QList<MountedNetworkShare>{wrongPath, wrongPort}),
              std::nullopt);
    EXPECT_EQ(NetworkMountPlan::mountOfSameShare(media, own, std::nullopt), std::nullopt);
    EXPECT_EQ(NetworkMountPlan::mountOfSameShare(media, own, QList<MountedNetworkShare>{}), std::nullopt);

    const NetworkShare nfs = planShare(ShareProtocol::nfs, "filer:4000", "export");
    const MountedNetworkShare nfsMount{"filer:/export", "/Volumes/e", ShareProtocol::nfs, false};
    EXPECT_EQ(NetworkMountPlan::mountOfSameShare(nfs, own, QList<MountedNetworkShare>{nfsMount}), nfsMount);
}

TEST(NetworkMountPlan, OccupiedFolder)
{
    const NetworkShare s = planShare(ShareProtocol::smb, "nas", "media");
    EXPECT_EQ(NetworkMountPlan::occupiedFolderBlock(s, "/m", std::nullopt, planEnglish), std::nullopt);
    EXPECT_EQ(NetworkMountPlan::occupiedFolderBlock(s, "/m", QStringList{}, planEnglish), std::nullopt);
    EXPECT_EQ(NetworkMountPlan::occupiedFolderBlock(s, "/m", QStringList{".DS_Store"}, planEnglish), std::nullopt);
    for (const QStringList &entries : {QStringList{".DS_Store", ".hidden"}, QStringList{"file.txt"}}) {
        EXPECT_EQ(NetworkMountPlan::occupiedFolderBlock(s, "/m", entries, planEnglish),
                  QStringLiteral("“Media” was not mounted at “/m” because that folder is not empty: mounting there "
                                 "would hide its files until the share is unmounted. Choose an empty folder as the "
                                 "mount point."));
    }
}

TEST(NetworkMountPlan, MountMessages)
{
    NetworkShare s = planShare(ShareProtocol::smb, "nas", "media");
    EXPECT_EQ(NetworkMountPlan::timeoutMessage(s, planEnglish),
              "Mounting “Media” timed out. Check that the server is reachable and try again.");
    s.shareProtocol = ShareProtocol::afp;
    EXPECT_EQ(NetworkMountPlan::timeoutMessage(s, planEnglish),
              "Mounting “Media” timed out. Check that the server is reachable and try again.\n\nApple has removed "
              "support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.");
    // The store's failure in the desktop's words, without a status number.
    EXPECT_EQ(NetworkMountPlan::keychainFailureMessage(s, -25293, planEnglish),
              "Larkspire could not read the saved password for “Media” from the password store.");
    EXPECT_EQ(NetworkMountPlan::keychainFailureMessage(s, KeychainStatus::notAvailable, planEnglish),
              "Larkspire could not read the saved password for “Media”: no password store is running. Start the "
              "desktop's keyring (such as GNOME Keyring or KWallet) and try again.");
    EXPECT_EQ(NetworkMountPlan::keychainFailureMessage(s, KeychainStatus::userCanceled, planEnglish),
              NetworkMountPlan::keychainFailureMessage(s, KeychainStatus::interactionNotAllowed, planEnglish));
    EXPECT_TRUE(NetworkMountPlan::keychainFailureMessage(s, KeychainStatus::interactionNotAllowed, planEnglish)
                    .contains("the password store is locked"));

    const QString admin = QStringLiteral(
        "Could not mount “Media” at “/Volumes/M”.\n\nThe mount location requires administrator privileges. Please use "
        "a path within your home folder (e.g., ~/larkspire/Media) or leave the Custom Mount Point empty to use the "
        "default location.");
    struct Case {
        const char *stderrText;
        std::optional<qint32> exit;
        QString expected;
    };
    const Case cases[] = {
        {"", 32, QStringLiteral("/sbin/mount_nfs exited with code 32.")},
        {"", std::nullopt, QStringLiteral("/sbin/mount_nfs exited with code -1.")},
        {"mount_nfs: can't mount: Operation NOT permitted", 1, admin},
        {"Permission denied", 1, admin},
        {"mount_nfs: Not owner", 1, admin},
        {"mount: smb://bob:hunter2@nas/x refused", 1, QStringLiteral("mount: smb://bob:***@nas/x refused")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stderrText);
        EXPECT_EQ(NetworkMountPlan::nfsFailureMessage(QString::fromUtf8(c.stderrText), "/sbin/mount_nfs", c.exit, s,
                                                      "/Volumes/M", planEnglish),
                  c.expected);
    }

    using E = NetworkMountPlan::FolderCreationError;
    const QString denied = QStringLiteral(
        "Cannot create mount point at “/Volumes/M”.\n\nThis location requires administrator privileges. Please use a "
        "path within your home folder (e.g., ~/larkspire/Media) or leave the Custom Mount Point empty to use the "
        "default location.");
    EXPECT_EQ(NetworkMountPlan::mountPointCreationFailureMessage(E{E::Kind::noWritePermission, "x"}, "/Volumes/M",
                                                                 "Media", planEnglish),
              denied);
    EXPECT_EQ(NetworkMountPlan::mountPointCreationFailureMessage(E{E::Kind::noSuchFile, "x"}, "/Volumes/M", "Media",
                                                                 planEnglish),
              denied);
    EXPECT_EQ(NetworkMountPlan::mountPointCreationFailureMessage(E{E::Kind::other, "No space left on device"},
                                                                 "/Volumes/M", "Media", planEnglish),
              "Failed to create mount point at “/Volumes/M”: No space left on device");
}

TEST(NetworkMountPlan, UnmountFailures)
{
    using F = NetworkMountPlan::UnmountFailure;
    struct Case {
        ProcessResult result;
        F expected;
    };
    const Case cases[] = {
        {{"", "umount: /m: not mounted", std::nullopt, true}, F{"Unmounting “Media” timed out.", true}},
        {{"", "umount: /m: not currently mounted", 1, false}, F{"“Media” is no longer mounted.", false}},
        {{"", "umount: /m: Not a mount point", 1, false}, F{"“Media” is no longer mounted.", false}},
        {{"", "umount(/m): Resource busy -- try 'diskutil unmount'", 16, false},
         F{"“Media” is busy: a file on it is still in use.", true}},
        {{"", "umount: //bob:secret@nas/media: Input/output error", 1, false},
         F{"Could not unmount “Media”: umount: //bob:***@nas/media: Input/output error", true}},
        {{"", "", 3, false}, F{"Could not unmount “Media” (code 3).", true}},
        {{"", "", std::nullopt, false}, F{"Could not unmount “Media” (code -1).", true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.result.stderr.toStdString());
        EXPECT_EQ(NetworkMountPlan::unmountFailure(c.result, "Media", planEnglish), c.expected);
    }
}

TEST(NetworkMountPlan, APasswordInThePathFieldNeverBecomesAnArgument)
{
    for (const char *path : {"nfs://alice:PW@files.local/export/media", "alice:PW@files.local/export/media"}) {
        const NetworkShare nfs = planShare(ShareProtocol::nfs, "files.local", path);
        const QStringList arguments = NetworkMountPlan::nfsArguments(nfs, "/m");
        EXPECT_EQ(arguments.at(2), QStringLiteral("files.local:/export/media")) << path;
        EXPECT_FALSE(arguments.join(u' ').contains(QStringLiteral("PW"))) << path;
        const NetworkShare smb = planShare(ShareProtocol::smb, "files.local", path);
        EXPECT_FALSE(NetworkMountPlan::connectionPreview(smb).contains(QStringLiteral("PW"))) << path;
    }
}
