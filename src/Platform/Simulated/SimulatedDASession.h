#pragma once

#include "Platform/DiskArbitration.h"

#include <memory>
#include <vector>

class QJsonObject;

namespace larkspire {

class UnixSocketConnection;
class UnixSocketServer;

/// A DiskArbitration session on the simulated Mac. Look-ups read the folder's
/// state. While scheduled it listens on a Unix socket in the folder's run
/// directory (only this user may connect), where simmac reports disks that
/// appear or disappear and asks for the approval of every mount; the callbacks
/// run on the main thread. Right after scheduling, the appeared callback is
/// called for every disk present.
class SimulatedDASession : public DASession {
public:
    explicit SimulatedDASession(QString root);
    ~SimulatedDASession() override;

    std::optional<DADisk> diskFromBSDName(const QString &bsdName) override;
    std::optional<QVariantMap> copyDescription(const DADisk &disk) override;
    std::optional<DADisk> copyWholeDisk(const DADisk &disk) override;
    void registerDiskAppearedCallback(const QVariantMap &match, DiskCallback callback) override;
    void registerDiskDisappearedCallback(const QVariantMap &match, DiskCallback callback) override;
    void registerDiskMountApprovalCallback(const QVariantMap &match, MountApprovalCallback callback) override;
    void setScheduledOnMainQueue(bool scheduled) override;

    /// The socket it listens on while scheduled; empty otherwise.
    QString socketPath() const;

private:
    template <typename Callback>
    struct Registration {
        QVariantMap match;
        Callback callback;
    };

    void onConnection();
    void onReadable(UnixSocketConnection *socket);
    QJsonObject answer(const QJsonObject &message);
    bool matches(const QVariantMap &match, const QString &bsdName, bool mountable);

    QString m_root;
    std::unique_ptr<UnixSocketServer> m_server;
    std::vector<Registration<DiskCallback>> m_appeared;
    std::vector<Registration<DiskCallback>> m_disappeared;
    std::vector<Registration<MountApprovalCallback>> m_approvals;
};

} // namespace larkspire
