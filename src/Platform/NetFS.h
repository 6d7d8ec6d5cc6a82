#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <optional>

namespace larkspire {

/// The NetFS framework: mounting file servers by URL.
class NetFS {
public:
    /// Open options: "UIOption" = "NoUI" (never ask the user), "Guest" = true.
    static inline const QString UIOptionKey = QStringLiteral("UIOption");
    static inline const QString NoUI = QStringLiteral("NoUI");
    static inline const QString GuestKey = QStringLiteral("Guest");
    /// Mount options: "MountAtMountDir" (mount exactly at the given folder instead
    /// of a new folder named after the share inside it), "AllowSubMounts",
    /// "MountFlags" (mount(2) flags; 0x1 read-only).
    static inline const QString MountAtMountDirKey = QStringLiteral("MountAtMountDir");
    static inline const QString AllowSubMountsKey = QStringLiteral("AllowSubMounts");
    static inline const QString MountFlagsKey = QStringLiteral("MountFlags");

    virtual ~NetFS() = default;

    /// NetFSMountURLSync: mounts `url` at or below `mountPath`, blocking until it
    /// is mounted or has failed (it may block for a long time: call it off the
    /// main thread). Returns 0, or an error number in macOS numbering (errno
    /// values such as 80 authentication error, and NetFS's negative codes);
    /// `mountPoints` receives the mount points on success.
    virtual int mountURLSync(const QUrl &url, const QString &mountPath, const std::optional<QString> &user,
                             const std::optional<QString> &password, const QVariantMap &openOptions,
                             const QVariantMap &mountOptions, QStringList *mountPoints) = 0;
};

} // namespace larkspire
