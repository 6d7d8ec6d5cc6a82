/*
 * Tests how entries of the mount table are attributed to saved shares, either by a matching
 * endpoint or by an adoption that ties a mount folder to a share. Most cases build a table and a
 * saved list, then read which share owns each mount. In the cases with a ShareAdoption object the
 * order of calls matters, because parse applies the adoptions and also drops those that no longer
 * hold. The static attributeMounts gets its adoptions passed in and returns the surviving ones.
 */
#include "Managers/NetworkMountTable.h"
#include "Managers/ShareAdoption.h"
#include "support/ShareRecords.h"

#include <gtest/gtest.h>

using namespace larkspire;
using test::mountedShare;
using test::savedShare;

namespace {

const QString kFolder = QStringLiteral("/Users/me/larkspire/Media");

} // namespace

TEST(ShareAdoption, ShareMountedUnderAnotherNameIsManualUntilAdopted)
{
    ShareAdoption adoption;
    const NetworkShare media = savedShare("Media", "nas.local", "Media");
    const QList<MountedNetworkShare> table{mountedShare("//192.168.1.20/Media", kFolder)};

    // The table names the server by IP address and the saved share by host name, so the endpoints
    // differ and the mount counts as manual.
    auto parsed = adoption.parse(table, {media});
    EXPECT_TRUE(parsed.mountedShareIDs.isEmpty());
    ASSERT_EQ(parsed.manualShares.size(), 1);

    // The trailing slash must not matter: the mount is still found, and its mount point is
    // reported below without the slash.
    adoption.adopt(kFolder + u'/', media);
    parsed = adoption.parse(table, {media});
    EXPECT_EQ(parsed.mountedShareIDs, QSet<QUuid>{media.id});
    EXPECT_TRUE(parsed.manualShares.isEmpty());
    EXPECT_EQ(parsed.mountPoints.value(media.id), kFolder);
    EXPECT_EQ(adoption.adoptions().size(), 1);

    // Unmounted: the adoption ends at the next refresh.
    parsed = adoption.parse({}, {media});
    EXPECT_TRUE(adoption.adoptions().isEmpty());
    // The same mount coming back is not matched again, since the parse of the empty table ended
    // the adoption.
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
        NetworkShare media = savedShare("Media", "nas.local", "Media");
        const QList<MountedNetworkShare> table{mountedShare("//192.168.1.20/Media", kFolder)};
        adoption.adopt(kFolder, media);
        // The adoption was made for the share as it was before the edit, so parse meets a server,
        // port, path or protocol that differs from the adopted one.
        edit.apply(media);
        const auto parsed = adoption.parse(table, {media});
        EXPECT_TRUE(parsed.mountedShareIDs.isEmpty());
        EXPECT_TRUE(adoption.adoptions().isEmpty());
    }
}

TEST(ShareAdoption, EqualEndpointsGoToTheShareListedFirst)
{
    const NetworkShare first = savedShare("First", "NAS", "media");
    // Same endpoint as First: letter case, the .local suffix with its final dot and the slashes
    // around the path make no difference.
    const NetworkShare second = savedShare("Second", "nas.local.", "/Media/");
    // 445 is the default SMB port, so naming it changes nothing. Both mounts match both shares,
    // and one share may own two mounts.
    const QList<MountedNetworkShare> table{mountedShare("//nas/media", "/Volumes/a"),
                                           mountedShare("//nas:445/MEDIA", "/Volumes/b")};
    const auto attribution = ShareAdoption::attributeMounts(table, {first, second}, {});
    EXPECT_EQ(attribution.owners, (QList<std::optional<QUuid>>{first.id, first.id}));
}

