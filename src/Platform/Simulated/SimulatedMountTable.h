#pragma once

#include "Platform/MountTableSource.h"

namespace larkspire {

/// The simulated Mac's mount table: its mounted volumes, snapshots and network
/// shares. `simmac fault DIR getfsstat --fail X` makes the next read fail.
class SimulatedMountTable : public MountTableSource {
public:
    explicit SimulatedMountTable(QString root) : m_root(std::move(root)) {}
    std::optional<QList<Row>> entries() const override;

private:
    QString m_root;
};

} // namespace larkspire
