#pragma once

#include "Platform/IORegistry.h"

namespace larkspire {

/// Registry properties of the simulated Mac's disks: "Protocol Characteristics"
/// from the disk's bus, "Statistics" from its I/O counters (`simmac io`), and
/// "Device Characteristics". Every medium of a disk finds its disk's properties,
/// as a search up through the parents does.
class SimulatedIORegistry : public IORegistry {
public:
    explicit SimulatedIORegistry(QString root) : m_root(std::move(root)) {}
    std::optional<QVariant> searchProperty(const QString &bsdName, const QString &key) override;

private:
    QString m_root;
};

} // namespace larkspire
