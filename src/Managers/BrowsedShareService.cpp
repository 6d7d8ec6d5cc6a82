/*
 * Builds the address and a lower-cased id: host “NAS” with port 4450 gives “nas:4450-” plus the
 * protocol.
 */
#include "Managers/BrowsedShareService.h"

namespace larkspire {

QString BrowsedShareService::id() const
{
    return (address() + QLatin1Char('-') + ShareProtocols::rawValue(shareProtocol)).toLower();
}

QString BrowsedShareService::address() const
{
    if (!port)
        return host;
    return host + QLatin1Char(':') + QString::number(*port);
}

} // namespace larkspire
