#pragma once

#include "Models/DiskModels.h"
#include "Models/NetworkShare.h"

#include <QString>
#include <QUuid>

namespace larkspire::test {

/// A fresh volume identity, in the upper case the system writes.
inline QString newUUID() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

/// A volume with only what the wake plan and the sleep unmount read.
inline Volume namedVolume(const QString &id, const QString &name, const QString &device, bool mounted)
{
    Volume v;
    v.id = id;
    v.deviceIdentifier = device;
    v.name = name;
    v.isMounted = mounted;
    return v;
}

/// A saved share known by its id and name alone.
inline NetworkShare namedShare(const QUuid &id, const QString &name)
{
    NetworkShare s;
    s.id = id;
    s.name = name;
    return s;
}

} // namespace larkspire::test
