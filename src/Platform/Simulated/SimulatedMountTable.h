#pragma once

#include "Platform/MountTableSource.h"

#include <QList>
#include <QString>
#include <optional>

namespace larkspire {

/// The simulated Mac's mount table: its mounted volumes, snapshots and network
/// shares. `simmac fault DIR getfsstat --fail X` makes the next read fail.
class SimulatedMountTable : public MountTableSource {
public:
    explicit SimulatedMountTable(QString root) : m_root(std::move(root)) {}

    int count() override;
    int read(std::span<Row> buffer) override;

    /// The whole table in mount order; absent when it cannot be read.
    std::optional<QList<Row>> entries() const;

private:
    QString m_root;
};

} // namespace larkspire
