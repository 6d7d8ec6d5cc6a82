#pragma once

#include "Managers/MountPointClaims.h"
#include "Models/NetworkShare.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace larkspire {

/// The first problem of a share being added or edited, as a message ready to show.
namespace NetworkShareValidation {

/// Checks, in order: the display name and the server (only when new or
/// changed), a saved share with the same endpoint (only when new or the
/// endpoint changed), the mount-point path rules, the mount point of another
/// share, and a volume's claim on that folder. Absent when the share is valid.
std::optional<QString> error(const NetworkShare &candidate, const std::optional<NetworkShare> &original,
                             const QList<NetworkShare> &otherShares,
                             const std::function<QString(const NetworkShare &)> &mountPoint,
                             const QList<MountPointClaims::Claim> &volumeClaims,
                             const QString &homeDirectory = QString());

} // namespace NetworkShareValidation
} // namespace larkspire