TEST(ShareAdoption, EndpointMatchingRules)
{
    const NetworkShare nfs = savedShare("Data", "filer:2049", "/export/data", ShareProtocol::nfs);
    // An NFS mount source carries no port, so a saved port, be it 2049 or 4000, does not stop the
    // match.
    const NetworkShare nfsOddPort = savedShare("Data2", "filer2:4000", "/export/data", ShareProtocol::nfs);
    const NetworkShare smbPort = savedShare("Alt", "nas:1445", "alt");
    const QList<MountedNetworkShare> table{
        mountedShare("filer:/export/data", "/Volumes/data", ShareProtocol::nfs),
        mountedShare("filer2:/export/data", "/Volumes/data2", ShareProtocol::nfs),
        mountedShare("//nas/alt", "/Volumes/alt"),
        mountedShare("//nas:1445/alt", "/Volumes/alt-1"),
        mountedShare("nohostsource", "/Volumes/x", ShareProtocol::nfs),
        mountedShare(":/export/data", "/Volumes/y", ShareProtocol::nfs),
    };
    const auto attribution = ShareAdoption::attributeMounts(table, {nfs, nfsOddPort, smbPort}, {});
    // One owner per table row, in table order. For SMB the port counts: //nas/alt means port 445
    // and finds no owner, while //nas:1445/alt matches. The last two sources give no endpoint, one
    // having no colon and the other no host.
    EXPECT_EQ(attribution.owners, (QList<std::optional<QUuid>>{nfs.id, nfsOddPort.id, std::nullopt, smbPort.id,
                                                               std::nullopt, std::nullopt}));
}

TEST(ShareAdoption, AdoptionLosesToAnEndpointOwnerAndToACompetingAdoption)
{
    const NetworkShare media = savedShare("Media", "nas", "Media");
    const NetworkShare alias = savedShare("Alias", "alias", "Media");
    const NetworkShare third = savedShare("Third", "third", "Media");
    const QList<MountedNetworkShare> table{mountedShare("//nas/Media", kFolder)};

    ShareAdoption::Adoptions adoptions;
    adoptions.insert(alias.id, {kFolder, ShareProtocol::smb, alias.endpoint()});
    auto attribution = ShareAdoption::attributeMounts(table, {media, alias}, adoptions);
    // Media matches the mount by endpoint, so the adoption of the same folder by Alias loses and
    // is dropped from the result.
    EXPECT_EQ(attribution.owners, (QList<std::optional<QUuid>>{media.id}));
    EXPECT_TRUE(attribution.adoptions.isEmpty());

    adoptions.insert(third.id, {kFolder, ShareProtocol::smb, third.endpoint()});
    // With Media out of the list no endpoint matches, and two adoptions claim one folder. The test
    // asks for a single winner whose adoption alone survives, but leaves open which of the two it
    // is.
    attribution = ShareAdoption::attributeMounts(table, {alias, third}, adoptions);
    ASSERT_EQ(attribution.owners.size(), 1);
    ASSERT_TRUE(attribution.owners[0].has_value());
    EXPECT_EQ(attribution.adoptions.size(), 1);
    EXPECT_TRUE(attribution.adoptions.contains(*attribution.owners[0]));

    // A source that gives no endpoint cannot be adopted either.
    const QList<MountedNetworkShare> broken{mountedShare("no-colon", kFolder, ShareProtocol::nfs)};
    const NetworkShare nfs = savedShare("N", "filer", "Media", ShareProtocol::nfs);
    ShareAdoption::Adoptions nfsAdoption;
    nfsAdoption.insert(nfs.id, {kFolder, ShareProtocol::nfs, nfs.endpoint()});
    EXPECT_EQ(ShareAdoption::attributeMounts(broken, {nfs}, nfsAdoption).owners,
              (QList<std::optional<QUuid>>{std::nullopt}));
}

TEST(ShareAdoption, ForgetAndSnapshot)
{
    ShareAdoption adoption;
    const NetworkShare media = savedShare("Media", "nas", "Media");
    // This parse hands over the saved shares that the snapshot returns below. It has to come
    // before adopt, because parsing an empty table ends an adoption.
    adoption.parse({}, {media});
    adoption.adopt(kFolder, media);
    auto snapshot = adoption.snapshot();
    EXPECT_EQ(snapshot.savedShares, QList<NetworkShare>{media});
    EXPECT_EQ(snapshot.adoptions.value(media.id).mountPoint, kFolder);
    adoption.forget(media.id);
    EXPECT_TRUE(adoption.snapshot().adoptions.isEmpty());
}
