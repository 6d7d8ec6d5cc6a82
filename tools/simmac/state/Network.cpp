/*
 * Finds servers, shares and mounts in the state by linear search and records new network mounts.
 * The first match wins and comes back as an index or a pointer into the list searched, so it holds
 * only until that list changes. Hosts and export paths are normalized on both sides of a
 * comparison, which lets the state keep them as written.
 */
#include "state/Network.h"

#include "state/Secrets.h"

namespace larkspire::simmac::Network {
namespace {

QString bareHost(QString host)
{
    host = host.trimmed();
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    return host;
}

QString normalizedExport(QString path)
{
    // The size test keeps the root "/" intact; "data//" becomes "/data".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    return path;
}

} // namespace

int serverForHost(const State &s, const QString &host)
{
    const QString wanted = bareHost(host);
    if (wanted.isEmpty())
        return -1;
    for (int i = 0; i < s.servers.size(); ++i)
        for (const QString &h : s.servers[i].hosts)
            if (bareHost(h).compare(wanted, Qt::CaseInsensitive) == 0)
                return i;
    return -1;
}

const ServerShare *share(const Server &server, const QString &name)
{
    for (const ServerShare &sh : server.shares)
        if (sh.name.compare(name, Qt::CaseInsensitive) == 0)
            return &sh;
    return nullptr;
}

const ServerShare *nfsExport(const Server &server, const QString &path)
{
    const QString wanted = normalizedExport(path);
    for (const ServerShare &e : server.exports)
        if (normalizedExport(e.name) == wanted)
            return &e;
    return nullptr;
}

bool acceptsCredentials(const Server &server, const QString &user, const QString &password)
{
    // The first user with that name decides; a wrong password does not lead to a search for
    // another.
    for (const ServerUser &u : server.users)
        if (u.name.compare(user, Qt::CaseInsensitive) == 0)
            return Secrets::matches(password, u.passwordHash);
    return false;
}

int mountAt(const State &s, const QString &mountPoint)
{
    for (int i = 0; i < s.networkMounts.size(); ++i)
        if (s.networkMounts[i].mountPoint == mountPoint)
            return i;
    return -1;
}

int mountOf(const State &s, const QString &serverName, const QString &shareName)
{
    for (int i = 0; i < s.networkMounts.size(); ++i)
        if (s.networkMounts[i].server == serverName && s.networkMounts[i].share.compare(shareName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void addMount(State &s, NetworkMount mount)
{
    // Overwrites any number the caller set. Volumes draw from the same counter, so the order of
    // mounting can be compared across both kinds.
    mount.mountSeq = ++s.mountSeq;
    s.networkMounts << mount;
}

} // namespace larkspire::simmac::Network
