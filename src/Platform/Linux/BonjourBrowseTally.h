#pragma once

#include "Platform/ServiceBrowser.h"

#include <QList>
#include <QString>
#include <map>
#include <tuple>

namespace larkspire {

/// Turns the DNS-SD library's add and remove events into the set of announced
/// services. Avahi reports an instance once per interface and address family,
/// and its removals alike, so one instance is counted as often as it is added
/// and leaves the set only when every addition has been removed.
class BonjourBrowseTally {
public:
    /// Applies one event; true when the set changed. `type` and `domain` as the
    /// library reports them (with a trailing dot; the domain may be empty).
    bool apply(bool added, const QString &name, const QString &type, const QString &domain);

    /// The services counted above zero, ordered by type, domain and name.
    QList<ServiceBrowser::Service> services() const;

    /// The form a type and domain are kept in: the type without its trailing
    /// dot, "local." for an empty domain.
    static ServiceBrowser::Service normalized(const QString &name, const QString &type, const QString &domain);

private:
    using Key = std::tuple<QString, QString, QString>; // type, domain, name
    std::map<Key, int> m_counts;
};

} // namespace larkspire
