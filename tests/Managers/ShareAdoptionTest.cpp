#include "Managers/NetworkMountTable.h"
#include "Managers/ShareAdoption.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

MountedNetworkShare mount(const QString &source, const QString &mountPoint, ShareProtocol protocol = ShareProtocol::smb)
{
    return MountedNetworkShare{source, mountPoint, protocol, false};
}

NetworkShare saved(const QString &name, const QString &server, const QString &path,
                   ShareProtocol protocol = ShareProtocol::smb)
{
    NetworkShare share;
    share.id = QUuid::createUuid();
    share.name = name;
    share.server = server;
    share.sharePath = path;
    share.shareProtocol = protocol;
    return share;
}

const QString kFolder = QStringLiteral("/Users/me/larkspire/Media");

} // namespace

TEST(ShareAdoption, ShareMountedUnderAnotherNameIsManualUntilAdopted)
{
    ShareAdoption adoption;
    const NetworkShare media = saved("Media", "nas.local", "Media");
    const QList<MountedNetworkShare> table{mount("//192.168.1.20/Media", kFolder)};

    auto parsed = adoption.parse(table, {media});
    EXPECT_TRUE(parsed.mountedShareIDs.isEmpty());
    ASSERT_EQ(parsed.manualShares.size(), 1);

    adoption.adopt(kFolder + u'/', media);
    parsed = adoption.parse(table, {media});
    EXPECT_EQ(parsed.mountedShareIDs, QSet<QUuid>{media.id});
    EXPECT_TRUE(parsed.manualShares.isEmpty());
    EXPECT_EQ(parsed.mountPoints.value(media.id), kFolder);
    EXPECT_EQ(adoption.adoptions().size(), 1);

    // Unmounted: the adoption ends at the next refresh.
    parsed = adoption.parse({}, {media});
    EXPECT_TRUE(adoption.adoptions().isEmpty());
    parsed = adoption.parse(table, {media});
    EXPECT_TRUE(parsed.mountedShareIDs.isEmpty());
}

TEST(ShareAdoption, EditingTheAdoptedShareDropsTheAdoption)
{
    struct Edit {
        const char *what;
        std::function<void(NetworkShare &)> apply;
    };
    const Edit edits[] = {
        {"server", [](NetworkShare &s) { s.server = QStringLiteral("nas2"); }},
        {"port", [](NetworkShare &s) { s.server = QStringLiteral("nas.local:1445"); }},
        {"path", [](NetworkShare &s) { s.sharePath = QStringLiteral("Other"); }},
        {"protocol", [](NetworkShare &s) { s.shareProtocol = ShareProtocol::afp; }},
    };
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.what);
        ShareAdoption adoption;
        NetworkShare media = saved("Media", "nas.local", "Media");
        const QList<MountedNetworkShare> table{mount("//192.168.1.20/Media", kFolder)};
        adoption.adopt(kFolder, media);
        edit.apply(media);
        const auto parsed = adoption.parse(table, {media});
        EXPECT_TRUE(parsed.mountedShareIDs.isEmpty());
        EXPECT_TRUE(adoption.adoptions().isEmpty());
    }
}

TEST(ShareAdoption, EqualEndpointsGoToTheShareListedFirst)
{
    const NetworkShare first = saved("First", "NAS", "media");
    const NetworkShare second = saved("Second", "nas.local.", "/Media/");
    const QList<MountedNetworkShare> table{mount("//nas/media", "/Volumes/a"), mount("//nas:445/MEDIA", "/Volumes/b")};
    const auto attribution = ShareAdoption::attributeMounts(table, {first, second}, {});
    EXPECT_EQ(attribution.owners, (QList<std::optional<QUuid>>{first.id, first.id}));
}

TEST(ShareAdoption, EndpointMatchingRules)
{
    const NetworkShare nfs = saved("Data", "filer:2049", "/export/data", ShareProtocol::nfs);
    const NetworkShare nfsOddPort = saved("Data2", "filer2:4000", "/export/data", ShareProtocol::nfs);
    const NetworkShare smbPort = saved("Alt", "nas:1445", "alt");
    const QList<MountedNetworkShare> table{
        mount("filer:/export/data", "/Volumes/data", ShareProtocol::nfs),
        mount("filer2:/export/data", "/Volumes/data2", ShareProtocol::nfs),
        mount("//nas/alt", "/Volumes/alt"),
        mount("//nas:1445/alt", "/Volumes/alt-1"),
        mount("nohostsource", "/Volumes/x", ShareProtocol::nfs),
        mount(":/export/data", "/Volumes/y", ShareProtocol::nfs),
    };
    const auto attribution = ShareAdoption::attributeMounts(table, {nfs, nfsOddPort, smbPort}, {});
    EXPECT_EQ(attribution.owners, (QList<std::optional<QUuid>>{nfs.id, nfsOddPort.id, std::nullopt, smbPort.id,
                                                               std::nullopt, std::nullopt}));
}

TEST(ShareAdoption, AdoptionLosesToAnEndpointOwnerAndToACompetingAdoption)
{
    const NetworkShare media = saved("Media", "nas", "Media");
    const NetworkShare alias = saved("Alias", "alias", "Media");
    const NetworkShare third = saved("Third", "third", "Media");
    const QList<MountedNetworkShare> table{mount("//nas/Media", kFolder)};

    ShareAdoption::Adoptions adoptions;
    adoptions.insert(alias.id, {kFolder, ShareProtocol::smb, alias.endpoint()});
    auto attribution = ShareAdoption::attributeMounts(table, {media, alias}, adoptions);
    EXPECT_EQ(attribution.owners, (QList<std::optional<QUuid>>{media.id}));
    EXPECT_TRUE(attribution.adoptions.isEmpty());

    adoptions.insert(third.id, {kFolder, ShareProtocol::smb, third.endpoint()});
    attribution = ShareAdoption::attributeMounts(table, {alias, third}, adoptions);
    ASSERT_EQ(attribution.owners.size(), 1);
    ASSERT_TRUE(attribution.owners[0].has_value());
    EXPECT_EQ(attribution.adoptions.size(), 1);
    EXPECT_TRUE(attribution.adoptions.contains(*attribution.owners[0]));

    // A source that gives no endpoint cannot be adopted either.
    const QList<MountedNetworkShare> broken{mount("no-colon", kFolder, ShareProtocol::nfs)};
    const NetworkShare nfs = saved("N", "filer", "Media", ShareProtocol::nfs);
    ShareAdoption::Adoptions nfsAdoption;
    nfsAdoption.insert(nfs.id, {kFolder, ShareProtocol::nfs, nfs.endpoint()});
    EXPECT_EQ(ShareAdoption::attributeMounts(broken, {nfs}, nfsAdoption).owners,
              (QList<std::optional<QUuid>>{std::nullopt}));
}

TEST(ShareAdoption, ForgetAndSnapshot)
{
    ShareAdoption adoption;
    const NetworkShare media = saved("Media", "nas", "Media");
    adoption.parse({}, {media});
    adoption.adopt(kFolder, media);
    auto snapshot = adoption.snapshot();
    EXPECT_EQ(snapshot.savedShares, QList<NetworkShare>{media});
    EXPECT_EQ(snapshot.adoptions.value(media.id).mountPoint, kFolder);
    adoption.forget(media.id);
    EXPECT_TRUE(adoption.snapshot().adoptions.isEmpty());
}
