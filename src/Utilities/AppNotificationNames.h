#pragma once

#include <QString>

namespace larkspire {

/// Names of the notifications the application posts to itself on the default
/// notification center.
namespace AppNotificationNames {
/// Posted before a mount the application runs on request; user info "deviceIdentifier".
inline const QString willManuallyMount = QStringLiteral("com.tarnwick.larkspire.willManuallyMount");
/// Posted after such a mount has run; user info "deviceIdentifier".
inline const QString didFinishManualMount = QStringLiteral("com.tarnwick.larkspire.didFinishManualMount");
/// Posted by the blocking session whenever a disk appears or disappears; no user info.
inline const QString diskAppearanceDidChange = QStringLiteral("com.tarnwick.larkspire.diskAppearanceDidChange");
/// User-info key of the two manual-mount notifications.
inline const QString deviceIdentifierKey = QStringLiteral("deviceIdentifier");
} // namespace AppNotificationNames

} // namespace larkspire
