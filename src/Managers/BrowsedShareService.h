#pragma once

#include "Models/ShareProtocol.h"

#include <QString>
#include <optional>

namespace larkspire {

/// One server the server picker offers.
struct BrowsedShareService {
    /// A host name, trimmed, without trailing dots.
    QString host;
    /// Present only for a port from 1 to 65535 that is not the protocol's usual one.
    std::optional<int> port;
    /// smb or nfs.
    ShareProtocol shareProtocol = ShareProtocol::smb;
    /// The announced service name.
    QString displayName;

    bool operator==(const BrowsedShareService &) const = default;

    /// Lower-cased host, ":" and the port when present, "-" and the protocol's raw value.
    QString id() const;
    /// The server text the share editor receives: the host, with ":" and the
    /// port when there is one.
    QString address() const;
};

} // namespace larkspire
