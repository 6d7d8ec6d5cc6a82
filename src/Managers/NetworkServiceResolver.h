#pragma once

#include "Managers/BrowsedShareService.h"
#include "Managers/DiscoveredShareService.h"
#include "Managers/ResolvedServiceAddress.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <optional>

namespace larkspire {

/// The rules that turn discovered Bonjour services and their resolutions into
/// the servers the picker lists. Pure; any thread.
namespace NetworkServiceResolver {

/// The browsed service types, in browse order: "_smb._tcp", "_nfs._tcp".
QStringList browsedTypes();

/// One entry per service of a known protocol with a usable host, sorted by
/// display name (case-insensitive, stable) and without repeated ids (the
/// first in that order stays).
QList<BrowsedShareService> resolve(const QList<DiscoveredShareService> &services,
                                   const QHash<DiscoveredShareService, ResolvedServiceAddress> &resolved);

/// The host a resolution names: trimmed, trailing dots removed, letter case
/// kept. Nothing when that is empty or holds white space (line breaks too) or
/// a control character.
std::optional<QString> host(const QString &hostTarget);

/// A ".local" host made from a service name ("Bob’s MacBook Pro" →
/// "bobs-macbook-pro.local"): folded to lower-case ASCII letters and digits
/// joined by single hyphens; empty when nothing is left.
QString fallbackHost(const QString &serviceName);

} // namespace NetworkServiceResolver
} // namespace larkspire
