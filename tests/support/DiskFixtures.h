#pragma once

#include "Models/DiskModels.h"

#include <QList>
#include <QString>

namespace larkspire::test {

/// The disk UUID the fixtures' volumes carry.
inline const QString kFixtureDiskUUID = QStringLiteral("A1B2C3D4-E5F6-4789-9ABC-DEF012345678");

/// A mounted user volume named `name` at "/Volumes/<name>", half full, of 2 TB,
/// with the given stable UUID as id (pass the device to give it none).
Volume makeVolume(const QString &name, const QString &id, const QString &device);
/// The same, unmounted.
Volume makeUnmountedVolume(const QString &name, const QString &id, const QString &device);

/// A whole disk of the type with partitions and containers.
PhysicalDisk makeDisk(const QString &id, PhysicalDiskType type, QList<Volume> partitions,
                      QList<APFSContainer> containers = {});

/// The composite id of a fixture volume: the fixture disk UUID, "-", the id.
QString compositeOf(const QString &volumeID);

} // namespace larkspire::test
