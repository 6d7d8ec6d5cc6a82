#pragma once

#include "Models/DiskModels.h"

namespace larkspire::MountedCount {

/// Mounted, unprotected user volumes of every disk, plus the mounted saved
/// shares and the shares mounted by hand.
int total(const QList<PhysicalDisk> &disks, int networkMountedCount, int manualCount);

} // namespace larkspire::MountedCount
