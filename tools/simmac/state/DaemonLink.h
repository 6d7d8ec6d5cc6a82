#pragma once

#include "state/Folder.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace larkspire::simmac {

/// The simulated system daemon: how simmac reaches the DiskArbitration sessions
/// of running apps. Each session listens on a Unix socket "da-*.sock" in the
/// folder's run directory. simmac connects, writes one JSON object on one line and
/// reads one line back:
///   {"event":"appeared"|"disappeared","disk":"disk4s1","mountable":true} -> {"ok":true}
///   {"event":"approve","disk":"disk4s1","mountable":true}
///        -> {"ok":true,"dissent":false} or {"ok":true,"dissent":true,"status":N,"pid":P,"path":"/…"}
/// Sessions are asked one after the other; one that does not answer within the
/// state's approval time-out counts as approving.
class DaemonLink {
public:
    struct Dissent {
        int status = 0;
        qint64 pid = 0;
        QString path;
    };

    static QString socketPrefix() { return QStringLiteral("da-"); }
    static QString socketSuffix() { return QStringLiteral(".sock"); }

    DaemonLink(Folder folder, int timeoutMs) : m_folder(std::move(folder)), m_timeoutMs(timeoutMs) {}

    /// Tells every session that a disk appeared or disappeared.
    void announce(const QString &event, const QString &bsdName, bool mountable) const;
    /// Asks every session to approve mounting `bsdName`; the first dissent wins.
    std::optional<Dissent> askApproval(const QString &bsdName) const;

private:
    std::optional<QJsonObject> exchange(const QString &socketPath, const QJsonObject &message) const;
    QStringList sessionSockets() const;

    Folder m_folder;
    int m_timeoutMs;
};

} // namespace larkspire::simmac
