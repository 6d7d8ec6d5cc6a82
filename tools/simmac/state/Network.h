#pragma once

#include "state/SimState.h"

namespace larkspire::simmac {

/// The simulated file servers and the network file systems mounted from them.
namespace Network {

/// The server that answers to `host` (a name or address, IPv6 with or without
/// brackets, letter case ignored); -1 when none does.
int serverForHost(const State &s, const QString &host);

/// A share by name (letter case ignored) or an NFS export by path; null when absent.
const ServerShare *share(const Server &server, const QString &name);
const ServerShare *nfsExport(const Server &server, const QString &path);

bool acceptsCredentials(const Server &server, const QString &user, const QString &password);

/// Index of the network mount at `mountPoint`, -1 when there is none.
int mountAt(const State &s, const QString &mountPoint);

/// Index of a mount of this server's share, -1 when there is none.
int mountOf(const State &s, const QString &serverName, const QString &share);

void addMount(State &s, NetworkMount mount);

} // namespace Network
} // namespace larkspire::simmac
