#pragma once

#include "Platform/Linux/LinuxStatfsCall.h"
#include "Platform/StatfsCall.h"

namespace larkspire {

/// statfs on the simulated Mac: paths on its mounted volumes and shares answer
/// with the sizes of the state; other real paths go to this machine's statfs.
/// `simmac fault DIR statfs --target PATH --hang` makes calls for PATH hang until
/// released, `--status N` makes them fail with error N (macOS numbering).
class SimulatedStatFS : public StatfsCall {
public:
    explicit SimulatedStatFS(QString root) : m_root(std::move(root)) {}
    StatfsCall::Result statfs(const QString &path) override;

private:
    QString m_root;
    LinuxStatfsCall m_host;
};

} // namespace larkspire
