#pragma once

#include "Models/ShareProtocol.h"

#include <QString>
#include <optional>

namespace larkspire {

/// A mounted network file system as the kernel mount table shows it.
struct MountedNetworkShare {
    /// The normalized identity by which saved and mounted shares are matched.
    struct Endpoint {
        QString host;
        /// Absent when it is the protocol's default port.
        std::optional<qint64> port;
        QString path;
        friend bool operator==(const Endpoint &, const Endpoint &) = default;
    };

    QString source;
    QString mountPoint;
    ShareProtocol shareProtocol = ShareProtocol::smb;
    bool isReadOnly = false;

    /// Lower-cased host without scheme, user, port, trailing dots and one
    /// service or local-link suffix.
    static QString normalizedHost(const QString &text);
    static std::optional<qint64> nonDefaultPort(std::optional<qint64> port, ShareProtocol shareProtocol);
    /// Decoded, without "/" at both ends, lower-cased except for NFS and WebDAV.
    static QString normalizedPath(const QString &path, ShareProtocol shareProtocol);
    /// Absent when the source cannot be read for that protocol.
    static std::optional<Endpoint> endpoint(const QString &mountSource, ShareProtocol shareProtocol);

    friend bool operator==(const MountedNetworkShare &, const MountedNetworkShare &) = default;
};

} // namespace larkspire
