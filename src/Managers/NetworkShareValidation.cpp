/*
 * Checks an edited share in a fixed order and returns the first problem found, or nothing when it
 * passes. The name, server and duplicate checks run only for what differs from `original`; the
 * mount-point checks do not depend on it, so an untouched folder can still be refused.
 * `otherShares` must leave out the candidate itself, or it would clash with its own mount point.
 */
#include "Managers/NetworkShareValidation.h"

#include "Managers/CustomMountPointValidator.h"
#include "Managers/NetworkMountTable.h"
#include "Models/SharePasswordText.h"

#include <QCoreApplication>

namespace larkspire {

std::optional<QString> NetworkShareValidation::error(const NetworkShare &candidate,
                                                     const std::optional<NetworkShare> &original,
                                                     const QList<NetworkShare> &otherShares,
                                                     const std::function<QString(const NetworkShare &)> &mountPoint,
                                                     const QList<MountPointClaims::Claim> &volumeClaims,
                                                     const QString &homeDirectory)
{
    // A stored name or server that later rules would refuse stays editable
    // as long as the user leaves it alone.
    if (!original || candidate.name != original->name) {
        if (auto message = NetworkShare::displayNameValidationError(candidate.name))
            return message;
    }
    if (!original || candidate.server != original->server) {
        if (auto message = NetworkShare::serverValidationError(candidate.server))
            return message;
    }
    // An edit that keeps the endpoint skips this search, so a share that already has a saved
    // duplicate can still be renamed.
    if (!original || !original->hasSameEndpoint(candidate)) {
        for (const NetworkShare &other : otherShares) {
            if (other.hasSameEndpoint(candidate)) {
                //: Network share validation error
                return QCoreApplication::translate("NetworkShareValidation",
                                                   "This share is already saved as “%1”.")
                    .arg(SharePasswordText::shownText(other.name));
            }
        }
    }
    const QString home =
        homeDirectory.isEmpty() ? CustomMountPointValidator::defaultHomeDirectory() : homeDirectory;
    const QString path = mountPoint(candidate);
    // The normalized path serves only this rule check; the later checks start again from `path`.
    if (auto message =
            CustomMountPointValidator::pathRuleError(CustomMountPointValidator::normalizedPath(path, home)))
        return message;
    // Both sides of the comparison get the same normalization, while the message shows the path as
    // `mountPoint` returned it.
    const QString normalized = NetworkMountTable::normalizedMountPath(path);
    for (const NetworkShare &other : otherShares) {
        if (NetworkMountTable::normalizedMountPath(mountPoint(other)) == normalized) {
            //: Network share validation error
            return QCoreApplication::translate("NetworkShareValidation",
                                               "The mount point “%1” is already used by the share “%2”. Choose a "
                                               "different display name or custom mount point.")
                .arg(path, SharePasswordText::shownText(other.name));
        }
    }
    // Comes last, so a folder taken by both another share and a volume is reported as the share's.
    if (auto claim = MountPointClaims::claim(path, volumeClaims, std::nullopt, home))
        return MountPointClaims::message(*claim);
    return std::nullopt;
}

} // namespace larkspire
