/*
 * Checks how typed mount point folders are cleaned up, which of them are refused, and how a folder
 * already taken by a volume or a saved share is found. Paths are normalized first; the rules and
 * the search for a claim then work on the result, so different spellings of one folder are treated
 * alike. Claims are built from custom volume mount points and saved shares, and each carries the
 * key by which an item can leave itself out of the search.
 */
#include "Managers/CustomMountPointValidator.h"
#include "Managers/MountPointClaims.h"
#include "support/ShareRecords.h"

#include <gtest/gtest.h>

using namespace larkspire;
using Claim = MountPointClaims::Claim;

namespace {
// Passed in explicitly, so that "~" expands the same way whoever runs the tests.
const QString home = QStringLiteral("/Users/al");
} // namespace

TEST(CustomMountPointPaths, NormalizesBlanksTildeAndTrailingSlash)
{
    EXPECT_EQ(CustomMountPointValidator::normalizedPath(QStringLiteral("  ~/Mounts/Media/ \n"), home),
              QStringLiteral("/Users/al/Mounts/Media"));
    // "." is dropped, ".." takes "b" with it, and the trailing slash goes, leaving "/a/c".
    EXPECT_EQ(CustomMountPointValidator::normalizedPath(QStringLiteral("/a/./b/../c/"), home), QStringLiteral("/a/c"));
    EXPECT_EQ(CustomMountPointValidator::normalizedPath(QStringLiteral("~"), home), home);
    // A relative path only loses the blanks around it and keeps its trailing slash; it is left for
    // the rules to refuse.
    EXPECT_EQ(CustomMountPointValidator::normalizedPath(QStringLiteral(" rel/x/ "), home), QStringLiteral("rel/x/"));
}

// A ".." at the root has nothing to remove and is dropped. With the home folder two levels deep,
// "~/../.." is already the root, so "~/../../tmp/mp/shared" becomes "/tmp/mp/shared".
TEST(CustomMountPointPaths, AboveTheRootIsTheRoot)
{
    const std::pair<const char *, const char *> cases[] = {
        {"/../etc/x", "/etc/x"},           {"/../../tmp/mp/shared", "/tmp/mp/shared"},
        {"~/../../tmp/mp/shared", "/tmp/mp/shared"}, {"/..", "/"}, {"/../..", "/"}, {"/a/../../b", "/b"},
        {"/..hidden/x", "/..hidden/x"}, // a name that starts with two dots is a name
    };
    for (const auto &[typed, normalized] : cases) {
        EXPECT_EQ(CustomMountPointValidator::normalizedPath(QString::fromUtf8(typed), home), QString::fromUtf8(normalized))
            << typed;
    }
    // Climbing above the root gives "/", which the rules refuse as a mount point.
    EXPECT_TRUE(CustomMountPointValidator::pathRuleError(CustomMountPointValidator::normalizedPath("/..", home)));

    // A folder another item claims is refused however many "/.." lead to it.
    const QList<Claim> claims = {
        {Claim::Owner::share, QStringLiteral("k2"), QStringLiteral("Shared"), QStringLiteral("/tmp/mp/shared")},
    };
    // The third spelling also has "MP" in capitals and a trailing slash; it must still find the
    // same claim.
    for (const char *typed : {"~/../../tmp/mp/shared", "/../tmp/mp/shared", "/../../../tmp/MP/shared/"}) {
        const std::optional<Claim> found = MountPointClaims::claim(QString::fromUtf8(typed), claims, std::nullopt, home);
        ASSERT_TRUE(found) << typed;
        EXPECT_EQ(found->key, QStringLiteral("k2")) << typed;
    }
}

