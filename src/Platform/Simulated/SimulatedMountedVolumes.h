#pragma once

#include "Platform/MountedVolumes.h"

namespace larkspire {

/// The simulated Mac's mounted volumes, snapshots and shares with their names
/// and UUIDs, in the order of its mount table. A failing mount-table read
/// (`simmac fault DIR getfsstat`) fails this list too.
class SimulatedMountedVolumes : public MountedVolumes {
public:
    explicit SimulatedMountedVolumes(QString root) : m_root(std::move(root)) {}

    std::optional<QList<Volume>> mountedVolumes() override;

private:
    QString m_root;
};

} // namespace larkspire
