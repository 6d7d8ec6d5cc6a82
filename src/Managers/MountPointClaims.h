#pragma once

#include "Models/ManagedVolumeInfo.h"
#include "Models/NetworkShare.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace larkspire {

/// The folders already promised to a saved volume rule or a saved share, and
/// the lookup of the one a proposed folder collides with.
namespace MountPointClaims {

struct Claim {
    enum class Owner { volume, share };
    Owner owner = Owner::volume;
    /// A volume's entry identifier, or a share's UUID text.
    QString key;
    /// Shown in the conflict message.
    QString name;
    QString path;
    friend bool operator==(const Claim &, const Claim &) = default;
};

QList<Claim> volumeClaims(const QList<VolumeCustomMountPoint> &saved);
QList<Claim> shareClaims(const QList<NetworkShare> &shares,
                         const std::function<QString(const NetworkShare &)> &mountPoint);
/// The first claim (not keyed `excludingKey`) on the same folder as `path`:
/// both trimmed, "~" expanded, then compared standardised, without trailing
/// "/" and without regard to case.
std::optional<Claim> claim(const QString &path, const QList<Claim> &claims,
                           const std::optional<QString> &excludingKey = std::nullopt,
                           const QString &homeDirectory = QString());
/// "Mount Point Used By Share" / "Mount Point Used By Volume" with the claim's name.
QString message(const Claim &claim);

} // namespace MountPointClaims
} // namespace larkspire
