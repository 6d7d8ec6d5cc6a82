#pragma once

#include "Platform/NetFS.h"

namespace larkspire {

/// NetFS of the simulated Mac: mounts the shares of its file servers, checking
/// the server's accepted users, passwords and guest access, and records the
/// network mount in the state. Knobs (`simmac fault DIR netfs --target HOST`):
/// `--status N` answers N, `--hang` blocks until released (a late success when
/// released), `--delay MS` answers late.
///
/// Answers: 0 mounted; 80 wrong user or password, or no credentials and no
/// guest access; 2 no such share or missing mount folder; 65 unknown server;
/// 61 the server does not speak the protocol; 16 something is already mounted
/// at the folder; 17 the share is already mounted elsewhere; 43 unknown scheme.
class SimulatedNetFS : public NetFS {
public:
    explicit SimulatedNetFS(QString root) : m_root(std::move(root)) {}
    int mountURLSync(const QUrl &url, const QString &mountPath, const std::optional<QString> &user,
                     const std::optional<QString> &password, const QVariantMap &openOptions,
                     const QVariantMap &mountOptions, QStringList *mountPoints) override;

private:
    QString m_root;
};

} // namespace larkspire
