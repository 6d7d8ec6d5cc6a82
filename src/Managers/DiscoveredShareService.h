#pragma once

#include <QHashFunctions>
#include <QString>

namespace larkspire {

/// One service instance a Bonjour browser reported.
struct DiscoveredShareService {
    /// The announced instance name (outside input: shown as plain text only).
    QString name;
    /// Such as "_smb._tcp".
    QString type;
    /// Such as "local.".
    QString domain;

    bool operator==(const DiscoveredShareService &) const = default;
};

inline size_t qHash(const DiscoveredShareService &service, size_t seed = 0)
{
    return qHashMulti(seed, service.name, service.type, service.domain);
}

} // namespace larkspire
