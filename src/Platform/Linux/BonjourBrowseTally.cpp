/*
 * Folds add and remove events into a count per normalized service and reports a change only for
 * the first addition and the last removal.
 */
#include "Platform/Linux/BonjourBrowseTally.h"

namespace larkspire {

ServiceBrowser::Service BonjourBrowseTally::normalized(const QString &name, const QString &type,
                                                       const QString &domain)
{
    QString cleanType = type;
    // "_smb._tcp." and "_smb._tcp" thus count under one key.
    while (cleanType.endsWith(QLatin1Char('.')))
        cleanType.chop(1);
    return {name, cleanType, domain.isEmpty() ? QStringLiteral("local.") : domain};
}

bool BonjourBrowseTally::apply(bool added, const QString &name, const QString &type, const QString &domain)
{
    const ServiceBrowser::Service service = normalized(name, type, domain);
    const Key key{service.type, service.domain, service.name};
    // Two additions return true, then false; the two removals after them return false, then true.
    if (added)
        return ++m_counts[key] == 1;
    const auto found = m_counts.find(key);
    // A removal of something never added (or already gone) changes nothing.
    if (found == m_counts.end())
        return false;
    if (--found->second > 0)
        return false;
    m_counts.erase(found);
    return true;
}

QList<ServiceBrowser::Service> BonjourBrowseTally::services() const
{
    QList<ServiceBrowser::Service> list;
    list.reserve(qsizetype(m_counts.size()));
    // The key leads with the type for the ordering, so its parts are put back as name, type,
    // domain.
    for (const auto &[key, count] : m_counts)
        list.append({std::get<2>(key), std::get<0>(key), std::get<1>(key)});
    return list;
}

} // namespace larkspire
