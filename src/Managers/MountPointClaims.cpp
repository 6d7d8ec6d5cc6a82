/*
 * Brings saved volume rules and saved shares into one common form and finds the one whose folder a
 * proposed path would collide with. Callers build the lists with volumeClaims() and shareClaims(),
 * pass them to claim() and word a hit with message(). Nothing is kept between calls.
 */
#include "Managers/MountPointClaims.h"

#include "Managers/CustomMountPointValidator.h"
#include "Managers/NetworkMountTable.h"
#include "Utilities/SymbolicText.h"
#include "Utilities/UUIDText.h"

namespace larkspire {

QList<MountPointClaims::Claim> MountPointClaims::volumeClaims(const QList<VolumeCustomMountPoint> &saved)
{
    QList<Claim> claims;
    claims.reserve(saved.size());
    for (const VolumeCustomMountPoint &point : saved)
        claims.append({Claim::Owner::volume, point.id(), point.name, point.mountPoint});
    return claims;
}

QList<MountPointClaims::Claim> MountPointClaims::shareClaims(
    const QList<NetworkShare> &shares, const std::function<QString(const NetworkShare &)> &mountPoint)
{
    QList<Claim> claims;
    claims.reserve(shares.size());
    // The key is the upper-case UUID text. claim() compares keys exactly, so an excludingKey for a
    // share must have the same form.
    for (const NetworkShare &share : shares)
        claims.append({Claim::Owner::share, UUIDText::upper(share.id), share.name,
                       mountPoint(share)});
    return claims;
}

std::optional<MountPointClaims::Claim> MountPointClaims::claim(const QString &path, const QList<Claim> &claims,
                                                               const std::optional<QString> &excludingKey,
                                                               const QString &homeDirectory)
{
    const QString home =
        homeDirectory.isEmpty() ? CustomMountPointValidator::defaultHomeDirectory() : homeDirectory;
    // The target and each candidate go through the same two steps with the same home folder;
    // treating them differently would let equal folders pass as different.
    const QString target =
        NetworkMountTable::normalizedMountPath(CustomMountPointValidator::normalizedPath(path, home));
    for (const Claim &candidate : claims) {
        // Lets an entry that is being edited keep its own folder without colliding with itself.
        if (excludingKey && candidate.key == *excludingKey)
            continue;
        const QString claimed =
            NetworkMountTable::normalizedMountPath(CustomMountPointValidator::normalizedPath(candidate.path, home));
        // The first hit ends the search, so with several claims on one folder the order of the
        // list decides which is named.
        if (claimed == target)
            return candidate;
    }
    return std::nullopt;
}

QString MountPointClaims::message(const Claim &claim)
{
    if (claim.owner == Claim::Owner::share) {
        //: Mount point validation: saved network share
        return SymbolicText::localized("MountPointClaims", "Mount Point Used By Share",
                                       "The saved network share “%1” already uses this folder as its mount point.")
            .arg(claim.name);
    }
    //: Mount point validation: saved volume rule
    return SymbolicText::localized("MountPointClaims", "Mount Point Used By Volume",
                                   "The volume “%1” already uses this folder as its custom mount point.")
        .arg(claim.name);
}

} // namespace larkspire
