/*
 * Pins the messages NetworkShareValidation::error gives for a network share about to be saved,
 * with std::nullopt for an acceptable one. The tests build shares with savedShare and run them
 * through validate, which adds the mount point function and a fixed home folder. Messages are
 * compared whole, so a change in their wording, or in which rule is reported first, fails a test.
 */
#include "Managers/NetworkMountTable.h"
#include "Managers/NetworkShareValidation.h"
#include "support/ShareRecords.h"

#include <gtest/gtest.h>

using namespace larkspire;
using test::savedShare;

namespace {

const QString kValidationHome = QStringLiteral("/Users/al");

QString validationMountPointOf(const NetworkShare &share)
{
    return NetworkMountTable::configuredMountPoint(share, kValidationHome);
}

// An original of std::nullopt means a new share. With an original, the name, server and endpoint
// rules are skipped when the values they look at are unchanged.
std::optional<QString> validate(const NetworkShare &candidate, const std::optional<NetworkShare> &original,
                                const QList<NetworkShare> &others, const QList<MountPointClaims::Claim> &claims = {})
{
    return NetworkShareValidation::error(candidate, original, others, validationMountPointOf, claims, kValidationHome);
}

} // namespace

TEST(NetworkShareValidation, FirstFailingRuleWins)
{
    NetworkShare share = savedShare(QStringLiteral("Media"), QStringLiteral("nas:70000"), QStringLiteral("media"));
    EXPECT_EQ(validate(share, std::nullopt, {}), QStringLiteral("The server port must be a number from 1 to 65535."));
    // The port is still out of range, so this message shows that the name rule comes before the
    // server rule.
    share.name = QStringLiteral("a/b");
    EXPECT_EQ(validate(share, std::nullopt, {}), QStringLiteral("The display name cannot contain “/”."));
}

TEST(NetworkShareValidation, UnchangedNameAndServerAreNotChecked)
{
    const NetworkShare stored = savedShare(QStringLiteral("a/b"), QStringLiteral("nas:70000"), QStringLiteral("m"));
    NetworkShare edited = stored;
    edited.readOnly = true;
    EXPECT_EQ(validate(edited, stored, {}), std::nullopt);
    // The name now differs from the stored one, so it is checked again.
    edited.name = QStringLiteral("c/d");
    EXPECT_EQ(validate(edited, stored, {}), QStringLiteral("The display name cannot contain “/”."));
}

TEST(NetworkShareValidation, DuplicateEndpoint)
{
    const NetworkShare saved = savedShare(QStringLiteral("Media"), QStringLiteral("nas"), QStringLiteral("media"));
    // NAS.local and nas count as one server: neither the letter case nor the .local ending makes a
    // new endpoint.
    NetworkShare candidate = savedShare(QStringLiteral("Other"), QStringLiteral("NAS.local"), QStringLiteral("media"));
    EXPECT_EQ(validate(candidate, std::nullopt, {saved}), QStringLiteral("This share is already saved as “Media”."));

    // Another protocol is another endpoint.
    candidate.shareProtocol = ShareProtocol::nfs;
    EXPECT_EQ(validate(candidate, std::nullopt, {saved}), std::nullopt);

    // An edit that keeps its endpoint skips the rule, even next to a duplicate.
    const NetworkShare original = savedShare(QStringLiteral("Twin"), QStringLiteral("nas"), QStringLiteral("media"));
    NetworkShare edited = original;
    edited.readOnly = true;
    EXPECT_EQ(validate(edited, original, {saved}), std::nullopt);
}

TEST(NetworkShareValidation, MountPointRules)
{
    const NetworkShare saved = savedShare(QStringLiteral("Media"), QStringLiteral("nas"), QStringLiteral("media"));
    // The server and share differ from the saved ones, so the endpoint rule passes and the mount
    // points are compared. MEDIA and Media clash because that comparison ignores case.
    NetworkShare candidate = savedShare(QStringLiteral("MEDIA"), QStringLiteral("other"), QStringLiteral("x"));
    EXPECT_EQ(validate(candidate, std::nullopt, {saved}),
              QStringLiteral("The mount point “/Users/al/larkspire/MEDIA” is already used by the share “Media”. "
                             "Choose a different display name or custom mount point."));

    candidate.customMountPoint = QStringLiteral("/");
    EXPECT_EQ(validate(candidate, std::nullopt, {saved}),
              QStringLiteral("The mount point cannot be the root folder “/”."));

    candidate.customMountPoint = QStringLiteral("/Volumes/Photos");
    // The claimed path differs from the candidate's in case and in its closing slash, and still
    // matches.
    const QList<MountPointClaims::Claim> claims = {{MountPointClaims::Claim::Owner::volume, QStringLiteral("d-u"),
                                                    QStringLiteral("Photos"), QStringLiteral("/volumes/photos/")}};
    EXPECT_EQ(validate(candidate, std::nullopt, {saved}, claims),
              QStringLiteral("The volume “Photos” already uses this folder as its custom mount point."));

    candidate.customMountPoint = QStringLiteral("/Volumes/Free");
    EXPECT_EQ(validate(candidate, std::nullopt, {saved}, claims), std::nullopt);
}
