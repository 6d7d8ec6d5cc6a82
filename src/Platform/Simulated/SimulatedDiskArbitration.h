#pragma once

#include "Platform/DiskArbitration.h"

namespace larkspire {

/// DiskArbitration of the simulated Mac; its sessions are `SimulatedDASession`s.
class SimulatedDiskArbitration : public DiskArbitration {
public:
    explicit SimulatedDiskArbitration(QString root) : m_root(std::move(root)) {}
    std::unique_ptr<DASession> createSession() override;

private:
    QString m_root;
};

} // namespace larkspire
