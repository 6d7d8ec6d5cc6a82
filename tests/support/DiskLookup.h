#pragma once

#include "Models/DiskModels.h"

#include <QList>
#include <QString>

namespace larkspire::test {

/// The volume with BSD name `device` among the partitions and container
/// volumes of `disks`; null when there is none. Points into `disks`.
inline const Volume *findVolume(const QList<PhysicalDisk> &disks, const QString &device)
{
    for (const PhysicalDisk &disk : disks) {
        for (const Volume &volume : disk.partitions)
            if (volume.deviceIdentifier == device)
                return &volume;
        for (const APFSContainer &c : disk.containers)
            for (const Volume &volume : c.volumes)
                if (volume.deviceIdentifier == device)
                    return &volume;
    }
    return nullptr;
}

} // namespace larkspire::test
