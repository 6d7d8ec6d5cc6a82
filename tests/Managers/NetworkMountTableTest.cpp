#include "Managers/NetworkMountTable.h"
#include "support/ShareRecords.h"

#include <gtest/gtest.h>

using namespace larkspire;
using test::mountedShare;
using test::savedShare;

namespace {

QString identity(const QString &key) { return QStringLiteral("L:") + key; }

} // namespace

TEST(NetworkMountTable, ImportedShareFromSources)
{
    struct Case {
        const char *source;
        ShareProtocol protocol;
        const char *mountPoint;
        const char *user;
        const char *server;
        const char *path;
        const char *name;
        bool secure;
    };
    const Case cases[] = {
        {"//user@host/Projects/2024", ShareProtocol::smb, "/Volumes/2024", "user", "host", "Projects/2024", "2024", true},
        {"//host:1445/Media", ShareProtocol::smb, "/Volumes/Media", "", "host:1445", "Media", "Media", true},
        {"//NAS-Office/Media", ShareProtocol::smb, "/Volumes/Media", "", "NAS-Office", "Media", "Media", true},
        {"//[fe80::1]:445/Media", ShareProtocol::smb, "/Volumes/Media", "", "[fe80::1]:445", "Media", "Media", true},
        {"//[fe80::1]/Media", ShareProtocol::smb, "/Volumes/Media", "", "fe80::1", "Media", "Media", true},
        {"//guest@studio/My%20Files", ShareProtocol::afp, "/Volumes/x", "guest", "studio", "My Files", "My Files", true},
        {"[fe80::1]:/export/data", ShareProtocol::nfs, "/Volumes/data", "", "fe80::1", "export/data", "data", true},
        {"nas:/export/media/", ShareProtocol::nfs, "/Volumes/m", "", "nas", "export/media", "media", true},
        {"host:/", ShareProtocol::nfs, "/Users/me/larkspire/Backups", "", "host", "Backups", "Backups", true},
        {"justahost", ShareProtocol::nfs, "/Volumes/j", "", "justahost", "j", "j", true},
        {"http://dav.example.com/remote.php/files", ShareProtocol::webdav, "/Volumes/files", "", "dav.example.com",
         "remote.php/files", "files", false},
        {"HTTPS://dav.example.com:8443/files", ShareProtocol::webdav, "/Volumes/files", "", "dav.example.com:8443",
         "files", "files", true},
        {"//host/", ShareProtocol::smb, "/", "", "host", "L:Shared Folder", "L:Shared Folder", true},
        {"//", ShareProtocol::smb, "/Volumes/Thing", "", "L:Unknown Server", "Thing", "Thing", true},
        {"//bad host/x y", ShareProtocol::smb, "", "", "L:Unknown Server", "L:Shared Folder", "L:Shared Folder", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        const MountedNetworkShare m =
            mountedShare(QString::fromUtf8(c.source), QString::fromUtf8(c.mountPoint), c.protocol);
        const NetworkShare share = NetworkMountTable::importedShare(m, identity);
        EXPECT_EQ(share.username, QString::fromUtf8(c.user));
        EXPECT_EQ(share.server, QString::fromUtf8(c.server));
        EXPECT_EQ(share.sharePath, QString::fromUtf8(c.path));
        EXPECT_EQ(share.name, QString::fromUtf8(c.name));
        EXPECT_EQ(share.secure, c.secure);
        EXPECT_EQ(share.shareProtocol, c.protocol);
        EXPECT_FALSE(share.mountAtLogin);
        EXPECT_FALSE(share.keepMounted);
        EXPECT_FALSE(share.softMount);
        EXPECT_EQ(share.customMountPoint, std::nullopt);
        EXPECT_FALSE(share.id.isNull());
    }
    const MountedNetworkShare readOnly = mountedShare("//h/s", "/Volumes/s", ShareProtocol::smb, true);
    EXPECT_TRUE(NetworkMountTable::importedShare(readOnly, identity).readOnly);
}

TEST(NetworkMountTable, ServerField)
{
    EXPECT_EQ(NetworkMountTable::serverField("nas", 445), "nas:445");
    EXPECT_EQ(NetworkMountTable::serverField("[fe80::1]", 445), "[fe80::1]:445");
    EXPECT_EQ(NetworkMountTable::serverField("fe80::1", 2049), "[fe80::1]:2049");
    EXPECT_EQ(NetworkMountTable::serverField("[fe80::1]", std::nullopt), "fe80::1");
    EXPECT_EQ(NetworkMountTable::serverField("", 445), "");
}

TEST(NetworkMountTable, ConfiguredMountPoint)
{
    const QString home = QStringLiteral("/Users/me");
    struct Case {
        std::optional<QString> custom;
        const char *expected;
    };
    const Case cases[] = {
        {QStringLiteral("~/Mounts/Media"), "/Users/me/Mounts/Media"},
        // A relative folder stays relative: the folder rules refuse it, as a volume's.
        {QStringLiteral("Mounts/Media"), "Mounts/Media"},
        {QStringLiteral("/Volumes/Media"), "/Volumes/Media"},
        {QStringLiteral(""), "/Users/me/larkspire/Media Share"},
        {std::nullopt, "/Users/me/larkspire/Media Share"},
    };
    for (const Case &c : cases) {
        NetworkShare share = savedShare(QStringLiteral("Media Share"), "nas", "media");
        share.customMountPoint = c.custom;
        EXPECT_EQ(NetworkMountTable::configuredMountPoint(share, home), QString::fromUtf8(c.expected));
    }
}

TEST(NetworkMountTable, NormalizedMountPath)
{
    EXPECT_EQ(NetworkMountTable::normalizedMountPath("/Users/Me/Shares/"), "/users/me/shares");
    EXPECT_EQ(NetworkMountTable::normalizedMountPath("/"), "/");
    EXPECT_EQ(NetworkMountTable::normalizedMountPath("/Volumes//Media/./x/../"), "/volumes/media");
    EXPECT_NE(NetworkMountTable::normalizedMountPath("/Volumes/Media2"),
              NetworkMountTable::normalizedMountPath("/Volumes/Media"));
}

TEST(NetworkMountTable, ParseAttributesSavedAndManualMounts)
{
    const NetworkShare media = savedShare("Media", "nas", "media");
    const QList<NetworkShare> savedShares{media};
    const QList<MountedNetworkShare> mounts{
        mountedShare("//nas/media", "/Users/me/larkspire/Media", ShareProtocol::smb, true),
        mountedShare("//nas/media", "/Volumes/media-1"),
        mountedShare("//other/docs", "/Volumes/docs", ShareProtocol::smb, true),
        mountedShare("//nas/ghost", "/Volumes/ghost"),
    };
    // The last mount names a share that is not saved: it counts as manual.
    const QList<std::optional<QUuid>> owners{media.id, media.id, std::nullopt, QUuid::createUuid()};
    NetworkMountTable::ManualShareCache cache;
    const auto parsed = NetworkMountTable::parse(mounts, savedShares, owners, cache, identity);

    EXPECT_EQ(parsed.mountedShareIDs, QSet<QUuid>{media.id});
    EXPECT_EQ(parsed.mountPoints.value(media.id), "/Users/me/larkspire/Media");
    ASSERT_EQ(parsed.manualShares.size(), 2);
    EXPECT_EQ(parsed.manualShares[0].name, "docs");
    EXPECT_EQ(parsed.manualShares[1].name, "ghost");
    EXPECT_EQ(parsed.mountPoints.value(parsed.manualShares[0].id), "/Volumes/docs");
    EXPECT_EQ(parsed.readOnlyShareIDs, (QSet<QUuid>{media.id, parsed.manualShares[0].id}));
    EXPECT_EQ(parsed.mountPoints.size(), 3);
    EXPECT_EQ(cache.size(), 2);
}

TEST(NetworkMountTable, ManualShareKeepsItsIdentityWhileItsFolderStaysMounted)
{
    NetworkMountTable::ManualShareCache cache;
    const QList<std::optional<QUuid>> none{std::nullopt};
    const auto first = NetworkMountTable::parse({mountedShare("//a/one", "/Volumes/x")}, {}, none, cache, identity);
    const auto second = NetworkMountTable::parse({mountedShare("//a/one", "/Volumes/x")}, {}, none, cache, identity);
    ASSERT_EQ(first.manualShares.size(), 1);
    EXPECT_EQ(first.manualShares, second.manualShares);

    // Another share at a still-cached folder keeps the cached entry.
    const auto third = NetworkMountTable::parse({mountedShare("//b/two", "/Volumes/x")}, {}, none, cache, identity);
    EXPECT_EQ(third.manualShares, first.manualShares);

    const auto empty = NetworkMountTable::parse({}, {}, {}, cache, identity);
    EXPECT_EQ(empty, NetworkMountTable::Parsed{});
    EXPECT_TRUE(cache.isEmpty());

    const auto again = NetworkMountTable::parse({mountedShare("//a/one", "/Volumes/x")}, {}, none, cache, identity);
    ASSERT_EQ(again.manualShares.size(), 1);
    EXPECT_NE(again.manualShares[0].id, first.manualShares[0].id);
}

TEST(NetworkMountTable, LiveMountPoint)
{
    const QList<MountedNetworkShare> mounts{mountedShare("//nas/media", "/Volumes/Media"),
                                            mountedShare("//nas/media", "/Users/me/larkspire/media")};
    EXPECT_EQ(NetworkMountTable::liveMountPoint(mounts, QStringLiteral("/Users/me/larkspire/Media/")),
              QStringLiteral("/Users/me/larkspire/media"));
    EXPECT_EQ(NetworkMountTable::liveMountPoint(mounts, QStringLiteral("/elsewhere")), QStringLiteral("/Volumes/Media"));
    EXPECT_EQ(NetworkMountTable::liveMountPoint(mounts, std::nullopt), QStringLiteral("/Volumes/Media"));
    EXPECT_EQ(NetworkMountTable::liveMountPoint({}, QStringLiteral("/Volumes/Media")), std::nullopt);
}

TEST(NetworkMountTable, MountsOfOneShareUseTheCallersVersion)
{
    NetworkShare media = savedShare("Media", "nas", "media");
    const NetworkShare other = savedShare("Other", "nas", "other");
    const QList<MountedNetworkShare> table{mountedShare("//nas/other", "/Volumes/other"),
                                           mountedShare("//nas2/media", "/Volumes/m")};

    EXPECT_TRUE(NetworkMountTable::mounts(media, table, {media, other}, {}).isEmpty());
    media.server = QStringLiteral("nas2"); // edited, not saved yet
    EXPECT_EQ(NetworkMountTable::mounts(media, table, {media, other}, {}), QList<MountedNetworkShare>{table[1]});
    // A share that is not saved at all joins the list.
    EXPECT_EQ(NetworkMountTable::mounts(media, table, {other}, {}), QList<MountedNetworkShare>{table[1]});
}
