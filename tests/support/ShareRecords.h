#pragma once

#include "Models/MountedNetworkShare.h"
#include "Models/NetworkShare.h"
#include "Models/ShareProtocol.h"

#include <QString>
#include <QUuid>

namespace larkspire::test {

/// A saved share with a fresh id and nothing else set.
inline NetworkShare savedShare(const QString &name, const QString &server, const QString &path,
                               ShareProtocol protocol = ShareProtocol::smb)
{
    NetworkShare share;
    share.id = QUuid::createUuid();
    share.name = name;
    share.server = server;
    share.sharePath = path;
    share.shareProtocol = protocol;
    return share;
}

/// One row of the mount table.
inline MountedNetworkShare mountedShare(const QString &source, const QString &mountPoint,
                                        ShareProtocol protocol = ShareProtocol::smb, bool readOnly = false)
{
    return MountedNetworkShare{source, mountPoint, protocol, readOnly};
}

} // namespace larkspire::test