// The rules see the normalized path, which is why blanks alone count as empty and "/a/.." counts
// as the root folder. The expected text tells which rule answered; no text means the path is
// accepted.
TEST(CustomMountPointPaths, RulesInOrder)
{
    struct Case {
        QString typed;
        std::optional<QString> error;
    };
    const QList<Case> cases = {
        {QStringLiteral(""), QStringLiteral("Enter a folder for the mount point.")},
        {QStringLiteral("   "), QStringLiteral("Enter a folder for the mount point.")},
        {QStringLiteral("Mounts/x"), QStringLiteral("The mount point must be a full path starting with “/”.")},
        {QStringLiteral("/"), QStringLiteral("The mount point cannot be the root folder “/”.")},
        {QStringLiteral("/a/.."), QStringLiteral("The mount point cannot be the root folder “/”.")},
        {QStringLiteral("/Volumes/a\nb"),
         QStringLiteral("The folder or the volume holds a line break or another control character that /etc/fstab "
                        "cannot hold.")},
        {QStringLiteral("/Volumes/a\u0007b"),
         QStringLiteral("The folder or the volume holds a line break or another control character that /etc/fstab "
                        "cannot hold.")},
        // /etc/fstab carries a tab as "\011", so a tab is allowed.
        {QStringLiteral("/Volumes/a\tb"), std::nullopt},
        {QStringLiteral("~/Mounts/Media"), std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CustomMountPointValidator::pathRuleError(CustomMountPointValidator::normalizedPath(c.typed, home)),
                  c.error)
            << c.typed.toStdString();
    }
}

TEST(MountPointClaims, BuildsVolumeAndShareClaims)
{
    VolumeCustomMountPoint point;
    point.volumeUUID = QStringLiteral("V1");
    point.backingDiskIdentifier = QStringLiteral("D1");
    point.name = QStringLiteral("Photos");
    point.mountPoint = QStringLiteral("/Volumes/Photos");
    // The key has the disk identifier before the volume UUID, the same order as the keys of
    // blocked volumes.
    EXPECT_EQ(MountPointClaims::volumeClaims({point}),
              (QList<Claim>{{Claim::Owner::volume, QStringLiteral("D1-V1"), QStringLiteral("Photos"),
                             QStringLiteral("/Volumes/Photos")}}));

    NetworkShare share = test::savedShare(QStringLiteral("Media"), QStringLiteral("nas"), QStringLiteral("media"));
    // Where a share is mounted is supplied by the caller, so the claim takes whatever path this
    // function returns, here "/mnt/Media".
    const auto claims = MountPointClaims::shareClaims({share}, [](const NetworkShare &s) {
        return QStringLiteral("/mnt/") + s.name;
    });
    ASSERT_EQ(claims.size(), 1);
    EXPECT_EQ(claims[0].owner, Claim::Owner::share);
    // A share's key is its id in capitals without braces. Code that wants to exclude a share from
    // the search has to pass the key in this form.
    EXPECT_EQ(claims[0].key, share.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(claims[0].path, QStringLiteral("/mnt/Media"));
}

// Both the typed path and the claimed path are normalized, then compared without regard to case: "
// /users/AL/media " meets "~/Media/", which stands for "/Users/al/Media".
TEST(MountPointClaims, LookupIgnoresCaseTildeAndTrailingSlashAndSkipsExcludedKey)
{
    const QList<Claim> claims = {
        {Claim::Owner::volume, QStringLiteral("k1"), QStringLiteral("Photos"), QStringLiteral("~/Media/")},
        {Claim::Owner::share, QStringLiteral("k2"), QStringLiteral("Music"), QStringLiteral("/Volumes/Music")},
    };
    EXPECT_EQ(MountPointClaims::claim(QStringLiteral(" /users/AL/media "), claims, std::nullopt, home)->key,
              QStringLiteral("k1"));
    EXPECT_EQ(MountPointClaims::claim(QStringLiteral("/Volumes/music/"), claims, std::nullopt, home)->key,
              QStringLiteral("k2"));
    // The folder is taken, but by the item whose key is excluded, so an item can keep its own
    // folder without being in conflict with itself.
    EXPECT_FALSE(MountPointClaims::claim(QStringLiteral("/Users/al/Media"), claims, QStringLiteral("k1"), home));
    EXPECT_FALSE(MountPointClaims::claim(QStringLiteral("/Volumes/Other"), claims, std::nullopt, home));

    // The owner kind picks the wording, so a volume and a share with the same name can be told
    // apart.
    EXPECT_EQ(MountPointClaims::message(claims[0]),
              QStringLiteral("The volume “Photos” already uses this folder as its custom mount point."));
    EXPECT_EQ(MountPointClaims::message(claims[1]),
              QStringLiteral("The saved network share “Music” already uses this folder as its mount point."));
}
